#pragma once
// Downloads for the updater: streamed into a new file that nothing else may have named
// before (no file, no link), removed again when the download fails.
#include <QString>
#include <QUrl>

struct DownloadLimits {
    int connectMs = 15000;         // until the server answers at all
    int stallMs = 30000;           // longest pause between two pieces of data
    int totalMs = 30 * 60 * 1000;  // the whole download, however steadily data arrives
    qint64 maxBytes = 512LL << 20; // larger downloads are refused
};

// True when the address answered within the time (any HTTP status counts).
bool CheckConnection(const QUrl &address, int timeoutMs = 15000);

// True when a redirect from one address to another may be followed: the same scheme, host
// and port, or from http to https on the same host.
bool RedirectAllowed(const QUrl &from, const QUrl &to);

// True when the whole body of a successful (2xx) answer reached localPath. localPath must
// not exist yet: the file is created exclusively and never through a link. Redirects are
// followed only as RedirectAllowed says, at most five of them.
bool Download(const QUrl &address, const QString &localPath, const DownloadLimits &limits = {});
