#pragma once
// Typed access to the engine's document through the helper library. Every call may fail
// (no document, a page still loading, a stale element, an engine that does not answer);
// failures come back as empty optionals or false, for the commands to handle.
#include "BrowserEngine.h"

#include <QStringList>
#include <optional>

struct ElementHandle {
    int id = 0;
    int generation = -1;
    bool Valid() const { return id > 0; }
};

class DesignerDocument {
public:
    explicit DesignerDocument(BrowserEngine *engine) : engine_(engine) {}
    BrowserEngine *Engine() const { return engine_; }
    bool HasDocument() const { return engine_ && engine_->HasDocument(); }

    EngineResult Call(const QString &function, const QJsonArray &arguments = {}) const;
    std::optional<QString> Text(const QString &function, const QJsonArray &arguments = {}) const;
    std::optional<int> Number(const QString &function, const QJsonArray &arguments = {}) const;
    bool Do(const QString &function, const QJsonArray &arguments = {}) const;
    std::optional<ElementHandle> Element(const QString &function,
                                         const QJsonArray &arguments = {}) const;
    std::optional<QList<ElementHandle>> Elements(const QString &function,
                                                 const QJsonArray &arguments = {}) const;
    // A handle as an argument; a stale one makes the call fail before it is sent.
    QJsonValue Arg(const ElementHandle &element) const;

    // Document
    std::optional<QString> DesignMode() const { return Text(QStringLiteral("designMode")); }
    bool SetDesignMode(bool on) const { return Do(QStringLiteral("setDesignMode"), {on}); }
    // Design mode off without waiting: turning it off restyles the whole page.
    void PostDesignModeOff() const;
    bool ExecCommand(const QString &id, bool showUi = false, const QJsonValue &value = {}) const;
    std::optional<QString> OuterHtml() const;
    std::optional<QString> Doctype() const { return Text(QStringLiteral("doctype")); }
    std::optional<int> Count(const QString &collection) const
    {
        return Number(QStringLiteral("count"), {collection});
    }
    std::optional<QString> SelectionType() const { return Text(QStringLiteral("selectionType")); }
    // Whether the selection can be worked on as a text range (type "Text" or "None", not a
    // selected control); nothing when the engine could not tell.
    std::optional<bool> TextRangeSelection() const
    {
        const auto type = SelectionType();
        if (!type)
            return std::nullopt;
        return *type == QLatin1String("Text") || *type == QLatin1String("None");
    }
    // Writes the document (doctype and HTML) to a file in the page's own encoding.
    bool SaveToFile(const QString &path) const;

    // Elements
    std::optional<QString> Tag(const ElementHandle &e) const { return Text("tag", {Arg(e)}); }
    std::optional<QString> OuterHtmlOf(const ElementHandle &e) const
    {
        return Text("outerHtmlOf", {Arg(e)});
    }
    std::optional<int> SourceIndex(const ElementHandle &e) const
    {
        return Number("sourceIndex", {Arg(e)});
    }
    std::optional<QString> Attribute(const ElementHandle &e, const QString &name) const
    {
        return Text("getAttribute", {Arg(e), name});
    }
    bool SetProperty(const ElementHandle &e, const QString &name, const QJsonValue &value) const
    {
        return Do("setProperty", {Arg(e), name, value});
    }
    // The element itself or its nearest ancestor with the tag, up to BODY; nothing when none.
    std::optional<ElementHandle> Enclosing(const ElementHandle &e, const QString &tag) const
    {
        const auto found = Element("enclosing", {Arg(e), tag});
        return found && found->Valid() ? found : std::nullopt;
    }
    // A table's rows and a row's cells; empty when the engine could not tell.
    QList<ElementHandle> Rows(const ElementHandle &table) const
    {
        return Elements("rows", {Arg(table)}).value_or(QList<ElementHandle>());
    }
    QList<ElementHandle> Cells(const ElementHandle &row) const
    {
        return Elements("cells", {Arg(row)}).value_or(QList<ElementHandle>());
    }

private:
    BrowserEngine *engine_;
};
