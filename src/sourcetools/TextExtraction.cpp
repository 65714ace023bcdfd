/*
 * Copies page text by one of two routes, chosen by the extension of the current location. Editable
 * documents are handled through DesignerDocument or engine actions; for others the code waits for
 * the document and then sends Ctrl+A and Ctrl+C as keys.
 */
#include "TextExtraction.h"

#include "context/CommandContext.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPane.h"
#include "documents/DocumentText.h"
#include "editor/SourceEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

namespace {
constexpr int kWaitMs = 120000;
}

TextExtractionCommands::TextExtractionCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    f_.RegisterHandler(CommandId::GetText1Click, [this] { GetText1Click(); });
    f_.RegisterHandler(CommandId::Selectall1Click, [this] { Selectall1Click(); });
}

bool TextExtractionCommands::LocalDocument() const
{
    return IsEditableExtension(f_.Views().LocationName());
}

void TextExtractionCommands::SendShortcut(int key)
{
    if (BrowserEngine *e = f_.Designer().Engine()) {
        // The view takes the focus before the key is sent to the engine.
        e->View()->setFocus();
        e->SendKey(key, Qt::ControlModifier);
    }
}

void TextExtractionCommands::GetText1Click()
{
    BrowserEngine *e = f_.Designer().Engine();
    if (!e || !e->HasDocument())
        return;
    // Clears a request left from an earlier call, so the direct route below ends with none
    // pending.
    f_.State().TextExtractionPending = false;
    if (LocalDocument()) {
        const auto text = DesignerDocument(e).Text(QStringLiteral("innerText"));
        // If no text can be read, the clipboard is set to an empty string.
        QApplication::clipboard()->setText(text.value_or(QString()));
        f_.ShowTextWindow();
        return;
    }
    e->WaitForDocument(kWaitMs);
    SendShortcut(Qt::Key_A);
    SendShortcut(Qt::Key_C);
    f_.State().TextExtractionPending = true;
    f_.StartExtractionTimer();
}

void TextExtractionCommands::Selectall1Click()
{
    // The source view is only selected, whereas both designer routes also copy.
    if (f_.SourceViewActive()) {
        f_.Source().selectAll();
        return;
    }
    BrowserEngine *e = f_.Designer().Engine();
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
