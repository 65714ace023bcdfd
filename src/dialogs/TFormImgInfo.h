#pragma once
// The image properties dialog: the attributes of one image, filled and read back by the
// caller.
#include "DialogWithHelp.h"
#include "common/Language.h"
#include "ui_TFormImgInfo.h"

struct ImgInfoFields {
    QString src, alt, style, width, height, border, align, vspace, hspace;
    friend bool operator==(const ImgInfoFields &, const ImgInfoFields &) = default;
};

class TFormImgInfo : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormImgInfo(QWidget *parent = nullptr);

    // Set by the caller before showing.
    Language InterfaceLanguage = Language::German;

    void SetFields(const ImgInfoFields &fields);
    ImgInfoFields Fields() const;
    // Right before showing: the texts of the language.
    void FormShow();

    Ui::TFormImgInfo ui;
};
