#include "DesignerPane.h"

#include "EngineLibrary.h"

#include <QVBoxLayout>

DesignerPane::DesignerPane(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

DesignerPane::~DesignerPane() = default;

BrowserEngine *DesignerPane::EnsureEngine()
{
    if (!engine_) {
        engine_ = EngineLibrary::Instance().Create(this);
        if (!engine_)
            return nullptr;
        engine_->View()->setObjectName(QStringLiteral("WebBrowser1View"));
        layout()->addWidget(engine_->View());
        Q_EMIT EngineCreated(engine_.get());
    }
    return engine_.get();
}

void DesignerPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    EnsureEngine();
}
