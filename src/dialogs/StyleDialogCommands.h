#pragma once
// The commands of the CSS, object and block dialogs in the source view, and the cell
// dialog that the property editors use.
#include "DivText.h"
#include "common/Language.h"

#include <QObject>

class TFormCss;
class TFormDIV;
class TFormObject;
class TFormTD;
class CommandContext;
struct StyleRuleLookup;

class StyleDialogCommands : public QObject {
    Q_OBJECT
public:
    explicit StyleDialogCommands(CommandContext &context);

    // Style...: a style block in front of "</head>", or at the selection without one.
    void Font2Click();
    // Div and Span: the selection wrapped in the block the dialog describes.
    void Div1Click();
    void Span1Click();
    // Object...: an object element in front of the selection.
    void Object1Click();

    // Runs the CSS dialog for a style attribute; empty when it was cancelled.
    QString InlineStyle(Language language);

    // The dialogs, made on first use and kept with their entries.
    TFormCss *CssDialog();
    TFormDIV *DivDialog();
    TFormObject *ObjectDialog();
    TFormTD *TdDialog();

private:
    void WrapInBlock(BlockKind kind);
    // The designer's Div and Span: the selection wrapped at once, with a class to name later.
    void WrapDesignerSelection(BlockKind kind);
    StyleRuleLookup Lookup();

    CommandContext &f_;
    TFormCss *css_ = nullptr;
    TFormDIV *div_ = nullptr;
    TFormObject *object_ = nullptr;
    TFormTD *td_ = nullptr;
};
