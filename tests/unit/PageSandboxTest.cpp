// Where a previewed page may go by itself and which local files it may load.
#include "designer/PageSandbox.h"

#include <gtest/gtest.h>

namespace {
const QUrl kPage = QUrl::fromLocalFile("/site/pages/index.html");
const QUrl kOther = QUrl::fromLocalFile("/site/pages/other.html");

std::string Describe(const NavigationRequest &r)
{
    return "kind " + std::to_string(int(r.kind)) + (r.mainFrame ? " main" : " frame") +
           (r.historyStepByProgram ? " program" : "") + (r.userGesture ? " gesture" : "") +
           (r.editing ? " editing" : "") + " to " + r.target.toString().toStdString();
}
} // namespace

TEST(PageSandbox, ThePageGoesOnlyWhereTheProgramOrAPersonSendsIt)
{
    using K = NavigationKind;
    const QUrl web("https://example.org/");
    const QUrl place = QUrl("file:///site/pages/index.html#part");
    const QUrl query("file:///site/pages/index.html?x=1");
    const struct {
        NavigationKind kind;
        bool mainFrame, byProgram, gesture, editing;
        QUrl target;
        bool allowed;
    } cases[] = {
        // The program's own loads, in either mode.
        {K::Typed, true, false, false, false, kOther, true},
        {K::Typed, true, false, false, true, kOther, true},
        {K::Reload, true, false, false, true, kPage, true},
        {K::HistoryStep, true, true, false, false, kOther, true},
        {K::HistoryStep, true, true, false, true, kOther, true},
        // A person's click or key on a link or form outside design mode.
        {K::Link, true, false, true, false, kOther, true},
        {K::Form, true, false, true, false, kOther, true},
        // The page's own way to another local file: its scripts, refreshes, history calls.
        {K::Link, true, false, false, false, kOther, false},
        {K::Form, true, false, false, false, kOther, false},
        {K::Other, true, false, false, false, kOther, false},
        {K::HistoryStep, true, false, false, false, kOther, false},
        {K::Other, true, false, true, false, QUrl("file:///etc/"), false},
        // ... to the web or to the same file again changes no document.
        {K::Other, true, false, false, false, web, true},
        {K::Link, true, false, false, false, web, true},
        {K::Other, true, false, false, false, kPage, true},
        {K::Other, true, false, false, false, query, true},
        // While the page is edited it stays: no refresh, no link, no web, not even a
        // person's click, only a place within the page.
        {K::Other, true, false, false, true, kPage, false},
        {K::Other, true, false, false, true, web, false},
        {K::Link, true, false, true, true, kOther, false},
        {K::HistoryStep, true, false, false, true, kOther, false},
        {K::Link, true, false, false, true, place, true},
        {K::Link, true, false, false, false, place, true},
        // Frames load what they like; what that is, PageMayLoad decides.
        {K::Other, false, false, false, false, kOther, true},
        {K::Other, false, false, false, true, QUrl::fromLocalFile("/etc/hostname"), true},
    };
    for (const auto &c : cases) {
        NavigationRequest r;
        r.kind = c.kind;
        r.mainFrame = c.mainFrame;
        r.historyStepByProgram = c.byProgram;
        r.userGesture = c.gesture;
        r.editing = c.editing;
        r.target = c.target;
        r.current = kPage;
        EXPECT_EQ(NavigationAllowed(r), c.allowed) << Describe(r);
    }
}

TEST(PageSandbox, APageReadsNoLocalFileButShowsItsOwn)
{
    using L = PageLoad;
    const struct {
        PageLoad kind;
        QUrl target;
        bool allowed;
    } cases[] = {
        {L::Read, QUrl::fromLocalFile("/etc/hostname"), false},
        {L::Read, QUrl::fromLocalFile("/site/pages/data.json"), false},
        {L::Read, QUrl("file:///site/pages/data.json?x#y"), false},
        {L::Read, QUrl("https://example.org/data.json"), true},
        {L::Resource, QUrl::fromLocalFile("/site/pages/pic.png"), true},
        {L::Resource, QUrl::fromLocalFile("/site/style/main.css"), true},
        {L::Document, QUrl::fromLocalFile("/site/pages/other.html"), true},
        // Frames: the page's folder and below, or a page anywhere.
        {L::Frame, QUrl::fromLocalFile("/site/pages/parts/menu.html"), true},
        {L::Frame, QUrl::fromLocalFile("/site/pages/notes.txt"), true},
        {L::Frame, QUrl::fromLocalFile("/site/nav.HTM"), true},
        {L::Frame, QUrl::fromLocalFile("/etc/hostname"), false},
        {L::Frame, QUrl::fromLocalFile("/site/notes.txt"), false},
        {L::Frame, QUrl::fromLocalFile("/site/pages-old/notes.txt"), false},
        {L::Frame, QUrl::fromLocalFile("/site/pages/../secret.txt"), false},
        {L::Frame, QUrl::fromLocalFile("/home/me/"), false},
        {L::Frame, QUrl("https://example.org/"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageMayLoad(c.kind, c.target, kPage), c.allowed)
            << int(c.kind) << " " << c.target.toString().toStdString();
    // A page from the web has no folder of local files.
    EXPECT_FALSE(PageMayLoad(L::Frame, QUrl::fromLocalFile("/site/pages/notes.txt"),
                             QUrl("https://example.org/index.html")));
}
