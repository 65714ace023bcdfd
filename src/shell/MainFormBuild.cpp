// Builds the main window's controls from the layout table.
#include "MainFormLayout.h"
#include "TMainForm.h"
#include "designer/DesignerPane.h"
#include "editor/SourceEditor.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// Short faces for the tool buttons; the hints carry the full texts.
struct Face {
    const char *name;
    const char *text;
};
const Face kFaces[] = {
    {"ToolButton1", "New"},
    {"OpenButton", "Open"},
    {"SaveButton", "Save"},
    {"PrintButton", "Print"},
    {"CutButton", "Cut"},
    {"CopyButton", "Copy"},
    {"PasteButton", "Paste"},
    {"UndoButton", "Undo"},
    {"ToolButton3", "WW"},
    {"BoldButton", "B"},
    {"ItalicButton", "I"},
    {"UnderlineButton", "U"},
    {"ToolButton7", "S"},
    {"BulletsButton", "•≡"},
    {"ToolButton4", "1≡"},
    {"LeftAlign", "⇤"},
    {"CenterAlign", "↔"},
    {"ButtonJustify", "☰"},
    {"RightAlign", "⇥"},
    {"ToolButtonIndent", "→|"},
    {"ToolButton14", "|←"},
    {"ToolButtonSource", "</>"},
    {"ToolButtonText", "Txt"},
    {"ToolButtonEdit", "✎"},
    {"ButtonUrl", "Go"},
    {"ToolButtonSettings", "▶"},
    {"ToolButtonInfo", "⟳"},
    {"ToolButtonHelp", "◀"},
    {"ButtonNewWindow", "FTP"},
    {"ToolButtonFind", "Find"},
    {"ToolButtonBrowser", "Ext"},
    {"ButtonZoomPlus", "+"},
    {"ButtonZoomMinus", "−"},
    {"ToolButtonMulti", "BR"},
    {"ToolButtonStyle", "CSS"},
    {"ToolButtonSup", "x²"},
    {"ToolButtonSub", "x₂"},
    {"ToolButtonLine", "HR"},
    {"ToolButtonColor", "#"},
    {"ToolButtonRemoveF", "A̶"},
    {"ToolButtonLink", "Link"},
    {"ToolButtonImage", "Img"},
    {"ToolButtonFont", "Font"},
    {"ToolButton8", "TD"},
    {"ToolButton11", "TR"},
    {"ToolButton12", "Tbl"},
    {"ToolButton19", "Frm"},
    {"ToolButtonInsTable", "+Tbl"},
    {"ToolButtonDelTable", "−Tbl"},
    {"ToolButtonInsRow", "+TR"},
    {"ToolButtonDelRow", "−TR"},
    {"ToolButtonInsTD", "+TD"},
    {"ToolButtonDelTD", "−TD"},
    {"ToolButtonMerge", "⊞→"},
    {"ToolButtonSplit", "→⊞"},
    {"ButtonColMerge", "⊞↓"},
    {"ButtonColSplit", "↓⊞"},
    {"ToolButtonForm", "Form"},
    {"ToolButtonInput", "Input"},
    {"ToolButtonPassword", "***"},
    {"ToolButtonUpload", "File"},
    {"ToolButtonHidden", "Hid"},
    {"ToolButtonArea", "Area"},
    {"ToolButtonList", "List"},
    {"ToolButtonDropdown", "Drop"},
    {"ToolButtonButton", "Btn"},
    {"ToolButtonRadio", "◉"},
    {"ToolButtonCheck", "☑"},
    {"ToolButtonProperty", "Prop"},
    {"ToolButton20", "Page"},
    {"ToolButtonShowHtml", "<T>"},
    {"ToolButtonBorders", "▢"},
    {"ToolButtonNoDiv", "−Div"},
};

// The desktop's own keys for commands the control table gives no key of its own; the
// fallback where the desktop defines none (Save As and Quit on some). Select all, cut, copy
// and paste stay with the focused editor, address box or page: they take those keys
// themselves, and text extraction sends Ctrl+A and Ctrl+C to the page.
struct StandardKey {
    const char *name;
    QKeySequence::StandardKey key;
    const char *fallback;
};
const StandardKey kStandardKeys[] = {
    {"FileNewItem", QKeySequence::New, ""},
    {"FileOpenItem", QKeySequence::Open, ""},
    {"FileSaveItem", QKeySequence::Save, ""},
    {"FileSaveAsItem", QKeySequence::SaveAs, "Ctrl+Shift+S"},
    {"FilePrintItem", QKeySequence::Print, ""},
    {"FileExitItem", QKeySequence::Quit, "Ctrl+Q"},
    {"EditUndoItem", QKeySequence::Undo, ""},
    {"EditRedoItem", QKeySequence::Redo, ""},
    {"Zoom1", QKeySequence::ZoomIn, ""},
    {"ZoomOut1", QKeySequence::ZoomOut, ""},
};

QList<QKeySequence> ShortcutsOf(const ControlDef &def)
{
    if (*def.shortcut)
        return {QKeySequence(QString::fromLatin1(def.shortcut))};
    for (const StandardKey &k : kStandardKeys) {
        if (qstrcmp(def.objectName, k.name) != 0)
            continue;
        const QList<QKeySequence> keys = QKeySequence::keyBindings(k.key);
        if (keys.isEmpty() && *k.fallback)
            return {QKeySequence(QString::fromLatin1(k.fallback))};
        return keys;
    }
    return {};
}

const Face *FaceOf(const QString &name)
{
    for (const Face &f : kFaces)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}
} // namespace

void TMainForm::BuildControls()
{
    setObjectName(QStringLiteral("TMainForm"));
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    auto addToolBar = [this](const char *name) {
        auto *bar = new QToolBar(QString::fromLatin1(name), this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(16, 16));
        QMainWindow::addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    QHash<QString, QToolBar *> bars;
    bars.insert(QStringLiteral("StandardToolBar"), addToolBar("StandardToolBar"));
    addToolBarBreak();
    bars.insert(QStringLiteral("ToolBar1"), addToolBar("ToolBar1"));
    addToolBarBreak();
    bars.insert(QStringLiteral("ToolBar2"), addToolBar("ToolBar2"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QHash<QString, QMenu *> menus;
    menus.insert(QStringLiteral("PopupMenu1"), PopupMenu1);
    menus.insert(QStringLiteral("PopupMenu2"), PopupMenu2);

    for (const ControlDef &def : MainFormControls()) {
        const QString name = QString::fromLatin1(def.objectName);
        const QString container = QString::fromLatin1(def.container);
        const QString caption = QString::fromUtf8(def.caption);
        const QString parentKey = container.section(QLatin1Char('/'), -1);
        QAction *action = nullptr;
        switch (def.kind) {
        case ControlDef::Kind::Menu: {
            QMenu *menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
            break;
        }
        case ControlDef::Kind::Submenu: {
            QMenu *menu = menus.value(parentKey)->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
            break;
        }
        case ControlDef::Kind::Action: action = menus.value(parentKey)->addAction(caption); break;
        case ControlDef::Kind::ToolButton: {
            action = new QAction(this);
            action->setToolTip(caption);
            action->setStatusTip(caption);
            auto *button = new QToolButton(this);
            button->setObjectName(name);
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            if (const Face *face = FaceOf(name))
                action->setText(QString::fromUtf8(face->text));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            buttons_.insert(name, button);
            bars.value(container)->addWidget(button);
            break;
        }
        }
        action->setObjectName(name);
        actions_.insert(name, action);
        action->setShortcuts(ShortcutsOf(def));
        action->setCheckable(def.flags & ControlDef::Checkable);
        if (def.flags & ControlDef::Hidden)
            action->setVisible(false);
        if (def.flags & ControlDef::Disabled)
            action->setEnabled(false);
        if (def.handler != CommandId::None) {
            const CommandId handler = def.handler;
            // Check marks are the commands' to set (tag glyphs excepted: that button is
            // down while pressed in), so a click does not flip them beforehand.
            const bool ownsMark =
                (def.flags & ControlDef::Checkable) && name != QLatin1String("ToolButtonShowHtml");
            connect(action, &QAction::triggered, this, [this, action, handler, ownsMark] {
                if (ownsMark)
                    action->setChecked(!action->isChecked());
                commandSender_ = action;
                RunHandler(handler);
                commandSender_ = nullptr;
            });
        }
    }
    for (auto it = menus.cbegin(); it != menus.cend(); ++it)
        menus_.insert(it.key(), it.value());
    BuildToolBarWidgets();
}

void TMainForm::BuildToolBarWidgets()
{
    auto *standard = findChild<QToolBar *>(QStringLiteral("StandardToolBar"));
    EditUrl = new QLineEdit(QStringLiteral("http://www."), this);
    EditUrl->setObjectName(QStringLiteral("EditUrl"));
    EditUrl->setMinimumWidth(200);
    // The URL box stands before its go button.
    standard->insertWidget(standard->actions().constLast(), EditUrl);

    auto *bar1 = findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    // Filled with the installed fonts once the window is on screen (FillFontBox).
    ComboFont1 = new QComboBox(this);
    ComboFont1->setObjectName(QStringLiteral("ComboFont1"));
    ComboFont1->setMinimumWidth(140);
    bar1->addWidget(ComboFont1);
    ComboColor = new QComboBox(this);
    ComboColor->setObjectName(QStringLiteral("ComboColor"));
    bar1->addWidget(ComboColor);
    EditSize = new QLineEdit(QStringLiteral("1"), this);
    EditSize->setObjectName(QStringLiteral("EditSize"));
    EditSize->setMaximumWidth(32);
    bar1->addWidget(EditSize);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(1, 8);
    UpDown1->setValue(1);
    UpDown1->setMaximumWidth(20);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    connect(UpDown1, &QSpinBox::valueChanged, EditSize,
            [this](int v) { EditSize->setText(QString::number(v)); });
    bar1->addWidget(UpDown1);
}

void TMainForm::BuildViews()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setDocumentMode(true);

    auto *source = new QWidget;
    source->setObjectName(QStringLiteral("TabSheet3"));
    auto *sourceLayout = new QVBoxLayout(source);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    SynMemo1 = new SourceEditor(source);
    SynMemo1->setObjectName(QStringLiteral("SynMemo1"));
    sourceLayout->addWidget(SynMemo1);
    Memo1 = new QPlainTextEdit(source);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    auto *designer = new QWidget;
    designer->setObjectName(QStringLiteral("TabSheet2"));
    auto *designerLayout = new QVBoxLayout(designer);
    designerLayout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = new DesignerPane(designer);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    designerLayout->addWidget(WebBrowser1);
    Memo2 = new QPlainTextEdit(designer);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->hide();

    PageControl1->addTab(source, QStringLiteral("Quellcode"));
    PageControl1->addTab(designer, QStringLiteral("Browser/Designer"));
    setCentralWidget(PageControl1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
}

void TMainForm::BuildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    const int widths[4] = {120, 120, 60, 120};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setMinimumWidth(widths[i]);
        if (i == 1)
            panels_[i]->setAlignment(Qt::AlignCenter);
        // Normal (not permanent) widgets give way to a hint shown as one simple panel.
        statusBar()->addWidget(panels_[i], i == 3 ? 1 : 0);
    }
}
