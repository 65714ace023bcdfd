/*
 * Edits a page's title, colours, background image and margins, and shows counts and linked style
 * sheets beside them. The caller sets language, mode, prompter and SourceText, fills the fields
 * through SetProperties and SetCounts, then runs FormShow, which prepares texts, swatches and the
 * file list. OK and Cancel only close the dialog, and the caller reads the entries through
 * Properties. The find button is a third way out: it ends with FindInSource and leaves the chosen
 * file in FoundName.
 */
#include "TfrmPageProp.h"

#include "common/HtmlText.h"
#include "context/ColorSwatch.h"
#include "context/Prompter.h"

#include <QIcon>

TfrmPageProp::TfrmPageProp(QWidget *parent) : DialogWithHelp(80, parent)
{
    ui.setupUi(this);
    ui.BitBtn8->setIcon(QIcon(QStringLiteral(":/icons/find.svg")));
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Ties each chooser button to its colour field and swatch. FormShow holds the same pairs of
    // field and swatch, so a change here has to be made there too.
    const struct {
        QPushButton *button;
        QLineEdit *field;
        QFrame *swatch;
    } colors[] = {{ui.BitBtn3, ui.cmbBackColor, ui.Panel1},
                  {ui.BitBtn4, ui.cmbALinkColor, ui.Panel2},
                  {ui.BitBtn5, ui.cmbVLinkColor, ui.Panel3},
                  {ui.BitBtn6, ui.cmbLinkColor, ui.Panel4}};
    for (const auto &c : colors) {
        // The lambdas outlive this constructor while the array does not, so they capture copies of
        // the pointers and not the loop's reference.
        QLineEdit *field = c.field;
        QFrame *swatch = c.swatch;
        connect(c.button, &QPushButton::clicked, this, [this, field] { ChooseColor(field); });
        connect(field, &QLineEdit::textChanged, swatch,
                [swatch](const QString &text) { ShowColorSwatch(swatch, text); });
    }
    connect(ui.BitBtn7, &QPushButton::clicked, this, &TfrmPageProp::BitBtn7Click);
    connect(ui.BitBtn8, &QPushButton::clicked, this, &TfrmPageProp::BitBtn8Click);
}

void TfrmPageProp::SetProperties(const PageProperties &p)
{
    // Changed colour texts repaint their swatches at once through textChanged.
    ui.edTitle->setText(p.title);
    ui.cmbBackColor->setText(p.bgColor);
    ui.cmbALinkColor->setText(p.aLinkColor);
    ui.cmbVLinkColor->setText(p.vLinkColor);
    ui.cmbLinkColor->setText(p.linkColor);
    ui.bgImage->setText(p.background);
    ui.EditLeft->setText(p.leftMargin);
    ui.EditTop->setText(p.topMargin);
    ui.EditRight->setText(p.rightMargin);
    ui.EditBottom->setText(p.bottomMargin);
}

PageProperties TfrmPageProp::Properties() const
{
    // Matched to the members of PageProperties by position: title, the four colours in the order
    // background, active, visited and plain link, then the background image and the margins left,
    // top, right, bottom. A reordering there has to be repeated here.
    return {ui.edTitle->text(),       ui.cmbBackColor->text(), ui.cmbALinkColor->text(),
            ui.cmbVLinkColor->text(), ui.cmbLinkColor->text(), ui.bgImage->text(),
            ui.EditLeft->text(),      ui.EditTop->text(),      ui.EditRight->text(),
            ui.EditBottom->text()};
}

void TfrmPageProp::SetCounts(const PageCounts &c)
{
    ui.EditLinks->setText(QString::number(c.links));
    ui.EditImages->setText(QString::number(c.images));
    ui.EditScript->setText(QString::number(c.scripts));
    ui.EditForms->setText(QString::number(c.forms));
    ui.EditFrames->setText(QString::number(c.frames));
    ui.EditStyles->setText(QString::number(c.styles));
}

void TfrmPageProp::FormShow()
{
    const Language l = InterfaceLanguage;
    // Only a successful BitBtn8Click sets this again, so after any other ending no name from an
    // earlier use is left.
    FoundName.clear();
    setWindowTitle(InLanguage(l, "Seiteneigenschaften", "Page properties"));
    ui.Label1->setToolTip(InLanguage(l, "Titel", "Title of document"));
    ui.Label2->setToolTip(InLanguage(l, "Hintergrundfarbe", "Background color of document"));
    ui.Label3->setToolTip(InLanguage(l, "Farbe des aktiven Links", "Color of active links"));
    ui.Label4->setToolTip(InLanguage(l, "Farbe des besuchten Links", "Color of visited links"));
    ui.Label5->setToolTip(InLanguage(l, "Linkfarbe", "Link color"));
    ui.Label6->setToolTip(InLanguage(l, "Hintergrundgrafik", "Background image"));
    ui.Label7->setToolTip(InLanguage(l, "Linker Rand", "Left margin of document"));
    ui.Label8->setToolTip(InLanguage(l, "Oberer Rand", "Top margin of document"));
    ui.Label9->setToolTip(InLanguage(l, "Rechter Rand", "Right margin of document"));
    ui.Label10->setToolTip(InLanguage(l, "Unterer Rand", "Bottom margin of document"));
    ui.Label11->setToolTip(InLanguage(l, "Verweise auf der Seite", "Links in document"));
    ui.Label12->setToolTip(InLanguage(l, "Grafiken/Bilder auf der Seite", "Images in document"));
    ui.Label13->setToolTip(InLanguage(l, "Scripte im Dokument", "Scripts in document"));
    ui.Label14->setToolTip(InLanguage(l, "Formulare in der Seite", "Forms in document"));
    ui.Label15->setToolTip(InLanguage(l, "Frames der Seite", "Frames in document"));
    ui.Label16->setToolTip(InLanguage(l, "Styles der Seite", "Styles in documente"));
    ui.Label17->setToolTip(InLanguage(l, "Verlinkte CSS Dateien", "Linked CSS files"));
    ui.GroupBox1->setTitle(InLanguage(l, "Anzahl...", "Number of.."));
    ui.BitBtn2->setText(InLanguage(l, "Abbrechen", "Cancel"));
    ui.BitBtn8->setToolTip(
        InLanguage(l, "Stylesheet im Quellcode finden", "Find style sheet in HTML source"));

    const std::pair<QFrame *, QLineEdit *> colors[] = {{ui.Panel1, ui.cmbBackColor},
                                                       {ui.Panel2, ui.cmbALinkColor},
                                                       {ui.Panel3, ui.cmbVLinkColor},
                                                       {ui.Panel4, ui.cmbLinkColor}};
    // Needed although the fields have their own connections: textChanged is not emitted for a text
    // that stays the same, for example when the fields are still empty.
    for (const auto &[swatch, field] : colors)
        ShowColorSwatch(swatch, field->text());

    // Finding a file means leaving the designer, which an edited page does only by the
    // way back with its extraction.
    ui.BitBtn8->setVisible(!DesignModeOn);
    // addItems appends, so without clearing the files of the last page would stay in the list.
    ui.ComboBox1->clear();
    ui.ComboBox1->addItems(LinkedCssFiles(SourceText));
    // The first file is preselected. With no linked file the index is -1 and the find button is
    // disabled below.
    ui.ComboBox1->setCurrentIndex(ui.ComboBox1->count() > 0 ? 0 : -1);
    ui.BitBtn8->setEnabled(ui.ComboBox1->count() > 0);
}

void TfrmPageProp::ChooseColor(QLineEdit *field)
{
    if (Prompt)
        ChooseHtmlColor(*Prompt, field); // the swatch follows the field
}

void TfrmPageProp::BitBtn7Click()
{
    if (!Prompt)
        return;
    // The filter limits the choice to background pictures; both strings before it are left empty.
    const QString path = Prompt->OpenFileName(QString(), QString(), BackgroundPictureFilter());
    // An empty path means that no file was chosen, and the present image is kept.
    if (!path.isEmpty())
        ui.bgImage->setText(path);
}

void TfrmPageProp::BitBtn8Click()
{
    if (!Prompt)
        return;
    // The trimmed name is used for the search and also becomes FoundName, so the caller gets
    // exactly the text that was found.
    const QString name = TrimControls(ui.ComboBox1->currentText());
    if (name.isEmpty()) {
        Prompt->Message(MessageKind::Confirmation,
                        InLanguage(InterfaceLanguage, "Bitte zuerst einen Dateinamen auswählen.",
                                   "Select a filename pls."),
                        MessageButtons::Ok);
        return;
    }
    // An exact, case-sensitive search in the text that also supplied the list. On a miss the
    // dialog stays open, so that another file can be picked.
    if (!SourceText.contains(name)) {
        Prompt->Message(MessageKind::Confirmation, QStringLiteral("Datei  nicht gefunden!"),
                        MessageButtons::Ok);
        return;
    }
    // Stored before done, which ends the dialog. The special result code tells the caller to go to
    // this name in the source, apart from an ordinary OK or Cancel.
    FoundName = name;
    done(FindInSource);
}
