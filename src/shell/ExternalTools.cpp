/*
 * Hands pages, FTP addresses and the update search to other programs, and opens the program's own
 * help, About, text and progress windows. The free functions build addresses and arguments from
 * plain values; the command methods read the settings from the main form and pass the results on.
 * Start and Open go through the replaceable StartProgram and OpenUrl and turn a false answer into
 * an error message. The windows are created on first request, kept, and owned by the form.
 */
#include "ExternalTools.h"

#include "HelpWindow.h"
#include "SmallWindows.h"
#include "TMainForm.h"
#include "documents/PageDocument.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

QString BrowserArgument(const QString &path)
{
    // An absolute path here begins with "/", which stands for the third slash.
    QString address = (path.startsWith(QLatin1Char('/')) ? QStringLiteral("file://")
                                                         : QStringLiteral("file:///")) +
                      path;
    return address.replace(QLatin1Char(' '), QLatin1String("%20"));
}

QString FtpAddress(const QString &server, const QString &loginMode, const QString &user,
                   const QString &password)
{
    QString scheme = QStringLiteral("ftp://");
    QString host = server;
    const qsizetype at = server.indexOf(QLatin1String("://"));
    if (at >= 0) {
        scheme = server.left(at + 3);
        host = server.mid(at + 3);
    }
    if (loginMode == QLatin1String("Anonymous"))
        return scheme + host;
    return scheme + user + QLatin1Char(':') + password + QLatin1Char('@') + host;
}

QString DefaultFtpClient()
{
#ifdef Q_OS_WIN
    return QStringLiteral("explorer.exe");
#else
    return QString();
#endif
}

bool UsesDesktopFtpHandler(const QString &client)
{
    const QString c = client.trimmed();
#ifdef Q_OS_WIN
    return c.isEmpty();
#else
    return c.isEmpty() || c.compare(QLatin1String("explorer.exe"), Qt::CaseInsensitive) == 0;
#endif
}

QString ProgramVersionText()
{
    QStringList parts = QStringLiteral(QUILLEX_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

// A program file named "a b" yields two arguments, "a" and "b", so only the places before it are
// fixed; the language is the last argument in either case.
QStringList UpdaterArguments(const QString &version, const QString &programFile, int language)
{
    const QString text = (QStringLiteral("quillexsw3 ") + version + QLatin1Char(' ') + programFile +
                          QLatin1Char(' ') + QString::number(language))
                             .trimmed();
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

ExternalToolCommands::ExternalToolCommands(TMainForm &form) : QObject(&form), f_(form)
{
    // A detached program runs on after this one ends, and true means only that it was started, not
    // that it succeeded.
    StartProgram = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    UpdaterPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Install");
    f_.RegisterHandler(CommandId::ToolButtonBrowserClick, [this] { ToolButtonBrowserClick(); });
    f_.RegisterHandler(CommandId::FTP1Click, [this] { FTP1Click(); });
    f_.RegisterHandler(CommandId::NachUpdatesuchen1Click, [this] { NachUpdatesuchen1Click(); });
    f_.RegisterHandler(CommandId::Help1Click, [this] { Help1Click(); });
    f_.RegisterHandler(CommandId::HelpAbout, [this] { HelpAbout(); });
    f_.RegisterHandler(CommandId::Startsimpletexteditor1Click,
                       [this] { Startsimpletexteditor1Click(); });
}

void ExternalToolCommands::Start(const QString &program, const QStringList &arguments)
{
    if (StartProgram(program, arguments))
        return;
    // Names the program but not its arguments, because the address passed by FTP1Click can contain
    // the password.
    f_.Prompt().Message(MessageKind::Error,
                        InLanguage(f_.InterfaceLanguage,
                                   "Das Programm konnte nicht gestartet werden: ",
                                   "The program could not be started: ") +
                            program,
                        MessageButtons::Ok);
}

void ExternalToolCommands::Open(const QUrl &url)
{
    if (OpenUrl(url))
        return;
    f_.Prompt().Message(MessageKind::Error,
                        InLanguage(f_.InterfaceLanguage, "Kein Programm zum Öffnen gefunden: ",
                                   "No program found to open: ") +
                            url.toDisplayString(QUrl::RemovePassword),
                        MessageButtons::Ok);
}

void ExternalToolCommands::ToolButtonBrowserClick()
{
    const QString name = f_.Document().RealFileName();
    if (name.isEmpty()) {
        f_.ShowMessage(MessageId::NoPageLoaded, MessageKind::Error);
        return;
    }
    // Without a browser setting the desktop opens the file; fromLocalFile does its own encoding,
    // so BrowserArgument serves only a browser that is named.
    if (f_.ExternalBrowser.trimmed().isEmpty()) {
        Open(QUrl::fromLocalFile(name));
        return;
    }
    Start(f_.ExternalBrowser, {BrowserArgument(name)});
}

void ExternalToolCommands::FTP1Click()
{
    // Checked before the address is built, since a blank server would leave an address without a
    // host.
    if (f_.FtpServer.trimmed().isEmpty()) {
        f_.ShowMessage(MessageId::NoFtpConnection, MessageKind::Information);
        return;
    }
    const QString address = FtpAddress(f_.FtpServer, f_.FtpLoginMode, f_.FtpUser, f_.FtpPassword);
    // Without a client of its own the desktop's handler for ftp addresses takes it.
    if (UsesDesktopFtpHandler(f_.FtpClient))
        Open(QUrl(address));
    else
        Start(f_.FtpClient.trimmed(), {address});
}

void ExternalToolCommands::NachUpdatesuchen1Click()
{
    const QStringList arguments = UpdaterArguments(
        ProgramVersionText(), QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
        int(f_.InterfaceLanguage));
    // The file test comes first, so a missing updater is never started. StartProgram is called
    // directly rather than through Start, so a failure shows this one message and not two.
    if (!QFileInfo(UpdaterPath).isFile() || !StartProgram(UpdaterPath, arguments))
        f_.ShowMessage(MessageId::UpdateFailed, MessageKind::Error);
}

HelpWindow *ExternalToolCommands::Help()
{
    if (!help_)
        help_ = new HelpWindow(&f_);
    return help_;
}

void ExternalToolCommands::ShowHelp(int context)
{
    // Context 70 becomes "70.html". The folder is read from the form at each call, so a changed
    // HelpFolder takes effect in a window that already exists.
    Help()->ShowPage(f_.HelpFolder, QString::number(context) + QStringLiteral(".html"));
}

void ExternalToolCommands::Help1Click()
{
    if (f_.SourceViewActive())
        Help()->ShowPage(f_.HelpFolder, QStringLiteral("index.html"));
    else
        ShowHelp(70);
}

TAboutBox *ExternalToolCommands::About()
{
    // The callback is set once, with the box, and leads its help requests to the same help window
    // as the menu's.
    if (!about_) {
        about_ = new TAboutBox(&f_);
        about_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    return about_;
}

void ExternalToolCommands::HelpAbout()
{
    TAboutBox *box = About();
    // Version and language are set before each showing because the box is kept: the interface
    // language may have changed since the last time.
    box->SetVersion(ProgramVersionText());
    box->SetLanguage(f_.InterfaceLanguage);
    f_.Prompt().Exec(box);
}

TFormText *ExternalToolCommands::TextWindow()
{
    if (!text_) {
        text_ = new TFormText(&f_);
        // The prompter is fetched from the form at each use rather than stored in the window.
        text_->Prompt = [this]() -> Prompter & { return f_.Prompt(); };
        text_->ShowHelp = [this](int context) { ShowHelp(context); };
    }
    return text_;
}

TFormProgress *ExternalToolCommands::ProgressWindow()
{
    if (!progress_)
        progress_ = new TFormProgress(&f_);
    return progress_;
}

void ExternalToolCommands::Startsimpletexteditor1Click()
{
    TextWindow()->ShowWith(f_.InterfaceLanguage);
}
