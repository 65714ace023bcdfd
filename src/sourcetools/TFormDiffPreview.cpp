#include "TFormDiffPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {
template <typename T> T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Colours the lines of a unified diff by their first character.
class DiffHighlighter : public QSyntaxHighlighter {
public:
    explicit DiffHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
    {
        removed_.setBackground(QColor(0xFF, 0xD7, 0xD5));
        added_.setBackground(QColor(0xD4, 0xF4, 0xD4));
        header_.setForeground(QColor(0x60, 0x60, 0xA0));
        header_.setFontWeight(QFont::Bold);
    }

protected:
    void highlightBlock(const QString &text) override
    {
        if (text.startsWith(u'-'))
            setFormat(0, int(text.size()), removed_);
        else if (text.startsWith(u'+'))
            setFormat(0, int(text.size()), added_);
        else if (text.startsWith(QLatin1String("@@")))
            setFormat(0, int(text.size()), header_);
    }

private:
    QTextCharFormat removed_, added_, header_;
};
} // namespace

TFormDiffPreview::TFormDiffPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormDiffPreview"));
    resize(900, 600);
    auto *root = new QVBoxLayout(this);
    LabelSummary = Named(new QLabel(this), "LabelSummary");
    root->addWidget(LabelSummary);

    auto *splitter = new QSplitter(this);
    MemoDiff = Named(new QPlainTextEdit(splitter), "MemoDiff");
    MemoDiff->setReadOnly(true);
    MemoDiff->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoDiff->setFont(QFont(QStringLiteral("Monospace")));
    new DiffHighlighter(MemoDiff->document());
    MemoReport = Named(new QPlainTextEdit(splitter), "MemoReport");
    MemoReport->setReadOnly(true);
    splitter->addWidget(MemoDiff);
    splitter->addWidget(MemoReport);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    root->addWidget(splitter, 1);

    auto *buttons = new QHBoxLayout;
    ButtonPrevious = Named(new QPushButton(this), "ButtonPrevious");
    ButtonNext = Named(new QPushButton(this), "ButtonNext");
    LabelChange = Named(new QLabel(this), "LabelChange");
    ButtonApply = Named(new QPushButton(this), "ButtonApply");
    ButtonCancel = Named(new QPushButton(this), "ButtonCancel");
    for (QPushButton *b : {ButtonPrevious, ButtonNext, ButtonCancel})
        b->setAutoDefault(false);
    ButtonApply->setDefault(true);
    buttons->addWidget(ButtonPrevious);
    buttons->addWidget(ButtonNext);
    buttons->addWidget(LabelChange);
    buttons->addStretch();
    buttons->addWidget(ButtonApply);
    buttons->addWidget(ButtonCancel);
    root->addLayout(buttons);
    connect(ButtonPrevious, &QPushButton::clicked, this, &TFormDiffPreview::PreviousChange);
    connect(ButtonNext, &QPushButton::clicked, this, &TFormDiffPreview::NextChange);
    connect(ButtonApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDiffPreview::Prepare(Language language, const QString &title, const QString &before,
                               const QString &after, const QString &report)
{
    language_ = language;
    setWindowTitle(title);
    ButtonPrevious->setText(InLanguage(language, "Vorige Änderung", "Previous change"));
    ButtonNext->setText(InLanguage(language, "Nächste Änderung", "Next change"));
    ButtonApply->setText(InLanguage(language, "Übernehmen", "Apply"));
    ButtonCancel->setText(InLanguage(language, "Abbrechen", "Cancel"));

    const QList<QStringView> oldLines = SplitLines(before);
    const QList<QStringView> newLines = SplitLines(after);
    diff_ = MakeUnifiedDiff(oldLines, newLines, DiffLines(oldLines, newLines));
    QString summary =
        diff_.removed + diff_.added == 0
            ? InLanguage(language, "Keine Änderungen.", "No changes.")
            : InLanguage(language, "%1 Änderungen: %2 Zeilen entfernt, %3 Zeilen eingefügt.",
                         "%1 changes: %2 lines removed, %3 lines added.")
                  .arg(diff_.hunkLines.size())
                  .arg(diff_.removed)
                  .arg(diff_.added);
    if (diff_.omittedLines > 0)
        summary += u' ' + InLanguage(language, "%1 geänderte Zeilen sind nicht gezeigt.",
                                     "%1 changed lines are not shown.")
                              .arg(diff_.omittedLines);
    LabelSummary->setText(summary);
    MemoDiff->setPlainText(diff_.text);
    MemoReport->setPlainText(report);
    MemoReport->setVisible(!report.isEmpty());
    ShowChange(diff_.hunkLines.isEmpty() ? -1 : 0);
}

void TFormDiffPreview::Clear()
{
    diff_ = UnifiedDiff();
    current_ = -1;
    MemoDiff->clear();
    MemoReport->clear();
}

void TFormDiffPreview::NextChange()
{
    if (current_ + 1 < ChangeCount())
        ShowChange(current_ + 1);
}

void TFormDiffPreview::PreviousChange()
{
    if (current_ > 0)
        ShowChange(current_ - 1);
}

void TFormDiffPreview::ShowChange(int index)
{
    current_ = index;
    ButtonPrevious->setEnabled(index > 0);
    ButtonNext->setEnabled(index >= 0 && index + 1 < ChangeCount());
    LabelChange->setText(index < 0 ? QString()
                                   : InLanguage(language_, "Änderung %1 von %2", "Change %1 of %2")
                                         .arg(index + 1)
                                         .arg(ChangeCount()));
    if (index < 0)
        return;
    const QTextBlock block = MemoDiff->document()->findBlockByNumber(int(diff_.hunkLines[index]));
    QTextCursor cursor(block);
    MemoDiff->setTextCursor(cursor);
    MemoDiff->centerCursor();
}
