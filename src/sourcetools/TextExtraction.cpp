#include "TextExtraction.h"

#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"
#include "views/ViewCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

namespace {
constexpr int kWaitMs = 120000;
}

TextExtractionCommands::TextExtractionCommands(TMainForm &form) : QObject(&form), f_(form)
{
    f_.RegisterHandler(QStringLiteral("GetText1Click"), [this] { GetText1Click(); });
    f_.RegisterHandler(QStringLiteral("Selectall1Click"), [this] { Selectall1Click(); });
}

bool TextExtractionCommands::LocalDocument() const
{
    return IsEditableExtension(f_.Views->LocationName());
}

void TextExtractionCommands::SendShortcut(int key)
{
    if (BrowserEngine *e = f_.WebBrowser1->Engine()) {
        e->View()->setFocus();
        e->SendKey(key, Qt::ControlModifier);
    }
}

void TextExtractionCommands::GetText1Click()
{
    BrowserEngine *e = f_.WebBrowser1->Engine();
    if (!e || !e->HasDocument())
        return;
    f_.TextExtractionPending = false;
    if (LocalDocument()) {
        const auto text = DesignerDocument(e).Text(QStringLiteral("innerText"));
        QApplication::clipboard()->setText(text.value_or(QString()));
        if (f_.ShowTextWindow)
            f_.ShowTextWindow();
        return;
    }
    e->WaitForDocument(kWaitMs);
    SendShortcut(Qt::Key_A);
    SendShortcut(Qt::Key_C);
    f_.TextExtractionPending = true;
    f_.Timer1->start();
}

void TextExtractionCommands::Selectall1Click()
{
    if (f_.SourceViewActive()) {
        f_.SynMemo1->selectAll();
        return;
    }
    BrowserEngine *e = f_.WebBrowser1->Engine();
    if (!e || !e->HasDocument())
        return;
    if (LocalDocument()) {
        e->Trigger(EngineAction::SelectAll);
        e->Trigger(EngineAction::Copy);
        return;
    }
    e->WaitForDocument(kWaitMs);
    SendShortcut(Qt::Key_A);
    SendShortcut(Qt::Key_C);
}
