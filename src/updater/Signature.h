#pragma once
// Checks that a downloaded file was signed by the publisher for the name and version it is
// offered under. The signature "<file>.sig" (64 raw bytes) is an Ed25519 signature, made
// with the publisher's key, of the bytes
//     name "\n" version "\n" SHA-256(file)
// where name is the file's name on the server, version the version line of the information
// file (empty for the information file itself) and SHA-256(file) the 32 raw bytes of the
// file's digest. The public key is read from a PEM file.
#include <QByteArray>
#include <QString>

// The bytes the publisher signs; empty when the file cannot be read.
QByteArray SignedMessage(const QString &file, const QString &name, const QString &version);

bool VerifyFileSignature(const QString &file, const QString &signatureFile,
                         const QString &publicKeyFile, const QString &name, const QString &version);
