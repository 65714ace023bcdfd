/*
 * Declares the object that owns the recent-file list and mirrors it in the main window's menu;
 * List gives read access only, so changes go through its methods.
 */
#pragma once
// The recent files of the "Datei" menu.
#include "RecentFiles.h"

#include <QObject>

class TMainForm;

class RecentFileCommands : public QObject {
    Q_OBJECT
public:
    explicit RecentFileCommands(TMainForm &form);
    const RecentFiles &List() const { return list_; }
    QString ListFile() const;

    void AddRecentFile(const QString &path);
    void LoadRecentFiles();
    void SaveRecentFiles();
    void ClearRecentFiles();
    void OpenSlot(int slot); // file11Click … file41Click
    void DelLastClick();

private:
    void ShowItems();
    TMainForm &f_;
    RecentFiles list_;
};
