#pragma once
// Special characters: HTML entities for accented letters and signs, and the numeric
// reference of any character picked from a sample text.
#include "common/Language.h"
#include "dialogs/DialogWithHelp.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormSpecial : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormSpecial(QWidget *parent = nullptr);
    // Empties the result and the edit and sets the texts for the language.
    void Prepare(Language language);
    void BitBtn3Click();
    void BitBtnOkClick();
    QPushButton *EntityButton(const QString &entity) const;

    QString ResultCode;
    QLineEdit *Edit1;
    QPlainTextEdit *SynMemo1;
    QLabel *Label1;
    QPushButton *BitBtn3, *BitBtnOk, *BitBtn2;
};
