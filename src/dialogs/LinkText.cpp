/*
 * Builds the HTML of a hyperlink from the dialog's fields and holds the dialog's German and
 * English texts. LinkText starts a LinkBuild with the entered values and passes it to the builder
 * for the protocol, which returns the markup or records problems and returns an empty string. The
 * builders may also change the address and anchor text that go back to the dialog.
 * LinkKindForSelection works apart from this and guesses a link type from selected text.
 */
#include "LinkText.h"

#include "common/AsciiCase.h"

namespace {
// Entries are matched to the struct by position, and the four hints follow the order of
// LinkProtocol. The strings hold non-ASCII letters and are read as UTF-8.
const LinkLanguageTexts kGerman = {
    "HTML Link erstellen",
    "Protokoll",
    "ohne",
    "Abbrechen",
    {"Verlinken auf URL", "Maillink", "Kapitel/Abschnitt der aktuellen Seite verlinken",
     "Ohne Angaben"},
    "Es scheint, Sie haben eine externe URL für einen internen Anchor angegeben. Trotzdem "
    "fortfahren?",
    "\"Dies ist der interner Link",
    "[plazieren Sie diesen Anchor irgendwo auf Ihrer Seite]",
    "Bitte eine Beschreibung eingeben.",
    "Bitte geben Sie eine gültige Emailadresse ein.",
    "Geben Sie bitte ein Ziel für den Link an!",
    "Kapitel1",
    "Zu Kapitel1",
};
const LinkLanguageTexts kEnglish = {
    "Create link",
    "Protocol",
    "none",
    "Cancel",
    {"Link to URL", "Mail link", "Link to chapter of the current document", "No details"},
    "It seems you have entered an external Url for an internal anchor. Continue anyway?",
    "\"This is an anchor",
    "[place this link anywhere in your page]",
    "Enter a description please.",
    "Enter a valid email please.",
    "Enter a URL pls!",
    "Chapter",
    "GoTo Chapter1",
};

bool Blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The text without the first occurrence of pattern (A-Z folded).
QString RemoveFirst(const QString &text, QStringView pattern)
{
    const qsizetype at = AsciiIndexOf(text, pattern, 0, false);
    if (at < 0)
        return text;
    QString out = text;
    out.remove(at, pattern.size());
    return out;
}

QString TitlePart(const QString &title)
{
    return Blank(title) ? QString() : QStringLiteral("title=\"") + title.trimmed() + u'"';
}

QString AnchorLink(const LinkFields &f, LinkBuild &b)
{
    // The "#" is taken off because the markup below adds its own. An address of just "#" thus
    // becomes blank and counts as missing.
    b.address = RemoveFirst(f.address, u"#");
    // A description that is not blank replaces the anchor text and is returned with the build, so
    // it can serve later links.
    b.anchorText = Blank(f.description) ? f.anchorText : f.description;
    if (Blank(b.address)) {
        b.problems << LinkProblem::MissingAddress;
        return QString();
    }
    const QString placeholder = QString::fromUtf8(LinkTexts(f.language).anchorPlaceholder);
    // Writes two elements: the link, and the anchor it jumps to with a placeholder text for the
    // user to move.
    return QStringLiteral("<a ") + TitlePart(f.title) + " href=\"#" + b.address + "\">" +
           b.anchorText + "</a>\r\n<a id=\"" + b.address + "\" name=\"" + b.address + "\">" +
           placeholder + "</a>\r\n";
}

QString MailLink(const LinkFields &f, LinkBuild &b)
{
    if (!f.address.contains(u'@')) {
        b.problems << LinkProblem::InvalidEmail;
        return QString();
    }
    // Stripped before the description check, so the shortened address is returned even when the
    // description is missing. The prefix is then written exactly once below.
    b.address = RemoveFirst(f.address, u"mailto:");
    if (Blank(f.description)) {
        b.problems << LinkProblem::MissingDescription;
        return QString();
    }
    return QStringLiteral("<a href=\"mailto:") + b.address + "\">" + f.description + "</a>";
}

// An address that already names its scheme is written as it is. Letter case is ignored:
// "HTTPS://…" must not become "http://HTTPS://…".
bool NamesScheme(const QString &address)
{
    // "http" covers "https" as well.
    for (QStringView scheme : {u"http", u"ftp", u"file"})
        if (AsciiIndexOf(address, scheme, 0, false) >= 0)
            return true;
    return false;
}

QString WebLink(const LinkFields &f, LinkBuild &b)
{
    // Both fields are tested before returning, so one attempt can report both problems, address
    // first.
    if (Blank(f.address) || Blank(f.description)) {
        if (Blank(f.address))
            b.problems << LinkProblem::MissingAddress;
        if (Blank(f.description))
            b.problems << LinkProblem::MissingDescription;
        return QString();
    }
    const QString targetPart =
        Blank(f.target) ? QString() : QStringLiteral(" target=\"") + f.target + u'"';
    // Plain differs from Http only here: its address never gets a prefix.
    const bool prefix = f.protocol == LinkProtocol::Http && !NamesScheme(f.address);
    return QStringLiteral("<a ") + TitlePart(f.title) + (prefix ? " href=\"http://" : " href=\"") +
           f.address + u'"' + targetPart + u'>' + f.description.trimmed() + "</a>";
}
} // namespace

// Every language other than English gets the German texts.
const LinkLanguageTexts &LinkTexts(Language language)
{
    return language == Language::English ? kEnglish : kGerman;
}

bool AnchorLooksExternal(const QString &address)
{
    return address.contains(QLatin1String("www."));
}

LinkBuild LinkText(const LinkFields &fields)
{
    LinkBuild b;
    // Preset so that a builder which leaves these alone, such as WebLink, returns them as entered.
    b.address = fields.address;
    b.anchorText = fields.anchorText;
    switch (fields.protocol) {
    case LinkProtocol::Anchor: b.text = AnchorLink(fields, b); break;
    case LinkProtocol::Mailto: b.text = MailLink(fields, b); break;
    case LinkProtocol::Http:
    case LinkProtocol::Plain: b.text = WebLink(fields, b); break;
    }
    return b;
}

int LinkKindForSelection(const QString &selected)
{
    if (selected.size() < 2)
        return 0;
    int kind = 0;
    if (selected.contains(QLatin1String("http")) || selected.contains(QLatin1String("www.")))
        kind = 1;
    if (selected.contains(u'#'))
        kind = 3;
    if (selected.contains(u'@') || selected.contains(QLatin1String("mailto")))
        kind = 2;
    return kind;
}
