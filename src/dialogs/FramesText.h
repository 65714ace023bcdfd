#pragma once
// A complete frameset page with two, three or four frames in fixed layouts.
#include "common/Language.h"

#include <QString>
#include <array>

struct FrameFields {
    QString source;
    QString scrolling = QStringLiteral("auto"); // "auto" when blank
    QString marginWidth = QStringLiteral("5");  // "0" when blank
    QString marginHeight = QStringLiteral("5"); // "0" when blank
    bool noResize = true;
};

struct FramesetFields {
    int frameCount = 2; // 2, 3 or 4; frames beyond it are ignored
    bool borders = true;
    std::array<FrameFields, 4> frames = {
        FrameFields{QStringLiteral("Frame1.htm")}, FrameFields{QStringLiteral("Frame2.htm")},
        FrameFields{QStringLiteral("Frame3.htm")}, FrameFields{QStringLiteral("Frame4.htm")}};
    Language language = Language::German;
};

// The HTML 4.01 Frameset document type declaration.
extern const char *const kFramesetDoctype;

QString FramesetPage(const FramesetFields &fields);
