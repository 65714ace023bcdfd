/*
 * Carries colours between an HTML text field, its swatch and the colour chooser, with kNoColor
 * standing for text that names none.
 */
#include "context/ColorSwatch.h"

#include "common/HtmlText.h"
#include "context/ColorRef.h"
#include "context/Prompter.h"

#include <QFrame>
#include <QLineEdit>

void ShowColorSwatch(QFrame *swatch, const QString &htmlColor)
{
    const uint32_t color = TrimControls(htmlColor).isEmpty() ? kNoColor : HTML2Color(htmlColor);
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::Window,
                 color == kNoColor ? pal.color(QPalette::Button) : FromColorRef(color));
    swatch->setPalette(pal);
}

bool ChooseHtmlColor(Prompter &prompt, QLineEdit *field)
{
    const uint32_t current = HTML2Color(field->text());
    const auto color =
        prompt.Color(current == kNoColor ? QColor(Qt::white) : FromColorRef(current));
    if (!color)
        return false;
    // Only the field changes here, and a cancelled chooser leaves even that as it was; the swatch
    // needs its own ShowColorSwatch call.
    field->setText(Color2HTML(ColorRef(*color)));
    return true;
}
