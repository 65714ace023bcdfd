#pragma once
// Shows the style rules of the current document that belong to a class or ID: the block
// and cell dialogs offer it beside their class and ID fields.
#include "DivText.h"
#include "common/Language.h"

#include <functional>

class Prompter;

struct StyleRuleLookup {
    std::function<QString()> SourceText; // the text of the source view
    // Shows the simple text window modally; it pastes the clipboard when it opens.
    std::function<void(Language)> ShowTextWindow;
    Prompter *Prompt = nullptr;

    // Empties the clipboard; then puts the rule (with a blank name: every style element)
    // on it and shows the text window, or, when there is none, tells notFound.
    void Show(StyleRuleKey key, const QString &name, Language language,
              const QString &notFound) const;
};
