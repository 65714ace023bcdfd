/*
 * Shows a unified diff of two page texts in a read-only editor beside an optional report and lets
 * the person step from change to change. Prepare splits both texts into lines, builds diff_, fills
 * the editor and selects the first change; the stepping methods then move current_ through
 * diff_.hunkLines by way of ShowChange. A custom lexer colours the lines. Prepare has to run
 * before the dialog is shown, since the constructor gives the buttons and labels no text. The page
 * itself is not touched here: the dialog only ends with accept or reject.
 */
#include "TFormDiffPreview.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace {
// Returns the widget it names, so creating, naming and storing it fit in one expression.
template <typename T> T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Colours the lines of a unified diff by their first character. The editor asks only for
// the lines it shows, so a diff of many thousand lines costs nothing until it is scrolled to.
class DiffLexer : public QsciLexerCustom {
public:
    using QsciLexerCustom::QsciLexerCustom;
    enum Style { Plain, Removed, Added, Header };
    const char *language() const override { return "Diff"; }
    // QScintilla takes an empty description to mean that the style number is not in use.
    QString description(int style) const override
    {
        return style >= Plain && style <= Header ? QStringLiteral("Diff") : QString();
    }
    QColor defaultColor(int style) const override
    {
        return style == Header ? QColor(0x60, 0x60, 0xA0) : QColor(Qt::black);
    }
    QColor defaultPaper(int style) const override
    {
        if (style == Removed)
            return QColor(0xFF, 0xD7, 0xD5);
        if (style == Added)
            return QColor(0xD4, 0xF4, 0xD4);
        return QColor(Qt::white);
    }
    // Carries the red or green background past the end of the text to the edge of the view.
    bool defaultEolFill(int style) const override { return style == Removed || style == Added; }
    QFont defaultFont(int style) const override
    {
        QFont font(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setBold(style == Header);
        return font;
    }
    // Widens the range to whole lines, because a line's style depends on its first character,
    // which may lie before start. Positions are bytes of the UTF-8 text, not characters.
    void styleText(int start, int end) override
    {
        QsciScintilla *view = editor();
        if (!view)
            return;
        const long last = view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, long(end));
        long line = view->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, long(start));
        long from = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        startStyling(int(from));
        for (; line <= last; ++line) {
            const long to = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1);
            // When the following line yields no later position, the stretch ends at end; an empty
            // last line then gets no setStyling call.
            const long next = to > from ? to : long(end);
            const int first = int(view->SendScintilla(QsciScintilla::SCI_GETCHARAT, from));
            const int second = int(view->SendScintilla(QsciScintilla::SCI_GETCHARAT, from + 1));
            // The first character decides before anything else: a removed line whose own text
            // starts with @@ still begins with its minus and stays Removed.
            const Style style = first == '-'                    ? Removed
                                : first == '+'                  ? Added
                                : first == '@' && second == '@' ? Header
                                                                : Plain;
            // setStyling goes on where the last call stopped, so the lengths have to join up
            // without gaps from the startStyling position.
            if (next > from)
                setStyling(int(next - from), style);
            from = next;
        }
    }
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
    MemoDiff = Named(new QsciScintilla(splitter), "MemoDiff");
    MemoDiff->setUtf8(true);
    // setLexer does not take ownership; the lexer is deleted with the editor, its parent.
    MemoDiff->setLexer(new DiffLexer(MemoDiff));
    MemoDiff->setReadOnly(true);
    MemoDiff->setMarginWidth(1, 0);
    // Without this the editor would record every filled-in piece for undo and so hold the text
    // twice.
    MemoDiff->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0L);
    // The horizontal scroll bar reaches the end of the longest line shown so far.
    MemoDiff->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH, 1L);
    MemoDiff->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 1L);
    MemoReport = Named(new QPlainTextEdit(splitter), "MemoReport");
    MemoReport->setReadOnly(true);
    // The order of these two calls gives the indexes used for stretching: diff 0, report 1,
    // sharing the width 3 to 1.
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
    // Buttons in a dialog are auto-default, and a focused one would take the Enter key away from
    // ButtonApply.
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

    // The line lists are views and copy no text, so before and after must stay alive and unchanged
    // while the diff is made.
    const QList<QStringView> oldLines = SplitLines(before);
    const QList<QStringView> newLines = SplitLines(after);
    diff_ = MakeUnifiedDiff(oldLines, newLines, DiffLines(oldLines, newLines));
    // Two hunks with 5 lines out and 3 lines in read "2 changes: 5 lines removed, 3 lines added."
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
    SetDiffText(diff_.text);
    MemoReport->setPlainText(report);
    MemoReport->setVisible(!report.isEmpty());
    // Comes last, because it needs the new hunkLines and a filled editor. With no hunks, -1 turns
    // both step buttons off.
    ShowChange(diff_.hunkLines.isEmpty() ? -1 : 0);
}

void TFormDiffPreview::Clear()
{
    // Captions and button states stay as they are until the next Prepare.
    diff_ = UnifiedDiff();
    current_ = -1;
    SetDiffText({});
    MemoReport->clear();
}

QString TFormDiffPreview::CurrentLineText() const
{
    int line = 0, column = 0;
    MemoDiff->getCursorPosition(&line, &column);
    QString text = MemoDiff->text(line);
    // The editor returns the line with its ending; the loop takes off both characters of a CR LF.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

void TFormDiffPreview::SetDiffText(QStringView text)
{
    // In pieces into room made beforehand: no copy of the whole text in UTF-8 and no
    // regrowing of the editor's buffer. The editor's own change notice would turn the whole
    // text back into UTF-16; only assistive technology listens for it.
    const long mask = MemoDiff->SendScintilla(QsciScintilla::SCI_GETMODEVENTMASK);
    if (!QAccessible::isActive())
        MemoDiff->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0L);
    // Scintilla ignores clearing and appending while read-only is set, so it is lifted for the
    // fill.
    MemoDiff->SendScintilla(QsciScintilla::SCI_SETREADONLY, 0L);
    MemoDiff->SendScintilla(QsciScintilla::SCI_CLEARALL);
    // The extra eighth makes room for characters longer than one byte: 8000 UTF-16 units reserve
    // 9001 bytes. A text that needs more still fits, since the buffer can grow.
    MemoDiff->SendScintilla(QsciScintilla::SCI_ALLOCATE, long(text.size() + text.size() / 8 + 1));
    constexpr qsizetype kPiece = 1 << 16;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(kPiece, text.size() - at);
        // If the 65536th unit of a piece is a high surrogate, the piece takes 65537 units, because
        // half a pair has no valid UTF-8 form.
        if (at + length < text.size() && text[at + length - 1].isHighSurrogate())
            ++length; // a character is not cut in two
        const QByteArray utf8 = text.mid(at, length).toUtf8();
        MemoDiff->SendScintilla(QsciScintilla::SCI_APPENDTEXT, ulong(utf8.size()),
                                utf8.constData());
        at += length;
    }
    MemoDiff->SendScintilla(QsciScintilla::SCI_SETREADONLY, 1L);
    MemoDiff->SendScintilla(QsciScintilla::SCI_GOTOPOS, 0L);
    // The saved mask goes back only after the fill, so later changes are announced as before.
    MemoDiff->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, mask);
}

void TFormDiffPreview::NextChange()
{
    // With no changes, current_ is -1 and the count is 0, so the test fails and nothing moves.
    if (current_ + 1 < ChangeCount())
        ShowChange(current_ + 1);
}

void TFormDiffPreview::PreviousChange()
{
    if (current_ > 0)
        ShowChange(current_ - 1);
}

// Keeps current_, the step buttons and the label in agreement. index must be -1 or below
// ChangeCount, as it goes into hunkLines unchecked.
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
    const int line = int(diff_.hunkLines[index]);
    MemoDiff->setCursorPosition(line, 0);
    const long shown = MemoDiff->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    MemoDiff->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE,
                            std::max(0L, long(line) - shown / 2));
}
