#pragma once
// Bridges to other programs: the external browser, the FTP client, the updater, help, the
// About box and the simple text window.
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

class HelpWindow;
class TAboutBox;
class TFormProgress;
class TFormText;
class TMainForm;

// The argument for an external browser: the file address with blanks as "%20".
QString BrowserArgument(const QString &path);
// The FTP address: "ftp://" unless the server names its own scheme; user and password
// unless the login mode is exactly "Anonymous".
QString FtpAddress(const QString &server, const QString &loginMode, const QString &user,
                   const QString &password);
// The FTP client used when the settings name none: on Windows its file manager, elsewhere
// none (the desktop's handler for ftp addresses takes the address).
QString DefaultFtpClient();
// True when the FTP client setting means "the desktop's handler": blank, or the Windows file
// manager named on a system that has none.
bool UsesDesktopFtpHandler(const QString &client);
// The program's version: four numbers joined by ".".
QString ProgramVersionText();
// The updater's arguments: product, version, program file name and language, joined by
// blanks and split where blanks stand, as a command line would split them unquoted.
QStringList UpdaterArguments(const QString &version, const QString &programFile, int language);

class ExternalToolCommands : public QObject {
    Q_OBJECT
public:
    explicit ExternalToolCommands(TMainForm &form);

    void ToolButtonBrowserClick();
    void FTP1Click();
    void NachUpdatesuchen1Click();
    void Help1Click();
    void ShowHelp(int context);
    void HelpAbout();
    void Startsimpletexteditor1Click();

    TFormText *TextWindow();
    TFormProgress *ProgressWindow();
    HelpWindow *Help();
    TAboutBox *About();

    // How programs and addresses are started; tests watch them.
    std::function<bool(const QString &program, const QStringList &arguments)> StartProgram;
    std::function<bool(const QUrl &url)> OpenUrl;
    QString UpdaterPath; // "Install" beside the program

private:
    // Start a program or open an address; a failure is reported, never dropped.
    void Start(const QString &program, const QStringList &arguments);
    void Open(const QUrl &url);

    TMainForm &f_;
    TFormText *text_ = nullptr;
    TFormProgress *progress_ = nullptr;
    HelpWindow *help_ = nullptr;
    TAboutBox *about_ = nullptr;
};
