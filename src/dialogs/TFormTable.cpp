/*
 * Gathers the entries for a table, repairs its numbers and turns them into HTML in TableHtml. The
 * caller sets language, mode and prompter, then runs FormShow, which clears the last result and
 * enables the fields that fit the mode. OK reads the fields into a TableFields, repairs it, shows
 * the repaired numbers, builds the text and closes. Cancel goes straight to reject, so TableHtml
 * stays empty, which is how the caller tells the two apart.
 */
#include "TFormTable.h"

#include "context/ColorSwatch.h"

TFormTable::TFormTable(QWidget *parent) : DialogWithHelp(150, parent)
{
    ui.setupUi(this);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormTable::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The swatches follow their fields, typed or chosen.
    const std::pair<QLineEdit *, QFrame *> colors[] = {{ui.EditFarbe, ui.Panel2},
                                                       {ui.EditColor, ui.Panel1}};
    // The swatch is the context object of the connection, so Qt drops the connection when the
    // swatch is destroyed and the lambda cannot run on a dead pointer.
    for (const auto &[field, swatch] : colors)
        connect(field, &QLineEdit::textChanged, swatch,
                [swatch](const QString &text) { ShowColorSwatch(swatch, text); });
    // Prompt is looked up at the click, not captured here, because the caller sets it after
    // construction. Until then the button does nothing.
    connect(ui.Button2, &QPushButton::clicked, this, [this] {
        if (Prompt)
            ChooseHtmlColor(*Prompt, ui.EditFarbe);
    });
    connect(ui.Button1, &QPushButton::clicked, this, [this] {
        if (Prompt)
            ChooseHtmlColor(*Prompt, ui.EditColor);
    });
    connect(ui.SpeedButton1, &QPushButton::clicked, this, [this] {
        // The same number that the constructor hands to DialogWithHelp; change both together.
        if (ShowHelp)
            ShowHelp(150);
    });
    // Puts a new dialog into a consistent state with the default language and mode. Callers that
    // change either have to run FormShow again, since nothing else applies them.
    FormShow();
}

void TFormTable::FormShow()
{
    ui.Label1->setToolTip(InLanguage(InterfaceLanguage, "Tabellenzeilen (TR)", "Table rows (TR)"));
    ui.Label2->setToolTip(
        InLanguage(InterfaceLanguage, "Tabellenzellen (TD)", "Table data/cells (TD)"));
    ui.Label3->setToolTip(InLanguage(InterfaceLanguage, "Tabellenbreite", "Table width"));
    ui.Label4->setToolTip(InLanguage(InterfaceLanguage, "Tabellenhöhe", "Table height"));
    ui.Label5->setToolTip(InLanguage(InterfaceLanguage, "Rahmenstärke", "Table border width"));
    ui.Label7->setToolTip(InLanguage(InterfaceLanguage, "Zellenzwischenraum", "Cellpadding"));
    ui.Label8->setToolTip(InLanguage(InterfaceLanguage, "Zellenabstand", "Cellspacing"));
    ui.Label11->setToolTip(InLanguage(InterfaceLanguage, "Breite", "Width"));
    ui.Label12->setToolTip(InLanguage(InterfaceLanguage, "Höhe", "Height"));
    ui.Label13->setToolTip(InLanguage(InterfaceLanguage, "Ausrichtung", "Alignment"));
    ui.Label14->setToolTip(
        InLanguage(InterfaceLanguage, "Vertikale Ausrichtung", "Vertical Alignment"));
    ui.Label16->setToolTip(InLanguage(InterfaceLanguage, "Spaltenbereich", "Colspan"));
    ui.Label17->setToolTip(InLanguage(InterfaceLanguage, "Zeilenbereich", "Rowspan"));
    ui.Button1->setToolTip(
        InLanguage(InterfaceLanguage, "Hintergrungfarbe wählen", "Choose background color"));
    setWindowTitle(InLanguage(InterfaceLanguage, "Tabelle", "Table"));
    ui.CheckBoxBehind->setText(
        InLanguage(InterfaceLanguage, "Hinter Auswahl einfügen", "Insert behind selection"));
    ui.BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));

    // Only BitBtn1Click fills this again, so every other way of closing leaves it empty.
    TableHtml.clear();

    // A new table takes the table's attributes and the cells' common ones; spans and the
    // place of insertion belong to editing a cell.
    using Widgets = std::initializer_list<QWidget *>;
    // The children are switched one by one and not through the group box, because Qt keeps a child
    // of a disabled parent disabled. This loop reaches nested widgets too and has to run first, so
    // that the two lists below have the last word on widgets inside the group.
    for (QWidget *w : ui.GroupBox1->findChildren<QWidget *>())
        w->setEnabled(NewTableMode);
    // The common cell attributes can be edited in both modes.
    for (QWidget *w :
         Widgets{ui.EditWidth, ui.Label11, ui.EditHeight, ui.Label12, ui.EditColor, ui.Label15,
                 ui.Button1, ui.Panel1, ui.ComboBox2, ui.Label13, ui.ComboBox3, ui.Label14})
        w->setEnabled(true);
    for (QWidget *w :
         Widgets{ui.EditColspan, ui.Label16, ui.EditRowspan, ui.Label17, ui.CheckBoxBehind})
        w->setEnabled(!NewTableMode);

    // The change signals stay silent while the texts are unchanged, so the swatches are set here
    // once for the present entries.
    ShowColorSwatch(ui.Panel2, ui.EditFarbe->text());
    ShowColorSwatch(ui.Panel1, ui.EditColor->text());
}

TableFields TFormTable::Fields() const
{
    // Every member is overwritten, so the defaults of TableFields do not show through: an emptied
    // border field arrives blank, not as "0".
    TableFields f;
    f.rows = ui.EditZeile->text();
    f.cols = ui.EditSpalte->text();
    f.width = ui.EditBreite->text();
    f.height = ui.EditHoehe->text();
    f.border = ui.EditBorder->text();
    f.padding = ui.EditPadding->text();
    f.spacing = ui.EditSpacing->text();
    f.align = ui.ComboBox1->currentText();
    f.color = ui.EditFarbe->text();
    f.cellWidth = ui.EditWidth->text();
    f.cellHeight = ui.EditHeight->text();
    f.cellAlign = ui.ComboBox2->currentText();
    f.cellValign = ui.ComboBox3->currentText();
    f.cellColor = ui.EditColor->text();
    f.colspan = ui.EditColspan->text();
    f.rowspan = ui.EditRowspan->text();
    return f;
}

void TFormTable::SetFields(const TableFields &f)
{
    // Writes back only the eleven number fields, the ones RepairTableFields can change; alignments
    // and colours stay as entered. Equal texts are skipped because setText would move the cursor
    // and drop the field's undo history.
    const auto set = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    set(ui.EditZeile, f.rows);
    set(ui.EditSpalte, f.cols);
    set(ui.EditBreite, f.width);
    set(ui.EditHoehe, f.height);
    set(ui.EditBorder, f.border);
    set(ui.EditPadding, f.padding);
    set(ui.EditSpacing, f.spacing);
    set(ui.EditWidth, f.cellWidth);
    set(ui.EditHeight, f.cellHeight);
    set(ui.EditColspan, f.colspan);
    set(ui.EditRowspan, f.rowspan);
}

void TFormTable::BitBtn1Click()
{
    TableFields f = Fields();
    // Repair comes before the build, so the fields and the table agree. Rows "abc" become "1" in
    // both, and a width of "50%" is cleared, because the percent sign is not a digit.
    RepairTableFields(f);
    SetFields(f);
    // May be empty when the table is too large; the dialog closes all the same, and the caller
    // then sees the same empty result as after a cancel.
    TableHtml = TableText(f);
    accept();
}
