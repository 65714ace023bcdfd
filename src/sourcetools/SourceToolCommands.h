#pragma once
// The HTML menu's checks and rewrites of the source text.
#include <QObject>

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
    void InsertHtmlAtDesignerCaret(const QString &html);
    // Removes the formatting of the element around the caret; false when there is none.
    bool RemoveSourceFormatting();
    void Sonderzeichen1Click();
    TFormSpecial *SpecialDialog();

private:
    void ChangeCase(bool upper);
    CommandContext &f_;
    TFormSpecial *special_ = nullptr;
};
