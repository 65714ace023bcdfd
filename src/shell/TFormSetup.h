#pragma once
// The settings dialog: reads the settings file into its controls and writes all its lines
// back on OK: the 18 of old and line 18, whether changes are shown before they are made.
#include "MessageTable.h"
#include "dialogs/DialogWithHelp.h"

#include <QStringList>

class Prompter;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormSetup : public DialogWithHelp {
    Q_OBJECT
public:
    explicit TFormSetup(QWidget *parent = nullptr);

    // Filled by the caller before showing.
    Language InterfaceLanguage = Language::German;
    QString Folder; // the settings file's folder, ending with "/"
    Prompter *Prompt = nullptr;

    // Captions for the language, controls from the file, the region label and swatches.
    void Prepare();
    // The lines the controls stand for.
    QStringList BuildLines() const;
    QString FilePath() const;
    // OK: write the file (enciphered) and close; a failed write leaves the dialog open.
    void BitBtn1Click();
    // The colour fields show HTML colour text beside a swatch; the file keeps the decimal
    // colour value (red in the low byte), which these set and read.
    void SetColorValue(QLineEdit *field, const QString &value);
    QString ColorValue(const QLineEdit *field) const;

    QComboBox *Edit2;
    QRadioButton *RadioButton1, *RadioButton2;
    QComboBox *ComboISO;
    QLabel *LabelIso;
    QLineEdit *EditIdentifier, *EditParameter, *EditValue, *EditComment, *EditAnd;
    QLineEdit *EditUser, *MaskEditPass, *EditServer;
    QCheckBox *CheckAnonym;
    QLineEdit *EditClient, *EditBrowser;
    QLineEdit *Edit1;        // font name, hidden
    QCheckBox *CheckPreview; // line 18
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn10, *SpeedButton1;

private:
    void UpdateRegion();
    void UpdateSwatch(QLineEdit *field);
    void CheckAnonymClick();
    void ChooseColor(QLineEdit *field);
    void Browse(QLineEdit *field);

    QHash<QLineEdit *, QFrame *> swatches_;
    QHash<QString, QLabel *> labels_;
    QStringList kept_; // lines 12 to 16 as read
};

// The region shown for a charset list position.
QString CharsetRegion(int index);
