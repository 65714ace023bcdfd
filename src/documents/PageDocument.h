#pragma once
// The page being edited, without any widget: its file name and the no-file rule, the format
// it was read in, the modified flag, loading and atomic saving. The text itself lives in a
// PageText: the source view's buffer, or plain memory where no editor is needed.
#include "common/PageBytes.h"
#include "common/TextFile.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QObject>

class PageText {
public:
    virtual ~PageText() = default;
    // Lines joined by CR LF; valid until the next change.
    virtual QByteArrayView Utf8View() const = 0;
    // Replaces the whole text as a load does: no undo step, nothing selected.
    virtual void LoadUtf8(const QByteArray &utf8) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // Lines whose ending differs from the file's usual one. The marks move with their lines
    // while other lines are edited; a replacement of the whole text drops them.
    virtual void SetLineEndMarks(const std::vector<LineEndMark> &marks) = 0;
    virtual std::vector<LineEndMark> LineEndMarks() const = 0;
};

// A page text in memory.
class MemoryPageText : public PageText {
public:
    QByteArrayView Utf8View() const override { return utf8_; }
    void LoadUtf8(const QByteArray &utf8) override
    {
        utf8_ = utf8;
        marks_.clear();
    }
    bool Modified() const override { return modified_; }
    void SetModified(bool modified) override { modified_ = modified; }
    void SetLineEndMarks(const std::vector<LineEndMark> &marks) override { marks_ = marks; }
    std::vector<LineEndMark> LineEndMarks() const override { return marks_; }

private:
    QByteArray utf8_;
    std::vector<LineEndMark> marks_;
    bool modified_ = false;
};

class PageDocument : public QObject {
    Q_OBJECT
public:
    explicit PageDocument(PageText &text, QObject *parent = nullptr);

    PageText &Text() const { return *text_; }
    QString TextString() const;

    QString FileName() const { return fileName_; }
    void SetFileName(const QString &name);
    // The no-file state has several spellings: no name, "untitled" in any letter case, and
    // the untitled text of the interface language (message row 0).
    bool IsUntitled() const { return IsUntitledName(fileName_); }
    bool IsUntitledName(const QString &name) const;
    void SetUntitledText(const QString &text) { untitledText_ = text; }
    // The file name when there is a file, else empty.
    QString RealFileName() const { return IsUntitled() ? QString() : fileName_; }

    TextFormat Format() const { return format_; }
    void SetFormat(TextFormat format)
    {
        format_ = format;
        trailing_.clear();
    }
    LineEnding LineEndingStyle() const { return lineEnding_; }
    void SetLineEndingStyle(LineEnding style) { lineEnding_ = style; }
    bool Modified() const { return text_->Modified(); }
    void SetModified(bool modified) { text_->SetModified(modified); }

    // Replaces the text with a file's, remembers its format and clears the modified flag.
    // The file name is the caller's to set. Bytes that are not text (a NUL outside UTF-16)
    // are refused: nothing changes and the result says binary. What the text cannot show
    // (undecodable bytes, an odd trailing byte, each line's ending) is kept for the save.
    LoadedText Load(const QString &path);
    // Writes the text in the remembered format, atomically; bytes equal to what the file
    // already holds from here are not written again. Returns an error text, empty on
    // success; the modified flag is the caller's.
    QString Save(const QString &path);
    // The bytes a save would write.
    QByteArray FileBytes() const;
    // Whether the document's file now holds other bytes than it was loaded with or last
    // written with here (size and time first, the content when those differ).
    bool ChangedOnDisk();

Q_SIGNALS:
    void FileNameChanged(const QString &name);

private:
    struct DiskStamp {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        size_t hash = 0;
    };
    void Remember(const QString &path, QByteArrayView bytes);

    PageText *text_;
    DiskStamp disk_;
    QString fileName_;
    QString untitledText_;
    TextFormat format_ = TextFormat::Ansi;
    LineEnding lineEnding_ = LineEnding::CrLf;
    QByteArray trailing_; // an odd byte after the last UTF-16 unit
};
