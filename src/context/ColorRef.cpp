/*
 * Packs colours into integers and back, dropping alpha: (255, 128, 0) gives 0x0080FF.
 */
#include "ColorRef.h"

uint32_t ColorRef(const QColor &color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

QColor FromColorRef(uint32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
