#pragma once
// The HTML menu's checks and rewrites of the source text.
#include <QObject>

#include <functional>

class TFormDiffPreview;
class TFormSpecial;
class CommandContext;

class SourceToolCommands : public QObject {
    Q_OBJECT
public:
    explicit SourceToolCommands(CommandContext &context);

    void Paragraph1Click();
    void NoLineFeed1Click();
    void InsertLineFeeds1Click();
    void RemoveHyphenation1Click();
    void UppertoLower1Click();
    void LowertoUpper1Click();
    void Replace3Click();
    void MakeEntitie1Click();
    void MakeStringVariable1Click();
    void Kommentar1Click();
    void Doctype1Click();
    void Script1Click();
    void Linebreak1Click();
    // Inserts HTML at the start of the designer's selection.
    // Removes the formatting of the element around the caret; false when there is none.
    bool RemoveSourceFormatting();
    void Sonderzeichen1Click();
    TFormSpecial *SpecialDialog();
    TFormDiffPreview *PreviewDialog();

    // How a whole-page change was approved: no preview (turned off), or the person's answer.
    enum class Approval { NoPreview, Applied, Cancelled };
    // Shows before against after with the report, unless the preview is turned off.
    Approval ApproveChange(const QString &german, const QString &english, const QString &before,
                           const QString &after, const QString &report = QString());

private:
    void ChangeCase(bool upper);
    // Computes the new page from the current one and, once approved, sets it as one edit.
    void RewritePage(const char *german, const char *english,
                     const std::function<QString(const QString &)> &rewrite);
    CommandContext &f_;
    TFormSpecial *special_ = nullptr;
    TFormDiffPreview *preview_ = nullptr;
};
