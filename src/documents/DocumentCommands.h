#pragma once
// The file commands of the "Datei" menu, the save-changes prompt, the shared open routine,
// the edit commands, backups and the encoding saves.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class TMainForm;

class DocumentCommands : public QObject {
    Q_OBJECT
public:
    explicit DocumentCommands(TMainForm &form);
    ~DocumentCommands() override;

    void OpenDocument(const QString &path);
    void PromptSaveChanges();
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void FileExit();
    void FileDropped(const QString &path);
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void Deletebackupfiles1Click();
    void ASCIITextspeichern1Click();
    void Utf8speichern1Click();

    // The frameset dialog's page, put in place of the new-page template by the next New.
    QString PendingFramesetText;
    // The printer the source view prints on; tests point it at a PDF file.
    QPrinter &Printer();

    // The designer view's side of the commands, filled by the designer.
    std::function<void()> DesignerSave;
    std::function<void()> DesignerPrint;
    std::function<void()> DesignerSaveAsPrepare; // before the switch to the source view
    std::function<void(const QString &)> DesignerNavigate;
    std::function<void()> DesignModeOff;
    std::function<void()> ExtractDesignerDocument;

private:
    void SaveInEncoding(bool utf8);
    QString DialogPath() const;
    bool HasRealFileName() const;
    void ReleaseButtons(std::initializer_list<const char *> names);

    TMainForm &f_;
    std::unique_ptr<QPrinter> printer_;
};

// Makes the document's first backup beside it unless one exists. False when the copy
// failed.
bool MakeFirstBackup(const QString &path);
// Draws text lines on a printer, one below the other, starting a new page when the page
// is full. Characters outside the 8-bit code page print as "?".
void PrintPlainLines(QPrinter &printer, const QStringList &lines);
