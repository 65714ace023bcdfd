// Builds the main window's controls from the layout table.
#include "MainFormLayout.h"
#include "TMainForm.h"
#include "designer/DesignerPane.h"
#include "editor/SourceEditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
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
// The picture of each tool button, a file in resources/icons, and of menu items for the same
// task; other menu items show the picture of a button that runs their command. The hints
// carry the texts.
struct ButtonIcon {
    // Object name of a row in the control table; IconOf compares it exactly, including case.
    const char *name;
    // File name without folder and ending, which ToolIcon adds.
    const char *icon;
};
// Go by the pairs, not by the names: ToolButtonInfo shows "reload", ToolButtonHelp "go-back" and
// Back1 "go-forward". A name should stand here once, as the search stops at its first entry.
const ButtonIcon kIcons[] = {
    {"ToolButton1", "document-new"},
    {"OpenButton", "document-open"},
    {"SaveButton", "document-save"},
    {"PrintButton", "document-print"},
    {"CutButton", "edit-cut"},
    {"CopyButton", "edit-copy"},
    {"PasteButton", "edit-paste"},
    {"UndoButton", "edit-undo"},
    {"ToolButton3", "word-wrap"},
    {"BoldButton", "format-bold"},
    {"ItalicButton", "format-italic"},
    {"UnderlineButton", "format-underline"},
    {"ToolButton7", "format-strike"},
    {"BulletsButton", "list-bullets"},
    {"ToolButton4", "list-numbers"},
    {"LeftAlign", "align-left"},
    {"CenterAlign", "align-center"},
    {"ButtonJustify", "align-justify"},
    {"RightAlign", "align-right"},
    {"ToolButtonIndent", "indent"},
    {"ToolButton14", "outdent"},
    {"ToolButtonSource", "view-source"},
    {"ToolButtonText", "extract-text"},
    {"ToolButtonEdit", "design-mode"},
    {"ButtonUrl", "go-url"},
    {"ToolButtonSettings", "go-forward"},
    {"ToolButtonInfo", "reload"},
    {"ToolButtonHelp", "go-back"},
    {"ButtonNewWindow", "ftp"},
    {"ToolButtonFind", "find"},
    {"ToolButtonBrowser", "external-browser"},
    {"ButtonZoomPlus", "zoom-in"},
    {"ButtonZoomMinus", "zoom-out"},
    {"ToolButtonMulti", "line-break"},
    {"ToolButtonStyle", "style"},
    {"ToolButtonSup", "superscript"},
    {"ToolButtonSub", "subscript"},
    {"ToolButtonLine", "horizontal-rule"},
    {"ToolButtonColor", "color"},
    {"ToolButtonRemoveF", "clear-format"},
    {"ToolButtonLink", "link"},
    {"ToolButtonImage", "image"},
    {"ToolButtonFont", "font"},
    {"ToolButton8", "select-cell"},
    {"ToolButton11", "select-row"},
    {"ToolButton12", "select-table"},
    {"ToolButton19", "select-form"},
    {"ToolButtonInsTable", "table-insert"},
    {"ToolButtonDelTable", "table-delete"},
    {"ToolButtonInsRow", "row-insert"},
    {"ToolButtonDelRow", "row-delete"},
    {"ToolButtonInsTD", "cell-insert"},
    {"ToolButtonDelTD", "cell-delete"},
    {"ToolButtonMerge", "cells-merge"},
    {"ToolButtonSplit", "cell-split"},
    {"ButtonColMerge", "cells-merge-vertical"},
    {"ButtonColSplit", "cell-split-vertical"},
    {"ToolButtonForm", "form-insert"},
    {"ToolButtonInput", "input-text"},
    {"ToolButtonPassword", "input-password"},
    {"ToolButtonUpload", "input-file"},
    {"ToolButtonHidden", "input-hidden"},
    {"ToolButtonArea", "textarea"},
    {"ToolButtonList", "select-list"},
    {"ToolButtonDropdown", "select-dropdown"},
    {"ToolButtonButton", "button"},
    {"ToolButtonRadio", "radio"},
    {"ToolButtonCheck", "checkbox"},
    {"ToolButtonProperty", "element-properties"},
    {"ToolButton20", "page-properties"},
    {"ToolButtonShowHtml", "show-tags"},
    {"ToolButtonBorders", "helper-borders"},
    {"ToolButtonNoDiv", "remove-blocks"},
    // Menu items whose command has another name than the button's.
    {"EditRedoItem", "edit-redo"},
    {"Table1", "table-insert"},
    {"InsertRow1", "row-insert"},
    {"InsertColumn1", "cell-insert"},
    {"Mergecells1", "cells-merge"},
    {"Splitcell1", "cell-split"},
    {"Extendedmerge1", "cells-merge-vertical"},
    {"Spaltensplitten1", "cell-split-vertical"},
    {"RemoveFormat1", "clear-format"},
    {"bold1", "format-bold"},
    {"italic1", "format-italic"},
    {"underline1", "format-underline"},
    {"Sup1", "superscript"},
    {"Sub1", "subscript"},
    {"Horizontalline1", "horizontal-rule"},
    {"bulletlist1", "list-bullets"},
    {"OrderedList1", "list-numbers"},
    {"Font3", "font"},
    {"Color1", "color"},
    {"Link1", "link"},
    {"Image1", "image"},
    {"Form1", "form-insert"},
    {"Inputbox1", "input-text"},
    {"Radiobutton1", "radio"},
    {"CheckBox1", "checkbox"},
    {"Button1", "button"},
    {"Textarea1", "textarea"},
    {"Selectbox1", "select-list"},
    {"Dropdownlist1", "select-dropdown"},
    {"Back1", "go-forward"},
    {"Back2", "go-back"},
    {"Refresh1", "reload"},
    {"Zoom1", "zoom-in"},
    {"ZoomOut1", "zoom-out"},
    {"Zoomin1", "zoom-in"},
    {"Zoomout2", "zoom-out"},
    {"Showproperties1", "element-properties"},
    {"GetHTMLSource1", "view-source"},
    {"Showsourcecode1", "view-source"},
};

// Null means that the control has no picture of its own; ApplyIcons then looks for a tool button
// with the same command.
const char *IconOf(const char *name)
{
    for (const ButtonIcon &b : kIcons)
        if (qstrcmp(name, b.name) == 0)
            return b.icon;
    return nullptr;
}

// The desktop's own keys for commands the control table gives no key of its own; the
// fallback where the desktop defines none (Save As and Quit on some). Select all, cut, copy
// and paste stay with the focused editor, address box or page: they take those keys
// themselves, and text extraction sends Ctrl+A and Ctrl+C to the page.
struct StandardKey {
    const char *name;
    QKeySequence::StandardKey key;
    // Empty where there is no fallback, but never null, since ShortcutsOf reads its first
    // character.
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

// The control table's own key wins, then the desktop's keys, then the fallback. If the desktop
// defines no key for Save As, FileSaveAsItem gets Ctrl+Shift+S, while FileNewItem, whose fallback
// is empty, gets none. The shortcut of a row must not be null, only empty.
QList<QKeySequence> ShortcutsOf(const ControlDef &def)
{
    if (*def.shortcut)
        return {QKeySequence(QString::fromLatin1(def.shortcut))};
    for (const StandardKey &k : kStandardKeys) {
        if (qstrcmp(def.objectName, k.name) != 0)
            continue;
        // A desktop may bind several keys to one task; all of them are returned and work for the
        // item.
        const QList<QKeySequence> keys = QKeySequence::keyBindings(k.key);
        if (keys.isEmpty() && *k.fallback)
            return {QKeySequence(QString::fromLatin1(k.fallback))};
        return keys;
    }
    return {};
}

} // namespace

// Walks the control table once and turns each row into an action, with a menu or a button around
// it where the kind asks for one. Actions, menus and buttons are kept by object name in actions_,
// menus_ and buttons_, so a name used twice would replace the earlier entry. ApplyIcons later
// finds the actions by these names, so this must have run before it.
void TMainForm::BuildControls()
{
    setObjectName(QStringLiteral("TMainForm"));
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    // The lambda has the name of the inherited method, hence the qualified call inside it. The
    // object name set here is what BuildToolBarWidgets searches for.
    auto addToolBar = [this](const char *name) {
        auto *bar = new QToolBar(QString::fromLatin1(name), this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(16, 16));
        QMainWindow::addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    QHash<QString, QToolBar *> bars;
    bars.insert(QStringLiteral("StandardToolBar"), addToolBar("StandardToolBar"));
    // Each break starts a new row, so the three bars stand below one another.
    addToolBarBreak();
    bars.insert(QStringLiteral("ToolBar1"), addToolBar("ToolBar1"));
    addToolBarBreak();
    bars.insert(QStringLiteral("ToolBar2"), addToolBar("ToolBar2"));

    // The two popup menus belong to no menu bar entry, so they are made by hand and entered in
    // menus before the loop, where rows can name them as their container.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QHash<QString, QMenu *> menus;
    menus.insert(QStringLiteral("PopupMenu1"), PopupMenu1);
    menus.insert(QStringLiteral("PopupMenu2"), PopupMenu2);

    // The order of the rows matters: value() returns a null pointer for a name not yet entered,
    // and the result is used unchecked. A menu or submenu must therefore stand before the rows it
    // contains, and a tool button must name one of the three bars.
    for (const ControlDef &def : MainFormControls()) {
        const QString name = QString::fromLatin1(def.objectName);
        const QString container = QString::fromLatin1(def.container);
        const QString caption = QString::fromUtf8(def.caption);
        // The last part of the path is the direct parent: "A/B" gives "B", and a container without
        // a slash is taken whole. As the earlier parts are dropped, two submenus may not share a
        // name even under different menus.
        const QString parentKey = container.section(QLatin1Char('/'), -1);
        QAction *action = nullptr;
        switch (def.kind) {
        case ControlDef::Kind::Menu: {
            QMenu *menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            // The menu's own action stands for it from here on, so the name, flags and handler
            // below apply to menus as they do to items.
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
            // The text shows where a picture cannot: the tool bar's overflow menu.
            action->setText(caption);
            action->setToolTip(caption);
            action->setStatusTip(caption);
            // The button is made here instead of by the tool bar so that it has an object name and
            // can be kept in buttons_. Its default action passes on text, picture, enabled state
            // and check mark, so later changes are made to the action alone.
            auto *button = new QToolButton(this);
            button->setObjectName(name);
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            buttons_.insert(name, button);
            // Looks up the whole container, not its last part: a tool button's container is the
            // plain name of a bar.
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
        // Rows without a command, such as a menu that only opens, get no connection.
        if (def.handler != CommandId::None) {
            const CommandId handler = def.handler;
            // Check marks are the commands' to set (tag glyphs excepted: that button is
            // down while pressed in), so a click does not flip them beforehand.
            const bool ownsMark =
                (def.flags & ControlDef::Checkable) && name != QLatin1String("ToolButtonShowHtml");
            // Qt flips a checkable action before it emits triggered. Flipping it back lets the
            // handler see the state from before the click: a ticked item is unticked by Qt, ticked
            // again here, and then left to its command. setChecked does not emit triggered, so
            // this does not run the handler twice.
            connect(action, &QAction::triggered, this, [this, action, handler, ownsMark] {
                if (ownsMark)
                    action->setChecked(!action->isChecked());
                // Tells a handler shared by several controls which one was chosen; it is set only
                // while the handler runs. A handler should read it before it triggers another
                // action, because the inner run leaves it null.
                commandSender_ = action;
                RunHandler(handler);
                commandSender_ = nullptr;
            });
        }
    }
    for (auto it = menus.cbegin(); it != menus.cend(); ++it)
        menus_.insert(it.key(), it.value());
    // Comes after the loop because the URL box is placed relative to a button that must already be
    // in its bar.
    BuildToolBarWidgets();
}

void TMainForm::BuildToolBarWidgets()
{
    // The box goes in front of the last entry of this bar, so the go button must be the bar's last
    // row in the control table; a button added after it would move the box. The bar may not be
    // empty, as constLast needs an entry.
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
    // The text and the spin box below both start at 1, so they agree before the first change.
    EditSize = new QLineEdit(QStringLiteral("1"), this);
    EditSize->setObjectName(QStringLiteral("EditSize"));
    EditSize->setMaximumWidth(32);
    bar1->addWidget(EditSize);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // Steps stop at 1 and 8, so the connection below writes no number outside this range.
    UpDown1->setRange(1, 8);
    UpDown1->setValue(1);
    UpDown1->setMaximumWidth(20);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // This connection runs one way: a step from 3 to 4 writes "4" into EditSize, but a number
    // typed there does not reach the spin box, whose next step starts from its own value. EditSize
    // as the receiver ends the connection when it is destroyed.
    connect(UpDown1, &QSpinBox::valueChanged, EditSize,
            [this](int v) { EditSize->setText(QString::number(v)); });
    bar1->addWidget(UpDown1);
}

// Builds the two tab pages, each with one visible view that fills it, and the idle timer. SynMemo1
// exists only after this, and ApplyIcons uses it without a check.
void TMainForm::BuildViews()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setDocumentMode(true);

    // Made without a parent; addTab below hands the page to the tab widget, which then owns it and
    // its children.
    auto *source = new QWidget;
    source->setObjectName(QStringLiteral("TabSheet3"));
    auto *sourceLayout = new QVBoxLayout(source);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    SynMemo1 = new SourceEditor(source);
    SynMemo1->setObjectName(QStringLiteral("SynMemo1"));
    sourceLayout->addWidget(SynMemo1);
    Memo1 = new QPlainTextEdit(source);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Memo1 is a child of the page but not in its layout. Without the explicit hide it would
    // appear on top of the editor when the page is shown; the same holds for Memo2 on the other
    // page.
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

    // The order of these calls fixes the tab indexes: 0 is the source view and 1 the designer.
    PageControl1->addTab(source, QStringLiteral("Quellcode"));
    PageControl1->addTab(designer, QStringLiteral("Browser/Designer"));
    setCentralWidget(PageControl1);

    // Only prepared here, not started. After a start it fires once, two seconds later, and
    // starting it again before then begins the two seconds anew.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
}

void TMainForm::BuildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // Minimum widths in pixels, by panel index. The panels can grow, and the last one has stretch
    // 1 against 0 for the others, so it takes the room left over.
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

// "find" gives ":/icons/find.svg", a path in the program's built-in resources rather than on disk.
QIcon ToolIcon(const QString &name)
{
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

// Works in two passes over the control table. The first gives each control listed in kIcons its
// picture and notes the pictures of tool buttons by command; the second gives menu items without
// an entry the picture noted for their command. One pass would not do, since a menu item may stand
// before the button it borrows from. BuildControls and BuildViews must have run.
void TMainForm::ApplyIcons()
{
    // Reading the pictures waits until the window is on screen: the buttons keep their size
    // without them, so nothing moves when they arrive.
    QHash<QString, QIcon> loaded; // one icon per file, shared by all its controls
    QHash<CommandId, QIcon> byCommand;
    for (const ControlDef &def : MainFormControls()) {
        const char *file = IconOf(def.objectName);
        if (!file || def.kind == ControlDef::Kind::Menu || def.kind == ControlDef::Kind::Submenu)
            continue;
        const QString key = QString::fromLatin1(file);
        if (!loaded.contains(key))
            loaded.insert(key, ToolIcon(key));
        Action(QString::fromLatin1(def.objectName))->setIcon(loaded.value(key));
        // When several buttons run the same command, the first in the table supplies the picture
        // for the menu items.
        if (def.kind == ControlDef::Kind::ToolButton && !byCommand.contains(def.handler))
            byCommand.insert(def.handler, loaded.value(key));
    }
    for (const ControlDef &def : MainFormControls())
        if (def.kind == ControlDef::Kind::Action && !IconOf(def.objectName) &&
            byCommand.contains(def.handler))
            Action(QString::fromLatin1(def.objectName))->setIcon(byCommand.value(def.handler));
    // Must follow the loops, which give this button the plain "word-wrap" picture; when wrapping
    // is already on, that one is replaced here.
    if (SynMemo1->WordWrap())
        Action(QStringLiteral("ToolButton3"))->setIcon(ToolIcon(QStringLiteral("word-wrap-on")));
    // Set on the application, so windows without an icon of their own show it too.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quillex.svg")));
}
