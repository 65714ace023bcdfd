#pragma once
// Every question the updater asks goes through an UpdatePrompter, so tests can answer.
#include <QString>

class QWidget;

class UpdatePrompter {
public:
    enum class Kind { Error, Warning, Information, Confirmation };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };
    virtual ~UpdatePrompter() = default;
    virtual Answer Ask(Kind kind, const QString &text, Buttons buttons) = 0;
};

class QtUpdatePrompter : public UpdatePrompter {
public:
    explicit QtUpdatePrompter(QWidget *parent) : parent_(parent) {}
    Answer Ask(Kind kind, const QString &text, Buttons buttons) override;

private:
    QWidget *parent_;
};
