#pragma once
// Before a multi-file replace writes anything: the files it would change, with their match
// and line counts, and the changed lines of each. Replace accepts, Cancel rejects.
#include "ReplacePreview.h"
#include "common/Language.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class TFormReplacePreview : public QDialog {
    Q_OBJECT
public:
    explicit TFormReplacePreview(QWidget *parent = nullptr);

    // One entry a file that would change or cannot be read; files without change are left
    // out.
    void Prepare(Language language, const QStringList &paths, const QList<FilePreview> &previews);

    QLabel *LabelSummary;
    QTreeWidget *TreeChanges;
    QPushButton *ButtonReplace, *ButtonCancel;
};
