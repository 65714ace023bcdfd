#pragma once
// Shows what a command would do to the whole page before it does it: the changed lines
// against the current text, a way to step from change to change, and the command's report
// beside them. Apply accepts, Cancel rejects; the caller makes the change.
#include "LineDiff.h"
#include "common/Language.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QsciScintilla;

class TFormDiffPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFormDiffPreview(QWidget *parent = nullptr);

    // Captions for the language, the diff of before and after, and the report (hidden when
    // empty).
    void Prepare(Language language, const QString &title, const QString &before,
                 const QString &after, const QString &report);
    // Lets go of the texts of the last preview.
    void Clear();

    // The change shown, from 0; -1 when there is none.
    int CurrentChange() const { return current_; }
    int ChangeCount() const { return int(diff_.hunkLines.size()); }
    const UnifiedDiff &Diff() const { return diff_; }
    void NextChange();
    void PreviousChange();
    // The diff's line at the cursor, without its line break.
    QString CurrentLineText() const;

    QsciScintilla *MemoDiff;
    QPlainTextEdit *MemoReport;
    QLabel *LabelSummary, *LabelChange;
    QPushButton *ButtonPrevious, *ButtonNext, *ButtonApply, *ButtonCancel;

private:
    void ShowChange(int index);
    // Fills the read-only diff view at once.
    void SetDiffText(QStringView text);
    Language language_ = Language::German;
    UnifiedDiff diff_;
    int current_ = -1;
};
