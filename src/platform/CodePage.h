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

// Encodes text into its own storage, so that a large document needs no second copy, and
// returns the bytes followed by suffix. The bytes live in text's storage: they stay valid while
// text is neither changed nor freed, and text no longer holds its characters. On a character
// the code page cannot hold, returns a null array and its offset in *badOffset.
QByteArray encodeCodePageInPlace(QString &text, const QByteArray &suffix, qsizetype *badOffset = nullptr);

} // namespace bp
