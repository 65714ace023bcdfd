/*
 * Shows one help file at a time in a text browser that fills the window, or a message naming the
 * path when the file is missing.
 */
#include "HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quillex"));
    resize(640, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
}

void HelpWindow::ShowPage(const QString &folder, const QString &page)
{
    // Plain joining: the folder must end with its separator.
    const QString path = folder + page;
    current_ = path;
    if (QFileInfo(path).isFile()) {
        // Relative links and pictures in the page are looked up here.
        browser_->setSearchPaths({folder});
        browser_->setSource(QUrl::fromLocalFile(path));
    } else {
        browser_->setHtml(
            QStringLiteral("<p>Help page not found: %1</p>").arg(path.toHtmlEscaped()));
    }
    show();
    raise();
    // Brings forward a window that was already open.
    activateWindow();
}
