#pragma once
// The Windows-1252 code page: every byte maps to one character and back.
// The five bytes the code page leaves undefined map to the C1 controls of the
// same value, so any byte sequence survives a decode and encode unchanged.
#include <QByteArray>
#include <QString>

// Windows-1252 code of a character, or -1 when the code page has none.
int Win1252Code(QChar c);
QChar Win1252Char(unsigned char code);
QString DecodeWin1252(QByteArrayView bytes);
// Characters without a Windows-1252 code become "?".
QByteArray EncodeWin1252(QStringView text);
