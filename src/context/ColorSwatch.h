#pragma once
// Colour fields of the element dialogs: an edit holding an HTML colour text, a swatch
// beside it and a button that opens the colour chooser.
class Prompter;
class QFrame;
class QLineEdit;
class QString;

// Shows the colour an HTML colour text names; the button face when it names none.
void ShowColorSwatch(QFrame *swatch, const QString &htmlColor);
// Asks for a colour, starting from the field's; a confirmed one goes into the field as
// HTML colour text. False when the user cancels.
bool ChooseHtmlColor(Prompter &prompt, QLineEdit *field);
