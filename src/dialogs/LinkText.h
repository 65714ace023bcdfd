#pragma once
// The HTML of one hyperlink: a web address, an e-mail address, an anchor in the current
// page together with the anchor itself, or an address written exactly as typed.
#include "common/Language.h"

#include <QList>
#include <QString>

// The radio buttons of the link dialog, in their order.
enum class LinkProtocol { Http, Mailto, Anchor, Plain };

// The texts of the link dialog that depend on the interface language.
struct LinkLanguageTexts {
    const char *caption, *protocolGroup, *plainCaption, *cancelCaption;
    const char *hints[4]; // of the four protocol buttons
    const char *externalQuestion, *defaultAnchorText, *anchorPlaceholder;
    const char *missingDescription, *invalidEmail, *missingAddress;
    const char *chapterName, *anchorTitle;
};
const LinkLanguageTexts &LinkTexts(Language language);

struct LinkFields {
    LinkProtocol protocol = LinkProtocol::Http;
    QString address;
    QString description; // the visible text of the link
    QString title;
    QString target;
    // The anchor link's text when the description is blank.
    QString anchorText;
    Language language = Language::German;
};

enum class LinkProblem { MissingAddress, MissingDescription, InvalidEmail };

struct LinkBuild {
    QString text;    // empty when a problem stops the build
    QString address; // the address as the build leaves it in its field
    // The anchor link's text in force from now on within this use of the dialog.
    QString anchorText;
    QList<LinkProblem> problems; // reported in this order; the dialog stays open
};

// An anchor address that names another site ("www."); the user is asked before going on.
bool AnchorLooksExternal(const QString &address);

// Builds the link from the dialog's fields.
LinkBuild LinkText(const LinkFields &fields);

// The kind the link command presets from the selected text: 0 when nothing hints at one
// (or fewer than two characters are selected), 1 web address, 2 e-mail, 3 anchor. A later
// hint overrides an earlier one: "http", "www.", "#", "@", "mailto" (letter case counts).
int LinkKindForSelection(const QString &selected);
