/*
 * Builds the updater's settings; the key's path is only composed here, while the server address is
 * read from its file.
 */
#include "UpdaterConfig.h"

#include <QFile>

UpdaterConfig LoadUpdaterConfig(const QString &folder)
{
    UpdaterConfig config;
    // The folder is joined as it stands, so it must end with a separator.
    config.publicKeyFile = folder + QStringLiteral("update-key.pem");
    QFile f(folder + QStringLiteral("update-server.txt"));
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.read(64 * 1024).split('\n');
        for (const QByteArray &raw : lines) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QUrl url(line);
            // Any other scheme leaves the server empty; later lines are not tried.
            if (url.isValid() &&
                (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
                config.server = url;
            break;
        }
    }
    return config;
}
