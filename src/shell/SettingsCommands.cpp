/*
 * Moves values between the numbered lines of the settings file, the main form with its editor, and
 * the settings dialog. Settings2Click fills the dialog from the current state, runs it and then
 * reloads the file whatever the dialog's result, so the file is the route by which settings come
 * back to the form. SaveWindowSettings replaces two lines and keeps the others as they were read.
 */
#include "SettingsCommands.h"

#include "ExternalTools.h"
#include "SettingsFile.h"
#include "TFormSetup.h"
#include "TMainForm.h"
#include "common/HtmlText.h"
#include "editor/SourceEditor.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>

namespace {
// A decimal colour value, or nothing when the text is not one.
std::optional<QColor> ColorFrom(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    // Colours are 24-bit numbers: 16777215 is the largest accepted, 16777216 gives nothing.
    if (!ok || v < 0 || v > 0xFFFFFF)
        return std::nullopt;
    return FromColorRef(uint32_t(v));
}
} // namespace

SettingsCommands::SettingsCommands(TMainForm &form) : QObject(&form), f_(form)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        ScreenSize = screen->size();
    SystemLocale = QLocale::system().name();
    f_.RegisterHandler(CommandId::Settings2Click, [this] { Settings2Click(); });
}

QString SettingsCommands::FilePath() const
{
    return f_.DataFolder + QStringLiteral("Htmledit.ini");
}

void SettingsCommands::LoadSettings()
{
    // The FTP values start over on each call, even when the file then turns out to be missing or
    // unreadable; the other settings keep their values in those cases.
    f_.FtpUser.clear();
    f_.FtpPassword.clear();
    f_.FtpServer.clear();
    f_.FtpLoginMode = QStringLiteral("Anonymous");
    const QString path = FilePath();
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QStringList> read = ReadSettingsFile(path);
    if (!read)
        return; // unreadable: the values stay as they are
    const QStringList &lines = *read;
    // An index past the end gives an empty string, so short files need no length checks here.
    const auto line = [&](int i) { return lines.value(i); };
    SourceEditor *ed = f_.SynMemo1;

    bool ok = false;
    const int size = line(1).trimmed().toInt(&ok);
    // Sizes from 1 to 199 are taken; anything else leaves the editor's font size alone.
    if (ok && size > 0 && size < 200)
        ed->SetFontSize(size);
    // Only the exact text "false" hides the numbers; a missing or blank line shows them.
    ed->SetGutterLineNumbers(line(2) != QLatin1String("false"));
    f_.FtpUser = line(3);
    f_.FtpPassword = line(4);
    f_.FtpServer = line(5);
    f_.FtpLoginMode = line(6);
    f_.Charset = CharsetFromLine(line(7));
    f_.ExternalBrowser = CommandFromLine(line(8), QString());
    // Starting from the colours in use means that an invalid line leaves just its own colour
    // unchanged.
    SourceEditor::AttributeColors colors = ed->HtmlColors();
    const auto apply = [](QColor &target, const QString &text) {
        if (const auto c = ColorFrom(text))
            target = *c;
    };
    apply(colors.keyword, line(9));
    apply(colors.identifier, line(10));
    apply(colors.value, ListItem(line(11), 0));
    apply(colors.comment, ListItem(line(11), 1));
    apply(colors.entity, ListItem(line(11), 2));
    ed->SetHtmlColors(colors);
    f_.InterfaceLanguage =
        StartLanguage(true, line(15), SystemLocale) == 1 ? Language::English : Language::German;
    const WindowSize window = WindowSizeFromLine(line(16), ScreenSize);
    // One usable value is enough: with "700;abc" the height becomes 700 and the width stays.
    if (window.height || window.width)
        f_.resize(window.width.value_or(f_.width()), window.height.value_or(f_.height()));
    f_.FtpClient = CommandFromLine(line(17), DefaultFtpClient());
    // Line 18 came later: files without it keep the preview on.
    f_.PreviewChanges = line(18) != QLatin1String("false");
}

void SettingsCommands::SaveWindowSettings()
{
    const QString path = FilePath();
    QStringList lines;
    bool ok = true;
    if (QFileInfo::exists(path)) {
        const auto read = ReadSettingsFile(path);
        // With no file at all, ok stays true and a new file is created; only a failed read blocks
        // the write.
        ok = read.has_value();
        lines = read.value_or(QStringList());
    }
    while (lines.size() < kSettingsLines)
        lines << QStringLiteral(" ");
    lines[15] = QString::number(int(f_.InterfaceLanguage));
    lines[16] = QString::number(f_.height()) + QLatin1Char(';') + QString::number(f_.width());
    // An unreadable file is not overwritten with a mostly empty one.
    if (!ok || !WriteSettingsFile(path, lines).isEmpty())
        f_.Prompt().Message(MessageKind::Warning,
                            QStringLiteral("Access denied. Cannot save INI file"),
                            MessageButtons::Ok);
}

TFormSetup *SettingsCommands::Dialog()
{
    if (!dialog_) {
        // Built on first use and kept for later calls, so Settings2Click has to refill its fields
        // each time.
        dialog_ = new TFormSetup(&f_);
        dialog_->ShowHelp = [this](int context) { f_.ShowHelp(context); };
    }
    return dialog_;
}

void SettingsCommands::Settings2Click()
{
    TFormSetup *dlg = Dialog();
    dlg->InterfaceLanguage = f_.InterfaceLanguage;
    dlg->Prompt = &f_.Prompt();
    const SourceEditor::AttributeColors c = f_.SynMemo1->HtmlColors();
    // The field names do not match the colour names: the keyword colour goes to EditIdentifier and
    // the identifier colour to EditParameter.
    dlg->SetColorValue(dlg->EditIdentifier, QString::number(ColorRef(c.keyword)));
    dlg->SetColorValue(dlg->EditParameter, QString::number(ColorRef(c.identifier)));
    dlg->SetColorValue(dlg->EditValue, QString::number(ColorRef(c.value)));
    dlg->SetColorValue(dlg->EditComment, QString::number(ColorRef(c.comment)));
    dlg->SetColorValue(dlg->EditAnd, QString::number(ColorRef(c.entity)));
    dlg->Edit1->setText(f_.SynMemo1->FontName());
    dlg->Edit2->setCurrentText(QString::number(f_.SynMemo1->FontSize()));
    dlg->Folder = f_.DataFolder;
    dlg->Prepare();
    f_.Prompt().Exec(dlg);
    LoadSettings();
}
