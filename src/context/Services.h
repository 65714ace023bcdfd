#pragma once
// What one subsystem's commands offer the others. Each is implemented by the subsystem
// that owns it and reached through the command context, so that no commands class needs
// another one's header.
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

class DesignerDocument;
class QPrinter;
class QVariant;

// The file side of the document commands.
class DocumentFiles {
public:
    virtual ~DocumentFiles() = default;
    virtual void OpenDocument(const QString &path) = 0;
    // Asks whether to save a changed document; sets the shared Cancelled flag.
    virtual void PromptSaveChanges() = 0;
    virtual void FileNew() = 0;
    virtual void FileSave() = 0;
    // Writes the text to the document's file. A file another program changed since it was
    // read or written here is not overwritten without asking (overwrite, reload or cancel;
    // cancel sets the shared Cancelled flag). False when nothing was written.
    virtual bool SaveDocument() = 0;
    // New puts this page in place of its template once.
    virtual void SetPendingFramesetText(const QString &text) = 0;
    // The printer both views print on.
    virtual QPrinter &Printer() = 0;
};

// The designer view: its document, switching and the way back to the source.
class DesignerViews {
public:
    virtual ~DesignerViews() = default;
    virtual DesignerDocument Document() const = 0;
    virtual bool HasDocument() const = 0;
    virtual bool OnlinePage() const = 0;
    // A local page's file, any other page's title.
    virtual QString LocationName() const = 0;
    // Switches to a view (0 source, 1 designer) as the page control would.
    virtual void SwitchTo(int page) = 0;
    virtual void ScrollSourceToOffset(int offset, bool extraLines = true) = 0;
    // The designer's page into the source; true when that changed the text.
    virtual bool ExtractDesignerDocument() = 0;
    // The designer's side of Save, Print and Save As.
    virtual void DesignerSave() = 0;
    virtual void DesignerPrint() = 0;
    virtual void DesignerSaveAsPrepare() = 0;
    virtual void DesignerNavigate(const QString &path) = 0;
    virtual void DesignModeOff() = 0;
    // Before an edit of the engine's document that is to reach the source: design mode on
    // for a local page (the page is loaded again for it, so nothing read before stays
    // valid). Online pages and engines without design mode are left as they are. True when
    // design mode is on afterwards.
    virtual bool DesignModeOnForEdit() = 0;
    // Undo, Cut, Copy, Paste and SelectAll through the engine; any other id as an editing
    // command of the document.
    virtual void ExecEngineCommand(const QString &command) = 0;
    // An editing command of the page, in design mode only (else the user is told to switch it
    // on). For CreateLink and InsertImage with showUi the user is asked for the address first,
    // as the engine's own prompt would.
    virtual bool ExecDesignerCommand(const QString &id, bool showUi = false,
                                     const QJsonValue &value = {}) = 0;
    // Pastes HTML at the start of the designer's selection; a selected control takes none.
    virtual void InsertHtmlAtDesignerCaret(const QString &html) = 0;
    // True in design mode; otherwise the user is told to switch it on.
    virtual bool RequireDesignMode() = 0;
    // Loads the designer's page again from its file; a design session goes on on the new page.
    virtual void ReloadDesignerPage() = 0;
    // What the last element action found, for finding the selection in the source.
    virtual void SetLocatedText(const QString &text) = 0;
};

// The element around the designer's selection, and the commands of the table tool bar that
// act on it.
enum class ElementCommand {
    SelectCell,
    SelectRow,
    SelectTable,
    SelectForm,
    InsertRow,
    InsertCell,
    DeleteRow,
    DeleteCell,
    DeleteTable,
    SplitCell,
    RemoveBlock,
    Properties,
    List,
};

class DesignerElements {
public:
    virtual ~DesignerElements() = default;
    // Finds the nearest element with the tag around the designer's selection, selects it,
    // remembers its HTML and does the command's step; false when there is none.
    virtual bool DoElementAction(ElementCommand command, const QString &tag) = 0;
    // A table tool bar command in the designer view: the element action, and its not-found
    // text when it found nothing.
    virtual void RunElementCommand(ElementCommand command) = 0;
    // Takes away the wrapper around the selection (the list tag's, or a DIV, SPAN or P as
    // the user chooses), keeping its content.
    virtual void RemoveBlock() = 0;
    // The designer's merge of the selected cells of one row, and its new table.
    virtual void MergeSelectedCells() = 0;
    virtual void InsertNewTable() = 0;
};

// The element list dialog.
class ElementLists {
public:
    virtual ~ElementLists() = default;
    // Shows the entries; the one picked, or nothing when the user cancelled or picked none.
    virtual std::optional<int> ChooseElement(const QStringList &entries,
                                             const QString &actionCaption) = 0;
};

// The designer's helper borders and tag glyphs.
class DesignerOverlays {
public:
    virtual ~DesignerOverlays() = default;
    virtual void RemoveBorderStyle() = 0;
    virtual void SwitchBorders() = 0;
    virtual void ExecDesignCommand(int command, const QVariant &argument) = 0;
    // The borders button's "marked" look: borders off.
    virtual void SetBordersMarked(bool marked) = 0;
};
