#pragma once
// A real HTTP server on 127.0.0.1 (python3's http.server in its own process) serving a
// release folder, and the publisher's Ed25519 key pair (and a stranger's) made by the test.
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
    // Signs a release file for a name and a version, writing "<file>.sig": the Ed25519
    // signature of name "\n" version "\n" SHA-256(file), made with the publisher's key (or
    // a stranger's).
    bool Sign(const QString &relativePath, const QString &name, const QString &version,
              bool withForeignKey = false);
    QString PublicKeyFile() const { return keys_.filePath("publisher.pub.pem"); }
    QString PrivateKeyFile() const { return keys_.filePath("publisher.key.pem"); }
    QString FilePath(const QString &relativePath) const { return root_.filePath(relativePath); }

private:
    bool MakeKey(const QString &name);
    QTemporaryDir root_;
    QTemporaryDir keys_;
    QProcess server_;
    int port_ = 0;
};

// Signs message with the Ed25519 private key in the PEM file; empty on failure.
QByteArray SignEd25519(const QString &privateKeyFile, const QByteArray &message);
