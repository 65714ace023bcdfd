/*
 * Checks whether a server answers and downloads a file, each as a blocking call that runs a local
 * event loop until the reply finishes or a timer fires. Both build their request with RequestFor
 * and let WatchRedirects decide on each redirect. Download writes the pieces to a newly created
 * file as they arrive and removes that file again if anything fails, up to the final flush and
 * close.
 */
#include "Network.h"

#include "SafeFiles.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {
QNetworkAccessManager &Manager()
{
    // Created at the first request and shared by all later ones. A QNetworkAccessManager belongs
    // to the thread that created it, so every request has to come from that same thread.
    static QNetworkAccessManager manager;
    return manager;
}

QNetworkRequest RequestFor(const QUrl &address)
{
    QNetworkRequest request(address);
    // Every redirect is looked at before it is followed (see RedirectAllowed).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    return request;
}

// Fills in the default port, so that an address without a port equals one that spells out 80 for
// http or 443 for https.
int PortOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : 80);
}

// Follows a redirect the reply announces when RedirectAllowed agrees with it, from the
// address of the previous step, and at most five times; aborts otherwise. (The reply
// reports the new address as its own by the time it asks.)
void WatchRedirects(QNetworkReply *reply, QObject *context, const QUrl &address)
{
    // Shared pointers, because the handler outlives this function and has to carry the last
    // address and the count from one redirect to the next.
    auto previous = std::make_shared<QUrl>(address);
    auto count = std::make_shared<int>(0);
    QObject::connect(reply, &QNetworkReply::redirected, context,
                     [reply, previous, count](const QUrl &to) {
                         // The target may be relative, so it is completed from the address of the
                         // previous step.
                         const QUrl target = previous->resolved(to);
                         // Counted before the comparison: the fifth redirect still passes, the
                         // sixth aborts.
                         if (++*count <= 5 && RedirectAllowed(*previous, target)) {
                             *previous = target;
                             // Under the user verified policy the reply waits for this signal
                             // before it goes on.
                             emit reply->redirectAllowed();
                         } else {
                             reply->abort();
                         }
                     });
}

// write() may take fewer bytes than offered: of 100 bytes it may take 60, and the next round
// offers the remaining 40. An interrupted call is repeated, and a result of 0 counts as failure so
// that the loop cannot spin.
bool WriteAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}
} // namespace

bool RedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (!to.isValid() || from.host().compare(to.host(), Qt::CaseInsensitive) != 0 ||
        !to.userInfo().isEmpty())
        return false;
    // With equal schemes the ports must match as well. From http to https the port is not
    // compared, since it normally changes from 80 to 443; https to http ends in false.
    const QString a = from.scheme().toLower(), b = to.scheme().toLower();
    if (a == b)
        return (a == QLatin1String("http") || a == QLatin1String("https")) &&
               PortOf(from) == PortOf(to);
    return a == QLatin1String("http") && b == QLatin1String("https");
}

bool CheckConnection(const QUrl &address, int timeoutMs)
{
    if (!address.isValid() || address.isEmpty())
        return false;
    // HEAD asks for the headers alone, so no body is transferred.
    QNetworkReply *reply = Manager().head(RequestFor(address));
    QEventLoop loop;
    WatchRedirects(reply, &loop, address);
    bool answered = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        // An HTTP status, whatever it is, shows that the server is reachable.
        answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
    return answered;
}

bool Download(const QUrl &address, const QString &localPath, const DownloadLimits &limits)
{
    if (!address.isValid() || address.isEmpty())
        return false;
    // Created before the request, so a name already in use costs no network traffic, and the
    // removal at the end concerns a file made here.
    const int fd = CreateExclusive(localPath);
    if (fd < 0)
        return false;
    QNetworkReply *reply = Manager().get(RequestFor(address));
    QEventLoop loop;
    WatchRedirects(reply, &loop, address);
    QTimer watchdog, deadline;
    watchdog.setSingleShot(true);
    deadline.setSingleShot(true);
    bool ok = true;
    qint64 received = 0;
    // abort() makes the reply emit finished, which ends the loop; ok is cleared first so that the
    // handlers running meanwhile see the failure.
    const auto fail = [&] {
        ok = false;
        reply->abort();
    };
    QObject::connect(&watchdog, &QTimer::timeout, &loop, fail);
    QObject::connect(&deadline, &QTimer::timeout, &loop, fail);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        // Without a length header this is 0 and passes, which is why the received bytes are
        // counted too.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > limits.maxBytes)
            fail();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!ok)
            return;
        // The first piece replaces the connect limit by the stall limit, and each further piece
        // starts that pause anew. The deadline is never restarted.
        watchdog.start(limits.stallMs);
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (received > limits.maxBytes || !WriteAll(fd, piece))
            fail();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    watchdog.start(limits.connectMs);
    deadline.start(limits.totalMs);
    // If the reply had already finished, its quit would have come before exec() and the loop would
    // wait for a timer.
    if (!reply->isFinished())
        loop.exec();
    watchdog.stop();
    deadline.stop();
    // Picks up data that no readyRead handler has read, under the same size limit.
    if (ok && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        ok = received <= limits.maxBytes && WriteAll(fd, rest);
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status is 0 when no HTTP answer came, which fails the range check as well.
    ok = ok && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    reply->deleteLater();
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failure; it can also report a late write
    // error.
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(QFile::encodeName(localPath).constData());
    return ok;
}
