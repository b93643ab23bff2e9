#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace bp {

// Icons and type names for the file dialog's list, decided from what the file system tells of
// an entry and from its name, never from its content: reading a file to sniff its type blocks
// on a pipe or on a file like /proc/kmsg whose read never ends.
class FileTypeIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    QMimeDatabase m_types;
};

} // namespace bp
