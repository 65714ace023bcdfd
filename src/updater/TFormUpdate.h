#pragma once
// The updater's window: checks the server for a later version of the program and installs
// it in one of three ways (replace the program file, run a setup, run a file).
#include "Network.h"
#include "Processes.h"
#include "SafeFiles.h"
#include "UpdatePrompter.h"
#include "UpdateText.h"
#include "UpdaterConfig.h"

#include <QDialog>
#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TFormInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfo(QWidget *parent = nullptr);
    QLabel *LabelNummer;
};

class TFormUpdate : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line without the program (product, version, program file,
    // language); folder: the updater's own folder, ending with "/".
    explicit TFormUpdate(const QStringList &arguments = {}, const QString &folder = {},
                         QWidget *parent = nullptr);

    void SetPrompter(std::unique_ptr<UpdatePrompter> prompter);

    // ---- state ----
    QString Product, InstalledVersion, ProgramFile;
    int Language = 0;
    QString ProgramAddress; // the new program file's address
    QString InstallMode;
    QString Folder;
    UpdaterConfig Config;
    DownloadLimits Limits;
    int EndWaitMs = 10000;  // how long ended programs get to close before the user is asked
    QString UpdaterProgram; // the updater's own file name: never an install target

    // ---- operations ----
    void BitBtn1Click(); // check for updates
    void BitBtnInfoClick();
    bool InformationCheck(); // true: a later version is online
    void StandardInstallation();
    void SetupInstallation();
    void FileInstallation();
    // Tells the user which processes run the installed program file and ends them: first
    // asked to end (SIGTERM), and only if they are still there after EndWaitMs and the user
    // agrees, forcibly. False when the user said no or a process could not be ended.
    bool EndProgram();
    void Step();
    void StopAnimation(bool hideAll);
    QString Msg(int row) const;
    enum class Fetch { Ok, DownloadFailed, SignatureInvalid };
    // Downloads address and its signature into this run's private folder as name and checks
    // that the publisher signed it for name and version. Its path is RunFile(name) when Ok;
    // nothing stays behind otherwise.
    Fetch DownloadVerified(const QUrl &address, const QString &name, const QString &version,
                           const DownloadLimits &limits);
    QString RunFile(const QString &name) const;
    QUrl UpdatesAddress(const QString &name) const;
    QUrl DownloadAddress(const QString &name) const;

    // ---- seams: what the updater does to the system ----
    std::function<void()> RestartUpdater;
    std::function<void()> Quit;
    std::function<bool(const QString &)> StartFile;
    std::function<QList<RunningProgram>(const QString &)> FindProcesses;

    // ---- controls ----
    QLabel *LabelApplication, *Label1, *LabelStatus, *Label2, *LabelOffVersion, *Label4,
        *LabelOnVersion, *LabelActioninfo, *LabelWhatsNew;
    QProgressBar *ProgressBar1;
    QLabel *JvImage[6];
    QPushButton *BitBtn1, *BitBtn2, *BitBtnInfo;
    QTimer *Timer1;
    QPlainTextEdit *Memo1;
    TFormInfo *FormInfo;
    int Frame = 0;

private:
    void ReadParameters(const QStringList &arguments);
    void TimerTick();
    void ResetAfterStop();
    UpdatePrompter::Answer Ask(UpdatePrompter::Kind kind, const QString &text,
                               UpdatePrompter::Buttons buttons = UpdatePrompter::Buttons::Ok);
    // Makes this run's private folder inside parent; says why when it cannot.
    bool MakeRunFolder(const QString &parent);
    // Row 11 or 24 for a failed fetch.
    int FetchMessage(Fetch result) const;
    std::unique_ptr<UpdatePrompter> prompter_;
    std::unique_ptr<RunFolder> run_;
    QString availableVersion_;
};

// The updater's own version: four numbers joined by ".".
QString UpdaterVersion();
