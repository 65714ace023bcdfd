#pragma once
// Checks that a downloaded file was signed by the publisher: an Ed25519 signature
// "<file>.sig" (64 raw bytes) against the publisher's public key (PEM).
#include <QString>

bool VerifyFileSignature(const QString &file, const QString &signatureFile,
                         const QString &publicKeyFile);
