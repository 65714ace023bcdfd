#include "PagePropertiesCommands.h"

#include "TfrmPageProp.h"
#include "context/CommandContext.h"
#include "context/LazyDialog.h"
#include "designer/DesignerDocument.h"
#include "editor/SourceEditor.h"

PagePropertiesCommands::PagePropertiesCommands(CommandContext &context)
    : QObject(context.Window()), f_(context)
{
    // The view guard refuses the command in the source view with its message.
    f_.RegisterHandler(CommandId::ToolButton20Click, [this] { ToolButton20Click(); });
}

TfrmPageProp *PagePropertiesCommands::PagePropDialog()
{
    MadeOnce(dialog_, f_)->Prompt = &f_.Prompt();
    return dialog_;
}

void PagePropertiesCommands::ToolButton20Click()
{
    if (!f_.Views().HasDocument()) {
        f_.ShowStatus(f_.Msg(MessageId::NoPageLoaded));
        return;
    }
    // A frameset has no body to describe; its frames have their own properties.
    if (f_.Source().Text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) {
        f_.ShowMessage(MessageId::NotInFramesets, MessageKind::Information);
        f_.RunHandler(CommandId::ToolButtonPropertyClick);
        return;
    }
    const DesignerDocument doc = f_.Views().Document();
    const auto read = ReadProperties(doc);
    const auto counts = ReadCounts(doc);
    if (!read || !counts)
        return;

    TfrmPageProp *dialog = PagePropDialog();
    dialog->InterfaceLanguage = f_.State().InterfaceLanguage;
    dialog->DesignModeOn = f_.DesignModeOn();
    dialog->SourceText = f_.Source().Text();
    dialog->SetProperties(*read);
    dialog->SetCounts(*counts);
    dialog->FormShow();
    const int result = f_.Prompt().Exec(dialog);
    if (result == TfrmPageProp::FindInSource)
        ShowInSource(dialog->FoundName);
    else if (result == QDialog::Accepted)
        WriteBack(*read, dialog->Properties());
}

std::optional<PageProperties> PagePropertiesCommands::ReadProperties(const DesignerDocument &doc)
{
    PageProperties p;
    const auto body = doc.Element(QStringLiteral("body"));
    if (!body)
        return std::nullopt;
    const struct {
        QString PageProperties::*field;
        bool bodyAttribute;
        const char *name;
    } reads[] = {
        {&PageProperties::bgColor, false, "bgColor"},
        {&PageProperties::aLinkColor, false, "alinkColor"},
        {&PageProperties::vLinkColor, false, "vlinkColor"},
        {&PageProperties::linkColor, false, "linkColor"},
        // The engine keeps no typed margins; the body's attributes are what the page says.
        {&PageProperties::background, true, "background"},
        {&PageProperties::leftMargin, true, "leftmargin"},
        {&PageProperties::topMargin, true, "topmargin"},
        {&PageProperties::rightMargin, true, "rightmargin"},
        {&PageProperties::bottomMargin, true, "bottommargin"},
    };
    for (const auto &r : reads) {
        const QString name = QString::fromLatin1(r.name);
        std::optional<QString> value;
        if (!r.bodyAttribute)
            value = doc.Text(QStringLiteral("docGet"), {name});
        else if (body->Valid())
            value = doc.Attribute(*body, name);
        else
            value = QString(); // a page without a body has none of its attributes
        if (!value)
            return std::nullopt;
        p.*r.field = *value;
    }
    const auto title = doc.Text(QStringLiteral("title"));
    if (!title)
        return std::nullopt;
    p.title = *title;
    return p;
}

std::optional<PageCounts> PagePropertiesCommands::ReadCounts(const DesignerDocument &doc)
{
    PageCounts c;
    const struct {
        int PageCounts::*field;
        const char *collection;
    } counts[] = {{&PageCounts::links, "links"},
                  {&PageCounts::images, "images"},
                  {&PageCounts::scripts, "scripts"},
                  {&PageCounts::forms, "forms"},
                  {&PageCounts::frames, "frames"}};
    for (const auto &n : counts) {
        const auto value = doc.Count(QString::fromLatin1(n.collection));
        if (!value)
            return std::nullopt;
        c.*n.field = *value;
    }
    const auto sheets = doc.Number(QStringLiteral("sheetCount"));
    if (!sheets)
        return std::nullopt;
    c.styles = *sheets;
    return c;
}

void PagePropertiesCommands::WriteBack(const PageProperties &read, const PageProperties &edited)
{
    const QList<PropertyWrite> writes = PagePropertyWrites(read, edited);
    // The engine's edits reach the source only from a design session; switching it on loads
    // the page again, so the document is fetched afterwards.
    if (!writes.isEmpty())
        f_.Views().DesignModeOnForEdit();
    const DesignerDocument doc = f_.Views().Document();
    std::optional<ElementHandle> body;
    for (const PropertyWrite &w : writes) {
        bool written = false;
        if (w.target == PropertyWrite::Document) {
            written = doc.Do(QStringLiteral("docSet"), {w.name, w.value});
        } else {
            if (!body)
                body = doc.Element(QStringLiteral("body"));
            written = body && body->Valid() &&
                      doc.Do(QStringLiteral("setAttribute"), {doc.Arg(*body), w.name, w.value});
        }
        if (!written)
            return; // an engine failure ends the command; what was written stays
    }
    // The caption shows the title as the engine took it.
    if (const auto title = doc.Text(QStringLiteral("title")))
        f_.SetPageTitleCaption(*title);
}

void PagePropertiesCommands::ShowInSource(const QString &name)
{
    f_.Views().SwitchTo(0);
    if (!f_.SourceViewActive())
        return; // the switch was refused
    // Found again after the switch, which may have brought the designer's text back.
    const qsizetype at = f_.Source().Text().indexOf(name);
    if (at < 0)
        return;
    f_.Source().setFocus();
    f_.Views().ScrollSourceToOffset(int(at) + 1);
    f_.Source().SetSelStart(int(at));
    f_.Source().SetSelLength(int(name.size()));
}
