/*
 * Builds three small windows in code: a plain text editor, a progress display and an about box.
 * The text window pairs a table of buttons with a list of actions by position, and asks for file
 * names and reports errors through its Prompt. The progress window is driven by Start, then
 * SetPosition, then Finish. The about box remembers its version and language, so that a change of
 * either can rebuild the labels from both.
 */
#include "SmallWindows.h"

#include "common/TextFile.h"
#include "context/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The name is the object name by which Prepare finds the button again. The face is shown in both
// languages; only the tooltip changes between the two last texts.
struct TextButton {
    const char *name, *face, *german, *english;
};
// The order is that of the tool bar and must match the action list in the TFormText constructor.
// The numbers in the names play no part in it.
const TextButton kTextButtons[] = {
    {"ToolButton1", "New", "Neu", "New"},
    {"ToolButton2", "Open", "Datei öffen", "Open file"},
    {"ToolButton3", "Save", "Speichern", "Save"},
    {"ToolButton14", "All", "Alles auswählen", "Select all"},
    {"ToolButton6", "Copy", "Kopieren", "Copy"},
    {"ToolButton5", "Paste", "Einfügen", "Paste"},
    {"ToolButton7", "Cut", "Ausschneiden", "Cut"},
    {"ToolButton4", "Undo", "Rückgängig", "Undo"},
    {"ToolButton10", "Del", "Löschen", "Delete"},
    {"ToolButton12", "Copy all", "Gesamten Text kopieren", "Copy entire text"},
    {"ToolButton13", "Wrap", "Zeilenbegrenzung an/aus", "WordWrap on/off"},
    {"ToolButton11", "Close", "Schliessen", "Exit"},
};
} // namespace

// ---- simple text window ------------------------------------------------------------------

TFormText::TFormText(QWidget *parent) : DialogWithHelp(70, parent)
{
    setObjectName(QStringLiteral("TFormText"));
    setWindowTitle(QStringLiteral("Simple text"));
    // Not modal, so the main window stays usable while this one is open.
    setModal(false);
    resize(600, 450);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(Memo);
    // Entry i belongs to row i of kTextButtons. The loop below runs to the table's length, so a
    // row without an action here would read past the end of this array.
    const std::function<void()> actions[] = {
        [this] { Memo->clear(); },
        [this] { Open(); },
        [this] { Save(); },
        [this] { Memo->selectAll(); },
        [this] { Memo->copy(); },
        [this] { Memo->paste(); },
        [this] { Memo->cut(); },
        [this] { Memo->undo(); },
        [this] { Memo->textCursor().removeSelectedText(); },
        [this] {
            // Copying everything goes through the selection, so the user's own selection is
            // replaced by the whole text.
            Memo->selectAll();
            Memo->copy();
        },
        [this] { ToggleWrap(); },
        [this] { close(); },
    };
    for (size_t i = 0; i < std::size(kTextButtons); ++i) {
        auto *action = new QAction(QString::fromUtf8(kTextButtons[i].face), this);
        connect(action, &QAction::triggered, this, actions[i]);
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(kTextButtons[i].name));
        // The button takes its text, tooltip and click from the action, which is why Prepare sets
        // the tooltip there.
        button->setDefaultAction(action);
        bar->addWidget(button);
    }
}

QToolButton *TFormText::Button(const char *name) const
{
    // Gives null for a name that no button has; Prepare uses the result unchecked and relies on
    // taking its names from the same table as the constructor.
    return findChild<QToolButton *>(QString::fromLatin1(name));
}

void TFormText::Prepare(Language language)
{
    for (const TextButton &b : kTextButtons)
        Button(b.name)->defaultAction()->setToolTip(InLanguage(language, b.german, b.english));
    // Clearing comes before pasting, so the window opens with just the clipboard's text, or empty
    // if the clipboard holds none. The forgotten file name keeps the next save from proposing an
    // old one.
    Memo->clear();
    FileName.clear();
    Memo->paste();
    ToggleWrap();
}

void TFormText::ShowWith(Language language)
{
    Prepare(language);
    show();
    // Showing a window that is already visible does not bring it forward, so it is raised as well.
    raise();
}

void TFormText::ToggleWrap()
{
    // The editor's own mode is the only record of the state; there is no separate flag to keep in
    // step.
    const bool wrap = Memo->lineWrapMode() == QPlainTextEdit::NoWrap;
    Memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Wrapping needs only the vertical scroll bar.
    Memo->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TFormText::Open()
{
    // Prompt is a callable that must be set from outside; until then opening does nothing.
    if (!Prompt)
        return;
    const QString path =
        Prompt().OpenFileName(QString(), QString(), QStringLiteral("All (*.*)|*.*"));
    if (path.isEmpty())
        return;
    const LoadedText loaded = LoadTextFile(path);
    if (!loaded.ok) {
        Prompt().Message(MessageKind::Error, loaded.error, MessageButtons::Ok);
        return;
    }
    // The editor separates lines with LF, so the CRLF pairs are turned into that. A failed load
    // has returned by now and leaves both text and file name unchanged.
    Memo->setPlainText(QString(loaded.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    FileName = path;
}

void TFormText::Save()
{
    if (!Prompt)
        return;
    // Proposes the file last opened or saved; an empty answer ends the command without writing.
    const QString path =
        Prompt().SaveFileName(QString(), FileName, QStringLiteral("All (*.*)|*.*"));
    if (path.isEmpty())
        return;
    // Plain text as this platform writes it: UTF-8, lines ending in LF.
    const QString error =
        SaveTextFile(path, Memo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")),
                     TextFormat::Utf8NoBom, LineEnding::Lf);
    if (!error.isEmpty()) {
        Prompt().Message(MessageKind::Error, error, MessageButtons::Ok);
        return;
    }
    // Reached only after a successful write, so a failed one does not change the name proposed
    // next time.
    FileName = path;
}

// ---- progress window ---------------------------------------------------------------------

TFormProgress::TFormProgress(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // CustomizeWindowHint switches off the default title bar buttons and only the title is asked
    // for again, so the window offers no close button.
    setObjectName(QStringLiteral("TFormProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    auto *layout = new QVBoxLayout(this);
    Label = new QLabel(this);
    Bar = new QProgressBar(this);
    Bar->setRange(0, 100);
    layout->addWidget(Label);
    layout->addWidget(Bar);
    resize(280, 80);
}

void TFormProgress::Start(Language language)
{
    Label->setText(InLanguage(language, "Bitte warten...", "Please wait..."));
    Bar->setValue(0);
    // Centres the window over its parent by subtracting half its own size: at 280 by 80, a parent
    // centred on (500, 400) puts the corner at (361, 361).
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    // Draws at once, because the caller may start its work without returning to the event loop.
    repaint();
}

void TFormProgress::SetPosition(int percent)
{
    // Values out of range are clamped: 130 shows as 100, -5 as 0.
    Bar->setValue(qBound(0, percent, 100));
    // Lets the bar redraw during long work. Mouse and keyboard input is held back so the user
    // cannot start another command midway, but timers and other events still run and may call into
    // the program.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormProgress::Finish()
{
    // Closing only hides the window, so Start can show it again.
    close();
}

// ---- About box ---------------------------------------------------------------------------

TAboutBox::TAboutBox(QWidget *parent) : DialogWithHelp(50, parent)
{
    setObjectName(QStringLiteral("TAboutBox"));
    auto *layout = new QHBoxLayout(this);
    auto *side = new QLabel(this);
    side->setFixedWidth(90);
    side->setAutoFillBackground(true);
    side->setStyleSheet(QStringLiteral("background: white; color: #000080; font-size: 40px;"));
    side->setAlignment(Qt::AlignCenter);
    // The entities make the label treat this as rich text and show a Q in angle brackets.
    side->setText(QStringLiteral("&lt;Q&gt;"));
    layout->addWidget(side);
    auto *text = new QVBoxLayout;
    auto *product = new QLabel(QStringLiteral("Quillex"), this);
    product->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080; font-size: 18px;"));
    Version = new QLabel(this);
    Version->setObjectName(QStringLiteral("Version"));
    Rights = new QLabel(this);
    Link = new QLabel(this);
    Link->setObjectName(QStringLiteral("Link"));
    Link->setOpenExternalLinks(true);
    Link->setCursor(Qt::PointingHandCursor);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    text->addWidget(product);
    text->addWidget(Version);
    text->addWidget(new QLabel(QStringLiteral("© The Quillex developers"), this));
    text->addWidget(Rights);
    text->addWidget(Link);
    text->addStretch();
    text->addWidget(ok, 0, Qt::AlignRight);
    layout->addLayout(text);
    // Fills the texts that depend on the language, so it has to follow the creation of the labels.
    // The version is still empty here and appears once SetVersion is called.
    SetLanguage(Language::German);
}

void TAboutBox::SetVersion(const QString &version)
{
    version_ = version;
    // Goes through SetLanguage because the version label joins a translated word with the number.
    SetLanguage(language_);
}

void TAboutBox::SetLanguage(Language language)
{
    language_ = language;
    setWindowTitle(InLanguage(language, "Über...", "About..."));
    Version->setText(InLanguage(language, "Version ", "Release ") + version_);
    Rights->setText(InLanguage(language, "Alle Rechte vorbehalten", "All rights reserved"));
    const QString site =
        InLanguage(language, "https://quillex.example.org/de/", "https://quillex.example.org/en/");
    // One argument fills both places, so the address serves as link target and as visible text.
    Link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(site));
}
