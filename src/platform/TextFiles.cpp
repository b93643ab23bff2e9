#include "platform/TextFiles.h"

#include <QFile>
#include <QSaveFile>

namespace bp {

qint64 maxReadBytes()
{
    return qint64(512) * 1024 * 1024;
}

ReadResult readWholeFile(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    result.bytes = file.readAll();
    return result;
}

QString replaceFileContent(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace bp
