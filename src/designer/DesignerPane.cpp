/*
 * Hosts the browser view with a find bar beneath it. The engine is not made with the pane but on
 * its first show or the first EnsureEngine call, whichever comes first. Searching and
 * ReadyDocument never create it, so both have to cope with there being none.
 */
#include "DesignerPane.h"

#include "EngineLibrary.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

DesignerPane::DesignerPane(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    findBar_ = new QWidget(this);
    findBar_->setObjectName(QStringLiteral("FindBar"));
    auto *bar = new QHBoxLayout(findBar_);
    bar->setContentsMargins(4, 2, 4, 2);
    findEdit_ = new QLineEdit(findBar_);
    findEdit_->setObjectName(QStringLiteral("FindEdit"));
    findEdit_->setClearButtonEnabled(true);
    auto *previous = new QToolButton(findBar_);
    previous->setText(QStringLiteral("▲"));
    auto *next = new QToolButton(findBar_);
    next->setText(QStringLiteral("▼"));
    auto *close = new QToolButton(findBar_);
    close->setText(QStringLiteral("✕"));
    bar->addWidget(findEdit_, 1);
    bar->addWidget(previous);
    bar->addWidget(next);
    bar->addWidget(close);
    // returnPressed carries no modifiers, so the Shift key is asked of the application.
    connect(findEdit_, &QLineEdit::returnPressed, this,
            [this] { FindNext(QApplication::keyboardModifiers() & Qt::ShiftModifier); });
    connect(previous, &QToolButton::clicked, this, [this] { FindNext(true); });
    connect(next, &QToolButton::clicked, this, [this] { FindNext(false); });
    connect(close, &QToolButton::clicked, findBar_, &QWidget::hide);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), findBar_);
    // Limits Escape to the find bar and its children, leaving the key alone while the focus is
    // elsewhere.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, findBar_, &QWidget::hide);
    layout->addWidget(findBar_);
    findBar_->hide();
}

void DesignerPane::ShowFindBar()
{
    findBar_->show();
    findEdit_->setFocus();
    findEdit_->selectAll();
}

bool DesignerPane::FindNext(bool backward)
{
    if (!engine_ || findEdit_->text().isEmpty())
        return false;
    // Upper and lower case are treated alike.
    const bool found = engine_->FindText(findEdit_->text(), backward, false);
    // A search that finds nothing shows so in the box.
    findEdit_->setStyleSheet(found ? QString() : QStringLiteral("background: #ffd6d6;"));
    return found;
}

DesignerPane::~DesignerPane() = default;

DesignerDocument DesignerPane::ReadyDocument() const
{
    constexpr int kWaitMs = 120000;
    // The result of the wait is ignored: after two minutes, or without an engine, the caller still
    // gets a document object, whose calls then report failure. The message loop runs meanwhile, so
    // other events may be handled before this returns.
    if (engine_)
        engine_->WaitForDocument(kWaitMs);
    return DesignerDocument(engine_.get());
}

BrowserEngine *DesignerPane::EnsureEngine()
{
    if (!engine_) {
        // A failed creation leaves the pointer null, so the next call tries again.
        engine_ = EngineLibrary::Instance().Create(this);
        if (!engine_)
            return nullptr;
        engine_->View()->setObjectName(QStringLiteral("WebBrowser1View"));
        // Index 0 puts the view above the find bar, and the stretch gives it the spare height.
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, engine_->View(), 1);
        engine_->DocumentCompleted = [this](bool ok) { Q_EMIT DocumentComplete(ok); };
        // Sent last, so that receivers find the engine stored and its view in place.
        Q_EMIT EngineCreated(engine_.get());
    }
    return engine_.get();
}

void DesignerPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    EnsureEngine();
}
