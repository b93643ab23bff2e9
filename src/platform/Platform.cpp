#include "platform/Platform.h"

#include "platform/TextFiles.h"

namespace bp {

ReadResult Platform::readFile(const QString &path)
{
    return readWholeFile(path);
}

QString Platform::writeFile(const QString &path, const QByteArray &bytes)
{
    return replaceFileContent(path, bytes);
}

} // namespace bp
