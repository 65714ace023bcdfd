#pragma once
// What the element property dialogs show that depends on the element being edited: the
// captions of the fields whose meaning changes with the tag.
#include <QString>
#include <array>
#include <optional>

// The form-field dialog edits INPUT, BUTTON, TEXTAREA and SELECT elements; three of its
// fields mean something else for each. Their captions, or none for another tag.
std::optional<std::array<QString, 3>> FormFieldLabels(const QString &tag);

// The frame dialog edits frames, inline frames and framesets.
enum class FrameKind { Frame, IFrame, Frameset };
std::optional<FrameKind> FrameKindOfTag(const QString &tag);

struct FrameInfoTexts {
    QString title;
    std::array<QString, 3> labels; // the captions of Label4, Label5 and Label8
};
FrameInfoTexts FrameInfoTextsFor(FrameKind kind);
