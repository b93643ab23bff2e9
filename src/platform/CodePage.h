#pragma once

#include <QByteArray>
#include <QString>

namespace bp {

// Windows-1252, one byte per character. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the characters of the same value, so that every byte reads
// and writes back to itself.
QString decodeCodePage(const QByteArray &bytes);

// Encodes text; returns false, and the offset of the first character the code page cannot
// hold in *badOffset, when there is one.
bool encodeCodePage(const QString &text, QByteArray *out, qsizetype *badOffset = nullptr);

} // namespace bp
