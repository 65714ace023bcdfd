#pragma once
// Colours as the platform's integer colour values: red in the low byte, then green and blue.
#include <QColor>
#include <cstdint>

uint32_t ColorRef(const QColor &color);
QColor FromColorRef(uint32_t value);
