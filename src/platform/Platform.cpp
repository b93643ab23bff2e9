/*
 * Passes file reads and writes to the TextFiles functions and returns their results unchanged.
 */
#include "platform/Platform.h"

#include "platform/TextFiles.h"

namespace bp {

ReadResult Platform::readFile(const QString &path, qint64 maxBytes)
{
    return readWholeFile(path, maxBytes);
}

FileResult Platform::writeFile(const QString &path, const QByteArray &bytes)
{
    return replaceFileContent(path, bytes);
}

} // namespace bp
