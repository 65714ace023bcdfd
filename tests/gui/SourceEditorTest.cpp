/*
 * These tests drive a live SourceEditor through its public calls and compare the resulting text,
 * offsets, signals and saved bytes. Tests that need an editor build their own, so no document
 * state passes between them, but a QApplication must exist before the widget does. Two numberings
 * meet here: offsets, Line() and the QScintilla calls count from 0, while caret lines, caret
 * columns and bookmark lines count from 1. PageDocument is bound to an editor and moves files in
 * and out of it; TagCompleter attaches to an editor and rewrites the word before its caret.
 */
#include "editor/SourceEditor.h"
#include "editor/TagCompletion.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qscilexer.h>
#include <gtest/gtest.h>

namespace {
// Emoji take two UTF-16 units and four UTF-8 bytes; "ä" one unit and two bytes.
const QString kMixed = QString::fromUtf16(u"ab\r\n\r\nä😀x\r\n<p>\r\nend");
} // namespace

TEST(SourceEditor, OffsetsCountUtf16UnitsAndTwoPerLineBreak)
{
    SourceEditor ed;
    ed.SetText(kMixed);
    EXPECT_EQ(ed.Text(), kMixed);
    EXPECT_EQ(ed.TextLength(), kMixed.size());
    // Every offset maps to a position and back, including those between CR and LF.
    for (int off = 0; off <= kMixed.size(); ++off) {
        // In kMixed the emoji fills offsets 7 and 8, so only offset 8 is skipped.
        if (off > 0 && kMixed[off - 1].isHighSurrogate())
            continue; // no position lies inside a character
        // Units and bytes drift apart along the text: the "x" at offset 9 has 12 UTF-8 bytes in
        // front of it.
        EXPECT_EQ(ed.PositionToOffset(ed.OffsetToPosition(off)), off) << off;
    }
    ed.SetSelStart(3); // between CR and LF of the first break
    EXPECT_EQ(ed.SelStart(), 3);
    // "ab" and two breaks make 2 + 2 + 2 = 6 units, so offset 6 is the start of the third line.
    ed.SetSelStart(6);
    EXPECT_EQ(ed.CaretLine(), 3);
    EXPECT_EQ(ed.CaretColumn(), 1);
    // Lengths count units too: "ä" 1, the emoji 2 and "x" 1 make 4 for three visible characters.
    ed.SetSelLength(4);
    EXPECT_EQ(ed.SelText(), QString::fromUtf16(u"ä😀x"));
    EXPECT_EQ(ed.SelLength(), 4);
}

TEST(SourceEditor, LinesCaretAndSelection)
{
    SourceEditor ed;
    ed.SetText("one\r\ntwo\r\n\r\nfour");
    EXPECT_EQ(ed.LineCount(), 4);
    // Line() counts from 0, unlike the caret calls below; an index past the end gives an empty
    // string, just as an empty line does.
    EXPECT_EQ(ed.Line(1), "two");
    EXPECT_EQ(ed.Line(2), "");
    EXPECT_EQ(ed.Line(9), "");
    ed.SetCaretLineColumn(2, 3);
    // The first line takes 3 + 2 units, and column 3 lies two units into "two": 5 + 2 = 7.
    EXPECT_EQ(ed.SelStart(), 7);
    ed.SetCaretColumn(99); // clamped to the line's end
    // "two" has three characters, so the last caret column is 4, behind the "o".
    EXPECT_EQ(ed.CaretColumn(), 4);
    ed.SetCaretLine(4);
    EXPECT_EQ(ed.CaretLine(), 4);
    ed.SetSelStart(5);
    ed.SetSelLength(3);
    ed.SetSelText("2");
    EXPECT_EQ(ed.Text(), "one\r\n2\r\n\r\nfour");
    // Replacing the selection is a single undo step: one undo brings back "two" and takes out "2".
    ed.undo();
    EXPECT_EQ(ed.Text(), "one\r\ntwo\r\n\r\nfour");
    ed.ClearLines();
    ed.AddLine("a");
    ed.AddLine("b");
    // The break goes between added lines, not behind the last one, and the first line added to an
    // empty editor gets none in front.
    EXPECT_EQ(ed.Text(), "a\r\nb");
}

TEST(SourceEditor, ClipboardUndoModifiedAndClearAll)
{
    SourceEditor ed;
    ed.SetText("hello world");
    // Setting the text may itself count as a change, so the flag is cleared first; otherwise the
    // check after cut() would prove nothing.
    ed.SetModified(false);
    EXPECT_FALSE(ed.Modified());
    ed.SetSelStart(0);
    ed.SetSelLength(5);
    ed.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");
    ed.cut();
    EXPECT_EQ(ed.Text(), " world");
    EXPECT_TRUE(ed.Modified());
    // " world" is six units long, so the paste lands at the very end.
    ed.SetSelStart(6);
    ed.paste();
    EXPECT_EQ(ed.Text(), " worldhello");
    ed.SetModified(true);
    EXPECT_TRUE(ed.Modified());
    // The arguments are the bookmark's number, the column and the line, the last two counted from
    // 1.
    ed.SetBookmark(3, 2, 1);
    ed.ClearAll();
    EXPECT_EQ(ed.Text(), "");
    // ClearAll() drops more than the text: the undo history and the bookmarks go with it, so
    // nothing can bring the old document back.
    EXPECT_FALSE(ed.isUndoAvailable());
    // Both output pointers may be null when only the bookmark's existence matters.
    EXPECT_FALSE(ed.GetBookmark(3, nullptr, nullptr));
}

TEST(SourceEditor, BookmarksFollowTheirLine)
{
    SourceEditor ed;
    ed.SetText("a\r\nb\r\nc\r\nd");
    ed.SetBookmark(0, 1, 3);
    // Numbers 0 and 9 are both accepted, while 10 is reported as not set at the end of the test.
    ed.SetBookmark(9, 1, 1);
    int col = 0, line = 0;
    ASSERT_TRUE(ed.GetBookmark(0, &col, &line));
    EXPECT_EQ(line, 3);
    ed.SetSelStart(0);
    ed.SetSelText("new\r\n"); // a line above moves the mark down
    ASSERT_TRUE(ed.GetBookmark(0, &col, &line));
    EXPECT_EQ(line, 4);
    ed.GotoBookmark(0);
    EXPECT_EQ(ed.CaretLine(), 4);
    ed.ClearBookmark(0);
    EXPECT_FALSE(ed.GetBookmark(0, &col, &line));
    // Clearing one bookmark leaves the others in place, even after lines have moved.
    EXPECT_TRUE(ed.GetBookmark(9, &col, &line));
    EXPECT_FALSE(ed.GetBookmark(10, &col, &line));
}

TEST(SourceEditor, SettingsAndHighlighters)
{
    SourceEditor ed;
    // These are the values of a freshly built editor, so they have to be read before any setter
    // runs.
    EXPECT_EQ(ed.FontSize(), 10);
    EXPECT_EQ(ed.RightEdge(), 120);
    EXPECT_TRUE(ed.GutterLineNumbers());
    EXPECT_EQ(ed.HtmlColors().identifier, QColor(Qt::blue));
    EXPECT_EQ(ed.HtmlColors().value, QColor(0x00, 0x40, 0x80));
    EXPECT_EQ(ed.HtmlColors().entity, QColor(0x80, 0x00, 0x00));
    ed.SetFontSize(14);
    EXPECT_EQ(ed.FontSize(), 14);
    ed.SetRightEdge(80);
    EXPECT_EQ(ed.RightEdge(), 80);
    ed.SetWordWrap(true);
    EXPECT_TRUE(ed.WordWrap());
    ed.SetGutterLineNumbers(false);
    // Switching line numbers off is seen in the margin itself, which shrinks to width 0.
    EXPECT_EQ(ed.marginWidth(0), 0);
    // Html comes last on purpose: the colour check below reads the lexer that this loop leaves
    // active.
    for (auto h : {SourceEditor::Highlighter::Css, SourceEditor::Highlighter::JavaScript,
                   SourceEditor::Highlighter::Html}) {
        ed.SetHighlighter(h);
        EXPECT_EQ(ed.CurrentHighlighter(), h);
        EXPECT_NE(ed.lexer(), nullptr);
    }
    SourceEditor::AttributeColors c = ed.HtmlColors();
    c.keyword = QColor(0x12, 0x34, 0x56);
    // New colours must reach the lexer already in use, without the highlighter being set again.
    ed.SetHtmlColors(c);
    EXPECT_EQ(ed.lexer()->color(1 /* tag */), QColor(0x12, 0x34, 0x56));
}

TEST(SourceEditor, NewTextUndoAndRedoKeepSignalsGutterAndModifiedFlag)
{
    // A whole new text is made without Scintilla's per-change reports; what listens to them
    // must still learn of it, for a small text and for one past the bulk limit of 1 MB.
    for (const int lineCount : {3, 50000}) {
        SCOPED_TRACE(lineCount);
        QByteArray utf8;
        // A line takes 20 bytes plus the digits of its number, so 50000 lines come to about 1.24
        // million bytes, past the limit, while 3 lines stay far below it.
        for (int i = 0; i < lineCount; ++i)
            utf8 += "<td>Zelle \xC3\xA4 " + QByteArray::number(i) + "</td>\r\n";
        utf8 += "\xF0\x9F\x98\x80end";
        const QString text = QString::fromUtf8(utf8);
        SourceEditor ed;
        ed.LoadUtf8("one line"); // no undo step before the new text
        ed.SetModified(false);
        // Measured with a single line of text, this is the width of a one-digit gutter, the
        // yardstick for the later checks.
        const int narrowGutter = ed.marginWidth(0);
        int texts = 0, lineChanges = 0;
        QList<bool> modified;
        QObject::connect(&ed, &QsciScintilla::textChanged, [&] { ++texts; });
        QObject::connect(&ed, &QsciScintilla::linesChanged, [&] { ++lineChanges; });
        QObject::connect(&ed, &SourceEditor::ModifiedChanged, [&](bool m) { modified << m; });

        // The caret is moved off the start first, so that finding it at 0 afterwards shows the new
        // text has reset it.
        ed.SetSelStart(3);
        ed.SetTextUtf8(utf8);
        EXPECT_EQ(ed.Text(), text);
        // The text behind the last break forms one more line, hence the + 1.
        EXPECT_EQ(ed.LineCount(), lineCount + 1);
        EXPECT_EQ(ed.TextLength(), text.size());
        EXPECT_EQ(ed.PositionToOffset(ed.OffsetToPosition(text.size() - 4)), text.size() - 4);
        EXPECT_EQ(ed.SelStart(), 0);
        EXPECT_GE(texts, 1);
        EXPECT_GE(lineChanges, 1);
        // Four lines still need one digit and keep the narrow gutter; 50001 lines need five digits
        // and must widen it.
        EXPECT_EQ(ed.marginWidth(0) > narrowGutter, lineCount >= 10);
        EXPECT_TRUE(ed.Modified());
        // textChanged may arrive more than once, but a change of the modified flag must be
        // reported exactly once.
        EXPECT_EQ(modified, QList<bool>{true});

        texts = lineChanges = 0;
        // One undo must take back the whole replacement. It stops at "one line" because LoadUtf8()
        // left no step of its own.
        ed.undo();
        EXPECT_EQ(ed.Text(), "one line");
        EXPECT_EQ(ed.TextLength(), 8);
        EXPECT_GE(texts, 1);
        EXPECT_GE(lineChanges, 1);
        EXPECT_EQ(ed.marginWidth(0), narrowGutter);
        EXPECT_FALSE(ed.Modified()); // back at the saved text
        EXPECT_EQ(modified, (QList<bool>{true, false}));
        ed.undo(); // nothing left to undo: nothing happens
        EXPECT_EQ(ed.Text(), "one line");

        texts = 0;
        // The undo with nothing left to undo must not have cost the redo step.
        ed.redo();
        EXPECT_EQ(ed.Text(), text);
        EXPECT_EQ(ed.TextLength(), text.size());
        EXPECT_GE(texts, 1);
        EXPECT_TRUE(ed.Modified());

        // A load replaces the text with no undo step.
        texts = 0;
        ed.LoadUtf8("a\r\nb");
        EXPECT_EQ(ed.Text(), "a\r\nb");
        EXPECT_GE(texts, 1);
        EXPECT_EQ(ed.marginWidth(0), narrowGutter);
        EXPECT_FALSE(ed.isUndoAvailable());
    }
}

// The file has a byte order mark and LF breaks, the editor shows neither the mark nor bare LF, and
// the save must put both back.
TEST(SourceEditor, HoldsThePageDocumentsText)
{
    // A load through the document replaces the editor's text with no undo step and leaves it
    // unmodified; a save writes what the editor shows.
    QTemporaryDir dir;
    const QString path = dir.filePath("f.html");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF<p>\xC3\xA4</p>\n");
    }
    SourceEditor ed;
    ed.SetText("old");
    // The document works on this editor rather than on a copy, so text set through the editor
    // counts as a change to the document.
    PageDocument doc(ed);
    ASSERT_TRUE(doc.Load(path).ok);
    EXPECT_EQ(ed.Text(), QString::fromUtf16(u"<p>ä</p>\r\n"));
    EXPECT_FALSE(ed.Modified());
    EXPECT_FALSE(ed.isUndoAvailable());
    ed.SetText(QString::fromUtf16(u"<p>ö</p>\r\n"));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.Save(path), "");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\xEF\xBB\xBF<p>\xC3\xB6</p>\n");
}

TEST(SourceEditor, EventsReachListeners)
{
    SourceEditor ed;
    ed.SetText("a\r\nb\r\nc");
    ed.resize(400, 300);
    ed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
    int clicks = 0, keys = 0, gutterLine = 0;
    QObject::connect(&ed, &SourceEditor::Clicked, [&] { ++clicks; });
    QObject::connect(&ed, &SourceEditor::KeyReleased, [&] { ++keys; });
    QObject::connect(&ed, &SourceEditor::GutterClicked, [&](int l) { gutterLine = l; });
    // In a scroll area mouse events arrive at the viewport, while key events go to the editor
    // itself.
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, {}, QPoint(100, 5));
    QTest::keyClick(&ed, Qt::Key_Down);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(keys, 1);
    Q_EMIT ed.marginClicked(1, 2, Qt::NoModifier);
    EXPECT_EQ(gutterLine, 3);
    EXPECT_EQ(ed.CaretLine(), 3);
}

TEST(TagCompletion, ListNarrowsAndTemplateReplacesTheWord)
{
    ASSERT_EQ(TagCompletionItems().size(), 47u);
    EXPECT_EQ(TagCompletionItems().front().display, "<a href:>");
    EXPECT_EQ(TagCompletionItems().back().display, "<!doctype>");
    std::vector<QString> shown;
    // Filtering goes by the start of the item and ignores case, as the "<H" check shows.
    for (const TagItem &i : FilterTagItems("<ta"))
        shown.push_back(i.display);
    EXPECT_EQ(shown, (std::vector<QString>{"<table>"}));
    EXPECT_EQ(FilterTagItems("<H").size(), 5u); // h1, head, hr, html and head again
}

TEST(TagCompletion, CompletingPutsTheTemplateInPlace)
{
    SourceEditor ed;
    // An editor may already own a completer; a second one on the same editor would react to the
    // same input, so an existing one is reused.
    auto *completer = ed.findChild<TagCompleter *>();
    if (!completer)
        completer = new TagCompleter(&ed);
    ed.SetText("x <li");
    ed.SetSelStart(5);
    completer->ShowNow();
    EXPECT_TRUE(completer->IsShown());
    completer->Complete("<li>", false);
    EXPECT_EQ(ed.Text(), "x <li></li>");
    // "x " takes 2 units and "<li>" 4, which puts the caret at 6, in front of the closing tag.
    EXPECT_EQ(ed.SelStart(), 6); // between the tags
    ed.SetText("<!do");
    ed.SetSelStart(4);
    completer->ShowNow();
    completer->Complete("<!doctype>", true);
    EXPECT_EQ(ed.Text(), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
}

TEST(TagCompletion, TypingALessThanSignOpensTheListAfterAPause)
{
    SourceEditor ed;
    new TagCompleter(&ed);
    ed.resize(400, 300);
    ed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
    auto *completer = ed.findChild<TagCompleter *>();
    QTest::keyClicks(&ed, "<");
    // The list must not flash up at once; it opens only after a pause, which the next line waits
    // for, up to two seconds.
    EXPECT_FALSE(completer->IsShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return completer->IsShown(); }, 2000));
    // The keys go on to the editor although the list is open: they narrow it, and Return then
    // takes the entry instead of breaking the line.
    QTest::keyClicks(&ed, "ul");
    QTest::qWait(50);
    QTest::keyClick(&ed, Qt::Key_Return);
    EXPECT_EQ(ed.Text(), "<ul></ul>");
}

TEST(SourceEditor, AnEditElsewhereKeepsEveryOtherByteOfTheFile)
{
    // Lines with their own endings and bytes the editor cannot decode: typing on one line,
    // adding a line and saving change only what was typed.
    QTemporaryDir dir;
    const QString path = dir.filePath("f.html");
    // The byte E9 followed by "n" is not valid UTF-8, and the five line ends are CRLF, LF, CR, LF
    // and LF.
    const QByteArray original("\xEF\xBB\xBF<p>gr\xE9n</p>\r\n<b>\nb</b>\r<i>\ni</i>\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    SourceEditor ed;
    PageDocument doc(ed);
    ASSERT_TRUE(doc.Load(path).ok);
    // LF ends three of the five lines, so it is the file's style although the first line ends with
    // CRLF.
    EXPECT_EQ(doc.LineEndingStyle(), LineEnding::Lf);
    EXPECT_EQ(doc.FileBytes(), original); // nothing edited: the same bytes
    ed.setCursorPosition(3, 0);           // "<i>"
    ed.insert(QStringLiteral("<u>"));
    ed.setCursorPosition(0, 0);
    // The break is typed as CRLF but saved as LF, the file's style, while the old lines keep their
    // own endings.
    ed.insert(QStringLiteral("<!-- x -->\r\n")); // a new first line moves every mark down
    EXPECT_EQ(doc.Save(path), "");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing as hex makes a wrong line end or a lost E9 byte readable in the failure output.
    EXPECT_EQ(f.readAll().toHex(' ').toStdString(),
              QByteArray("\xEF\xBB\xBF<!-- x -->\n<p>gr\xE9n</p>\r\n<b>\nb</b>\r<u><i>\ni</i>\n")
                  .toHex(' ')
                  .toStdString());
}
