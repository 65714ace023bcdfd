/*
 * Serves a temporary folder through a python3 http.server process and signs the files placed in it
 * with Ed25519 keys. The constructor creates the folders and two key pairs, starts the process and
 * reads the chosen port from its output; if a step fails, port_ stays 0, which is what Started()
 * looks at. Put has to store a file before Sign can read it back and write the signature beside
 * it. The keys sit in a second temporary folder, outside the one being served.
 */
#include "ReleaseServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

bool WritePem(const QString &path, EVP_PKEY *key, bool privatePart)
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || (privatePart ? PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0,
                                                        nullptr, nullptr)
                             : PEM_write_bio_PUBKEY(bio.get(), key)) != 1)
        return false;
    char *data = nullptr;
    // data points into the BIO's own buffer, so it is valid only while bio lives.
    const long size = BIO_get_mem_data(bio.get(), &data);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data, size) == size;
}
} // namespace

QByteArray SignEd25519(const QString &privateKeyFile, const QByteArray &message)
{
    QFile f(privateKeyFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = f.readAll();
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 64;
    QByteArray signature(int(length), '\0');
    // Ed25519 does its own hashing, so the digest argument is null and the one-shot EVP_DigestSign
    // takes the whole message. length goes in as the buffer size and comes back as the bytes
    // written.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(message.constData()),
                       size_t(message.size())) != 1)
        return {};
    signature.resize(int(length));
    return signature;
}

bool ReleaseServer::MakeKey(const QString &name)
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    return key && WritePem(keys_.filePath(name + ".key.pem"), key.get(), true) &&
           WritePem(keys_.filePath(name + ".pub.pem"), key.get(), false);
}

ReleaseServer::ReleaseServer()
{
    QDir(root_.path()).mkpath("updates");
    QDir(root_.path()).mkpath("download");
    if (!MakeKey("publisher") || !MakeKey("foreign"))
        return;
    const QString python = QStandardPaths::findExecutable("python3");
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // -u keeps python from holding the port line in its buffer when the output is a pipe; port 0
    // lets the system choose a free one.
    server_.start(python, {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                           root_.path()});
    if (!server_.waitForStarted(10000))
        return;
    // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
    QByteArray seen;
    const QRegularExpression portLine("port (\\d+)");
    // At most 100 waits of 100 ms, about ten seconds. The output is collected so that the pattern
    // can match across reads.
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
    // Ends the process before the members are destroyed and root_ deletes the folder it serves.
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

bool ReleaseServer::Sign(const QString &relativePath, const QString &name, const QString &version,
                         bool withForeignKey)
{
    const QString file = root_.filePath(relativePath);
    QFile content(file);
    if (!content.open(QIODevice::ReadOnly))
        return false;
    // The digest goes in as 32 raw bytes, not as hex: "app" and "1.2" give 3 + 1 + 3 + 1 + 32 = 40
    // bytes.
    const QByteArray message =
        name.toUtf8() + '\n' + version.toUtf8() + '\n' +
        QCryptographicHash::hash(content.readAll(), QCryptographicHash::Sha256);
    const QByteArray signature = SignEd25519(
        keys_.filePath(withForeignKey ? "foreign.key.pem" : "publisher.key.pem"), message);
    QFile out(file + ".sig");
    // The size is tested before out.open, so a failed signature creates no .sig file.
    return signature.size() == 64 && out.open(QIODevice::WriteOnly) &&
           out.write(signature) == signature.size();
}
