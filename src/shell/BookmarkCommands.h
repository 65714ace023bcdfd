#pragma once
// The ten bookmarks of the source view: set and reached from its context menu and by
// clicks in the gutter.
#include <QObject>

class TMainForm;

class BookmarkCommands : public QObject {
    Q_OBJECT
public:
    explicit BookmarkCommands(TMainForm &form);
    void SetBookmark(int n);
    void GotoBookmark(int n);
    void ClearBookmarks();
    void SynMemo1GutterClick(int line);

private:
    void Check(int n, bool on);
    bool Checked(int n) const;
    TMainForm &f_;
};
