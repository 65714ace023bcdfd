#pragma once
// The source view's editor: a syntax-highlighting editor of the document's HTML text.
// Offsets count UTF-16 code units from 0 with a line break counting 2 (CR LF); lines
// and columns count from 1 where the caret is concerned.
#include "documents/PageDocument.h"

#include <Qsci/qsciscintilla.h>
#include <array>

class QsciLexer;

class SourceEditor : public QsciScintilla, public PageText {
    Q_OBJECT
public:
    enum class Highlighter { Html, Css, JavaScript };
    // Foregrounds of the HTML highlighter's keyword, identifier, value, comment and entity.
    struct AttributeColors {
        QColor keyword, identifier, value, comment, entity;
    };

    explicit SourceEditor(QWidget *parent = nullptr);
    ~SourceEditor() override;

    QString Text() const;
    void SetText(const QString &text); // one undoable edit
    // The text as the editor holds it (UTF-8, CR LF), valid until the next change.
    QByteArrayView Utf8View() const override;
    // A new text without an undo step, as loading a file gives it.
    void LoadUtf8(const QByteArray &utf8) override;
    void SetTextUtf8(const QByteArray &utf8); // one undoable edit
    // Kept as invisible markers, which move with their lines.
    void SetLineEndMarks(const std::vector<LineEndMark> &marks) override;
    std::vector<LineEndMark> LineEndMarks() const override;

    int LineCount() const;
    QString Line(int index) const; // from 0, without its line break
    void AddLine(const QString &line);
    void ClearLines();

    int TextLength() const; // in offsets
    int SelStart() const;
    void SetSelStart(int offset); // caret there, nothing selected
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SetSelText(const QString &text); // one undoable edit

    int CaretLine() const; // from 1
    int CaretColumn() const;
    void SetCaretLine(int line);
    void SetCaretColumn(int column);
    void SetCaretLineColumn(int line, int column);

    bool Modified() const override;
    void SetModified(bool modified) override;
    void ClearAll(); // text, bookmarks and undo history

    static constexpr int kBookmarks = 10;
    // Markers of lines ending otherwise than the file's usual way.
    static constexpr int kEndLf = 20, kEndCr = 21, kEndCrLf = 22;
    void SetBookmark(int number, int column, int line); // column and line from 1
    void ClearBookmark(int number);
    bool GetBookmark(int number, int *column, int *line) const;
    void GotoBookmark(int number);

    void GotoLineAndCenter(int line);
    // The line (from 1) holding an offset.
    int LineOfOffset(int offset) const;
    // Blank pixels between the text and the left and right edges.
    void SetTextMargins(int pixels);
    // The width of an "M" in the editor's font, in pixels; at least 1.
    int CharWidth() const;

    bool WordWrap() const;
    void SetWordWrap(bool on);
    int RightEdge() const { return edgeColumn(); }
    void SetRightEdge(int column);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int points);
    QString FontName() const { return fontName_; }
    bool GutterLineNumbers() const { return lineNumbers_; }
    void SetGutterLineNumbers(bool on);

    Highlighter CurrentHighlighter() const { return highlighter_; }
    void SetHighlighter(Highlighter h);
    AttributeColors HtmlColors() const { return htmlColors_; }
    void SetHtmlColors(const AttributeColors &colors);

    // Conversions between offsets and the editor's byte positions.
    long OffsetToPosition(int offset) const;
    int PositionToOffset(long position) const;

public Q_SLOTS:
    // Undoing a whole new text (Replace All) is as quick as making it.
    void undo() override;
    void redo() override;

Q_SIGNALS:
    void Clicked();
    void Entered();
    void KeyReleased(QKeyEvent *event);
    void GutterClicked(int line); // from 1; the caret is already there
    // Modified() may have changed, by an edit, an undo back to the saved text or a call.
    void ModifiedChanged(bool modified);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    class QuietChanges;
    void ApplyFont();
    void ApplyColors();
    void UpdateGutterWidth();
    void ReplaceAll(const QByteArray &utf8, bool undoable);
    long LineStartPosition(int line) const;
    int LineStartOffset(int line) const;

    Highlighter highlighter_ = Highlighter::Html;
    QsciLexer *lexer_ = nullptr;
    AttributeColors htmlColors_;
    QString fontName_ = QStringLiteral("Courier New");
    int fontSize_ = 10;
    bool lineNumbers_ = true;
    bool forcedModified_ = false;
    std::array<int, kBookmarks> bookmarkHandle_;
    std::array<int, kBookmarks> bookmarkColumn_;
};
