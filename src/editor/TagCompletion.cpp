/*
 * Offers a list of HTML tags shortly after "<" is typed, or at once on Ctrl+Space, and replaces
 * the typed beginning with the chosen template. CharAdded and ShowNow store the start of that
 * beginning in anchor_, a byte position in the editor. Refilter reads the text from there to the
 * caret and shows the matching entries. Scintilla reports the choice back, and Complete inserts
 * the template and resets anchor_ to -1, which means that no completion is under way.
 */
#include "editor/TagCompletion.h"

#include "common/AsciiCase.h"
#include "editor/SourceEditor.h"

#include <QShortcut>

namespace {
const char *const kDoctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";

// Builds the entry for an element with a plain closing tag: "b" is listed as "<b>" and inserts
// "<b></b>".
TagItem Pair(const char *name)
{
    const QString n = QString::fromLatin1(name);
    return {QLatin1Char('<') + n + QLatin1Char('>'),
            QLatin1Char('<') + n + QLatin1String("></") + n + QLatin1Char('>')};
}
} // namespace

// Typing one of these while the list is open picks the selected entry, and the character itself is
// then inserted at the caret.
const char *const TagCompleter::kFillUps = "()[]. ";

const std::vector<TagItem> &TagCompletionItems()
{
    // Built on first use and kept. The order here is the order shown, and Complete looks entries
    // up by their display text.
    static const std::vector<TagItem> items = {
        {"<a href:>", "<a href=\"\"></a>"},
        {"<adress>", "<address></address>"},
        {"<area>", "<area shape=\"rect\" coords=\"\" href=\"\" alt=\"\">"},
        Pair("b"),
        {"<bgsound>", "<bgsound src=\"\">"},
        Pair("blockquote"),
        Pair("body"),
        {"<br>", "<br>"},
        Pair("button"),
        Pair("div"),
        {"<embed>", "<embed src=\"\"></embed>"},
        Pair("form"),
        Pair("font"),
        {"<frame>", "<frame src=\"\">"},
        Pair("frameset"),
        Pair("h1"),
        Pair("head"),
        {"<hr>", "<hr>"},
        Pair("html"),
        Pair("iframe"),
        {"<img >", "<img src=\"\" alt=\"\">"},
        {"<input>", "<input type=\"text\" name=\"\">"},
        Pair("li"),
        Pair("map"),
        {"<meta>", "<meta name=\"\" content=\"\">"},
        Pair("nobr"),
        Pair("noframes"),
        Pair("noscript"),
        {"<ol>", "<ol type=\"1\" start=\"1\"></ol>"},
        Pair("p"),
        Pair("pre"),
        {"<script>", "<script type=\"text/javascript\"><!-- ... --></script>"},
        {"<select>", "<select name=\"top5\" size=\"3\"><option></option></select>"},
        Pair("span"),
        Pair("strike"),
        Pair("strong"),
        Pair("style"),
        Pair("sub"),
        Pair("sup"),
        {"<table>", "<table border=\"1\" bgcolor=\"#FFFF00\" cellspacing=\"0\" cellpadding=\"0\" "
                    "width=\"90%\" height=\"200\"></table>"},
        Pair("td"),
        Pair("textarea"),
        Pair("head"),
        Pair("title"),
        Pair("u"),
        Pair("ul"),
        {"<!doctype>", kDoctype},
    };
    return items;
}

// Keeps the entries whose display text starts with the typed text: "<b" leaves "<b>", "<bgsound>",
// "<blockquote>", "<body>", "<br>" and "<button>". An empty text keeps the whole list.
std::vector<TagItem> FilterTagItems(const QString &typed)
{
    std::vector<TagItem> out;
    for (const TagItem &item : TagCompletionItems())
        if (AsciiEqualsIgnoreCase(QStringView(item.display).left(typed.size()), typed))
            out.push_back(item);
    return out;
}

int TemplateCaretOffset(const QString &templ)
{
    // Inside an element pair; after the whole text for a tag standing alone.
    const qsizetype close = templ.indexOf(QLatin1String("</"));
    const qsizetype open = templ.indexOf(QLatin1Char('>'));
    // In "<b></b>" the first ">" is at 2 and "</" at 3, so the caret goes to 3, between the tags.
    // "<br>" has no "</" and gives its length, 4.
    return close > 0 && open >= 0 && open < close ? int(open + 1) : int(templ.size());
}

TagCompleter::TagCompleter(SourceEditor *editor) : QObject(editor), editor_(editor)
{
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, [this] {
        // The caret must still be behind the "<"; if that was deleted or the caret moved back
        // during the delay, no list opens.
        if (anchor_ >= 0 && editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) > anchor_)
            Refilter();
    });
    // Some entries contain a space, which is Scintilla's usual separator and would split them.
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETSEPARATOR, static_cast<long>('\n'));
    // The table is not strictly alphabetical, and this setting lets Scintilla accept and keep its
    // order.
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETORDER,
                           static_cast<long>(QsciScintillaBase::SC_ORDER_CUSTOM));
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETMAXHEIGHT, 10L);
    editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCSETFILLUPS, kFillUps);
    connect(editor_, &QsciScintillaBase::SCN_CHARADDED, this, &TagCompleter::CharAdded);
    // The zero timer lets Scintilla finish the deletion before the list is rebuilt.
    connect(editor_, &QsciScintillaBase::SCN_AUTOCCHARDELETED, this,
            [this] { QTimer::singleShot(0, this, &TagCompleter::Refilter); });
    connect(editor_,
            qOverload<const char *, int, int, int>(&QsciScintillaBase::SCN_USERLISTSELECTION), this,
            [this](const char *text, int id, int ch, int) {
                // The signal covers any user list of the editor, so the id picks out this one. A
                // nonzero ch is the fill-up character that made the choice.
                if (id == kListId)
                    Complete(QString::fromUtf8(text), ch != 0);
            });
    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Space")), editor_);
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, &TagCompleter::ShowNow);
}

bool TagCompleter::IsShown() const
{
    return editor_->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) != 0;
}

long TagCompleter::WordStart() const
{
    // The last "<" before the caret on its line, unless a ">" closed it.
    const long pos = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = editor_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    const long lineStart = editor_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    for (long p = pos - 1; p >= lineStart; --p) {
        const int c = int(editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, p));
        if (c == '<')
            return p;
        // The bytes compared here are ASCII and cannot occur inside a longer UTF-8 character, so
        // walking byte by byte is enough.
        if (c == '>' || c == ' ' || c == '\t')
            break;
    }
    // With no open tag the word is empty, and Refilter then offers the whole list at the caret.
    return pos;
}

void TagCompleter::ShowNow()
{
    // A pending delay would otherwise show the list a second time.
    delay_.stop();
    anchor_ = WordStart();
    Refilter();
}

void TagCompleter::CharAdded(int ch)
{
    if (ch == '<' && !IsShown()) {
        // The caret is already behind the one-byte "<": typed at position 20, it leaves the caret
        // at 21 and the anchor at 20. Characters typed during the delay are picked up by Refilter
        // when the timer fires.
        anchor_ = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) - 1;
        delay_.start();
        return;
    }
    if (IsShown())
        QTimer::singleShot(0, this, &TagCompleter::Refilter);
}

// Rebuilds the list from the text between anchor_ and the caret. It closes the list when there is
// no anchor, the caret is before it or nothing matches.
void TagCompleter::Refilter()
{
    const long pos = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    if (anchor_ < 0 || pos < anchor_) {
        editor_->cancelList();
        return;
    }
    // One byte more than the word, for the terminating zero that Scintilla writes.
    QByteArray word(int(pos - anchor_) + 1, '\0');
    editor_->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, anchor_, pos, word.data());
    const std::vector<TagItem> items = FilterTagItems(QString::fromUtf8(word.constData()));
    if (items.empty()) {
        editor_->cancelList();
        return;
    }
    QByteArray list;
    for (const TagItem &item : items) {
        if (!list.isEmpty())
            list += '\n';
        list += item.display.toUtf8();
    }
    // In a user list Scintilla reports the choice without inserting it, which lets Complete insert
    // the template in place of the display text.
    editor_->SendScintilla(QsciScintillaBase::SCI_USERLISTSHOW, static_cast<uintptr_t>(kListId),
                           list.constData());
}

void TagCompleter::Complete(const QString &display, bool byFillUp)
{
    delay_.stop();
    const auto &items = TagCompletionItems();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const TagItem &i) { return i.display == display; });
    // An unknown entry or a missing anchor leaves the text as it is.
    if (it == items.end() || anchor_ < 0)
        return;
    const long pos = editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Selecting from the anchor covers what was typed, including the "<", so the template replaces
    // it.
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSEL, anchor_, pos);
    editor_->SetSelText(it->templ);
    // After a fill-up the caret stays behind the template, where the typed character then goes:
    // "." with "<b>" selected gives "<b></b>.".
    if (!byFillUp) {
        // The anchor is in bytes and the template's caret in UTF-16 units, so the anchor is
        // converted before adding. With the anchor at offset 10, "<b></b>" puts the caret at 13.
        const int caret = editor_->PositionToOffset(anchor_) + TemplateCaretOffset(it->templ);
        editor_->SetSelStart(caret);
    }
    // A Refilter still waiting on a zero timer now just closes the list instead of opening it
    // again.
    anchor_ = -1;
}
