#pragma once
// Small text helpers shared by the editor's subsystems.
#include <QString>
#include <cstdint>

// An HTML colour text "#RRGGBB" from a platform colour value (red in the low byte).
QString Color2HTML(uint32_t color);
// The colour value of an HTML colour text; kNoColor when the text is empty or not hex.
constexpr uint32_t kNoColor = 0xFFFFFFFFu;
uint32_t HTML2Color(const QString &text);

// Removes every CR, LF and TAB, then replaces two blanks by one, six times over.
QString CompactHtml(const QString &text);

// Item i (from 0) of a ";"-separated text, trimmed; empty when missing.
QString ListItem(const QString &text, int index);

// The doctype declaration of a text: from the first "<!DOCTYPE" (any case) through the
// next ">"; empty when there is none.
QString DoctypeDeclaration(const QString &text);

// Trims characters of code below 33 from both ends.
QString TrimControls(QStringView text);

// The position search of the source tools: positions count from 1; 0 when not found,
// -1 when limit <= 0. Case folding covers A-Z only; whole words treat Windows-1252
// codes 65-90, 97-122 and 192-255 as letters.
int FindInText(const QString &text, const QString &pattern, bool matchCase, bool wholeWord,
               int limit, int start);
