#pragma once
// Downloads for the updater: streamed to a temporary file beside the target and renamed
// into place only when complete.
#include <QString>
#include <QUrl>

struct DownloadLimits {
    int connectMs = 15000;         // until the server answers at all
    int stallMs = 30000;           // longest pause between two pieces of data
    qint64 maxBytes = 512LL << 20; // larger downloads are refused
};

// True when the address answered within the time (any HTTP status counts).
bool CheckConnection(const QUrl &address, int timeoutMs = 15000);

// True when the whole body of a successful (2xx) answer reached localPath.
bool Download(const QUrl &address, const QString &localPath, const DownloadLimits &limits = {});
