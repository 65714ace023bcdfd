// The page document without any widget: the no-file rule, loading and saving in the format a
// file came in, and the designer's HTML as page text.
#include "documents/PageDocument.h"
#include "documents/DesignerHtml.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// An unreadable file gives the text "<unreadable>" instead of an empty array, so a missing file
// cannot pass for an expected empty one.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// WriteOnly truncates, so a second call for the same path replaces the whole content. The file is
// closed when f goes out of scope, so the bytes are on disk before the test reads them.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed ASSERT leaves only this function, which must return void for that; the calling test
    // carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(PageDocument, LoadAndSaveKeepTheFileAsItWas)
{
    QTemporaryDir dir;
    // The UTF-16 rows pass their length because the embedded NUL bytes would otherwise end the
    // array early. The lone E4 byte is not valid UTF-8, which is why that row expects Ansi, while
    // C3 A4 in the row without a mark is.
    const struct {
        QByteArray bytes;
        TextFormat format;
        LineEnding ending;
    } cases[] = {
        {QByteArray("\xFF\xFE<\0p\0>\0\n\0", 10), TextFormat::Utf16LE, LineEnding::Lf},
        {QByteArray("\xFE\xFF\0<\0p\0>\0\r\0\n", 12), TextFormat::Utf16BE, LineEnding::CrLf},
        {"<p>\xC3\xA4</p>\n<br>\n", TextFormat::Utf8NoBom, LineEnding::Lf},
        {"\xEF\xBB\xBF<p>\r\n", TextFormat::Utf8, LineEnding::CrLf},
        {"<p>\xE4</p>\r\n", TextFormat::Ansi, LineEnding::CrLf},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath("f.html");
        Write(path, c.bytes);
        MemoryPageText text;
        // Set beforehand so that the Modified() check below proves that Load clears the flag, not
        // merely that it was never set.
        text.SetModified(true);
        PageDocument doc(text);
        const LoadedText loaded = doc.Load(path);
        ASSERT_TRUE(loaded.ok) << c.bytes.toHex().toStdString();
        EXPECT_FALSE(doc.Modified());
        EXPECT_EQ(doc.Format(), c.format) << c.bytes.toHex().toStdString();
        EXPECT_EQ(doc.LineEndingStyle(), c.ending) << c.bytes.toHex().toStdString();
        // The text is held with CR LF line breaks whatever the file had.
        EXPECT_FALSE(doc.TextString().contains(QRegularExpression("[^\r]\n")));
        // Nothing was edited, so the save has to give back the same bytes, including the byte
        // order mark or its absence. In the LF rows the CR added for the held text must go again.
        EXPECT_EQ(doc.Save(path), "");
        EXPECT_EQ(ReadAll(path), c.bytes);
    }
    MemoryPageText text;
    PageDocument doc(text);
    const LoadedText missing = doc.Load(dir.filePath("missing.html"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(PageDocument, BinaryFilesAreRefusedAndLeaveTheTextAlone)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("star.png");
    // The length of 16 is given because the bytes contain three NULs, which would cut a plain
    // literal short.
    Write(png, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    MemoryPageText text;
    text.LoadUtf8("<p>kept</p>");
    PageDocument doc(text);
    const LoadedText loaded = doc.Load(png);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.binary);
    EXPECT_EQ(doc.TextString(), "<p>kept</p>");
    // UTF-16 holds NUL bytes and is text.
    Write(png, QByteArray("\xFF\xFEx\0", 4));
    // The same path is loaded again after its content was replaced, so the answer depends on the
    // bytes and not on the .png extension.
    EXPECT_TRUE(doc.Load(png).ok);
}

TEST(PageDocument, PipesFoldersAndDevicesAreNeverOpened)
{
    // A pipe without a writer would block the open for good; the refusal must come at once.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("p.html");
    // Needs no second process: the pipe exists as a folder entry, and nobody ever opens its
    // writing end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(dir.path()).mkdir("ordner.html");
    const QString socketPath = dir.filePath("s.html");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // Strictly less, so that at least one zero byte of the zero-initialised address remains behind
    // the name as its end.
    ASSERT_LT(size_t(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), size_t(socketName.size()));
    // bind is what creates the socket's entry in the folder. No listen is needed, since the test
    // only looks at the path.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    for (const QString &path :
         {fifo, socketPath, dir.filePath("ordner.html"), QStringLiteral("/dev/zero")}) {
        // A fresh text and document for each path, so a text lost on one path cannot hide or cause
        // a failure on the next.
        MemoryPageText text;
        text.LoadUtf8("<p>kept</p>");
        PageDocument doc(text);
        const LoadedText loaded = doc.Load(path);
        EXPECT_FALSE(loaded.ok) << path.toStdString();
        EXPECT_TRUE(loaded.special) << path.toStdString();
        EXPECT_EQ(doc.TextString(), "<p>kept</p>");
        // The free functions must refuse as well, not just the document: a caller that reads files
        // without a PageDocument would otherwise hang on the pipe or read /dev/zero without end.
        EXPECT_TRUE(LoadTextFile(path).special) << path.toStdString();
        QByteArray bytes;
        EXPECT_FALSE(ReadFileInto(path, bytes)) << path.toStdString(); // the multi-file search
    }
    EXPECT_FALSE(IsRegularFile(fifo));
    ::close(sock);
}

TEST(PageDocument, NoticesWhatAnotherProgramWroteIntoItsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.html");
    Write(path, "<p>a</p>\n");
    MemoryPageText text;
    PageDocument doc(text);
    ASSERT_TRUE(doc.Load(path).ok);
    doc.SetFileName(path);
    EXPECT_FALSE(doc.ChangedOnDisk());
    // Touched without a change is no change.
    QFile f(path);
    // ReadWrite keeps the content. WriteOnly would empty the file and turn this into a real
    // change.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Five seconds ahead, so the time surely differs from the one at loading even where the file
    // system keeps coarse times. The unchanged answer must therefore come from more than the time
    // stamp.
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.close();
    EXPECT_FALSE(doc.ChangedOnDisk());
    Write(path, "<p>a</p>\n<p>appended</p>\n");
    EXPECT_TRUE(doc.ChangedOnDisk());
    // Its own save is what the file holds from then on.
    EXPECT_EQ(doc.Save(path), "");
    EXPECT_FALSE(doc.ChangedOnDisk());
    // The document was never reloaded, so its save writes the text from the first load and the
    // appended line is gone.
    EXPECT_EQ(ReadAll(path), "<p>a</p>\n");
}

TEST(PageDocument, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    MemoryPageText text;
    text.LoadUtf8("<p>new</p>");
    PageDocument doc(text);
    // The parent folders do not exist and Save does not create them; it reports the failure as a
    // non-empty message.
    EXPECT_NE(doc.Save(dir.filePath("no/such/folder/f.html")), "");
    const QString path = dir.filePath("f.html");
    Write(path, "<p>old</p>");
    {
        // The lock lives only in this block, so it has ended before the file is read back and
        // before the temporary folder is removed.
        ReadOnlyFolder locked(dir.path());
        // Without a working lock the save could succeed and the expectation below would fail for
        // the wrong reason. GTEST_SKIP returns from the whole test.
        if (!locked.Locked())
            GTEST_SKIP() << "this file system cannot lock a folder";
        EXPECT_NE(doc.Save(path), "");
    }
    EXPECT_EQ(ReadAll(path), "<p>old</p>");
}

TEST(PageDocument, TheNoFileStateHasSeveralSpellings)
{
    MemoryPageText text;
    PageDocument doc(text);
    QSignalSpy named(&doc, &PageDocument::FileNameChanged);
    doc.SetUntitledText("Unbenannt");
    // The built-in word "untitled" counts in any letter case, but the text given to
    // SetUntitledText only exactly as written: "Unbenannt" is no file, "unbenannt" is one. A path
    // that merely ends in "untitled" is a file too.
    const struct {
        const char *name;
        bool untitled;
    } cases[] = {{"", true},           {"  ", true},         {"untitled", true},
                 {"Untitled", true},   {"UNTITLED", true},   {"Unbenannt", true},
                 {"unbenannt", false}, {"/p/a.html", false}, {"/p/untitled", false}};
    for (const auto &c : cases) {
        doc.SetFileName(QString::fromUtf8(c.name));
        EXPECT_EQ(doc.IsUntitled(), c.untitled) << c.name;
        EXPECT_EQ(doc.RealFileName(), c.untitled ? QString() : QString::fromUtf8(c.name));
    }
    // One signal for each of the nine calls, even when the name goes from one no-file spelling to
    // another. The signal carries the name as it was set.
    EXPECT_EQ(named.count(), int(std::size(cases)));
    EXPECT_EQ(named.last().first().toString(), "/p/untitled");
}

TEST(DesignerHtml, DoctypeAndGeneratorAroundTheEnginesHtml)
{
    // The two head tags differ in letter case on purpose: the search must find "</HEAD>" although
    // the opening tag is in lower case.
    const QString html = "<html><head><title>t</title></HEAD><body></body></html>";
    const struct {
        const char *doctype;
        bool generator;
        const char *expected;
    } cases[] = {
        {"", false, "<html><head><title>t</title></HEAD><body></body></html>"},
        {"<!DOCTYPE html>", false,
         "<!DOCTYPE html>\r\n<html><head><title>t</title></HEAD><body></body></html>"},
        {"", true,
         "<html><head><title>t</title>\r\n<META content=Quillex name=GENERATOR>\r\n</HEAD>\r\n"
         "<body></body></html>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesignerHtmlToText(html, c.doctype, c.generator), QString::fromUtf8(c.expected));
    // Only the first end of the head is replaced, found in any letter case; none, none.
    EXPECT_EQ(DesignerHtmlToText("<head></head></head>", "", true),
              "<head>\r\n<META content=Quillex name=GENERATOR>\r\n</HEAD>\r\n</head>");
    // Without an end of the head there is no place for the generator line, so the text comes back
    // unchanged even though the line was asked for.
    EXPECT_EQ(DesignerHtmlToText("<p>x</p>", "", true), "<p>x</p>");
    // The engine's bare line breaks come back as the CR LF the page text holds.
    EXPECT_EQ(DesignerHtmlToText("<p>\nx\r\ny\rz</p>", "<!DOCTYPE html>", false),
              "<!DOCTYPE html>\r\n<p>\r\nx\r\ny\r\nz</p>");
}

TEST(DesignerHtml, TheEnginesSaveWritesTheDeclaredCharacterSet)
{
    // Names that are empty or not among the known ones, such as shift_jis here, fall back to UTF-8
    // without a byte order mark, the same result as for "utf-8" itself.
    const std::pair<const char *, TextFormat> cases[] = {
        {"windows-1252", TextFormat::Ansi}, {"ISO-8859-1", TextFormat::Ansi},
        {"UTF-16LE", TextFormat::Utf16LE},  {"utf-8", TextFormat::Utf8NoBom},
        {"", TextFormat::Utf8NoBom},        {"shift_jis", TextFormat::Utf8NoBom}};
    for (const auto &[charset, format] : cases)
        EXPECT_EQ(FormatOfCharset(charset), format) << charset;
}
