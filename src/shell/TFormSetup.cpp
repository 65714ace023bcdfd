/*
 * Shows the settings in a dialog and turns them into the lines of the settings file and back. The
 * constructor builds the controls with provisional captions; Prepare then sets captions for
 * InterfaceLanguage and fills the controls from the file, so InterfaceLanguage and Folder must be
 * set before it runs. On OK, BuildLines turns the controls back into lines by position, so Prepare
 * and BuildLines must agree on what each line number holds. A colour is held twice, as the raw
 * file value in a property of its field and as readable text, and it is the raw value that is
 * written.
 */
#include "TFormSetup.h"

#include "ExternalTools.h"
#include "SettingsCommands.h"
#include "SettingsFile.h"
#include "common/HtmlText.h"
#include "context/ColorRef.h"
#include "context/ColorSwatch.h"
#include "context/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Matched by position with the entries of ComboISO, so the order here must follow the charset list
// that SetupCharsets returns.
const char *const kRegions[] = {"West Europe", "Baltic",           "Modern Greek",
                                "East Europe", "Russian/Cyrillic", "UTF-8"};

// Hands back the pointer it was given, so a control can be created, named and stored in one
// expression. The names matter: Prepare finds GroupBox1 and GroupBoxColors by them.
template <typename T> T *Named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

QString CharsetRegion(int index)
{
    // A combo box with nothing selected reports index -1, which gives an empty region here instead
    // of reading outside the table. The 6 is the length of kRegions and must change with it.
    return index >= 0 && index < 6 ? QString::fromLatin1(kRegions[index]) : QString();
}

TFormSetup::TFormSetup(QWidget *parent) : DialogWithHelp(90, parent)
{
    setObjectName(QStringLiteral("TFormSetup"));
    setWindowTitle(QStringLiteral("Settings"));
    resize(330, 516);
    auto *root = new QVBoxLayout(this);
    // Creates a caption and files it under a key, through which Prepare later translates it.
    // Prepare dereferences labels_[key] without a test, and QHash inserts a null pointer for an
    // unknown key, so the keys used there must be created here.
    const auto label = [this](const char *key, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        labels_.insert(QString::fromLatin1(key), l);
        return l;
    };

    auto *top = new QFormLayout;
    Edit2 = Named(new QComboBox(this), "Edit2");
    // Editable, so a size outside the list, such as one read from the file, can still be entered
    // and shown.
    Edit2->setEditable(true);
    for (const char *s : {"8", "9", "10", "12", "14", "16", "18", "20", "24", "26", "28"})
        Edit2->addItem(QString::fromLatin1(s));
    top->addRow(label("fontSize", "Schriftgrösse"), Edit2);
    root->addLayout(top);

    auto *GroupBox1 = Named(new QGroupBox(QStringLiteral("Zeilennummerierung"), this), "GroupBox1");
    auto *g1 = new QHBoxLayout(GroupBox1);
    RadioButton1 = Named(new QRadioButton(QStringLiteral("An"), GroupBox1), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(QStringLiteral("Aus"), GroupBox1), "RadioButton2");
    RadioButton1->setChecked(true);
    g1->addWidget(RadioButton1);
    g1->addWidget(RadioButton2);
    root->addWidget(GroupBox1);

    auto *iso = new QHBoxLayout;
    ComboISO = Named(new QComboBox(this), "ComboISO");
    ComboISO->addItems(SetupCharsets());
    LabelIso = Named(new QLabel(this), "LabelIso");
    iso->addWidget(new QLabel(QStringLiteral("Charset"), this));
    iso->addWidget(ComboISO);
    iso->addWidget(LabelIso, 1);
    root->addLayout(iso);

    auto *colors = Named(new QGroupBox(QStringLiteral("Farben"), this), "GroupBoxColors");
    auto *cg = new QFormLayout(colors);
    // Builds one colour row: a read-only field, its swatch and a button for the chooser. The
    // lambda's own captures by reference last only as long as the constructor, so the connected
    // lambdas copy the field pointer instead.
    const auto colorRow = [&](const char *name, const char *key, const char *text) {
        auto *field = Named(new QLineEdit(colors), name);
        field->setReadOnly(true);
        auto *swatch = new QFrame(colors);
        swatch->setObjectName(QString::fromLatin1(name) + QStringLiteral("Swatch"));
        swatch->setFixedSize(20, 20);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        swatches_.insert(field, swatch);
        auto *button = new QPushButton(QStringLiteral("Farbe auswählen"), colors);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
        connect(button, &QPushButton::clicked, this, [this, field] { ChooseColor(field); });
        // Also runs when code sets the text, so SetColorValue repaints the swatch without calling
        // UpdateSwatch itself.
        connect(field, &QLineEdit::textChanged, this, [this, field] { UpdateSwatch(field); });
        auto *row = new QHBoxLayout;
        row->addWidget(field);
        row->addWidget(swatch);
        row->addWidget(button);
        cg->addRow(label(key, text), row);
        return field;
    };
    EditIdentifier = colorRow("EditIdentifier", "keyword", "Schlüsselwort");
    EditParameter = colorRow("EditParameter", "parameter", "Parameter");
    EditValue = colorRow("EditValue", "values", "Werte");
    EditComment = colorRow("EditComment", "comment", "Kommentare");
    EditAnd = colorRow("EditAnd", "entities", "Entities");
    root->addWidget(colors);

    auto *GroupBox2 = Named(new QGroupBox(QStringLiteral("FTP Login"), this), "GroupBox2");
    auto *g2 = new QFormLayout(GroupBox2);
    EditUser = Named(new QLineEdit(GroupBox2), "EditUser");
    MaskEditPass = Named(new QLineEdit(GroupBox2), "MaskEditPass");
    MaskEditPass->setEchoMode(QLineEdit::Password);
    EditServer = Named(new QLineEdit(GroupBox2), "EditServer");
    CheckAnonym = Named(new QCheckBox(QStringLiteral("Anonym"), GroupBox2), "CheckAnonym");
    connect(CheckAnonym, &QCheckBox::toggled, this, &TFormSetup::CheckAnonymClick);
    g2->addRow(label("user", "User"), EditUser);
    g2->addRow(label("password", "Passwort"), MaskEditPass);
    g2->addRow(label("server", "Server"), EditServer);
    g2->addRow(QString(), CheckAnonym);
    EditClient = Named(new QLineEdit(DefaultFtpClient(), GroupBox2), "EditClient");
    BitBtn10 = Named(new QPushButton(QStringLiteral("..."), GroupBox2), "BitBtn10");
    auto *client = new QHBoxLayout;
    client->addWidget(EditClient);
    client->addWidget(BitBtn10);
    g2->addRow(label("client", "FTP Client"), client);
    root->addWidget(GroupBox2);

    auto *browser = new QHBoxLayout;
    EditBrowser = Named(new QLineEdit(this), "EditBrowser");
    BitBtn4 = Named(new QPushButton(QStringLiteral("..."), this), "BitBtn4");
    browser->addWidget(label("browser", "Externer Browser"));
    browser->addWidget(EditBrowser);
    browser->addWidget(BitBtn4);
    root->addLayout(browser);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Browse(EditBrowser); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { Browse(EditClient); });

    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->hide();
    CheckPreview = Named(new QCheckBox(this), "CheckPreview");
    root->addWidget(CheckPreview);

    auto *buttons = new QHBoxLayout;
    SpeedButton1 = Named(new QPushButton(QStringLiteral("?"), this), "SpeedButton1");
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("Abbrechen"), this), "BitBtn2");
    BitBtn1->setDefault(true);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    root->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSetup::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(90);
    });
    // Connected after the charsets were added, so the first selection does not fill the region
    // label; Prepare does that with its own call to UpdateRegion.
    connect(ComboISO, &QComboBox::currentIndexChanged, this, &TFormSetup::UpdateRegion);
}

QString TFormSetup::FilePath() const
{
    // Plain concatenation, which is why Folder has to end with a slash: "/home/x/" gives
    // "/home/x/Htmledit.ini".
    return Folder + QStringLiteral("Htmledit.ini");
}

void TFormSetup::Prepare()
{
    setWindowTitle(InLanguage(InterfaceLanguage, "Einstellungen", "Settings"));
    labels_[QStringLiteral("fontSize")]->setText(
        InLanguage(InterfaceLanguage, "Schriftgrösse", "Font size"));
    findChild<QGroupBox *>(QStringLiteral("GroupBox1"))
        ->setTitle(InLanguage(InterfaceLanguage, "Zeilennummerierung", "Line numbering"));
    RadioButton1->setText(InLanguage(InterfaceLanguage, "An", "On"));
    RadioButton2->setText(InLanguage(InterfaceLanguage, "Aus", "Off"));
    findChild<QGroupBox *>(QStringLiteral("GroupBoxColors"))
        ->setTitle(InLanguage(InterfaceLanguage, "Farben", "Colors"));
    labels_[QStringLiteral("keyword")]->setText(
        InLanguage(InterfaceLanguage, "Schlüsselwort", "Keyword"));
    labels_[QStringLiteral("values")]->setText(InLanguage(InterfaceLanguage, "Werte", "Values"));
    labels_[QStringLiteral("password")]->setText(
        InLanguage(InterfaceLanguage, "Passwort", "Password"));
    CheckAnonym->setText(InLanguage(InterfaceLanguage, "Anonym", "Anonymous"));
    labels_[QStringLiteral("browser")]->setText(
        InLanguage(InterfaceLanguage, "Externer Browser", "External browser"));
    BitBtn2->setText(InLanguage(InterfaceLanguage, "Abbrechen", "Cancel"));
    labels_[QStringLiteral("comment")]->setText(
        InLanguage(InterfaceLanguage, "Kommentar", "Comment"));
    BitBtn4->setToolTip(InLanguage(InterfaceLanguage, "Durchsuchen", "Open path"));
    BitBtn10->setToolTip(InLanguage(InterfaceLanguage, "Durchsuchen", "Open path"));
    CheckPreview->setText(InLanguage(InterfaceLanguage, "Änderungen vor dem Anwenden zeigen",
                                     "Show changes before applying them"));
    // Blank program fields leave the page or address to the desktop's own program.
    const QString desktopDefault =
        InLanguage(InterfaceLanguage, "Standardprogramm des Desktops", "Desktop default");
    EditClient->setPlaceholderText(desktopDefault);
    EditBrowser->setPlaceholderText(desktopDefault);

    // A file that cannot be read counts as one without lines. QStringList::value returns an empty
    // string past the end, so short or missing files need no length checks below; each control has
    // its own answer to an empty line.
    const QStringList lines = ReadSettingsFile(FilePath()).value_or(QStringList());
    const auto line = [&](int i) { return lines.value(i); };
    // A blank line leaves the control as it is, so a default set in the constructor survives a
    // file that lacks the line.
    const auto fill = [&](QLineEdit *field, const QString &value) {
        if (!value.trimmed().isEmpty())
            field->setText(value);
    };
    fill(Edit1, line(0));
    if (!line(1).trimmed().isEmpty())
        Edit2->setCurrentText(line(1));
    (line(2) == QLatin1String("false") ? RadioButton2 : RadioButton1)->setChecked(true);
    fill(EditUser, line(3));
    fill(MaskEditPass, line(4));
    fill(EditServer, line(5));
    CheckAnonym->setChecked(line(6) != QLatin1String("UserLogin"));
    // setChecked sends no toggled signal when the state stays the same, so the user and password
    // fields are brought into line by a direct call.
    CheckAnonymClick();
    ComboISO->setCurrentIndex(0);
    const int charset = ComboISO->findText(line(7));
    if (!line(7).isEmpty() && charset >= 0)
        ComboISO->setCurrentIndex(charset);
    fill(EditBrowser, line(8));
    // Colours go through SetColorValue rather than fill, because the raw value must be stored
    // along with the text shown.
    const auto fillColor = [&](QLineEdit *field, const QString &value) {
        if (!value.trimmed().isEmpty())
            SetColorValue(field, value);
    };
    fillColor(EditIdentifier, line(9));
    fillColor(EditParameter, line(10));
    fillColor(EditValue, ListItem(line(11), 0));
    fillColor(EditComment, ListItem(line(11), 1));
    fillColor(EditAnd, ListItem(line(11), 2));
    kept_.clear();
    for (int i = 12; i <= 16; ++i)
        kept_ << line(i);
    if (kept_[3].trimmed().isEmpty())
        kept_[3] = QStringLiteral("0");
    // Unlike the fields set through fill, a blank line here puts the default client back even if
    // the field already holds text.
    EditClient->setText(line(17).trimmed().isEmpty() ? DefaultFtpClient() : line(17));
    CheckPreview->setChecked(line(18) != QLatin1String("false"));
    UpdateRegion();
    // Repeats the work of textChanged for fields whose text did not change, such as a colour
    // missing from the file, whose swatch would otherwise never be set.
    for (QLineEdit *field : swatches_.keys())
        UpdateSwatch(field);
}

QStringList TFormSetup::BuildLines() const
{
    QStringList lines;
    lines << Edit1->text() << Edit2->currentText()
          << (RadioButton1->isChecked() ? QStringLiteral("true") : QStringLiteral("false"))
          << EditUser->text() << MaskEditPass->text() << EditServer->text()
          << (CheckAnonym->isChecked() ? QStringLiteral("Anonymous") : QStringLiteral("UserLogin"))
          << ComboISO->currentText() << EditBrowser->text() << ColorValue(EditIdentifier)
          << ColorValue(EditParameter)
          << QStringList({ColorValue(EditValue).trimmed(), ColorValue(EditComment).trimmed(),
                          ColorValue(EditAnd).trimmed()})
                 .join(QLatin1Char(';'));
    QStringList kept = kept_;
    kept.resize(5);
    lines << kept << EditClient->text().trimmed()
          << (CheckPreview->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    return lines;
}

// A non-empty result from WriteSettingsFile is treated as failure. The dialog is accepted only
// after the write, so a caller that sees it accepted can read the new file at once.
void TFormSetup::BitBtn1Click()
{
    // Written atomically: the old file is replaced only by a complete new one.
    if (!WriteSettingsFile(FilePath(), BuildLines()).isEmpty())
        return;
    accept();
}

void TFormSetup::UpdateRegion()
{
    LabelIso->setText(CharsetRegion(ComboISO->currentIndex()));
}

void TFormSetup::SetColorValue(QLineEdit *field, const QString &value)
{
    // The raw text is stored before it is interpreted, so BuildLines can write it back unchanged
    // even when it is no colour. For "255" the field shows the HTML form of red while the property
    // stays "255"; "-5" is out of range and is shown as "-5".
    field->setProperty("colorValue", value);
    bool ok = false;
    const qlonglong v = value.trimmed().toLongLong(&ok);
    // A value that is no colour is shown as it stands, and kept.
    field->setText(ok && v >= 0 && v <= 0xFFFFFF ? Color2HTML(uint32_t(v)) : value);
}

QString TFormSetup::ColorValue(const QLineEdit *field) const
{
    return field->property("colorValue").toString();
}

void TFormSetup::UpdateSwatch(QLineEdit *field)
{
    // The swatch is drawn from the text shown, not from the stored decimal value.
    ShowColorSwatch(swatches_.value(field), field->text());
}

void TFormSetup::CheckAnonymClick()
{
    // The server stays editable because an anonymous login needs one too.
    EditUser->setEnabled(!CheckAnonym->isChecked());
    MaskEditPass->setEnabled(!CheckAnonym->isChecked());
}

void TFormSetup::ChooseColor(QLineEdit *field)
{
    if (!Prompt)
        return;
    bool ok = false;
    // A stored value that is not a number opens the chooser on black.
    const uint32_t current = ColorValue(field).trimmed().toUInt(&ok);
    const auto color = Prompt->Color(ok ? FromColorRef(current) : QColor(Qt::black));
    // No colour comes back when nothing was chosen; the field then keeps its old value.
    if (!color)
        return;
    SetColorValue(field, QString::number(ColorRef(*color)));
}

void TFormSetup::Browse(QLineEdit *field)
{
    // An empty path means no file was chosen and leaves the field alone. The chooser opens in the
    // folder of the present entry; a bare program name resolves to the current working folder.
    if (!Prompt)
        return;
    // Programs here rarely end in ".exe": all files come first.
    const QString path = Prompt->OpenFileName(QString(), QFileInfo(field->text()).absolutePath(),
                                              QStringLiteral("Alle(*.*)|*.*|EXE(*.exe)|*.exe"));
    if (!path.isEmpty())
        field->setText(path);
}
