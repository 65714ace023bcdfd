#pragma once
// Get text: the plain text of the page shown in the designer, on the clipboard and in the
// simple text window; and Select all in both views.
#include <QObject>

class TMainForm;

class TextExtractionCommands : public QObject {
    Q_OBJECT
public:
    explicit TextExtractionCommands(TMainForm &form);
    void GetText1Click();
    void Selectall1Click();
    // Presses a key with Ctrl in the engine's view, as typed.
    void SendShortcut(int key);

private:
    bool LocalDocument() const;
    TMainForm &f_;
};
