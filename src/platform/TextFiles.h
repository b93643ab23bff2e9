#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

namespace bp {

// The most a read takes: a byte array holds this much on every build, with room to spare.
constexpr qint64 kLargestRead = qint64(1) << 30;

// Reads a whole regular file, to its end (not to a length taken first). Anything that is not a
// regular file (a folder, a device, a pipe) is refused without being opened for reading, so
// nothing ever waits on it. A file larger than maxBytes is refused, before it is read when its
// size shows it. On failure the result's error is the reason, a sentence for the user.
[[nodiscard]] ReadResult readWholeFile(const QString &path, qint64 maxBytes = kLargestRead);

// A number as the user reads it, exact, its digits in groups of three: "536,870,913".
QString groupedNumber(qint64 n);
// A count of bytes so: "1 byte", "536,870,913 bytes".
QString byteCount(qint64 bytes);

// Replaces the content of path with bytes. Never leaves a damaged file behind: the text goes
// into a new file in the same folder (one without a name until it is complete, where the system
// allows), which is synced and renamed over the target, and the folder synced. The new file gets
// the old one's permission bits and extended attributes (its access control list among them);
// a symbolic link stays a link (its target is replaced). Where a rename would change what the
// file is (other hard links, an owner, group or attribute that cannot be kept) or cannot be
// done (a folder we may not create files in), the file is rewritten in place after a synced
// backup copy NAME~ beside it (NAME~2~ and on when that name is taken; in the system's temporary
// folder when the file's folder takes no new file), which restores the old content when the
// write fails and is removed once the new content is synced. On failure the target's bytes are
// as they were and no file of ours is left.
[[nodiscard]] FileResult replaceFileContent(const QString &path, const QByteArray &bytes);

} // namespace bp
