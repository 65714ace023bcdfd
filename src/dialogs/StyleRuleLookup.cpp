/*
 * Looks up the style rules for a class or ID in the source text and hands them to the text window
 * through the clipboard.
 */
#include "StyleRuleLookup.h"

#include "context/Prompter.h"

#include <QClipboard>
#include <QGuiApplication>

void StyleRuleLookup::Show(StyleRuleKey key, const QString &name, Language language,
                           const QString &notFound) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Without a SourceText callback the search runs on an empty text.
    const QString rule = StyleRuleText(SourceText ? SourceText() : QString(), key, name);
    if (rule.isEmpty()) {
        if (Prompt)
            Prompt->Message(MessageKind::Information, notFound, MessageButtons::Ok);
        return;
    }
    // The clipboard must be filled before the window opens, because the window pastes on opening.
    clipboard->setText(rule);
    if (ShowTextWindow)
        ShowTextWindow(language);
}
