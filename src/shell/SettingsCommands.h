#pragma once
// The main window's side of the settings file: reading it at start-up and after the
// settings dialog, writing language and window size at close, and the dialog command.
#include "context/ColorRef.h"
#include <QObject>

#include <QSize>

class TFormSetup;
class TMainForm;

class SettingsCommands : public QObject {
    Q_OBJECT
public:
    explicit SettingsCommands(TMainForm &form);
    QString FilePath() const;
    void LoadSettings();
    void SaveWindowSettings();
    void Settings2Click();
    TFormSetup *Dialog();
    // The screen the window-size rule measures against; tests set another.
    QSize ScreenSize;
    // The system's locale name ("de_DE") for the start language; tests set another.
    QString SystemLocale;

private:
    TMainForm &f_;
    TFormSetup *dialog_ = nullptr;
};
