#pragma once
// Get text: the plain text of the page shown in the designer, on the clipboard and in the
// simple text window; and Select all in both views.
#include <QObject>

class CommandContext;

class TextExtractionCommands : public QObject {
    Q_OBJECT
public:
    explicit TextExtractionCommands(CommandContext &context);
    void GetText1Click();
    void Selectall1Click();
    // Presses a key with Ctrl in the engine's view, as typed.
    void SendShortcut(int key);

private:
    bool LocalDocument() const;
    CommandContext &f_;
};
