#pragma once
// The designer's page properties: the dialog filled from the engine's document and body,
// and what OK changed written back there.
#include "PagePropText.h"

#include <QObject>
#include <optional>

class CommandContext;
class DesignerDocument;
class TfrmPageProp;
struct PageCounts;

class PagePropertiesCommands : public QObject {
    Q_OBJECT
public:
    explicit PagePropertiesCommands(CommandContext &context);

    void ToolButton20Click();

    // The dialog, made on first use and wired to the main form's help and prompter.
    TfrmPageProp *PagePropDialog();

private:
    // Nothing when the engine fails to answer.
    static std::optional<PageProperties> ReadProperties(const DesignerDocument &doc);
    static std::optional<PageCounts> ReadCounts(const DesignerDocument &doc);
    void WriteBack(const PageProperties &read, const PageProperties &edited);
    // The source view with the first occurrence of the name selected.
    void ShowInSource(const QString &name);

    CommandContext &f_;
    TfrmPageProp *dialog_ = nullptr;
};
