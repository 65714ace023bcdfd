#include "BookmarkCommands.h"

#include "SourceEditor.h"
#include "TMainForm.h"

#include <QAction>

BookmarkCommands::BookmarkCommands(TMainForm &form) : QObject(&form), f_(form)
{
    for (int n = 0; n < SourceEditor::kBookmarks; ++n) {
        const QString item = QStringLiteral("Lesezeichen") + QString::number(n);
        f_.RegisterHandler(item + QStringLiteral("1Click"), [this, n] { SetBookmark(n); });
        f_.RegisterHandler(item + QStringLiteral("2Click"), [this, n] { GotoBookmark(n); });
    }
    f_.RegisterHandler(QStringLiteral("ClearBookmarks"), [this] { ClearBookmarks(); });
    connect(f_.SynMemo1, &SourceEditor::GutterClicked, this,
            &BookmarkCommands::SynMemo1GutterClick);
}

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
    for (int n = 0; n < SourceEditor::kBookmarks; ++n) {
        if (!Checked(n)) {
            SetBookmark(n);
            return;
        }
    }
}
