#include "Network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace {
QNetworkAccessManager &Manager()
{
    static QNetworkAccessManager manager;
    return manager;
}

QNetworkRequest RequestFor(const QUrl &address)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    return request;
}
} // namespace

bool CheckConnection(const QUrl &address, int timeoutMs)
{
    if (!address.isValid() || address.isEmpty())
        return false;
    QNetworkReply *reply = Manager().head(RequestFor(address));
    QEventLoop loop;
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
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QNetworkReply *reply = Manager().get(RequestFor(address));
    QEventLoop loop;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool ok = true;
    qint64 received = 0;
    const auto fail = [&] {
        ok = false;
        reply->abort();
    };
    QObject::connect(&watchdog, &QTimer::timeout, &loop, fail);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > limits.maxBytes)
            fail();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        watchdog.start(limits.stallMs);
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (received > limits.maxBytes || file.write(piece) != piece.size())
            fail();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    watchdog.start(limits.connectMs);
    if (!reply->isFinished())
        loop.exec();
    watchdog.stop();
    if (ok && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        ok = received <= limits.maxBytes && file.write(rest) == rest.size();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    ok = ok && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    reply->deleteLater();
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
