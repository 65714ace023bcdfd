#pragma once
// Design-time aids that never reach the page's HTML: borders around tables, cells,
// images, forms and blocks, and tag glyphs. With engine version 8 the borders come from a
// temporary style sheet in the document; otherwise the engine draws them.
#include "context/Services.h"

#include <QObject>
#include <QString>
#include <QVariant>

class CommandContext;

constexpr int kShowZeroBorderAtDesignTime = 2328;
constexpr int kEmptyGlyphTable = 2336;
constexpr int kAddToGlyphTable = 2337;

// The fourteen glyph entries joined into one text.
QString GlyphTableText();
// Removes the temporary border style sheet's text from a source text.
QString StripBorderStyleText(const QString &text);

class OverlayCommands : public QObject, public DesignerOverlays {
    Q_OBJECT
public:
    explicit OverlayCommands(CommandContext &context);
    void ExecDesignCommand(int command, const QVariant &argument) override;
    void CreateBorderStyle();
    void SwitchBorders() override;
    void RemoveBorderStyle() override;
    void ToolButtonBordersClick();
    void ToolButtonShowHtmlClick();
    // The borders button's "marked" look: borders off.
    bool BordersMarked() const;
    void SetBordersMarked(bool marked) override;

private:
    CommandContext &f_;
};
