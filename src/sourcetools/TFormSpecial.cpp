/*
 * Offers two ways to fill one edit field: a button for each entity in the two tables, and a button
 * that turns the character selected in the sample text into a numeric reference. OK copies the
 * trimmed field to ResultCode and accepts. Prepare empties both and sets the language texts, so it
 * belongs before each new use of the same dialog.
 */
#include "TFormSpecial.h"

#include "TextTransform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

namespace {
// The caption is UTF-8 for display; the entity is plain ASCII and serves both as the inserted text
// and as the button's object name.
struct Entity {
    const char *caption, *entity;
};
const Entity kFirstBar[] = {{"Ä", "&Auml;"},  {"Ö", "&Ouml;"}, {"Ü", "&Uuml;"},
                            {"ä", "&auml;"},  {"ö", "&ouml;"}, {"ü", "&uuml;"},
                            {"ß", "&szlig;"}, {"€", "&euro;"}, {"Space", "&nbsp;"}};
// The "Ø" button inserts the empty-set entity.
const Entity kSecondBar[] = {
    {"È", "&Egrave;"}, {"Ê", "&Ecirc;"},  {"É", "&Eacute;"}, {"è", "&egrave;"}, {"ê", "&ecirc;"},
    {"é", "&eacute;"}, {"Å", "&Aring;"},  {"Â", "&Acirc;"},  {"À", "&Agrave;"}, {"å", "&aring;"},
    {"â", "&acirc;"},  {"à", "&agrave;"}, {"§", "&sect;"},   {"&", "&amp;"},    {"Ø", "&empty;"}};
} // namespace

TFormSpecial::TFormSpecial(QWidget *parent) : DialogWithHelp(140, parent)
{
    setObjectName(QStringLiteral("TFormSpecial"));
    auto *layout = new QVBoxLayout(this);
    // The tables differ in length (9 and 15 entries), so each pointer travels with its count.
    const std::pair<const Entity *, size_t> bars[] = {{kFirstBar, std::size(kFirstBar)},
                                                      {kSecondBar, std::size(kSecondBar)}};
    for (const auto &[bar, count] : bars) {
        auto *toolbar = new QToolBar(this);
        for (const Entity &e : std::span(bar, count)) {
            auto *button = new QPushButton(QString::fromUtf8(e.caption), toolbar);
            button->setObjectName(QString::fromLatin1(e.entity));
            // Keeps Enter for the default OK button even while an entity button has the focus.
            button->setAutoDefault(false);
            const QString entity = QString::fromLatin1(e.entity);
            // The entity is captured by value because the handler outlives this loop; a click
            // replaces the whole field, it does not append.
            connect(button, &QPushButton::clicked, this,
                    [this, entity] { Edit1->setText(entity); });
            toolbar->addWidget(button);
        }
        layout->addWidget(toolbar);
    }
    SynMemo1 = new QPlainTextEdit(this);
    SynMemo1->setObjectName(QStringLiteral("SynMemo1"));
    SynMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont sample(QStringLiteral("Tahoma"), 16);
    SynMemo1->setFont(sample);
    SynMemo1->setPlainText(QString::fromUtf8("£ € ‰ ™ ¥ ± ° ¶ » ¼ ½ ¾\n† ¢ © « ® ¿ ƒ ™ • µ $ "));
    SynMemo1->setMaximumHeight(90);
    layout->addWidget(SynMemo1);
    auto *row = new QHBoxLayout;
    Label1 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Create character"));
    BitBtn3->setAutoDefault(false);
    row->addWidget(Label1);
    row->addWidget(Edit1, 1);
    row->addWidget(BitBtn3);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    BitBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormSpecial::BitBtn3Click);
    connect(BitBtnOk, &QPushButton::clicked, this, &TFormSpecial::BitBtnOkClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to widgets created above; it gives the dialog its texts even if
    // no caller chooses a language.
    Prepare(Language::German);
}

void TFormSpecial::Prepare(Language language)
{
    ResultCode.clear();
    Edit1->clear();
    setWindowTitle(InLanguage(language, "Sonderzeichen", "Special character"));
    Label1->setText(InLanguage(language, "Zeichencode", "Key code"));
    BitBtn3->setText(Label1->text());
    BitBtn2->setText(InLanguage(language, "Schliessen", "Close"));
}

void TFormSpecial::BitBtn3Click()
{
    const QString selected = SynMemo1->textCursor().selectedText();
    // Without a selection the field and ResultCode stay as they were.
    if (selected.isEmpty())
        return;
    // Only the first character of the selection counts, or the first surrogate pair; Win1252Code
    // is asked first, and the Unicode value is used when it returns a negative number.
    ResultCode = CharacterCode(selected);
    Edit1->setText(ResultCode);
}

void TFormSpecial::BitBtnOkClick()
{
    // Reads the field, not the earlier ResultCode, because entity buttons and typing change only
    // the field. The result may be empty.
    ResultCode = Edit1->text().trimmed();
    accept();
}

// Searches by object name through all descendants, since the buttons sit inside toolbars; the name
// is the full entity, such as "&Auml;", and an unknown one gives nullptr.
QPushButton *TFormSpecial::EntityButton(const QString &entity) const
{
    return findChild<QPushButton *>(entity);
}
