#pragma once
// The table tool bar in the designer view: the element action that finds the TD, TR, TABLE,
// FORM or block around the selection, and what each command then does with it through the
// engine.
#include "ElementPropertyEditor.h"
#include "context/MessageId.h"
#include "context/Prompter.h"
#include "context/Services.h"
#include "designer/DesignerDocument.h"

#include <QObject>

class CommandContext;
class SourceTableCommands;

class DesignerTableCommands : public QObject, public DesignerElements {
    Q_OBJECT
public:
    DesignerTableCommands(CommandContext &context, SourceTableCommands &dialogs,
                          PropertyDialogs propertyDialogs);

    bool DoElementAction(ElementCommand command, const QString &tag) override;
    void RunElementCommand(ElementCommand command) override;
    void RemoveBlock() override;
    // The properties of the element at the selection or one of its ancestors.
    void Properties();
    void MergeSelectedCells() override;
    void InsertNewTable() override;
    // A cell split into two rows, and a cell merged with the one below it.
    void SplitCellVertically();
    void MergeWithCellBelow();

    // A new row beside the given one, as many cells wide, after asking where.
    void InsertRow(const ElementHandle &row);
    // A new cell before or behind the given one, after asking where.
    void InsertCell(const ElementHandle &cell);
    // Splits a cell in two of its row; a cell one column wide widens the other rows.
    void SplitCell(const ElementHandle &cell);
    // Puts the copy buffer beside an element: through the source text, which is then saved
    // and shown again.
    void InsertCopyBuffer(const ElementHandle &beside, bool after);

private:
    // In design mode, the cell around the collapsed selection, selected; nothing (having said
    // why) when there is none.
    std::optional<ElementHandle> CellAtSelection();
    int Property(const ElementHandle &e, const char *name, int fallback) const;
    enum class Path { Text, Control };
    // The command's step on the element found; false when the action ended early.
    bool Step(ElementCommand command, const ElementHandle &found, Path path);
    // Offers the copy buffer when it holds an element of this kind ("<tr" or "<td"); true
    // when it was put in.
    bool OfferCopyBuffer(const ElementHandle &found, bool row);
    bool FramesetAction(ElementCommand command);
    // The not-found text of a command ("" for none).
    QString NotFoundText(ElementCommand command) const;
    DesignerDocument Doc() const;
    // Lets Undo in the designer take back the change about to be made to the page.
    void TakeUndoPicture();
    CommandContext &f_;
    SourceTableCommands &dialogs_;
    ElementPropertyEditor properties_;
};
