#pragma once
// The properties of the element at the designer's selection: the element or one of its
// ancestors is picked, its attributes fill the dialog of its tag, and OK writes back what the
// user changed.
#include "designer/DesignerDocument.h"

#include <functional>

class CommandContext;
class TFormDIV;
class TFormFInfo;
class TFormImgInfo;
class TFormPropFont;
class TFormPropInp;
class TFormProperty;
class TFormFormular;
class TFormSettings;
class TFormTD;
class TFormTable2;

// The element dialogs used in a properties role; they belong to the commands that insert
// with them.
struct PropertyDialogs {
    std::function<TFormTable2 *()> Table;
    std::function<TFormTD *()> Cell;
    std::function<TFormDIV *()> Block;
    std::function<TFormSettings *()> Link;
    std::function<TFormFormular *()> Form;
};

class ElementPropertyEditor {
public:
    ElementPropertyEditor(CommandContext &context, PropertyDialogs dialogs);

    void ShowElementProperties(const ElementHandle &element);
    // The element's own tag and its parent's, as the information dialog shows them.
    void ReadElementTags(const ElementHandle &element);
    QString ElementTag, ParentTag;

private:
    // Each editor: false when reading or writing failed.
    bool EditTable(const ElementHandle &e);
    bool EditCell(const ElementHandle &e);
    bool EditBlock(const ElementHandle &e, const QString &tag);
    bool EditLink(const ElementHandle &e);
    bool EditForm(const ElementHandle &e);
    // Images, fields, fonts, frames, and the information dialog for any other tag.
    bool EditOther(const ElementHandle &e, const QString &tag);
    bool EditImage(const ElementHandle &e);
    bool EditField(const ElementHandle &e, const QString &tag);
    bool EditFont(const ElementHandle &e);
    bool EditFrame(const ElementHandle &e, const QString &tag);
    bool ShowInformation(const ElementHandle &e);
    // Reads attributes in order; nothing when one could not be read.
    std::optional<QStringList> ReadAll(const ElementHandle &e, const QStringList &names) const;
    // A field written only when it is not blank.
    bool WriteIfNotBlank(const ElementHandle &e, const QString &name, const QString &value,
                         bool number = false) const;

    std::optional<QString> Read(const ElementHandle &e, const QString &name) const;
    // Writes a value the user may have changed: nothing when it is unchanged, the attribute
    // taken away when the field was emptied, so no empty attribute reaches the page.
    bool Write(const ElementHandle &e, const QString &name, const QString &value) const;
    // A number field: fails (writing nothing) when it holds no number.
    bool WriteNumber(const ElementHandle &e, const QString &name, const QString &value,
                     const QString &shown) const;
    DesignerDocument Doc() const;
    CommandContext &f_;
    PropertyDialogs dialogs_;
    // The dialogs that serve only here.
    TFormProperty *info_ = nullptr;
    TFormImgInfo *image_ = nullptr;
    TFormPropInp *field_ = nullptr;
    TFormPropFont *font_ = nullptr;
    TFormFInfo *frame_ = nullptr;
};
