/*
 * Builds a dialog once and refills it for each run: the constructor creates the widgets without
 * visible texts, and Prepare sets those texts in the chosen language and fills the tree from two
 * parallel lists. Prepare therefore has to run before the dialog is shown. Nothing is written to a
 * file here; the two buttons go straight to accept and reject, so the dialog's result code carries
 * the user's answer.
 */
#include "TFormReplacePreview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TFormReplacePreview::TFormReplacePreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormReplacePreview"));
    resize(800, 500);
    auto *root = new QVBoxLayout(this);
    LabelSummary = new QLabel(this);
    LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
    root->addWidget(LabelSummary);
    TreeChanges = new QTreeWidget(this);
    TreeChanges->setObjectName(QStringLiteral("TreeChanges"));
    TreeChanges->setColumnCount(2);
    // Lets the view measure one row instead of all of them, which matters for long change lists;
    // it requires every row to have the same height.
    TreeChanges->setUniformRowHeights(true);
    root->addWidget(TreeChanges, 1);
    auto *buttons = new QHBoxLayout;
    ButtonReplace = new QPushButton(this);
    ButtonReplace->setObjectName(QStringLiteral("ButtonReplace"));
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Push buttons in a dialog are auto-default unless told otherwise; switching it off here
    // leaves Replace as the only one that Enter can press.
    ButtonCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ButtonReplace);
    buttons->addWidget(ButtonCancel);
    root->addLayout(buttons);
    connect(ButtonReplace, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormReplacePreview::Prepare(Language language, const QStringList &paths,
                                  const QList<FilePreview> &previews)
{
    setWindowTitle(InLanguage(language, "Vorschau: Suchen/Ersetzen", "Preview: Search/Replace"));
    ButtonReplace->setText(InLanguage(language, "Ersetzen", "Replace"));
    ButtonCancel->setText(InLanguage(language, "Abbrechen", "Cancel"));
    TreeChanges->setHeaderLabels({InLanguage(language, "Datei / Zeile", "File / line"),
                                  InLanguage(language, "Änderung", "Change")});
    TreeChanges->clear();
    int files = 0, matches = 0;
    QList<QTreeWidgetItem *> items;
    // paths[i] belongs to previews[i]; the second bound ends the loop at the shorter list.
    for (qsizetype i = 0; i < paths.size() && i < previews.size(); ++i) {
        const FilePreview &p = previews[i];
        // An unreadable file passes this test whatever its changed flag says, so it gets a row,
        // but it is not counted in the summary.
        if (p.ok && !p.changed)
            continue;
        auto *item = new QTreeWidgetItem({paths[i]});
        items << item;
        if (!p.ok) {
            item->setText(1, InLanguage(language, "kann nicht gelesen werden", "cannot be read"));
            continue;
        }
        ++files;
        matches += p.matches;
        item->setText(1, InLanguage(language, "%1 Treffer, %2 Zeilen entfernt, %3 eingefügt",
                                    "%1 matches, %2 lines removed, %3 added")
                             .arg(p.matches)
                             .arg(p.removed)
                             .arg(p.added));
        for (const PreviewLine &line : p.lines)
            new QTreeWidgetItem(item, {QString::number(line.line), line.mark + u' ' + line.text});
        const qsizetype shown = p.lines.size();
        // The list may hold fewer lines than the counts: with 30 removed, 30 added and 40 listed,
        // the last row reports 20 more.
        if (shown < p.removed + p.added)
            new QTreeWidgetItem(
                item, {QString(), InLanguage(language, "… %1 weitere Zeilen", "… %1 more lines")
                                      .arg(p.removed + p.added - shown)});
    }
    TreeChanges->addTopLevelItems(items);
    // Expanding works only once the item is in the tree, so this follows addTopLevelItems.
    if (items.size() == 1)
        items[0]->setExpanded(true);
    TreeChanges->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    LabelSummary->setText(InLanguage(language, "%1 Dateien würden geändert, %2 Treffer ersetzt.",
                                     "%1 files would be changed, %2 matches replaced.")
                              .arg(files)
                              .arg(matches));
}
