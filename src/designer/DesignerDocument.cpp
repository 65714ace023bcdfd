/*
 * Turns requests to the page's helper functions into typed C++ results. The typed wrappers go
 * through Call, which turns a request away before it reaches the engine when there is no document
 * or a handle is stale, and then check the kind of JSON value that came back. An element handle
 * pairs an id with the engine's load count, so one kept across a page load is recognised as out of
 * date. Reading the whole page and switching design mode off go to the engine directly.
 */
#include "DesignerDocument.h"

#include "common/TextFile.h"
#include "documents/DesignerHtml.h"

#include <QJsonObject>

EngineResult DesignerDocument::Call(const QString &function, const QJsonArray &arguments) const
{
    if (!HasDocument())
        return {false, {}, QStringLiteral("no document")};
    // Looks for the marker Arg puts in place of an outdated handle. Only the top level is
    // searched, so handles must be passed as arguments of their own, not inside an array or
    // another object.
    for (const QJsonValue &a : arguments)
        if (a.isObject() && a.toObject().value(QStringLiteral("stale")).toBool())
            return {false, {}, QStringLiteral("stale element")};
    return engine_->Call(function, arguments);
}

std::optional<QString> DesignerDocument::Text(const QString &function,
                                              const QJsonArray &arguments) const
{
    const EngineResult r = Call(function, arguments);
    if (!r.ok)
        return std::nullopt;
    // A null answer is a success with an empty string, unlike a failed call; numbers and booleans
    // are turned into text.
    return r.value.isNull() ? QString() : r.value.toVariant().toString();
}

std::optional<int> DesignerDocument::Number(const QString &function,
                                            const QJsonArray &arguments) const
{
    const EngineResult r = Call(function, arguments);
    if (!r.ok || !r.value.isDouble())
        return std::nullopt;
    // A number with a fraction comes out as 0, the default of toInt.
    return r.value.toInt();
}

bool DesignerDocument::Do(const QString &function, const QJsonArray &arguments) const
{
    const EngineResult r = Call(function, arguments);
    // Only an explicit false from the function counts as refusal; null or any other value is
    // success.
    return r.ok && !(r.value.isBool() && !r.value.toBool());
}

std::optional<ElementHandle> DesignerDocument::Element(const QString &function,
                                                       const QJsonArray &arguments) const
{
    const EngineResult r = Call(function, arguments);
    if (!r.ok)
        return std::nullopt;
    // Keeps two cases apart: a failed call gives no handle at all, while an answer without an
    // element gives a handle with id 0, which is not Valid().
    if (!r.value.isObject())
        return ElementHandle{};
    return ElementHandle{r.value.toObject().value(QStringLiteral("h")).toInt(),
                         engine_->Generation()};
}

std::optional<QList<ElementHandle>> DesignerDocument::Elements(const QString &function,
                                                               const QJsonArray &arguments) const
{
    const EngineResult r = Call(function, arguments);
    if (!r.ok || !r.value.isArray())
        return std::nullopt;
    QList<ElementHandle> out;
    for (const QJsonValue &v : r.value.toArray())
        out << ElementHandle{v.toObject().value(QStringLiteral("h")).toInt(),
                             engine_->Generation()};
    return out;
}

QJsonValue DesignerDocument::Arg(const ElementHandle &element) const
{
    // A handle taken at load count 3 is stale once the engine counts 4, since its id belongs to
    // the earlier page.
    if (!engine_ || element.generation != engine_->Generation())
        return QJsonObject{{QStringLiteral("stale"), true}};
    return QJsonObject{{QStringLiteral("h"), element.id}};
}

bool DesignerDocument::ExecCommand(const QString &id, bool showUi, const QJsonValue &value) const
{
    return Do(QStringLiteral("execCommand"), {id, showUi, value});
}

// Read as a plain string, not through the helper's JSON answer: a page of megabytes would be
// escaped, sent and parsed once more.
std::optional<QString> DesignerDocument::OuterHtml() const
{
    // This way round Call also misses its refusal during loading, so that is checked here.
    if (!engine_ || engine_->IsLoading())
        return std::nullopt;
    const std::optional<QVariant> html =
        engine_->Evaluate(QStringLiteral("document.documentElement ? "
                                         "document.documentElement.outerHTML : null"));
    if (!html || html->typeId() != QMetaType::QString)
        return std::nullopt;
    return html->toString();
}

void DesignerDocument::PostDesignModeOff() const
{
    if (!engine_)
        return;
    engine_->Post(QStringLiteral("setDesignMode"), {false});
    engine_->Post(QStringLiteral("execCommand"), {QStringLiteral("2D-Position"), false, false});
}

bool DesignerDocument::SaveToFile(const QString &path) const
{
    const auto html = OuterHtml();
    const auto doctype = Doctype();
    const auto charset = Text(QStringLiteral("characterSet"));
    // A page without a doctype still passes, as a null answer is an empty string. A failed charset
    // query does not stop the save either; an empty name is used then.
    if (!html || !doctype)
        return false;
    const QString text = DesignerHtmlToText(*html, *doctype, false);
    return SaveTextFile(path, text, FormatOfCharset(charset.value_or(QString())), LineEnding::CrLf)
        .isEmpty();
}
