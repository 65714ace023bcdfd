#pragma once
// Keeps a previewed page from reading local files: every request the page makes passes
// here, and what PageMayLoad refuses is blocked before it is made.
#include <QWebEngineUrlRequestInterceptor>

class PageRequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
