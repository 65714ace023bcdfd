#include "PageRequestFilter.h"

#include "designer/PageSandbox.h"

namespace {
PageLoad LoadKind(QWebEngineUrlRequestInfo::ResourceType type)
{
    using R = QWebEngineUrlRequestInfo;
    switch (type) {
    case R::ResourceTypeMainFrame: return PageLoad::Document;
    case R::ResourceTypeSubFrame:
    case R::ResourceTypeObject: return PageLoad::Frame;
    case R::ResourceTypeStylesheet:
    case R::ResourceTypeScript:
    case R::ResourceTypeImage:
    case R::ResourceTypeFontResource:
    case R::ResourceTypeSubResource:
    case R::ResourceTypeMedia:
    case R::ResourceTypeWorker:
    case R::ResourceTypeSharedWorker:
    case R::ResourceTypeFavicon: return PageLoad::Resource;
    default:
        // XMLHttpRequest and fetch, pings and beacons, reports, prefetches, service workers,
        // plugins' own requests, sockets, and whatever the engine cannot name: what their
        // answer holds goes to a script.
        return PageLoad::Read;
    }
}
} // namespace

void PageRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!PageMayLoad(LoadKind(info.resourceType()), info.requestUrl(), info.firstPartyUrl()))
        info.block(true);
}
