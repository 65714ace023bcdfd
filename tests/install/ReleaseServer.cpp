#include "ReleaseServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

bool RunOpenssl(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ReleaseServer::MakeKey(const QString &name)
{
    const QString key = keys_.filePath(name + ".key.pem");
    return RunOpenssl({"genpkey", "-algorithm", "ed25519", "-out", key}) &&
           RunOpenssl({"pkey", "-in", key, "-pubout", "-out", keys_.filePath(name + ".pub.pem")});
}

ReleaseServer::ReleaseServer()
{
    QDir(root_.path()).mkpath("updates");
    QDir(root_.path()).mkpath("download");
    if (!MakeKey("publisher") || !MakeKey("foreign"))
        return;
    const QString python = QStandardPaths::findExecutable("python3");
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(python, {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                           root_.path()});
    if (!server_.waitForStarted(10000))
        return;
    // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
    QByteArray seen;
    const QRegularExpression portLine("port (\\d+)");
    for (int i = 0; i < 100 && port_ == 0; ++i) {
        server_.waitForReadyRead(100);
        seen += server_.readAll();
        const auto m = portLine.match(QString::fromUtf8(seen));
        if (m.hasMatch())
            port_ = m.captured(1).toInt();
    }
}

ReleaseServer::~ReleaseServer()
{
    server_.kill();
    server_.waitForFinished(5000);
}

QUrl ReleaseServer::Address() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_));
}

QString ReleaseServer::Put(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = root_.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

bool ReleaseServer::Sign(const QString &relativePath, bool withForeignKey)
{
    const QString file = root_.filePath(relativePath);
    const QString key = keys_.filePath(withForeignKey ? "foreign.key.pem" : "publisher.key.pem");
    return RunOpenssl(
        {"pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", file, "-out", file + ".sig"});
}
