/*
 * Keeps the page text in Scintilla's UTF-8 buffer and presents it to callers in UTF-16 offsets, so
 * most calls with an offset pass through OffsetToPosition or PositionToOffset. Both depend on the
 * UTF-16 line index allocated in the constructor, which ReplaceAll drops and rebuilds around a
 * large change. Whole-text changes from a load, a new text or a clear meet in ReplaceAll, and
 * QuietChanges holds back Scintilla's change reports during these and during undo and redo.
 * Bookmarks and unusual line endings are Scintilla markers, so their lines follow edits. The lexer
 * is replaced on a change of highlighter, with font and colors applied to it before it is
 * installed.
 */
#include "editor/SourceEditor.h"

#include <QAccessible>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>

namespace {
constexpr int kLineNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
constexpr long kUtf16 = QsciScintillaBase::SC_LINECHARACTERINDEX_UTF16;

// Falls back to the system's fixed-width family when the wanted one is not installed. Only the
// family is replaced, so the requested size stays.
QFont EditorFont(const QString &family, int size)
{
    QFont f(family, size);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontDatabase::hasFamily(family))
        f.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    return f;
}
// A blue bookmark ribbon carrying the bookmark's digit.
QImage BookmarkPicture(int number)
{
    QImage image(14, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The notch at the bottom reaches up to y = 11, and the digit is drawn in the 11 rows above
    // it, so it stays on the blue.
    const QPolygon ribbon({{1, 0}, {13, 0}, {13, 15}, {7, 11}, {1, 15}});
    p.setPen(QColor(0x00, 0x3C, 0x80));
    p.setBrush(QColor(0x1E, 0x6E, 0xD2));
    p.drawPolygon(ribbon);
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 0, 12, 11), Qt::AlignCenter, QString::number(number));
    return image;
}
} // namespace

SourceEditor::SourceEditor(QWidget *parent) : QsciScintilla(parent)
{
    // A handle of -1 means the bookmark is not set. This has to come before any bookmark call,
    // since ClearBookmark and GetBookmark test the handle first.
    bookmarkHandle_.fill(-1);
    bookmarkColumn_.fill(1);
    setUtf8(true);
    // Typed line breaks become CR LF, which is what makes a break count 2 in the offsets.
    setEolMode(EolWindows);
    setEolVisibility(false);
    // LineStartOffset and OffsetToPosition ask Scintilla for this index; their lookups have no
    // meaning while it is not allocated.
    SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, kUtf16);
    // Style only what is shown, never the whole document in one go.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    setTabIndents(true);
    setBackspaceUnindents(true);
    setSelectionBackgroundColor(QColor(0xC0, 0xCA, 0xCF));
    setEdgeMode(EdgeLine);
    setEdgeColumn(120);

    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginType(kBookmarkMargin, SymbolMargin);
    setMarginWidth(kBookmarkMargin, 16);
    setMarginSensitivity(kLineNumberMargin, true);
    setMarginSensitivity(kBookmarkMargin, true);
    // With ten bookmarks the mask is (1 << 10) - 1 = 0x3FF, that is markers 0 to 9. The line-end
    // markers 20 to 22 stay out of this margin.
    setMarginMarkerMask(kBookmarkMargin, (1 << kBookmarks) - 1);
    setMarginMarkerMask(kLineNumberMargin, 0);
    for (int n = 0; n < kBookmarks; ++n)
        markerDefine(BookmarkPicture(n), n);
    // Scintilla shows a marker that belongs to no margin as a colored line background, so these
    // need the Invisible symbol to leave no trace on screen.
    for (int n : {kEndLf, kEndCr, kEndCrLf})
        markerDefine(Invisible, n);
    // The margin reports lines from 0. The caret moves before the signal goes out, so a receiver
    // can already read the new caret line.
    connect(this, &QsciScintilla::marginClicked, this,
            [this](int, int line, Qt::KeyboardModifiers) {
                setCursorPosition(line, 0);
                Q_EMIT GutterClicked(line + 1);
            });
    connect(this, &QsciScintilla::linesChanged, this, &SourceEditor::UpdateGutterWidth);
    // The widget's own flag is not passed on, because forcedModified_ can keep Modified() true
    // after an undo back to the saved text.
    connect(this, &QsciScintilla::modificationChanged, this,
            [this] { Q_EMIT ModifiedChanged(Modified()); });

    // These must be set before SetHighlighter, which paints the new lexer with them.
    htmlColors_ = {QColor(0x00, 0x00, 0x80), QColor(Qt::blue), QColor(0x00, 0x40, 0x80),
                   QColor(0x80, 0x80, 0x80), QColor(0x80, 0x00, 0x00)};
    SetHighlighter(Highlighter::Html);
    UpdateGutterWidth();
}

SourceEditor::~SourceEditor() = default;

// ---- text -------------------------------------------------------------------------------

QString SourceEditor::Text() const
{
    // Asking for the character pointer makes Scintilla lay the text out in one piece. The string
    // is a copy and outlives later edits, unlike the result of Utf8View.
    const long len = SendScintilla(SCI_GETLENGTH);
    const auto *p = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(p, len);
}

// Scintilla reports every change with the changed bytes, and the widget turns each report
// into a UTF-16 copy of those bytes: a new 50 MB text costs a copy of the old one on its
// removal and of the new one on its insertion. A bulk change goes without these reports,
// and the signals that depend on them are given once afterwards. With assistive technology
// running the reports stay on, since it learns of the change from them.
class SourceEditor::QuietChanges {
public:
    explicit QuietChanges(SourceEditor &editor) : editor_(editor)
    {
        // quiet_ stays false here, so the destructor adds no signals to those the widget gives by
        // itself.
        if (QAccessible::isActive())
            return;
        quiet_ = true;
        linesBefore_ = editor_.lines();
        mask_ = editor_.SendScintilla(SCI_GETMODEVENTMASK);
        editor_.SendScintilla(SCI_SETMODEVENTMASK, 0L);
    }
    ~QuietChanges()
    {
        if (!quiet_)
            return;
        // The mask comes back before the signals, so an edit made by a receiver is reported
        // normally.
        editor_.SendScintilla(SCI_SETMODEVENTMASK, mask_);
        Q_EMIT editor_.textChanged();
        if (editor_.lines() != linesBefore_)
            Q_EMIT editor_.linesChanged();
    }
    QuietChanges(const QuietChanges &) = delete;
    QuietChanges &operator=(const QuietChanges &) = delete;

private:
    SourceEditor &editor_;
    bool quiet_ = false;
    long mask_ = 0;
    int linesBefore_ = 0;
};

// Clears the text and appends the new one, either as one undo step or with the undo history
// dropped. Line-end marks are lost in both cases, and SetLineEndMarks has to follow if the new
// text has any. Bookmarks are left to the callers.
void SourceEditor::ReplaceAll(const QByteArray &utf8, bool undoable)
{
    // Building the UTF-16 line index once for the new text is cheaper than keeping it up to
    // date through the removal and insertion of a large one.
    constexpr long kLarge = 1 << 20;
    // The limit is 1,048,576 bytes, and either text can exceed it: replacing 2 MB with an empty
    // text also counts as large, because the removal alone would keep the index busy.
    const bool large = utf8.size() > kLarge || SendScintilla(SCI_GETLENGTH) > kLarge;
    {
        const QuietChanges quiet(*this);
        if (large)
            SendScintilla(SCI_RELEASELINECHARACTERINDEX, kUtf16);
        // Without undo, collection is off during the change. Otherwise the removal and the
        // insertion are grouped, so a single undo brings the old text back.
        if (!undoable)
            SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
        else
            beginUndoAction();
        SendScintilla(SCI_CLEARALL);
        // The markers of every removed line gather on the first one; a new text has its own.
        for (int n : {kEndLf, kEndCr, kEndCrLf})
            SendScintilla(SCI_MARKERDELETEALL, n);
        if (large) // room for the whole text at once
            SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(utf8.size()) + 4096);
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
        if (!undoable) {
            SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
            // The recorded steps refer to the old text and would not fit the new one. Emptying the
            // history also sets Scintilla's save point, so isModified() is false afterwards, while
            // forcedModified_ keeps its value.
            SendScintilla(SCI_EMPTYUNDOBUFFER);
        } else {
            endUndoAction();
        }
        // This stays inside the block, so the index exists again before the destructor of quiet
        // emits textChanged and receivers start converting offsets.
        if (large)
            SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, kUtf16);
    }
    SendScintilla(SCI_GOTOPOS, 0L);
}

// Replaces the whole earlier set. Lines count from 0 here, as Scintilla's do.
void SourceEditor::SetLineEndMarks(const std::vector<LineEndMark> &marks)
{
    for (int n : {kEndLf, kEndCr, kEndCrLf})
        SendScintilla(SCI_MARKERDELETEALL, n);
    for (const LineEndMark &m : marks) {
        const int marker = m.ending == LineEnding::Lf   ? kEndLf
                           : m.ending == LineEnding::Cr ? kEndCr
                                                        : kEndCrLf;
        SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(m.line), long(marker));
    }
}

std::vector<LineEndMark> SourceEditor::LineEndMarks() const
{
    constexpr long kMask = (1L << kEndLf) | (1L << kEndCr) | (1L << kEndCrLf);
    std::vector<LineEndMark> marks;
    // MARKERNEXT returns the first line at or after the given one that carries any of the three
    // markers, or -1 at the end. Going on from line + 1 avoids finding the same line again, and
    // the result comes out in line order.
    for (long line = SendScintilla(SCI_MARKERNEXT, 0UL, kMask); line >= 0;
         line = SendScintilla(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), kMask)) {
        const long set = SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line));
        // Lines joined by an edit may carry two marks; such a line was edited, either will do.
        const LineEnding e = (set & (1L << kEndLf))   ? LineEnding::Lf
                             : (set & (1L << kEndCr)) ? LineEnding::Cr
                                                      : LineEnding::CrLf;
        marks.push_back({line, e});
    }
    return marks;
}

void SourceEditor::undo()
{
    // With nothing to undo, QuietChanges would still emit textChanged although the text is the
    // same.
    if (!isUndoAvailable())
        return;
    const QuietChanges quiet(*this);
    QsciScintilla::undo();
}

void SourceEditor::redo()
{
    // As in undo, this avoids a textChanged signal without a change.
    if (!isRedoAvailable())
        return;
    const QuietChanges quiet(*this);
    QsciScintilla::redo();
}

// Gives a view into Scintilla's own buffer without copying. Take Text() instead when the text must
// survive an edit.
QByteArrayView SourceEditor::Utf8View() const
{
    const long len = SendScintilla(SCI_GETLENGTH);
    const auto *p = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArrayView(p, len);
}

void SourceEditor::SetText(const QString &text)
{
    SetTextUtf8(text.toUtf8());
}

// Replaces the text as one undo step and puts the bookmarks back by line number. They are cleared
// first because removing the old lines would move their markers to the first line.
void SourceEditor::SetTextUtf8(const QByteArray &utf8)
{
    // Bookmarks keep their line numbers across a new text; those beyond its end go.
    std::array<std::pair<int, int>, kBookmarks> marks{};
    for (int n = 0; n < kBookmarks; ++n) {
        int column = 0, line = 0;
        // A line of 0 stands for an unset bookmark, since real lines count from 1.
        marks[n] = GetBookmark(n, &column, &line) ? std::pair(column, line) : std::pair(0, 0);
        ClearBookmark(n);
    }
    ReplaceAll(utf8, true);
    for (int n = 0; n < kBookmarks; ++n)
        if (marks[n].second > 0 && marks[n].second <= lines())
            SetBookmark(n, marks[n].first, marks[n].second);
}

int SourceEditor::LineCount() const
{
    return lines();
}

QString SourceEditor::Line(int index) const
{
    if (index < 0 || index >= lines())
        return {};
    const long from = LineStartPosition(index);
    const long to = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<long>(index));
    // Scintilla writes a terminating zero after the range, hence the extra byte.
    QByteArray buf(int(to - from) + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, from, to, buf.data());
    return QString::fromUtf8(buf.constData(), to - from);
}

// The break goes before the added line, so the text gets no empty last line: adding "a" and then
// "b" to an empty text gives "a", CR LF, "b".
void SourceEditor::AddLine(const QString &line)
{
    const QByteArray add =
        (TextLength() == 0 ? QString() : QStringLiteral("\r\n")).toUtf8() + line.toUtf8();
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(add.size()), add.constData());
}

// This removal can be undone and leaves the bookmarks alone; ClearAll drops bookmarks and history
// as well.
void SourceEditor::ClearLines()
{
    SendScintilla(SCI_CLEARALL);
}

// ---- offsets ----------------------------------------------------------------------------

long SourceEditor::LineStartPosition(int line) const
{
    // A line equal to lines() gives the end of the text. The conversions below use this to measure
    // the last line.
    return SendScintilla(SCI_POSITIONFROMLINE, static_cast<long>(line));
}

// The UTF-16 counterpart of LineStartPosition, with the same rule for a line equal to lines().
int SourceEditor::LineStartOffset(int line) const
{
    return int(SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<long>(line), kUtf16));
}

int SourceEditor::TextLength() const
{
    return LineStartOffset(lines());
}

// Finds the line through the index and then walks only within it. Offsets below 0 give the start
// and those past the end give the end, so callers need not clamp.
long SourceEditor::OffsetToPosition(int offset) const
{
    const int length = TextLength();
    if (offset <= 0)
        return 0;
    if (offset >= length)
        return SendScintilla(SCI_GETLENGTH);
    const int line =
        int(SendScintilla(SCI_LINEFROMINDEXPOSITION, static_cast<long>(offset), kUtf16));
    const int lineOffset = LineStartOffset(line);
    const long linePos = LineStartPosition(line);
    // A line of one-byte characters needs no walk.
    if (LineStartPosition(line + 1) - linePos == LineStartOffset(line + 1) - lineOffset)
        return linePos + (offset - lineOffset);
    // Reached when the line has more bytes than UTF-16 units. In a line starting with "é", offset
    // 1 within the line lies 2 bytes after the line start.
    return SendScintilla(SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(linePos),
                         static_cast<long>(offset - lineOffset));
}

// The reverse of OffsetToPosition, with the same shortcut: a line whose byte length equals its
// UTF-16 length holds one-byte characters, so the distances agree.
int SourceEditor::PositionToOffset(long position) const
{
    if (position <= 0)
        return 0;
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, position));
    const int lineOffset = LineStartOffset(line);
    const long linePos = LineStartPosition(line);
    if (LineStartPosition(line + 1) - linePos == LineStartOffset(line + 1) - lineOffset)
        return lineOffset + int(position - linePos);
    return lineOffset +
           int(SendScintilla(SCI_COUNTCODEUNITS, static_cast<unsigned long>(linePos), position));
}

// ---- selection and caret ----------------------------------------------------------------

int SourceEditor::SelStart() const
{
    return PositionToOffset(SendScintilla(SCI_GETSELECTIONSTART));
}

void SourceEditor::SetSelStart(int offset)
{
    SendScintilla(SCI_GOTOPOS, OffsetToPosition(offset));
}

// Both ends are converted before subtracting, because the byte distance would be too large for
// other than one-byte characters: a selected "é" is 2 bytes long but has length 1.
int SourceEditor::SelLength() const
{
    return PositionToOffset(SendScintilla(SCI_GETSELECTIONEND)) -
           PositionToOffset(SendScintilla(SCI_GETSELECTIONSTART));
}

// Keeps the start of the selection and moves its end. A negative length selects nothing, and an
// end beyond the text is clamped by OffsetToPosition.
void SourceEditor::SetSelLength(int length)
{
    const int start = SelStart();
    SendScintilla(SCI_SETSEL, OffsetToPosition(start), OffsetToPosition(start + qMax(0, length)));
}

QString SourceEditor::SelText() const
{
    return selectedText();
}

// With nothing selected the text is inserted at the caret. Scintilla reads it as a zero-terminated
// string, so it ends at its first NUL.
void SourceEditor::SetSelText(const QString &text)
{
    beginUndoAction();
    const QByteArray utf8 = text.toUtf8();
    SendScintilla(SCI_REPLACESEL, 0UL, utf8.constData());
    endUndoAction();
}

int SourceEditor::CaretLine() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return line + 1;
}

// Counts UTF-16 units, unlike the widget's own index, which counts characters. After one emoji at
// the line start the column is 3, and SetCaretLineColumn reads columns the same way.
int SourceEditor::CaretColumn() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, pos));
    return PositionToOffset(pos) - LineStartOffset(line) + 1;
}

// Clamps both values. On a line of 5 units, column 10 becomes qBound(0, 9, 5) = 5, just before the
// line break, so the caret cannot slip into the next line.
void SourceEditor::SetCaretLineColumn(int line, int column)
{
    line = qBound(1, line, lines());
    const int start = LineStartOffset(line - 1);
    const long endPos = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<long>(line - 1));
    const int lineLength = PositionToOffset(endPos) - start;
    SetSelStart(start + qBound(0, column - 1, lineLength));
}

void SourceEditor::SetCaretLine(int line)
{
    SetCaretLineColumn(line, CaretColumn());
}

void SourceEditor::SetCaretColumn(int column)
{
    SetCaretLineColumn(CaretLine(), column);
}

// ---- state ------------------------------------------------------------------------------

bool SourceEditor::Modified() const
{
    // The widget can clear its own modified flag on request but not set it, so a forced state is
    // kept beside it.
    return forcedModified_ || isModified();
}

void SourceEditor::SetModified(bool modified)
{
    const bool was = Modified();
    // This has to precede setModified(false), whose signal makes the constructor's handler read
    // Modified() at once.
    forcedModified_ = modified;
    if (!modified)
        setModified(false);
    // Scintilla does not know the forced flag, so a change of it is announced here.
    if (Modified() != was)
        Q_EMIT ModifiedChanged(Modified());
}

void SourceEditor::ClearAll()
{
    // Cleared before the text, since the markers of removed lines would otherwise gather on the
    // first line.
    for (int n = 0; n < kBookmarks; ++n)
        ClearBookmark(n);
    ReplaceAll({}, false);
}

// ---- bookmarks --------------------------------------------------------------------------

void SourceEditor::SetBookmark(int number, int column, int line)
{
    if (number < 0 || number >= kBookmarks)
        return;
    // A number marks one place at a time, so its earlier marker goes first.
    ClearBookmark(number);
    bookmarkHandle_[number] = markerAdd(qBound(1, line, lines()) - 1, number);
    // The column is a plain number that does not follow edits. It may exceed the line's length;
    // SetCaretLineColumn clamps it when the bookmark is visited.
    bookmarkColumn_[number] = qMax(1, column);
}

void SourceEditor::ClearBookmark(int number)
{
    if (number < 0 || number >= kBookmarks || bookmarkHandle_[number] < 0)
        return;
    markerDeleteHandle(bookmarkHandle_[number]);
    bookmarkHandle_[number] = -1;
}

// Returns false for a number out of range, an unset bookmark or a marker that no longer exists,
// and then leaves the outputs untouched. Either pointer may be null.
bool SourceEditor::GetBookmark(int number, int *column, int *line) const
{
    if (number < 0 || number >= kBookmarks || bookmarkHandle_[number] < 0)
        return false;
    // The line is asked from the marker, so it reflects edits made since the bookmark was set.
    const int l = markerLine(bookmarkHandle_[number]);
    if (l < 0)
        return false;
    if (line)
        *line = l + 1;
    if (column)
        *column = bookmarkColumn_[number];
    return true;
}

void SourceEditor::GotoBookmark(int number)
{
    int column = 1, line = 1;
    if (!GetBookmark(number, &column, &line))
        return;
    SetCaretLineColumn(line, column);
    ensureCursorVisible();
}

void SourceEditor::GotoLineAndCenter(int line)
{
    line = qBound(1, line, lines());
    SetCaretLineColumn(line, 1);
    // Wrapped lines take several rows, so the document line is turned into a display row first.
    // Row 100 with 40 rows on screen puts row 80 at the top; near the start the result is held at
    // 0.
    const long visible = SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<long>(line - 1));
    const long onScreen = SendScintilla(SCI_LINESONSCREEN);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, qMax(0L, visible - onScreen / 2));
}

// ---- appearance -------------------------------------------------------------------------

bool SourceEditor::WordWrap() const
{
    return wrapMode() != WrapNone;
}

void SourceEditor::SetWordWrap(bool on)
{
    setWrapMode(on ? WrapWord : WrapNone);
}

void SourceEditor::SetRightEdge(int column)
{
    setEdgeColumn(qMax(0, column));
}

void SourceEditor::SetFontSize(int points)
{
    if (points <= 0)
        return;
    fontSize_ = points;
    ApplyFont();
}

void SourceEditor::SetGutterLineNumbers(bool on)
{
    lineNumbers_ = on;
    UpdateGutterWidth();
}

void SourceEditor::UpdateGutterWidth()
{
    if (!lineNumbers_) {
        setMarginWidth(kLineNumberMargin, 0);
        return;
    }
    // The width is measured from a string of nines with one digit to spare: 250 lines give "9999".
    setMarginWidth(kLineNumberMargin, QString(QString::number(lines()).size() + 1, u'9'));
}

// The new lexer must be in lexer_ before the font and colors are applied, as both work on that
// field. The old one is deleted after setLexer, when the editor no longer uses it.
void SourceEditor::SetHighlighter(Highlighter h)
{
    QsciLexer *old = lexer_;
    highlighter_ = h;
    switch (h) {
    case Highlighter::Html: lexer_ = new QsciLexerHTML(this); break;
    case Highlighter::Css: lexer_ = new QsciLexerCSS(this); break;
    case Highlighter::JavaScript: lexer_ = new QsciLexerJavaScript(this); break;
    }
    ApplyFont();
    ApplyColors();
    setLexer(lexer_);
    delete old;
    UpdateGutterWidth();
}

// The colors are kept under any highlighter and show once the HTML one is in use.
void SourceEditor::SetHtmlColors(const AttributeColors &colors)
{
    htmlColors_ = colors;
    ApplyColors();
}

void SourceEditor::ApplyFont()
{
    const QFont f = EditorFont(fontName_, fontSize_);
    setFont(f);
    setMarginsFont(f);
    // A lexer's styles override the editor's font, so they need it as well; -1 addresses all
    // styles.
    if (lexer_) {
        lexer_->setDefaultFont(f);
        lexer_->setFont(f, -1);
    }
}

// Colors the styles of the current highlighter; styles not listed keep the lexer's defaults. The
// HTML colors can be changed by callers, the CSS and JavaScript ones are fixed.
void SourceEditor::ApplyColors()
{
    if (!lexer_)
        return;
    auto paint = [this](const QColor &c, std::initializer_list<int> styles) {
        for (int s : styles)
            lexer_->setColor(c, s);
    };
    switch (highlighter_) {
    case Highlighter::Html:
        paint(htmlColors_.keyword, {QsciLexerHTML::Tag, QsciLexerHTML::UnknownTag});
        paint(htmlColors_.identifier, {QsciLexerHTML::Attribute, QsciLexerHTML::UnknownAttribute});
        paint(htmlColors_.value,
              {QsciLexerHTML::HTMLDoubleQuotedString, QsciLexerHTML::HTMLSingleQuotedString,
               QsciLexerHTML::HTMLValue, QsciLexerHTML::HTMLNumber});
        paint(htmlColors_.comment, {QsciLexerHTML::HTMLComment});
        paint(htmlColors_.entity, {QsciLexerHTML::Entity});
        break;
    case Highlighter::Css:
        paint(Qt::gray, {QsciLexerCSS::Comment});
        paint(Qt::darkCyan, {QsciLexerCSS::CSS1Property, QsciLexerCSS::CSS2Property,
                             QsciLexerCSS::CSS3Property, QsciLexerCSS::UnknownProperty});
        paint(Qt::red, {QsciLexerCSS::Value});
        paint(QColor(0x80, 0, 0), {QsciLexerCSS::Important});
        paint(QColor(0x80, 0, 0x80), {QsciLexerCSS::Tag, QsciLexerCSS::ClassSelector,
                                      QsciLexerCSS::IDSelector, QsciLexerCSS::AtRule});
        paint(Qt::blue, {QsciLexerCSS::DoubleQuotedString, QsciLexerCSS::SingleQuotedString});
        paint(Qt::darkGreen, {QsciLexerCSS::Operator});
        paint(QColor(0, 0, 0x80), {QsciLexerCSS::Default});
        break;
    case Highlighter::JavaScript:
        paint(Qt::gray, {QsciLexerJavaScript::Comment, QsciLexerJavaScript::CommentLine,
                         QsciLexerJavaScript::CommentDoc});
        paint(QColor(0x80, 0, 0x80), {QsciLexerJavaScript::Keyword});
        paint(QColor(0, 0, 0x80), {QsciLexerJavaScript::KeywordSet2});
        paint(Qt::blue, {QsciLexerJavaScript::GlobalClass});
        paint(Qt::magenta,
              {QsciLexerJavaScript::DoubleQuotedString, QsciLexerJavaScript::SingleQuotedString});
        break;
    }
}

// Out-of-range offsets are clamped by OffsetToPosition, so the result lies between 1 and the last
// line.
int SourceEditor::LineOfOffset(int offset) const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, OffsetToPosition(offset))) + 1;
}

void SourceEditor::SetTextMargins(int pixels)
{
    SendScintilla(SCI_SETMARGINLEFT, 0UL, long(pixels));
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, long(pixels));
}

int SourceEditor::CharWidth() const
{
    return qMax(1, int(SendScintilla(SCI_TEXTWIDTH, STYLE_DEFAULT, "M")));
}

// ---- files ------------------------------------------------------------------------------

void SourceEditor::LoadUtf8(const QByteArray &utf8)
{
    ReplaceAll(utf8, false);
}

// ---- events -----------------------------------------------------------------------------

void SourceEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class runs first, so the caret and selection are settled when Clicked is emitted.
    QsciScintilla::mouseReleaseEvent(event);
    Q_EMIT Clicked();
}

void SourceEditor::focusInEvent(QFocusEvent *event)
{
    QsciScintilla::focusInEvent(event);
    Q_EMIT Entered();
}

void SourceEditor::keyReleaseEvent(QKeyEvent *event)
{
    // The event belongs to the caller, so receivers may use the pointer only while the signal is
    // being delivered.
    QsciScintilla::keyReleaseEvent(event);
    Q_EMIT KeyReleased(event);
}
