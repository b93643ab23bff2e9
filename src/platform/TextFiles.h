#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

namespace bp {

// Reads a whole regular file, to its end (not to a length taken first). Anything that is not a
// regular file (a folder, a device, a pipe) is refused without being opened for reading, so
// nothing ever waits on it. A file larger than 512 MB, the most the editor takes, is refused before it
// is read.
// On failure the result's error is the reason, a sentence for the user.
ReadResult readWholeFile(const QString &path);

// Replaces the content of path with bytes. Never leaves a damaged file behind: the text goes
// into a temporary file in the same folder, which is flushed, synced and renamed over the
// target; the target's permission bits are kept and a symbolic link stays a link (its target
// is replaced). Where a rename would change what the file is (other hard links, an owner or
// group that cannot be kept) or cannot be done (a folder we may not create files in), the file
// is rewritten in place after a backup copy that restores it on failure and is removed
// afterwards. Returns an empty string on success, otherwise the reason, a sentence for the
// user; the target's bytes are then as they were and no temporary file is left.
QString replaceFileContent(const QString &path, const QByteArray &bytes);

} // namespace bp
