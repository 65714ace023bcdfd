#pragma once
// The file commands of the "Datei" menu, the save-changes prompt, the shared open routine,
// the edit commands, backups and the encoding saves.
#include "context/Services.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class CommandContext;

class DocumentCommands : public QObject, public DocumentFiles {
    Q_OBJECT
public:
    explicit DocumentCommands(CommandContext &context);
    ~DocumentCommands() override;

    void OpenDocument(const QString &path) override;
    void PromptSaveChanges() override;
    void FileNew() override;
    void FileOpen();
    void FileSave() override;
    bool SaveDocument() override;
    void FileSaveAs();
    void FilePrint();
    void FileExit();
    void FileDropped(const QString &path);
    void EditUndo();
    void EditRedo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void Deletebackupfiles1Click();
    void ASCIITextspeichern1Click();
    void Utf8speichern1Click();

    // The frameset dialog's page, put in place of the new-page template by the next New.
    QString PendingFramesetText;
    void SetPendingFramesetText(const QString &text) override { PendingFramesetText = text; }
    // The printer both views print on; tests point it at a PDF file.
    QPrinter &Printer() override;

private:
    // The backups that could not be made, each reported once.
    QSet<QString> backupFailuresShown_;
    void SaveInEncoding(bool utf8);
    QString DialogPath() const;
    void ReleaseButtons(std::initializer_list<const char *> names);

    CommandContext &f_;
    std::unique_ptr<QPrinter> printer_;
};

// Makes the document's first backup beside it unless one exists. False when the copy
// failed.
bool MakeFirstBackup(const QString &path);
// Draws text lines on a printer, one below the other, starting a new page when the page
// is full. Characters outside the 8-bit code page print as "?".
void PrintPlainLines(QPrinter &printer, const QStringList &lines);
