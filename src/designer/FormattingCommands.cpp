#include "FormattingCommands.h"

#include "DesignerDocument.h"
#include "DesignerPane.h"
#include "FormattingText.h"
#include "common/HtmlText.h"
#include "shell/SettingsCommands.h"
#include "shell/SourceEditor.h"
#include "shell/TMainForm.h"
#include "sourcetools/SourceToolCommands.h"
#include "views/ViewCommands.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {
struct WrapDef {
    const char *handlers[2];
    const char *open, *close, *command;
    std::initializer_list<const char *> release;
};
} // namespace

FormattingCommands::FormattingCommands(TMainForm &form) : QObject(&form), f_(form)
{
    const WrapDef wraps[] = {
        {{"BoldButtonClick", "bold1Click"}, "<b>", "</b>", "Bold", {"BoldButton"}},
        {{"ItalicButtonClick", "italic1Click"}, "<i>", "</i>", "Italic", {"ItalicButton"}},
        {{"ToolButtonSupClick", "Sup1Click"}, "<sup>", "</sup>", "Superscript", {}},
        {{"ToolButtonSubClick", "Sub1Click"}, "<sub>", "</sub>", "Subscript", {}},
        {{"ToolButtonIndentClick", nullptr},
         "<p style=\"text-align:left; margin-left:50px\">",
         "</p>",
         "Indent",
         {}},
    };
    for (const WrapDef &w : wraps) {
        const QString open = QString::fromLatin1(w.open), close = QString::fromLatin1(w.close),
                      command = QString::fromLatin1(w.command);
        for (const char *handler : w.handlers)
            if (handler)
                f_.RegisterHandler(QString::fromLatin1(handler),
                                   [this, open, close, command] { Wrap(open, close, command); });
    }
    for (const char *h : {"UnderlineButtonClick", "underline1Click", "ToolButton7Click"})
        f_.RegisterHandler(QString::fromLatin1(h), [this] { UnderlineOrStrike(); });
    const std::pair<const char *, int> aligns[] = {
        {"LeftAlign", 0}, {"RightAlign", 1}, {"ButtonJustify", 2}, {"CenterAlign", 3}};
    for (const auto &[name, tag] : aligns) {
        f_.Button(QString::fromLatin1(name))->defaultAction()->setProperty("Tag", tag);
        f_.RegisterHandler(QString::fromLatin1(name) + QStringLiteral("Click"),
                           [this] { Align(); });
    }
    f_.RegisterHandler(QStringLiteral("ToolButton14Click"), [this] { Outdent(); });
    for (const char *h : {"ToolButtonLineClick", "Horizontalline1Click"})
        f_.RegisterHandler(QString::fromLatin1(h), [this] { HorizontalLine(); });
    for (const char *h : {"ToolButtonRemoveFClick", "RemoveFormat1Click"})
        f_.RegisterHandler(QString::fromLatin1(h), [this] { RemoveFormat(); });
    for (const char *h : {"BulletsButtonClick", "bulletlist1Click"})
        f_.RegisterHandler(QString::fromLatin1(h), [this] { List(false); });
    for (const char *h : {"ToolButton4Click", "OrderedList1Click"})
        f_.RegisterHandler(QString::fromLatin1(h), [this] { List(true); });
    for (const char *h : {"ToolButtonFontClick", "Font3Click"})
        f_.RegisterHandler(QString::fromLatin1(h), [this] { Font(true, true, true); });
    for (const char *h : {"ToolButtonColorClick", "Color1Click"})
        f_.RegisterHandler(QString::fromLatin1(h), [this] { ColorCode(); });

    // Choosing in the font boxes applies that one attribute to a selected text at once.
    connect(f_.ComboFont1, &QComboBox::activated, this, [this] { Font(true, false, false); });
    connect(f_.ComboColor, &QComboBox::activated, this, [this](int index) {
        // The last item asks for a colour of the user's own and keeps it in the list.
        if (index == f_.ComboColor->count() - 1) {
            const auto color = f_.Prompt().Color(Qt::black);
            if (!color)
                return;
            f_.ComboColor->insertItem(index, color->name(QColor::HexRgb).toUpper());
            f_.ComboColor->setCurrentIndex(index);
        }
        Font(false, false, true);
    });
    connect(f_.EditSize, &QLineEdit::textEdited, this, [this] { Font(false, true, false); });
    connect(f_.UpDown1, &QSpinBox::valueChanged, this, [this] { Font(false, true, false); });
    connect(f_.EditSize, &QLineEdit::editingFinished, this, [this] {
        // The size stays within 1 to 8.
        f_.EditSize->setText(QString::number(ClampFontSize(f_.EditSize->text().toInt())));
    });
}

void FormattingCommands::Release(std::initializer_list<const char *> buttons)
{
    for (const char *name : buttons)
        if (QToolButton *b = f_.Button(QString::fromLatin1(name)))
            b->setDown(false);
}

void FormattingCommands::Wrap(const QString &open, const QString &close,
                              const QString &designerCommand)
{
    Release({"BoldButton", "ItalicButton", "UnderlineButton"});
    if (!f_.SourceViewActive()) {
        f_.Views->Document().ExecCommand(designerCommand);
        return;
    }
    f_.SynMemo1->SetSelText(WrapText(f_.SynMemo1->SelText(), open, close));
}

void FormattingCommands::UnderlineOrStrike()
{
    const QObject *sender = f_.CommandSender();
    const bool strike = sender && sender->objectName() == QLatin1String("ToolButton7");
    if (strike)
        Wrap(QStringLiteral("<strike>"), QStringLiteral("</strike>"),
             QStringLiteral("StrikeThrough"));
    else
        Wrap(QStringLiteral("<u>"), QStringLiteral("</u>"), QStringLiteral("Underline"));
}

void FormattingCommands::Align()
{
    const QObject *sender = f_.CommandSender();
    const int tag = sender ? sender->property("Tag").toInt() : 3;
    static const char *const kinds[] = {"left", "right", "justify", "center"};
    static const char *const commands[] = {"JustifyLeft", "JustifyRight", "JustifyFull",
                                           "JustifyCenter"};
    const int k = tag >= 0 && tag <= 2 ? tag : 3;
    Release({"LeftAlign", "RightAlign", "ButtonJustify", "CenterAlign"});
    Wrap(QStringLiteral("<p align=\"") + QLatin1String(kinds[k]) + QStringLiteral("\">"),
         QStringLiteral("</p>"), QString::fromLatin1(commands[k]));
}

void FormattingCommands::Outdent()
{
    if (!f_.SourceViewActive()) {
        f_.Views->Document().ExecCommand(QStringLiteral("Outdent"));
        return;
    }
    if (const auto text = OutdentText(f_.SynMemo1->SelText()))
        f_.SynMemo1->SetSelText(*text);
}

void FormattingCommands::HorizontalLine()
{
    if (!f_.SourceViewActive()) {
        f_.Views->Document().ExecCommand(QStringLiteral("InsertHorizontalRule"));
        return;
    }
    f_.SynMemo1->SetSelText(HorizontalLineText(f_.SynMemo1->SelText()));
}

void FormattingCommands::RemoveFormat()
{
    if (!f_.SourceViewActive()) {
        f_.Views->Document().ExecCommand(QStringLiteral("RemoveFormat"));
        return;
    }
    const int caret = f_.SynMemo1->SelStart();
    f_.SourceTools->RemoveSourceFormatting();
    f_.Views->ScrollSourceToOffset(caret + 1, false);
    f_.SynMemo1->SetSelStart(qMin(caret, f_.SynMemo1->TextLength()));
}

void FormattingCommands::List(bool ordered)
{
    Release({"BulletsButton"});
    if (!f_.SourceViewActive())
        return; // the designer's lists come with the element actions
    f_.SynMemo1->SetSelText(ListText(f_.SynMemo1->SelText(), ordered));
}

QString FormattingCommands::FontColor() const
{
    const QColor c(f_.ComboColor->currentText());
    return Color2HTML(ColorRef(c.isValid() ? c : QColor(Qt::black)));
}

void FormattingCommands::Font(bool face, bool size, bool color)
{
    const bool single = int(face) + int(size) + int(color) == 1;
    if (f_.SourceViewActive()) {
        const QString sel = f_.SynMemo1->SelText();
        // A choice in one of the boxes applies only to a selected text.
        if (single && sel.trimmed().isEmpty())
            return;
        f_.SynMemo1->SetSelText(
            FontText(sel, face ? std::optional(f_.ComboFont1->currentText()) : std::nullopt,
                     size ? std::optional(f_.EditSize->text()) : std::nullopt,
                     color ? std::optional(FontColor()) : std::nullopt));
        return;
    }
    const DesignerDocument doc = f_.Views->Document();
    if (!doc.HasDocument() || (single && !f_.DesignModeOn()))
        return;
    if (face)
        doc.ExecCommand(QStringLiteral("FontName"), false, f_.ComboFont1->currentText());
    if (size)
        doc.ExecCommand(QStringLiteral("FontSize"), false, f_.EditSize->text());
    if (color)
        doc.ExecCommand(QStringLiteral("ForeColor"), false, FontColor());
}

void FormattingCommands::ColorCode()
{
    if (!f_.SourceViewActive())
        return; // the view guard has warned already
    const auto color = f_.Prompt().Color(Qt::black);
    if (color)
        f_.SynMemo1->SetSelText(Color2HTML(ColorRef(*color)));
}
