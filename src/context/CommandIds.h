/*
 * Defines the commands once, as a list macro that applies a macro given as X to each name. The
 * enum below and the name table in CommandIds.cpp are both expanded from it, so ids and names keep
 * the same order without being matched by hand. A new command is one more X(...) entry, and every
 * line of the list but its last must end in a backslash. An entry has to be a unique identifier
 * other than None and Count, and renaming it also changes the text CommandName returns and
 * CommandFromName accepts.
 */
#pragma once
// Every command of the main window by a typed id. The control table, the registrations and
// the view guards name commands by these ids; the name of an id is its handler's name
// ("FileNew", "ToolButton3Click"), used in messages and tests.
#include <QString>
#include <optional>

// clang-format off
#define QUILLEX_COMMANDS(X) \
    X(FileNew) X(FileOpen) X(FileSave) X(FileSaveAs) X(ASCIITextspeichern1Click) \
    X(Utf8speichern1Click) X(Deletebackupfiles1Click) X(Printpreview1Click) X(FilePrint) \
    X(FileExit) X(file11Click) X(file21Click) X(file31Click) X(file41Click) X(DelLastClick) \
    X(EditUndo) X(EditRedo) X(Selectall1Click) X(EditCut) X(EditCopy) X(EditPaste) X(Find1Click) \
    X(Findnext1Click) X(Replace1Click) X(MultiReplace1Click) X(GoToLine1Click) \
    X(NoLineFeed1Click) X(InsertLineFeeds1Click) X(RemoveHyphenation1Click) \
    X(UppertoLower1Click) X(LowertoUpper1Click) X(Table1Click) X(InsertRow1Click) \
    X(InsertColumn1Click) X(Mergecells1Click) X(Splitcell1Click) X(Extendedmerge1Click) \
    X(Spaltensplitten1Click) X(RemoveFormat1Click) X(Replace3Click) X(MakeEntitie1Click) \
    X(Paragraph1Click) X(MakeStringVariable1Click) X(Kommentar1Click) X(Sonderzeichen1Click) \
    X(Doctype1Click) X(Script1Click) X(Font2Click) X(Linebreak1Click) X(Object1Click) \
    X(bold1Click) X(italic1Click) X(underline1Click) X(Sup1Click) X(Sub1Click) \
    X(Horizontalline1Click) X(bulletlist1Click) X(OrderedList1Click) X(Font3Click) \
    X(Color1Click) X(Link1Click) X(Image1Click) X(Div1Click) X(Span1Click) X(Frameset1Click) \
    X(iFrame1Click) X(Form1Click) X(Inputbox1Click) X(Radiobutton1Click) X(CheckBox1Click) \
    X(Button1Click) X(Textarea1Click) X(Selectbox1Click) X(Dropdownlist1Click) \
    X(BrowserEditmode1Click) X(MessagesClick) X(Refresh1Click) X(Back1Click) X(Back2Click) \
    X(NavigatetoURL1Click) X(ShowDesignerSource) X(GetText1Click) X(Zoom1Click) X(ZoomOut1Click) \
    X(Englisch1Click) X(Deutsch1Click) X(Settings2Click) X(NachUpdatesuchen1Click) X(FTP1Click) \
    X(Startsimpletexteditor1Click) X(Help1Click) X(HelpAbout) X(ToolButton3Click) \
    X(BoldButtonClick) X(ItalicButtonClick) X(UnderlineButtonClick) X(ToolButton7Click) \
    X(BulletsButtonClick) X(ToolButton4Click) X(LeftAlignClick) X(CenterAlignClick) \
    X(ButtonJustifyClick) X(RightAlignClick) X(ToolButtonIndentClick) X(ToolButton14Click) \
    X(ToolButtonSourceClick) X(ButtonUrlClick) X(ToolButtonSettingsClick) X(ToolButtonInfoClick) \
    X(ToolButtonHelpClick) X(ToolButtonBrowserClick) X(ButtonZoomPlusClick) \
    X(ButtonZoomMinusClick) X(ToolButtonSupClick) X(ToolButtonSubClick) X(ToolButtonLineClick) \
    X(ToolButtonColorClick) X(ToolButtonRemoveFClick) X(ToolButtonLinkClick) \
    X(ToolButtonImageClick) X(ToolButtonFontClick) X(ToolButton8Click) X(ToolButton11Click) \
    X(ToolButton12Click) X(ToolButton19Click) X(ToolButtonInsTableClick) \
    X(ToolButtonDelTableClick) X(ToolButtonInsRowClick) X(ToolButtonDelRowClick) \
    X(ToolButtonInsTDClick) X(ToolButtonDelTDClick) X(ToolButtonMergeClick) \
    X(ToolButtonSplitClick) X(ButtonColMergeClick) X(ButtonColSplitClick) X(ToolButtonFormClick) \
    X(ToolButtonInputClick) X(ToolButtonPasswordClick) X(ToolButtonUploadClick) \
    X(ToolButtonHiddenClick) X(ToolButtonAreaClick) X(ToolButtonListClick) \
    X(ToolButtonDropdownClick) X(ToolButtonButtonClick) X(ToolButtonRadioClick) \
    X(ToolButtonCheckClick) X(ToolButtonPropertyClick) X(ToolButton20Click) \
    X(ToolButtonShowHtmlClick) X(ToolButtonBordersClick) X(ToolButtonNoDivClick) X(Zoomin1Click) \
    X(Zoomout2Click) X(Showproperties1Click) X(Lesezeichen01Click) X(Lesezeichen11Click) \
    X(Lesezeichen21Click) X(Lesezeichen31Click) X(Lesezeichen41Click) X(Lesezeichen51Click) \
    X(Lesezeichen61Click) X(Lesezeichen71Click) X(Lesezeichen81Click) X(Lesezeichen91Click) \
    X(Lesezeichen02Click) X(Lesezeichen12Click) X(Lesezeichen22Click) X(Lesezeichen32Click) \
    X(Lesezeichen42Click) X(Lesezeichen52Click) X(Lesezeichen62Click) X(Lesezeichen72Click) \
    X(Lesezeichen82Click) X(Lesezeichen92Click) X(ClearBookmarks)
// clang-format on

enum class CommandId {
    // Has the value 0, so a value-initialised CommandId runs no command and the list starts at 1:
    // FileNew is 1, FileOpen 2. It is not part of the list, which is why the name table adds its
    // own "None" in front.
    None, // a control that runs no command (menus, submenus)
// The comma belongs to the macro, so the last command is followed by one too and Count can stand
// right after the expansion.
#define QUILLEX_COMMAND_ENUM(name) name,
    // Values follow the position in the list: an entry put in the middle raises the number of each
    // later command, so a number is no lasting key for a command, while its name is. Count comes
    // out one above the last command and equals the number of names including "None"; with just
    // FileNew and FileOpen it would be 3. It is a size, not a command, and CommandName answers "?"
    // for it.
    QUILLEX_COMMANDS(QUILLEX_COMMAND_ENUM)
#undef QUILLEX_COMMAND_ENUM
        Count
};

// The handler's name of a command; "None" for CommandId::None.
const char *CommandName(CommandId id);
// The command a handler's name stands for.
std::optional<CommandId> CommandFromName(const QString &name);
