#pragma once
// Where the updater finds its server and the publisher's key: two small files beside it.
//   update-server.txt  the server's base address, e.g. "https://updates.example.org"
//                      (the first line that is neither empty nor starts with "#")
//   update-key.pem     the publisher's Ed25519 public key
#include <QString>
#include <QUrl>

struct UpdaterConfig {
    QUrl server;
    QString publicKeyFile;
};

UpdaterConfig LoadUpdaterConfig(const QString &folder);
