#pragma once
// The tag glyph pictures of design mode, served at res://tagpix.dll/HTML/<name>.
#include <QByteArray>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

// PNG bytes of a glyph picture; empty for an unknown name.
QByteArray TagPicturePng(const QString &name);

class TagPictureHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};

// Registers the "res" scheme; must run before the first engine view exists.
void RegisterTagPictureScheme();
