/*
 * Paints small tag pictures and serves them to pages through a custom URL scheme. The last part of
 * a request's path is looked up in a fixed table, the match is drawn and encoded as PNG in memory,
 * and those bytes become the reply. A foreign host or an unknown name fails the request. Nothing
 * is cached, so each request draws its picture anew.
 */
#include "TagPictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
struct Picture {
    const char *name, *label;
    int width;
    // True for the shape that points left; anchor and comment use it too.
    bool end;
};
const Picture kPictures[] = {
    {"pbgn", "P", 20, false},       {"pend", "P", 20, true},        {"divbgn", "DIV", 43, false},
    {"divend", "DIV", 43, true},    {"spanbgn", "SPAN", 43, false}, {"spanend", "SPAN", 43, true},
    {"formbgn", "FORM", 43, false}, {"formend", "FORM", 43, true},  {"style", "ST", 20, false},
    {"styleend", "ST", 20, true},   {"br", "BR", 20, false},        {"anchor", "A", 20, true},
    {"script", "JS", 20, false},    {"comment", "!", 20, true},
};
} // namespace

QByteArray TagPicturePng(const QString &name)
{
    for (const Picture &p : kPictures) {
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) != 0)
            continue;
        // A small yellow tag; a start tag points right, an end tag left.
        QImage image(p.width, 15, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const int w = p.width - 1;
        // For width 20, w is 19, the last pixel column: a start tag's body ends at x = 15 and its
        // tip is at (19, 7).
        const QPolygon shape = p.end ? QPolygon({{4, 0}, {w, 0}, {w, 14}, {4, 14}, {0, 7}})
                                     : QPolygon({{0, 0}, {w - 4, 0}, {w, 7}, {w - 4, 14}, {0, 14}});
        painter.setPen(QColor(0x80, 0x60, 0x00));
        painter.setBrush(QColor(0xFF, 0xE4, 0x7A));
        painter.drawPolygon(shape);
        QFont font = painter.font();
        font.setPixelSize(9);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The label is centred in the body alone, 4 pixels short of the tip.
        painter.drawText(QRect(p.end ? 4 : 0, 0, w - 4, 15), Qt::AlignCenter,
                         QString::fromLatin1(p.label));
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }
    return {};
}

void TagPictureHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    // "/HTML/pbgn" gives "pbgn"; a path ending in a slash gives an empty name, which matches no
    // picture.
    const QString name = url.path().section(QLatin1Char('/'), -1);
    const QByteArray png =
        url.host() == QLatin1String("tagpix.dll") ? TagPicturePng(name) : QByteArray();
    if (png.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job reads the buffer after this function returns, so it owns it and frees it.
    auto *buffer = new QBuffer(job);
    buffer->setData(png);
    job->reply("image/png", buffer);
}

void RegisterTagPictureScheme()
{
    // Each new browser engine calls this, but the scheme is registered once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    QWebEngineUrlScheme scheme("res");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Ignoring the content security policy lets the pictures show in pages whose own policy would
    // refuse this scheme.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                    QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    QWebEngineUrlScheme::registerScheme(scheme);
}
