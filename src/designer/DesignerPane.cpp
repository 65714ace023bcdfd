#include "DesignerPane.h"

#include <QVBoxLayout>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

DesignerPane::DesignerPane(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView *DesignerPane::EnsureView()
{
    if (!view_) {
        view_ = new QWebEngineView(this);
        view_->setObjectName(QStringLiteral("WebBrowser1View"));
        layout()->addWidget(view_);
        Q_EMIT ViewCreated(view_);
    }
    return view_;
}

void DesignerPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    EnsureView();
}

QString EngineVersionText()
{
    return QString::fromLatin1(qWebEngineChromiumVersion());
}

int EngineMajorVersion(const QString &versionText)
{
    int value = 0;
    for (QChar c : versionText) {
        if (c < u'0' || c > u'9' || value > 100000)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
