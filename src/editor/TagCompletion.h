#pragma once
// Tag completion in the source view: a list of 47 tags that opens 500 ms after "<" is
// typed or at once on Ctrl+Space, narrows to what was typed and puts the chosen tag's
// template in place of the typed word.
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

class SourceEditor;

struct TagItem {
    QString display;
    QString templ;
};

const std::vector<TagItem> &TagCompletionItems();
// The items whose display text starts with typed (ASCII case-insensitive), in order.
std::vector<TagItem> FilterTagItems(const QString &typed);
// Where the caret goes in a template: after the first start tag.
int TemplateCaretOffset(const QString &templ);

class TagCompleter : public QObject {
    Q_OBJECT
public:
    explicit TagCompleter(SourceEditor *editor);
    static constexpr int kDelayMs = 500;
    static constexpr int kListId = 1;
    static const char *const kFillUps;

    // Shows the list for the word from the last "<" on the caret's line.
    void ShowNow();
    bool IsShown() const;
    // Completes with the list's current item, as Enter does.
    void Complete(const QString &display, bool byFillUp);

private:
    void CharAdded(int ch);
    void Refilter();
    long WordStart() const;

    SourceEditor *editor_;
    QTimer delay_;
    long anchor_ = -1; // byte position of the "<" that began the word
};
