#pragma once
// A page's file bytes as the editor holds them, and back, losing nothing: bytes the file's
// encoding cannot decode, a lone UTF-16 surrogate, an odd byte after the last UTF-16 unit
// and each line's own ending are all written back as they were read.
//
// The editor holds UTF-8 with lines joined by CR LF. Bytes of a UTF-8 file are taken as they
// are, invalid ones included (the editor draws them as hex blobs); UTF-16 becomes UTF-8 in
// which a lone surrogate keeps its three-byte form (again drawn as invalid bytes); Windows-1252
// decodes completely.
#include "common/TextFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// A line whose ending differs from the file's usual one; lines count from 0.
struct LineEndMark {
    qsizetype line = 0;
    LineEnding ending = LineEnding::CrLf;
    bool operator==(const LineEndMark &) const = default;
};

struct PageBytes {
    QByteArray utf8; // lines joined by CR LF
    TextFormat format = TextFormat::Ansi;
    LineEnding lineEnding = LineEnding::CrLf; // the ending most lines have
    std::vector<LineEndMark> marks;           // in line order
    QByteArray trailing;                      // an odd byte after the last UTF-16 unit
};

// Format detection: byte-order marks first, then UTF-8 when the bytes are valid UTF-8 and
// not plain ASCII, else Windows-1252. The bytes are moved from: text taken as it is costs
// no copy.
PageBytes DecodePageBytes(QByteArray bytes);

// The file bytes of an editor text: a line marked keeps its own ending, a CR LF unmarked
// gets the usual one, a lone CR or LF stays as it is.
QByteArray EncodePageBytes(QByteArrayView utf8, TextFormat format, LineEnding lineEnding,
                           const std::vector<LineEndMark> &marks, QByteArrayView trailing = {});

// Whether bytes are valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(QByteArrayView bytes);
