#pragma once
// A real HTTP server on 127.0.0.1 (python3's http.server in its own process) serving a
// release folder, and the publisher's signing key made with the openssl command line.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class ReleaseServer {
public:
    ReleaseServer();
    ~ReleaseServer();
    bool Started() const { return port_ > 0; }
    QUrl Address() const;
    // Puts a file under "updates/" or "download/" of the release folder.
    QString Put(const QString &relativePath, const QByteArray &bytes);
    // Signs a release file with the publisher's key (or another key), writing "<file>.sig".
    bool Sign(const QString &relativePath, bool withForeignKey = false);
    QString PublicKeyFile() const { return keys_.filePath("publisher.pub.pem"); }

private:
    bool MakeKey(const QString &name);
    QTemporaryDir root_;
    QTemporaryDir keys_;
    QProcess server_;
    int port_ = 0;
};

// Runs openssl with arguments; true on exit code 0.
bool RunOpenssl(const QStringList &arguments);
