/*
 * Checks an Ed25519 signature that covers a file together with its name and version. SignedMessage
 * builds the signed bytes, and VerifyFileSignature compares them with the signature under a public
 * key read from a PEM file. Because name and version are part of the message, a signature made for
 * one version does not fit another, even for the same file.
 */
#include "Signature.h"

#include <QCryptographicHash>
#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {
QByteArray ReadAll(const QString &path, qint64 limit)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > limit)
        return {};
    // The limit applies again here, in case the file has grown since its size was checked. An
    // empty result stands for failure and for an empty file alike.
    return f.read(limit);
}
} // namespace

QByteArray SignedMessage(const QString &file, const QString &name, const QString &version)
{
    QFile data(file);
    if (!data.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!digest.addData(&data))
        return {};
    // The digest goes in as 32 raw bytes, not as hex: name "app" and version "1.2" give 3 + 1 + 3
    // + 1 + 32 = 40 bytes. The signing side has to build exactly the same bytes.
    return name.toUtf8() + '\n' + version.toUtf8() + '\n' + digest.result();
}

bool VerifyFileSignature(const QString &file, const QString &signatureFile,
                         const QString &publicKeyFile, const QString &name, const QString &version)
{
    const QByteArray key = ReadAll(publicKeyFile, 64 * 1024);
    const QByteArray signature = ReadAll(signatureFile, 1024);
    // An Ed25519 signature is 64 raw bytes, so a text encoding or a trailing newline is refused.
    if (key.isEmpty() || signature.size() != 64)
        return false;
    const QByteArray message = SignedMessage(file, name, version);
    if (message.isEmpty())
        return false;

    // The BIO reads from key's memory without copying it, so key has to live longer than bio.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(key.constData(), int(key.size())),
                                                  &BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!pkey || EVP_PKEY_id(pkey.get()) != EVP_PKEY_ED25519)
        return false;
    // No digest is passed to the init call, because Ed25519 does its own hashing and OpenSSL
    // rejects one.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Ed25519 signs the whole message at once.
    return EVP_DigestVerify(ctx.get(),
                            reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size())) == 1;
}
