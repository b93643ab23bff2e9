/*
 * Chooses icons by kind of entry and names a file's type from its extension.
 */
#include "platform/FileTypeIconProvider.h"

#include <QFileInfo>

namespace bp {

QIcon FileTypeIconProvider::icon(const QFileInfo &info) const
{
    // A root is also a directory, so it must be tested first.
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    return icon(File);
}

QString FileTypeIconProvider::type(const QFileInfo &info) const
{
    if (!info.isFile() || info.isRoot())
        return QFileIconProvider::type(info);
    const QMimeType type = m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace bp
