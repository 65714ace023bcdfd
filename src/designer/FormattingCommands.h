#pragma once
// The formatting commands of the HTML and Format menus and the tool bars.
#include <QObject>
#include <optional>

class QAction;
class CommandContext;

class FormattingCommands : public QObject {
    Q_OBJECT
public:
    explicit FormattingCommands(CommandContext &context);

    void Wrap(const QString &open, const QString &close, const QString &designerCommand);
    void UnderlineOrStrike(); // tells the two apart by the control that fired
    void Align();             // by the control's Tag: 0 left, 1 right, 2 justify, else centre
    void Outdent();
    void HorizontalLine();
    void RemoveFormat();
    void List(bool ordered);
    // Which attributes take part: the font box only the face, the colour box only the
    // colour, the size box only the size, the font command all three.
    void Font(bool face, bool size, bool color);
    void ColorCode();

private:
    // The designer's lists: the list around the selection taken away, or one made of it.
    void DesignerList(bool ordered);
    void Release(std::initializer_list<const char *> buttons);
    QString FontColor() const;
    CommandContext &f_;
};
