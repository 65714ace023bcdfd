/*
 * Maps an element's tag to the captions its property dialog shows. Tags are compared as whole
 * names after upper-casing, so letter case does not matter and FRAMESET is never taken for FRAME.
 * For frames the work has two steps: FrameKindOfTag turns the tag into a kind, and
 * FrameInfoTextsFor turns that kind into a title and captions.
 */
#include "PropertyEditorText.h"

std::optional<std::array<QString, 3>> FormFieldLabels(const QString &tag)
{
    const QString t = tag.toUpper();
    if (t == u"TEXTAREA")
        return std::array<QString, 3>{QStringLiteral("Cols"), QStringLiteral("Rows"),
                                      QStringLiteral("Wrap")};
    if (t == u"BUTTON")
        return std::array<QString, 3>{QStringLiteral("Status"), QStringLiteral("MaxLength"),
                                      QStringLiteral("Width")};
    if (t == u"INPUT" || t == u"SELECT")
        return std::array<QString, 3>{QStringLiteral("Size"), QStringLiteral("MaxLength"),
                                      QStringLiteral("Width")};
    // An empty or unknown tag ends here, so the caller has to test the result before using the
    // captions.
    return std::nullopt;
}

std::optional<FrameKind> FrameKindOfTag(const QString &tag)
{
    const QString t = tag.toUpper();
    if (t == u"FRAME")
        return FrameKind::Frame;
    if (t == u"IFRAME")
        return FrameKind::IFrame;
    if (t == u"FRAMESET")
        return FrameKind::Frameset;
    return std::nullopt;
}

FrameInfoTexts FrameInfoTextsFor(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Frame:
        return {QStringLiteral("<Frame>"),
                {QStringLiteral("MarginHeight"), QStringLiteral("MarginWidth"),
                 QStringLiteral("Scrolling")}};
    case FrameKind::IFrame:
        return {QStringLiteral("<IFrame>"),
                {QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Scrolling")}};
    // Frameset leaves the switch for the return below it, which gives the function a result on
    // every path. A new kind without a case of its own would get the frameset captions.
    case FrameKind::Frameset: break;
    }
    return {QStringLiteral("<Frameset>"),
            {QStringLiteral("Cols"), QStringLiteral("Rows"), QStringLiteral("Bordercolor")}};
}
