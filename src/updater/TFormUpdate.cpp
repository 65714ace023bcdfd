/*
 * Drives an update from the button click to the started program. BitBtn1Click tests the
 * connection, then InformationCheck fetches and verifies the product's .inf file, compares the
 * versions and leaves the new file's name, the install mode and the offered version in members.
 * The mode picks one of three installers, which rely on those members and so must follow a
 * successful InformationCheck. Each installer fetches through DownloadVerified into the private
 * folder held by run_, ends the running program with EndProgram, and only then moves or starts the
 * new file. Questions go through prompter_; starting, quitting and finding processes go through
 * replaceable functions.
 */
#include "TFormUpdate.h"

#include "Processes.h"
#include "Signature.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <csignal>

using Kind = UpdatePrompter::Kind;
using Buttons = UpdatePrompter::Buttons;
using Answer = UpdatePrompter::Answer;

QString UpdaterVersion()
{
    QStringList parts = QStringLiteral(QUILLEX_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

namespace {
// One frame of the busy animation: a ring of dots with the highlighted one moved on.
QPixmap AnimationFrame(int frame)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // Six dots stand 60 degrees apart on a circle of radius 11 around (16, 16). With a dot
        // radius of 4 the outermost point lies at 16 + 11 + 4 = 31, so nothing is cut off at the
        // edge of the 32-pixel image.
        const double a = i * M_PI / 3;
        p.setBrush(i == frame ? QColor(0x1E, 0x6E, 0xD2) : QColor(0xC8, 0xD2, 0xDC));
        p.drawEllipse(QPointF(16 + 11 * std::cos(a), 16 + 11 * std::sin(a)), 4, 4);
    }
    return pixmap;
}

// True says only that a process was launched or that the desktop accepted the file, not that the
// program came up well. A path that is not a file is refused at once.
bool DefaultStartFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // A downloaded file may lack the execute permission, and startDetached would then fail. The
    // other permissions are kept.
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    if (QProcess::startDetached(path, {}))
        return true;
    // Not a program: its associated program opens it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
} // namespace

TFormInfo::TFormInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormInfo"));
    setWindowTitle(QStringLiteral("Info"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Online Updater"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    layout->addWidget(title);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Version"), this));
    LabelNummer = new QLabel(this);
    LabelNummer->setObjectName(QStringLiteral("LabelNummer"));
    row->addWidget(LabelNummer, 1);
    layout->addLayout(row);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// The controls must exist before ReadParameters runs at the end, because it writes the texts of
// the chosen language into them, and Folder must be set before the configuration is loaded from
// it.
TFormUpdate::TFormUpdate(const QStringList &arguments, const QString &folder, QWidget *parent)
    : QMainWindow(parent), prompter_(std::make_unique<QtUpdatePrompter>(this))
{
    setObjectName(QStringLiteral("TFormUpdate"));
    // Paths are built by plain joining, as in Folder + ProgramFile, so the value must end with
    // "/". applicationDirPath gives none, hence the added one.
    Folder = folder.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : folder;
    Config = LoadUpdaterConfig(Folder);

    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    const auto named = [this](QLabel *l, const char *name) {
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LabelApplication =
        named(new QLabel(QStringLiteral("Online Updater"), this), "LabelApplication");
    LabelApplication->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    Label1 = named(new QLabel(QStringLiteral("Connection:"), this), "Label1");
    LabelStatus = named(new QLabel(QStringLiteral("Offline"), this), "LabelStatus");
    Label2 = named(new QLabel(QStringLiteral("Local version:"), this), "Label2");
    LabelOffVersion = named(new QLabel(QStringLiteral("OffVersion"), this), "LabelOffVersion");
    Label4 = named(new QLabel(QString::fromUtf8("Verfügbare Version:"), this), "Label4");
    LabelOnVersion = named(new QLabel(QStringLiteral("OnVersion"), this), "LabelOnVersion");
    LabelActioninfo = named(new QLabel(this), "LabelActioninfo");
    LabelWhatsNew = named(new QLabel(this), "LabelWhatsNew");
    LabelWhatsNew->setWordWrap(true);
    LabelWhatsNew->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setMinimumHeight(100);
    (new QVBoxLayout(Panel1))->addWidget(LabelWhatsNew);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto *animation = new QWidget(this);
    animation->setFixedSize(32, 32);
    // The six frames lie on top of each other at the same spot; the movement comes from showing
    // one label at a time.
    for (int i = 0; i < 6; ++i) {
        JvImage[i] = named(new QLabel(animation), "");
        JvImage[i]->setObjectName(QStringLiteral("JvImage%1").arg(i + 1));
        JvImage[i]->setPixmap(AnimationFrame(i));
        JvImage[i]->setGeometry(0, 0, 32, 32);
        JvImage[i]->hide();
    }
    BitBtn1 = new QPushButton(QStringLiteral("Check for updates"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Exit"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtnInfo = new QPushButton(QStringLiteral("i"), this);
    BitBtnInfo->setObjectName(QStringLiteral("BitBtnInfo"));
    BitBtnInfo->setFixedWidth(28);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    grid->addWidget(LabelApplication, 0, 0, 1, 2);
    grid->addWidget(animation, 0, 2, Qt::AlignRight);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(LabelStatus, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(LabelOffVersion, 2, 1, 1, 2);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(LabelOnVersion, 3, 1, 1, 2);
    grid->addWidget(Panel1, 4, 0, 1, 3);
    grid->addWidget(LabelActioninfo, 5, 0, 1, 3);
    grid->addWidget(ProgressBar1, 6, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnInfo);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 7, 0, 1, 3);
    setCentralWidget(central);
    setFixedSize(440, 360);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(180);
    connect(Timer1, &QTimer::timeout, this, &TFormUpdate::TimerTick);
    FormInfo = new TFormInfo(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormUpdate::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtnInfo, &QPushButton::clicked, this, &TFormUpdate::BitBtnInfoClick);

    // Quit is looked up when this runs, not here, so a Quit that is replaced later is used by
    // RestartUpdater as well.
    RestartUpdater = [this] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        Quit();
    };
    Quit = [this] { close(); };
    StartFile = DefaultStartFile;
    FindProcesses = ProcessesOfFile;
    // Taken from the running file and not from a fixed name, so IsProtectedName still recognises
    // the updater after it was renamed.
    UpdaterProgram = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    // Showing the window.
    setWindowTitle(QStringLiteral("Updater Version ") + UpdaterVersion());
    LabelActioninfo->clear();
    JvImage[0]->show();
    Frame = 0;
    ReadParameters(arguments);
}

// A missing argument reads as an empty string, so a short command line is no error here;
// BitBtn1Click refuses to check while the product, version or program file is empty. Language 1 is
// English and everything else German: "1" gives 1, while "de" or nothing gives 0.
void TFormUpdate::ReadParameters(const QStringList &arguments)
{
    Product = arguments.value(0);
    InstalledVersion = arguments.value(1);
    ProgramFile = arguments.value(2);
    Language = 0;
    if (!arguments.value(3).trimmed().isEmpty())
        Language = arguments.value(3).trimmed().toInt(); // not a number: 0
    if (!InstalledVersion.isEmpty())
        LabelOffVersion->setText(InstalledVersion);
    const bool en = Language == 1;
    BitBtn1->setText(en ? QStringLiteral("Check for updates")
                        : QStringLiteral("Nach Updates suchen"));
    BitBtn2->setText(en ? QStringLiteral("Exit") : QStringLiteral("Ende"));
    Label1->setText(Msg(20));
    Label2->setText(Msg(21));
    Label4->setText(Msg(22));
}

// The previous prompter is destroyed here, so this must not be called while one of its questions
// is open.
void TFormUpdate::SetPrompter(std::unique_ptr<UpdatePrompter> prompter)
{
    prompter_ = std::move(prompter);
}

// A row outside the list gives an empty string, so a wrong row number shows as blank text and does
// not crash.
QString TFormUpdate::Msg(int row) const
{
    return UpdateMessages(Language).value(row);
}

Answer TFormUpdate::Ask(Kind kind, const QString &text, Buttons buttons)
{
    return prompter_->Ask(kind, text, buttons);
}

void TFormUpdate::BitBtnInfoClick()
{
    FormInfo->LabelNummer->setText(UpdaterVersion());
    FormInfo->exec();
}

// ---- animation and progress -------------------------------------------------------------

void TFormUpdate::TimerTick()
{
    // Frame is the image to show next and may stand at 6 between two ticks, so it is wrapped
    // before use: image 5 is shown, Frame becomes 6, and the next tick starts again at 0. At 180
    // ms a tick, one turn takes 6 * 180 = 1080 ms.
    if (Frame > 5)
        Frame = 0;
    for (int i = 0; i < 6; ++i)
        JvImage[i]->setVisible(i == Frame);
    ++Frame;
}

// Without hideAll the first image stays as the resting picture. Frame is not reset, so a restarted
// animation goes on where it stopped.
void TFormUpdate::StopAnimation(bool hideAll)
{
    Timer1->stop();
    for (int i = 0; i < 6; ++i)
        JvImage[i]->setVisible(!hideAll && i == 0);
}

// Adds 10 of 100 and stops at the maximum. In a standard installation that starts with an empty
// bar, the connection gives 10, InformationCheck brings it to 40 and the six steps of
// StandardInstallation bring it to 100. A step added there would no longer show.
void TFormUpdate::Step()
{
    if (ProgressBar1->value() < ProgressBar1->maximum()) {
        ProgressBar1->setValue(qMin(ProgressBar1->maximum(), ProgressBar1->value() + 10));
        // repaint draws at once; update would wait for the event loop, which may not run until a
        // long step is over.
        ProgressBar1->repaint();
    }
}

void TFormUpdate::ResetAfterStop()
{
    StopAnimation(true);
    ProgressBar1->setValue(0);
    repaint();
}

// ---- the check --------------------------------------------------------------------------

namespace {
// The server's address with "/<folder>/<name>" added to its path.
QUrl ServerFile(QUrl url, const char *folder, const QString &name)
{
    // One trailing slash is dropped first, so the server paths "/app" and "/app/" both give
    // "/app/updates/App.inf", and an empty path gives "/updates/App.inf". Only the path changes;
    // scheme, host and any query stay as configured.
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + name);
    return url;
}
} // namespace

QUrl TFormUpdate::UpdatesAddress(const QString &name) const
{
    return ServerFile(Config.server, "updates", name);
}

QUrl TFormUpdate::DownloadAddress(const QString &name) const
{
    return ServerFile(Config.server, "download", name);
}

// Stops before it touches the network when the command line gave no product, installed version or
// program file. The installers may return at any point without dropping the run folder themselves,
// because the guard below runs on each return.
void TFormUpdate::BitBtn1Click()
{
    // This check's private folder goes when the check ends (a setup's folder is kept).
    const auto dropRunFolder = qScopeGuard([this] { run_.reset(); });
    if (Product.isEmpty() || ProgramFile.isEmpty() || InstalledVersion.isEmpty()) {
        Ask(Kind::Information, Msg(2) + QLatin1Char('!'));
        return;
    }
    if (Timer1->isActive())
        StopAnimation(false);
    else
        Timer1->start();
    if (!CheckConnection(Config.server, Limits.connectMs)) {
        LabelStatus->clear();
        ProgressBar1->setValue(0);
        Ask(Kind::Error, Msg(4) + QLatin1Char('!'));
        return;
    }
    LabelStatus->setText(Msg(3));
    LabelStatus->setStyleSheet(QStringLiteral("color: black;"));
    Step();
    // False stands for a failure as well as for no later version, so the window just goes back to
    // its idle look.
    if (!InformationCheck()) {
        StopAnimation(true);
        LabelStatus->clear();
        ProgressBar1->setValue(0);
        repaint();
        return;
    }
    // InstallMode has two uses: it chooses the kind here, and for a setup or file installation it
    // is also the name of the file to fetch. "AppSetup.run" leads to SetupInstallation, "tool.bin"
    // to FileInstallation.
    switch (InstallKindOf(InstallMode)) {
    case InstallKind::Standard: StandardInstallation(); break;
    case InstallKind::Setup: SetupInstallation(); break;
    case InstallKind::File: FileInstallation(); break;
    }
}

// An earlier run folder is dropped before the new one is made. After a failure run_ is null, and
// DownloadVerified then refuses to fetch anything.
bool TFormUpdate::MakeRunFolder(const QString &parent)
{
    run_.reset();
    int error = 0;
    run_ = RunFolder::Create(parent, &error);
    if (run_)
        return true;
    if (IsPermissionError(error))
        Ask(Kind::Error, Msg(23) + QDir::toNativeSeparators(parent));
    else
        Ask(Kind::Information, Msg(16));
    return false;
}

// Gives an empty string without a run folder, so callers must hold one before they use the path.
QString TFormUpdate::RunFile(const QString &name) const
{
    return run_ ? run_->FilePath(name) : QString();
}

// Meant for a failed fetch only; Ok would get row 11 as well.
int TFormUpdate::FetchMessage(Fetch result) const
{
    return result == Fetch::SignatureInvalid ? 24 : 11;
}

// The members for the installers are filled before the versions are compared, so they can be set
// even when the result is false. Only true allows an installer to use them.
bool TFormUpdate::InformationCheck()
{
    const QString name = Product + QStringLiteral(".inf");
    // The product names a file here: it must stay in this folder.
    const QString local = Folder + name;
    LabelActioninfo->setText(Msg(15));
    Memo1->clear();
    // Cleared at the start, so a check that fails early leaves no version from the one before.
    availableVersion_.clear();
    // Comes before the run folder and the download because the name goes into a local path and a
    // server address: the product "../x" would lead out of Folder.
    if (!IsPlainFileName(Product)) {
        Ask(Kind::Information, Msg(16));
        return false;
    }
    // Every download of this check lands in a private folder inside the install folder;
    // a folder we may not write to is said as such.
    if (!MakeRunFolder(Folder))
        return false;
    // The small limit of 65536 bytes applies to a copy, so Limits stays as it is for the
    // installers.
    DownloadLimits infoLimits = Limits;
    infoLimits.maxBytes = 64 * 1024;
    // The information file is signed like a release file, with an empty version.
    switch (DownloadVerified(UpdatesAddress(name), name, QString(), infoLimits)) {
    case Fetch::Ok: break;
    case Fetch::DownloadFailed: Ask(Kind::Information, Msg(16)); return false;
    case Fetch::SignatureInvalid: Ask(Kind::Error, Msg(24)); return false;
    }
    // The verified file becomes the local copy; where that name is taken by a link or a
    // folder it is read where it is.
    const QString infoFile = RenameInto(RunFile(name), local) ? local : RunFile(name);
    Step();
    LabelActioninfo->setText(Msg(17));
    QFile f(infoFile);
    if (f.open(QIODevice::ReadOnly))
        Memo1->setPlainText(QString::fromUtf8(f.readAll()));
    // Parsed from the hidden memo, which was cleared above. If the file cannot be opened the memo
    // is still empty, the version comes out empty and the comparison below answers Blank.
    const UpdateInfo info = ParseUpdateInfo(Memo1->toPlainText());
    LabelOnVersion->setText(info.version);
    ProgramAddress = info.programName;
    LabelWhatsNew->setText(Language == 1 ? info.whatsNewEn : info.whatsNewDe);
    InstallMode = info.mode;
    // DownloadVerified later asks for a signature made for exactly this version, so a file the
    // publisher signed for another release is rejected.
    availableVersion_ = info.version;
    switch (CompareVersions(InstalledVersion, info.version)) {
    case VersionResult::Blank:
        Ask(Kind::Warning, Msg(18));
        LabelActioninfo->clear();
        return false;
    case VersionResult::NotNumber: Step(); return false;
    case VersionResult::Later:
        Step();
        RemoveFileName(infoFile);
        Step();
        return true;
    case VersionResult::NotLater:
        Step();
        Ask(Kind::Error, Msg(19));
        RemoveFileName(infoFile);
        Step();
        return false;
    }
    return false;
}

// ---- shared installation steps ----------------------------------------------------------

namespace {
// Each entry begins with a line break and EndProgram adds one after its question, so an empty line
// separates the question from the first entry, such as "4711  /opt/app/App".
QString ProcessList(const QList<RunningProgram> &processes)
{
    QString list;
    for (const RunningProgram &p : processes)
        list += QStringLiteral("\n%1  %2").arg(p.pid).arg(QDir::toNativeSeparators(p.program));
    return list;
}
} // namespace

// The installers call this once the new file is here and verified, so a failed download does not
// cost the user a running program. No running process counts as success. A No to the first
// question signals nothing; a No to the second leaves the remaining processes alone, but those
// that have already ended stay ended.
bool TFormUpdate::EndProgram()
{
    LabelActioninfo->setText(Product + Msg(1) + QLatin1Char('!'));
    LabelActioninfo->repaint();
    const QList<RunningProgram> found = FindProcesses(Folder + ProgramFile);
    if (found.isEmpty())
        return true;
    // The user sees what will be ended before anything is, and can save there first.
    if (Ask(Kind::Confirmation, Msg(26) + QLatin1Char('\n') + ProcessList(found), Buttons::YesNo) ==
        Answer::No)
        return false;
    QList<RunningProgram> left = SignalAndWait(found, SIGTERM, EndWaitMs);
    if (left.isEmpty())
        return true;
    if (Ask(Kind::Warning, Msg(27) + QLatin1Char('\n') + ProcessList(left), Buttons::YesNo) ==
        Answer::No)
        return false;
    // SIGKILL cannot be caught or ignored, yet a process may need a moment to disappear. Whatever
    // is left after the wait makes the result false.
    return SignalAndWait(left, SIGKILL, 5000).isEmpty();
}

// The signature covers name and version besides the contents, so callers must pass the values
// under which the file is offered: "App" signed for 1.0 fails when 1.1 is expected. The file may
// be moved or started only after Ok.
TFormUpdate::Fetch TFormUpdate::DownloadVerified(const QUrl &address, const QString &name,
                                                 const QString &version,
                                                 const DownloadLimits &limits)
{
    // Checked before a path is built, because the name is joined to the run folder's path.
    if (!run_ || !IsPlainFileName(name))
        return Fetch::DownloadFailed;
    const QString file = RunFile(name);
    const QString signature = RunFile(name + QStringLiteral(".sig"));
    QUrl signatureAddress = address;
    // The suffix is added to the path and not to the whole address, so a query would still follow
    // it: "/updates/App" becomes "/updates/App.sig".
    signatureAddress.setPath(address.path() + QStringLiteral(".sig"));
    DownloadLimits sigLimits = limits;
    // A signature has 64 bytes; the limit leaves some room but ends an overlong answer early.
    sigLimits.maxBytes = 1024;
    if (!Download(address, file, limits))
        return Fetch::DownloadFailed;
    // A missing signature is as bad as a wrong one.
    const bool valid = Download(signatureAddress, signature, sigLimits) &&
                       VerifyFileSignature(file, signature, Config.publicKeyFile, name, version);
    RemoveFileName(signature);
    if (!valid) {
        RemoveFileName(file);
        return Fetch::SignatureInvalid;
    }
    return Fetch::Ok;
}

// ---- standard installation --------------------------------------------------------------

void TFormUpdate::StandardInstallation()
{
    // The order of the steps matters: fetch and verify, copy the old program to the backup, end
    // it, then swap the files. Apart from restoring an old backup, nothing changes target before
    // the swap. For the program file "App" the backup is "OldApp" in the same folder.
    const QString target = Folder + ProgramFile;
    const QString backup = Folder + QStringLiteral("Old") + ProgramFile;
    if (Ask(Kind::Information, Msg(5), Buttons::YesNo) == Answer::No) {
        ResetAfterStop();
        return;
    }
    Step();
    if (Ask(Kind::Confirmation, Product + Msg(6), Buttons::YesNo) == Answer::No) {
        ResetAfterStop();
        return;
    }
    Step();
    // The program keeps running until its successor is here and verified (below).
    Step();
    // Names that do not stay in the folder, and the updater's own files, are never replaced.
    if (!IsPlainFileName(ProgramFile) || IsProtectedName(ProgramFile, UpdaterProgram) ||
        !IsPlainFileName(ProgramAddress)) {
        Ask(Kind::Warning, Msg(11));
        RestartUpdater();
        return;
    }
    // The new backup needs this name. Past this block it is free, because the old backup was
    // either deleted or moved back to the program's place. In the second case the installation
    // goes on and backs up the restored version.
    if (NameTaken(backup)) {
        if (Ask(Kind::Confirmation, Msg(7), Buttons::YesNo) == Answer::Yes) {
            // A folder of that name is not removed; a file that cannot be is reported.
            if (!RemoveFileName(backup)) {
                Ask(Kind::Error, Msg(9));
                return;
            }
        } else if (Ask(Kind::Confirmation, Msg(8), Buttons::YesNo) == Answer::Yes) {
            // The backup takes the program's place in one step, or nothing changes.
            if (!RenameInto(backup, target)) {
                Ask(Kind::Error, Msg(9));
                return;
            }
        } else {
            Ask(Kind::Error, Msg(9));
            return;
        }
    }
    LabelActioninfo->setText(Msg(10));
    LabelActioninfo->repaint();
    Step();
    const Fetch got =
        DownloadVerified(UpdatesAddress(ProgramAddress), ProgramAddress, availableVersion_, Limits);
    if (got != Fetch::Ok) {
        // The program file has not been touched.
        Ask(Kind::Warning, Msg(FetchMessage(got)));
        RestartUpdater();
        return;
    }
    const QString fresh = RunFile(ProgramAddress);
    // A missing program is allowed: no backup is made then, and the new file simply takes the free
    // name.
    const bool hadProgram = IsRegularFile(target);
    if (NameTaken(target) && !hadProgram) {
        // A link or a folder in the program's place is not replaced.
        Ask(Kind::Warning, Msg(25) + QDir::toNativeSeparators(target));
        ResetAfterStop();
        return;
    }
    // The backup is complete and in place before the program is touched.
    if (hadProgram) {
        const QString copy = RunFile(QStringLiteral(".backup-") + ProgramFile);
        // The copy gets the backup's name only when it is complete, so a full disk cannot leave
        // half a file as "OldApp". It is a copy and not a move because the program must stay at
        // target until the swap.
        if (!CopyComplete(target, copy) || !RenameInto(copy, backup)) {
            RemoveFileName(copy);
            Ask(Kind::Error, Msg(9));
            return;
        }
    }
    if (!EndProgram()) {
        // The program is unchanged, so the backup just made is not needed, and leaving it would
        // bring up the old-backup question in the next run.
        if (hadProgram)
            RemoveFileName(backup);
        Ask(Kind::Information, Msg(25) + QDir::toNativeSeparators(target));
        ResetAfterStop();
        return;
    }
    Step();
    // Set before the rename, so the new program does not appear at target without its execute
    // permission. It takes over the old file's permissions; without an old file only the owner may
    // read, write and run it.
    QFile::setPermissions(fresh, hadProgram ? QFile::permissions(target)
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
    // One rename puts the new program in place: the old one stays until it succeeds.
    if (!RenameInto(fresh, target)) {
        if (hadProgram)
            RemoveFileName(backup);
        Ask(Kind::Warning, Msg(25) + QDir::toNativeSeparators(target));
        ResetAfterStop();
        return;
    }
    Step();
    if (!QFileInfo::exists(target)) {
        Ask(Kind::Information, Msg(13));
        return;
    }
    ProgressBar1->setValue(ProgressBar1->maximum());
    ProgressBar1->repaint();
    // A No keeps the new program and also the backup, so the next update will ask what to do with
    // that backup.
    if (Ask(Kind::Information, Msg(12), Buttons::YesNo) == Answer::No) {
        ResetAfterStop();
        return;
    }
    if (StartFile(target)) {
        // The backup goes only after the new program could be started; when the start fails, the
        // old version is still there.
        RemoveFileName(backup);
        Quit();
    } else {
        Ask(Kind::Information, Msg(13) + target);
    }
}

// ---- setup and file installations -------------------------------------------------------

void TFormUpdate::SetupInstallation()
{
    // The updater itself puts nothing into the install folder here, so it needs neither a backup
    // nor a comparison with the protected names.
    if (Ask(Kind::Information, Msg(5), Buttons::YesNo) == Answer::No) {
        StopAnimation(false);
        return;
    }
    // The setup lands in a private folder in the user's cache, where no other user can
    // plant anything.
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    QDir().mkpath(cache);
    // Replaces the folder that InformationCheck made in the install folder. If the new one cannot
    // be made, run_ is null and the expression below gives DownloadFailed without using it.
    run_.reset();
    run_ = RunFolder::Create(cache);
    const Fetch got =
        run_ && IsPlainFileName(InstallMode)
            ? DownloadVerified(DownloadAddress(InstallMode), InstallMode, availableVersion_, Limits)
            : Fetch::DownloadFailed;
    if (got != Fetch::Ok) {
        Ask(Kind::Warning, Msg(FetchMessage(got)));
        RestartUpdater();
        return;
    }
    Step();
    // When this fails the downloaded setup is still dropped with its folder, because Keep has not
    // been called yet.
    if (!EndProgram()) {
        ResetAfterStop();
        return;
    }
    Step();
    // The setup may still read itself after the updater has ended: its folder stays.
    run_->Keep();
    const QString setup = RunFile(InstallMode);
    if (StartFile(setup))
        Quit();
    else
        Ask(Kind::Information, Msg(13) + setup);
}

void TFormUpdate::FileInstallation()
{
    if (Ask(Kind::Information, Msg(5), Buttons::YesNo) == Answer::No) {
        StopAnimation(false);
        return;
    }
    Step();
    if (Ask(Kind::Confirmation, Product + Msg(6), Buttons::YesNo) == Answer::No)
        return;
    Step();
    // This is only text until the checks below have passed. InstallMode becomes a name in the
    // install folder, so unlike in SetupInstallation it must not be one of the updater's own
    // files.
    const QString run = Folder + InstallMode;
    const Fetch got =
        IsPlainFileName(InstallMode) && !IsProtectedName(InstallMode, UpdaterProgram)
            ? DownloadVerified(UpdatesAddress(InstallMode), InstallMode, availableVersion_, Limits)
            : Fetch::DownloadFailed;
    if (got != Fetch::Ok) {
        Ask(Kind::Warning, Msg(FetchMessage(got)));
        RestartUpdater();
        return;
    }
    if (!EndProgram()) {
        ResetAfterStop();
        return;
    }
    Step();
    // The download waits in the run folder inside Folder, so a rename is enough. No backup is kept
    // of a file that already had this name.
    if (!RenameInto(RunFile(InstallMode), run)) {
        Ask(Kind::Warning, Msg(25) + QDir::toNativeSeparators(run));
        ResetAfterStop();
        return;
    }
    if (StartFile(run))
        Quit();
    else
        Ask(Kind::Information, Msg(13) + run);
}
