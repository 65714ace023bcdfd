#pragma once
// Shows help pages, one per context number, from the interface language's help folder.
#include <QDialog>

class QTextBrowser;

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
    // Shows folder + page; a missing page says so in the window.
    void ShowPage(const QString &folder, const QString &page);
    QString CurrentPage() const { return current_; }
    QTextBrowser *Browser() const { return browser_; }

private:
    QTextBrowser *browser_;
    QString current_;
};
