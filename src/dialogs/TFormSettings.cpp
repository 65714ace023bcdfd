/*
 * Collects the parts of a link, has LinkText build it and keeps the outcome in the Result members
 * for the caller. The caller sets the public options first, then runs FormShow, which clears the
 * old result, loads the language's texts and starts the wanted protocol. The radio handlers adapt
 * the label and target box to the protocol. The OK button builds the link and closes only when a
 * text came out, while reject leaves ResultLink empty.
 */
#include "TFormSettings.h"

#include "context/Prompter.h"

TFormSettings::TFormSettings(QWidget *parent)
    : DialogWithHelp(140, parent), texts_(&LinkTexts(Language::German))
{
    ui.setupUi(this);
    // clicked is emitted for the user's clicks but not for setChecked, so code that selects a
    // protocol has to call the handler as well, as FormShow does.
    connect(ui.RadioButton1, &QRadioButton::clicked, this, &TFormSettings::RadioButton1Click);
    connect(ui.RadioButton2, &QRadioButton::clicked, this, &TFormSettings::RadioButton2Click);
    connect(ui.RadioButton3, &QRadioButton::clicked, this, &TFormSettings::RadioButton3Click);
    connect(ui.RadioButton4, &QRadioButton::clicked, this, &TFormSettings::RadioButton4Click);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TFormSettings::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TFormSettings::reject);
}

void TFormSettings::FormShow()
{
    ResultLink.clear();
    ResultAddress.clear();
    ResultDescription.clear();
    ResultTarget.clear();
    // The texts come first, so that the anchor defaults below speak the language of this use.
    SetLanguageTexts();
    // With an existing link no handler runs, because each of them changes the target box and the
    // anchor one also overwrites address and description, which the caller has filled in.
    if (!ExistingLink) {
        switch (LinkKind) {
        case 2:
            ui.RadioButton2->setChecked(true);
            RadioButton2Click();
            break;
        case 3:
            ui.RadioButton3->setChecked(true);
            RadioButton3Click();
            break;
        // 0, 1 and any other value not listed above start as a web address.
        default:
            RadioButton1Click();
            ui.RadioButton1->setChecked(true);
            break;
        }
    }
    ui.EditMyTitle->clear();
    ui.Label2->setText(ExistingLink ? QStringLiteral("Name") : QStringLiteral("Description"));
    ui.EditName->setFocus();
}

void TFormSettings::SetLanguageTexts()
{
    // RadioButton3Click reads its default texts through this pointer, so it has to be set before
    // that handler runs.
    texts_ = &LinkTexts(InterfaceLanguage);
    setWindowTitle(QString::fromUtf8(texts_->caption));
    ui.GroupBox1->setTitle(QString::fromUtf8(texts_->protocolGroup));
    ui.RadioButton4->setText(QString::fromUtf8(texts_->plainCaption));
    ui.BitBtn2->setText(QString::fromUtf8(texts_->cancelCaption));
    QRadioButton *const radios[] = {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3,
                                    ui.RadioButton4};
    for (int i = 0; i < 4; ++i)
        radios[i]->setToolTip(QString::fromUtf8(texts_->hints[i]));
    // BitBtn1Click replaces this with the text LinkText returns; each show starts again from the
    // default of the language.
    anchorText_ = QString::fromUtf8(texts_->defaultAnchorText);
}

void TFormSettings::EmptyTarget()
{
    // Both the selected entry and the edit text are emptied, so currentText gives an empty target
    // whether it was picked or typed.
    ui.ComboBox1->setCurrentIndex(-1);
    ui.ComboBox1->setEditText(QString());
}

void TFormSettings::RadioButton1Click()
{
    ui.ComboBox1->setEnabled(true);
    ui.Label1->setText(QStringLiteral("Url"));
    ui.ComboBox1->setCurrentIndex(0);
}

void TFormSettings::RadioButton2Click()
{
    ui.Label1->setText(QStringLiteral("Mail"));
    EmptyTarget();
    ui.ComboBox1->setEnabled(false);
}

void TFormSettings::RadioButton3Click()
{
    ui.Label1->setText(QStringLiteral("#"));
    const QString chapter = QString::fromUtf8(texts_->chapterName);
    // Replaces whatever address and description were entered; both get the same chapter name, so
    // that the link can be built without further typing.
    ui.EditName->setText(chapter);
    ui.EditColor->setText(chapter);
    ui.EditMyTitle->setText(QString::fromUtf8(texts_->anchorTitle));
    EmptyTarget();
    ui.ComboBox1->setEnabled(false);
}

void TFormSettings::RadioButton4Click()
{
    ui.Label1->setText(QStringLiteral("Url"));
    EmptyTarget();
}

LinkProtocol TFormSettings::Protocol() const
{
    if (ui.RadioButton2->isChecked())
        return LinkProtocol::Mailto;
    if (ui.RadioButton3->isChecked())
        return LinkProtocol::Anchor;
    if (ui.RadioButton4->isChecked())
        return LinkProtocol::Plain;
    // Also the answer when no radio button is checked.
    return LinkProtocol::Http;
}

void TFormSettings::BitBtn1Click()
{
    LinkFields fields;
    fields.protocol = Protocol();
    fields.address = ui.EditName->text();
    fields.description = ui.EditColor->text();
    fields.title = ui.EditMyTitle->text();
    fields.target = ui.ComboBox1->currentText();
    fields.anchorText = anchorText_;
    fields.language = InterfaceLanguage;
    // Only an anchor whose address looks external is questioned. Any answer but Yes returns with
    // the dialog open, its fields unchanged and no result set.
    if (fields.protocol == LinkProtocol::Anchor && AnchorLooksExternal(fields.address) &&
        Prompt->Message(MessageKind::Confirmation, QString::fromUtf8(texts_->externalQuestion),
                        MessageButtons::YesNo) != Answer::Yes)
        return;
    // An existing link may have no name: the field then stands for none, not for a missing
    // description.
    LinkFields checked = fields;
    // Only the copy for LinkText is filled. With address "a.htm" and a blank name, LinkText gets
    // "a.htm" as description, while ResultDescription below still takes the blank one from fields.
    if (ExistingLink && checked.description.trimmed().isEmpty())
        checked.description = checked.address;
    const LinkBuild build = LinkText(checked);
    // Address and anchor text are taken over even when no link was built, so the next attempt goes
    // on from what LinkText returned.
    ui.EditName->setText(build.address);
    anchorText_ = build.anchorText;
    // Each problem gets its own message, and any kind other than the two missing ones is reported
    // as an invalid e-mail address. Whether the dialog stays open depends on the empty text below,
    // not on this list.
    for (LinkProblem problem : build.problems) {
        const char *text = problem == LinkProblem::MissingAddress       ? texts_->missingAddress
                           : problem == LinkProblem::MissingDescription ? texts_->missingDescription
                                                                        : texts_->invalidEmail;
        Prompt->Message(MessageKind::Information, QString::fromUtf8(text), MessageButtons::Ok);
    }
    if (build.text.isEmpty())
        return;
    ResultLink = build.text;
    ResultAddress = build.address;
    ResultDescription = fields.description;
    ResultTarget = fields.target;
    // Emptied only after the results are stored. The dialog object can be used again, and the next
    // use should not start with this link's address and description.
    ui.EditName->clear();
    ui.EditColor->clear();
    accept();
}

void TFormSettings::reject()
{
    // The other Result members need no clearing here: FormShow emptied them, and BitBtn1Click
    // fills them only just before it accepts.
    ResultLink.clear();
    ui.EditName->clear();
    ui.EditColor->clear();
    QDialog::reject();
}
