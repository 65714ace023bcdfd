/*
 * Keeps the editor's numbered bookmarks and their checkable menu items in step. The constructor
 * ties a set command and a go-to command to each number, and adds a clear-all command and the
 * gutter's click signal. The positions live in the editor and the check marks mirror them, so a
 * method that changes a bookmark calls Check afterwards. A gutter click reads the marks back to
 * find a free number.
 */
#include "BookmarkCommands.h"

#include "TMainForm.h"
#include "editor/SourceEditor.h"

#include <QAction>

BookmarkCommands::BookmarkCommands(TMainForm &form) : QObject(&form), f_(form)
{
    using C = CommandId;
    // The index is the bookmark number: kSet[3], Lesezeichen31Click, sets bookmark 3 and kGoTo[3],
    // Lesezeichen32Click, goes to it.
    static constexpr CommandId kSet[SourceEditor::kBookmarks] = {
        C::Lesezeichen01Click, C::Lesezeichen11Click, C::Lesezeichen21Click, C::Lesezeichen31Click,
        C::Lesezeichen41Click, C::Lesezeichen51Click, C::Lesezeichen61Click, C::Lesezeichen71Click,
        C::Lesezeichen81Click, C::Lesezeichen91Click};
    static constexpr CommandId kGoTo[SourceEditor::kBookmarks] = {
        C::Lesezeichen02Click, C::Lesezeichen12Click, C::Lesezeichen22Click, C::Lesezeichen32Click,
        C::Lesezeichen42Click, C::Lesezeichen52Click, C::Lesezeichen62Click, C::Lesezeichen72Click,
        C::Lesezeichen82Click, C::Lesezeichen92Click};
    for (int n = 0; n < SourceEditor::kBookmarks; ++n) {
        f_.RegisterHandler(kSet[n], [this, n] { SetBookmark(n); });
        f_.RegisterHandler(kGoTo[n], [this, n] { GotoBookmark(n); });
    }
    f_.RegisterHandler(CommandId::ClearBookmarks, [this] { ClearBookmarks(); });
    connect(f_.SynMemo1, &SourceEditor::GutterClicked, this,
            &BookmarkCommands::SynMemo1GutterClick);
}

// For n = 3 this marks both Lesezeichen31 and Lesezeichen32; a name without an action is passed
// over.
void BookmarkCommands::Check(int n, bool on)
{
    // A triggered checkable item flips its own mark; the mark shows the bookmark instead.
    for (int kind = 1; kind <= 2; ++kind)
        if (QAction *a = f_.Action(QStringLiteral("Lesezeichen%1%2").arg(n).arg(kind)))
            a->setChecked(on);
}

bool BookmarkCommands::Checked(int n) const
{
    const QAction *a =
        f_.Action(QStringLiteral("Lesezeichen") + QString::number(n) + QLatin1Char('1'));
    return a && a->isChecked();
}

void BookmarkCommands::SetBookmark(int n)
{
    SourceEditor *ed = f_.SynMemo1;
    if (ed->LineCount() < 1)
        return;
    ed->ClearBookmark(n);
    ed->SetBookmark(n, ed->CaretColumn(), ed->CaretLine());
    Check(n, true);
}

void BookmarkCommands::GotoBookmark(int n)
{
    SourceEditor *ed = f_.SynMemo1;
    int column = 1, line = 1;
    const bool set = ed->GetBookmark(n, &column, &line);
    // The mark follows the editor's answer even when no jump follows, as with a bookmark beyond
    // the last line.
    Check(n, set);
    if (!set || line > ed->LineCount())
        return;
    ed->GotoBookmark(n);
}

void BookmarkCommands::ClearBookmarks()
{
    for (int n = 0; n < SourceEditor::kBookmarks; ++n) {
        f_.SynMemo1->ClearBookmark(n);
        Check(n, false);
    }
}

void BookmarkCommands::SynMemo1GutterClick(int line)
{
    SourceEditor *ed = f_.SynMemo1;
    for (int n = 0; n < SourceEditor::kBookmarks; ++n) {
        int column = 0, at = 0;
        if (ed->GetBookmark(n, &column, &at) && at == line) {
            ed->ClearBookmark(n);
            Check(n, false);
            return;
        }
    }
    // The lowest unmarked number is taken; with every number in use the click does nothing.
    for (int n = 0; n < SourceEditor::kBookmarks; ++n) {
        if (!Checked(n)) {
            SetBookmark(n);
            return;
        }
    }
}
