#pragma once
// What a page shown in the designer may do by itself: where it may go and which local files
// it may load. Pure rules on QtCore, built into the engine library and the editor alike, so
// that the engine applies them and the unit tests check them.
#include <QUrl>

// How a navigation came about, as the engine reports it.
enum class NavigationKind {
    Typed,       // the program's own load of an address
    Reload,      // the program's own reload (a page's location.reload() comes as Other)
    HistoryStep, // back or forward, by the program or by the page's history calls
    Link,        // a followed link, clicked by a person or by a script
    Form,        // a submitted form
    Other,       // a script's location change, a refresh, a redirect
};

struct NavigationRequest {
    NavigationKind kind = NavigationKind::Other;
    bool mainFrame = true;
    bool historyStepByProgram = false; // the program asked for this step back or forward
    bool userGesture = false;          // a person clicked or pressed a key in the view just now
    bool editing = false;              // design mode: the page's scripts are stopped
    QUrl target;
    QUrl current; // the page shown now
};

// Whether the page may go there. Frames go where they like (what they load is a resource,
// see PageMayLoad); the page itself goes only where the program or a person sends it, except
// within its own document; while it is edited, nowhere else at all. Outside design mode a
// page may still leave for anything but another local file, which would become the document.
bool NavigationAllowed(const NavigationRequest &request);

// What a page asks to load.
enum class PageLoad {
    Document, // the page itself (governed by NavigationAllowed)
    Frame,    // a frame's or an object's document
    Resource, // pictures, style sheets, scripts, fonts, media: shown, not read back
    Read,     // fetch, XMLHttpRequest, beacons, reports, prefetches, sockets: read by script
};

// Whether a page at `page` may load `target`. Local files are never read by a page's scripts;
// a frame shows a local file of the page's folder (or below it) or a page of any folder,
// since the parent can read what its frames show. Other addresses are the web's own business.
bool PageMayLoad(PageLoad kind, const QUrl &target, const QUrl &page);
