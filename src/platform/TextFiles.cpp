#include "platform/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#if defined(O_TMPFILE) && defined(AT_EMPTY_PATH)
// Files made without a name (O_TMPFILE) and named later (linkat).
#define HAVE_UNNAMED_FILES
#endif
#endif

namespace bp {

namespace {

QString folderReason()
{
    return QStringLiteral("It is a folder, not a file.");
}

QString notRegularReason()
{
    return QStringLiteral("It is not a regular file but a device, a pipe or a socket.");
}

QString tooLargeReason(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("It holds %1; the editor takes files of up to %2 on this computer.")
        .arg(byteCount(size), byteCount(maxBytes));
}

// For a file that grew past the limit while it was read.
QString grewTooLargeReason(qint64 maxBytes)
{
    return QStringLiteral("It holds more than %1, the most the editor takes on this computer.")
        .arg(byteCount(maxBytes));
}

// Reads to the end of a file, not to the length it had: one byte more than sizeHint shows the
// end, and a file that grows meanwhile is read whole, up to the limit. read(buffer, room)
// returns the bytes read, 0 at the end, or -1 with failure() telling why.
template <class Read, class Failure>
ReadResult readToEnd(qint64 sizeHint, qint64 maxBytes, Read read, Failure failure)
{
    ReadResult result;
    QByteArray bytes;
    bytes.resize(int(qMin(sizeHint, maxBytes) + 1));
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                result.error = grewTooLargeReason(maxBytes);
                return result;
            }
            bytes.resize(int(qMin(qMax(filled * 2, filled + 65536), maxBytes + 1)));
        }
        const qint64 n = read(bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            result.error = failure();
            return result;
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.resize(int(filled));
    result.bytes = std::move(bytes);
    return result;
}

#ifdef Q_OS_UNIX

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
}

FileResult failed(int error)
{
    return FileResult::failure(systemReason(error));
}

// A file descriptor closed when it goes out of scope (where its close cannot fail the step).
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes and reports whether the close succeeded (a deferred write error shows here).
    bool close()
    {
        const int fd = m_fd;
        // Given up before the call, so the destructor does not close the same number again, even
        // when this close fails.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Repeats an open that a signal interrupted. On failure it returns -1 and leaves errno for the
// caller; mode matters only when flags create a file.
int openFile(const QByteArray &path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes at explicit offsets, leaving the descriptor's file position alone, and loops because one
// call may take only part of the data. On false, errno holds the reason.
bool writeAllAt(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(qMin<qint64>(size, qint64(1) << 30)), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing sets no errno, so one is supplied here for the caller's
            // message.
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Copies the whole of from into to, from the start of both; returns the bytes copied or -1.
qint64 copyContent(int from, int to)
{
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    qint64 offset = 0;
    for (;;) {
        // Reading by offset lets writeInPlace() copy a backup back from its start right after
        // writing it, with no seek between.
        const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            return offset;
        if (!writeAllAt(to, buffer.constData(), n, offset))
            return -1;
        offset += n;
    }
}

// Gives "." for "a.txt", "/" for "/a.txt" and "/d" for "/d/a.txt", so the result can always be
// opened as a folder.
QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray baseNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The most symbolic links followed in a row before the name counts as a loop, as Linux counts
// them for a path.
constexpr int kMaxLinkHops = 40;

// Follows symbolic links until path names something else or nothing. On return *st holds
// the final name's status when *exists. Returns the reason on failure.
QString followLinks(QByteArray *path, struct stat *st, bool *exists)
{
    for (int hops = 0;; ++hops) {
        if (::lstat(path->constData(), st) != 0) {
            if (errno == ENOENT) {
                *exists = false;
                return QString();
            }
            return systemReason(errno);
        }
        if (!S_ISLNK(st->st_mode)) {
            *exists = true;
            return QString();
        }
        if (hops == kMaxLinkHops)
            return systemReason(ELOOP);
        QByteArray link(int(qMax<qint64>(st->st_size, PATH_MAX)) + 1, Qt::Uninitialized);
        ssize_t n;
        while ((n = ::readlink(path->constData(), link.data(), size_t(link.size()))) == link.size())
            link.resize(link.size() * 2);
        if (n < 0)
            return systemReason(errno);
        link.resize(int(n));
        *path = link.startsWith('/') ? link : folderOf(*path) + '/' + link;
    }
}

// A hidden name in folder, after base, that is unlikely to be taken.
QByteArray temporaryName(const QByteArray &folder, const QByteArray &base)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = folder + (folder.endsWith('/') ? "." : "/.") + base.left(80) + '.';
    for (int i = 0; i < 8; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name + '~';
}

// Creates a new file beside the others in folder, named after base; returns its descriptor and
// name, or -1 with errno set.
int createTemporary(const QByteArray &folder, const QByteArray &base, mode_t mode, QByteArray *name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = temporaryName(folder, base);
        const int fd = openFile(candidate, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

void syncFolder(const QByteArray &folder)
{
    const int fd = openFile(folder, O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

#ifdef Q_OS_LINUX
// The names of a file's extended attributes, from list(buffer, size) as listxattr() gives them;
// false with errno set when they cannot be read. A file system without them has none.
template <class List>
bool attributeNames(List list, QList<QByteArray> *names)
{
    QByteArray buffer;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        buffer.resize(int(size));
        const ssize_t n = list(buffer.data(), size_t(size));
        if (n >= 0) {
            buffer.resize(int(n));
            break;
        }
        // ERANGE: the list grew in between; again.
        if (errno != ERANGE)
            return false;
    }
    for (const QByteArray &name : buffer.split('\0')) {
        if (!name.isEmpty())
            names->append(name);
    }
    return true;
}
#endif

// Gives the new file open as to every extended attribute of the file from (its access control
// list among them), and no other. False when one cannot be copied.
bool copyAttributes(const QByteArray &from, int to)
{
#ifdef Q_OS_LINUX
    QList<QByteArray> names;
    const auto listOld = [&](char *buffer, size_t size) {
        return ::listxattr(from.constData(), buffer, size);
    };
    if (!attributeNames(listOld, &names))
        return false;
    for (const QByteArray &name : names) {
        QByteArray value;
        ssize_t n;
        for (;;) {
            n = ::getxattr(from.constData(), name.constData(), nullptr, 0);
            if (n < 0)
                return false;
            value.resize(int(n));
            n = ::getxattr(from.constData(), name.constData(), value.data(), size_t(value.size()));
            if (n >= 0 || errno != ERANGE)
                break;
        }
        if (n < 0 || ::fsetxattr(to, name.constData(), value.constData(), size_t(n), 0) != 0)
            return false;
    }
    // The folder may have given the new file attributes of its own (a default access list).
    QList<QByteArray> made;
    const auto listNew = [&](char *buffer, size_t size) { return ::flistxattr(to, buffer, size); };
    if (!attributeNames(listNew, &made))
        return false;
    for (const QByteArray &name : made) {
        if (!names.contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    }
#else
    Q_UNUSED(from);
    Q_UNUSED(to);
#endif
    return true;
}

// A new file in a folder that is being written. Where the system can (Linux, on most file
// systems) it has no name until it is complete, so that nothing is left behind when the program
// is killed while writing it; elsewhere it is a hidden temporary file beside the others.
class NewFile
{
public:
    ~NewFile() { discard(); }

    // Returns false with errno set when the folder takes no new file.
    bool create(const QByteArray &folder, const QByteArray &base, mode_t mode)
    {
        m_folder = folder;
        m_base = base;
#ifdef HAVE_UNNAMED_FILES
        m_fd.reset(openFile(folder, O_RDWR | O_TMPFILE, mode));
        if (m_fd.valid())
            return true;
        // File systems without unnamed files refuse them in one of these ways.
        if (errno != EOPNOTSUPP && errno != ENOTSUP && errno != EISDIR && errno != EINVAL)
            return false;
#endif
        m_fd.reset(createTemporary(folder, base, mode, &m_name));
        return m_fd.valid();
    }

    int fd() const { return m_fd.get(); }

    // Gives the complete, synced file the name target, replacing whatever had it, and closes it.
    // On failure (errno set) the file is gone.
    bool replace(const QByteArray &target)
    {
        // linkat() cannot replace an existing name: the unnamed file is linked under a fresh
        // temporary name and that is renamed over the target right away. Only between those two
        // calls does the folder hold a name of ours.
        for (int attempt = 0; m_name.isEmpty() && attempt < 100; ++attempt) {
            const QByteArray candidate = temporaryName(m_folder, m_base);
            if (link(candidate))
                m_name = candidate;
            else if (errno != EEXIST)
                return fail();
        }
        if (m_name.isEmpty()) {
            errno = EEXIST;
            return fail();
        }
        if (!m_fd.close() || ::rename(m_name.constData(), target.constData()) != 0)
            return fail();
        m_name.clear();
        return true;
    }

    // Gives the complete, synced file the first of names that is free, never replacing a file,
    // and keeps it open. Returns false with errno set (EEXIST: every name is taken).
    bool addName(const QList<QByteArray> &names, QByteArray *given)
    {
        for (const QByteArray &name : names) {
            // link() fails on a name that exists, where rename() would replace it.
            const bool linked = m_name.isEmpty()
                                    ? link(name)
                                    : ::link(m_name.constData(), name.constData()) == 0;
            if (linked) {
                if (!m_name.isEmpty())
                    ::unlink(m_name.constData());
                m_name.clear();
                *given = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        errno = EEXIST;
        return false;
    }

    // Drops a file that has not been given its final name.
    void discard()
    {
        m_fd.reset();
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        m_name.clear();
    }

private:
    // Links the unnamed file under name.
    bool link(const QByteArray &name)
    {
#ifdef HAVE_UNNAMED_FILES
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd.get());
        const char *to = name.constData();
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, to, AT_SYMLINK_FOLLOW) == 0)
            return true;
        // Without /proc, linking the descriptor itself takes a privilege.
        return errno == ENOENT && ::linkat(m_fd.get(), "", AT_FDCWD, to, AT_EMPTY_PATH) == 0;
#else
        Q_UNUSED(name);
        errno = EINVAL;
        return false;
#endif
    }

    bool fail()
    {
        const int error = errno;
        discard();
        errno = error;
        return false;
    }

    Descriptor m_fd;
    QByteArray m_folder;
    QByteArray m_base;
    QByteArray m_name; // the temporary name, while it has one
};

// Where a backup copy of target may go, in order: target~, target~2~, ... beside it. A file
// already bearing one of these names is never touched.
QList<QByteArray> backupNames(const QByteArray &folder, const QByteArray &base)
{
    const QByteArray stem = folder + (folder.endsWith('/') ? "" : "/") + base + '~';
    QList<QByteArray> names{stem};
    for (int n = 2; n <= 100; ++n)
        names.append(stem + QByteArray::number(n) + '~');
    return names;
}

// A complete, synced copy of the file open as in, beside target (or, where its folder takes no
// new file, in the system's temporary folder), under a visible name that no file had; its
// folder is synced too. Returns false with errno set.
bool makeBackup(int in, const QByteArray &target, NewFile *backup, QByteArray *name, qint64 *size)
{
    const QByteArray base = baseNameOf(target);
    const QByteArray folders[] = {folderOf(target), QFile::encodeName(QDir::tempPath())};
    int error = 0;
    for (const QByteArray &folder : folders) {
        if (!backup->create(folder, base, 0600)) {
            error = errno;
            continue;
        }
        *size = copyContent(in, backup->fd());
        if (*size < 0 || ::fsync(backup->fd()) != 0
            || !backup->addName(backupNames(folder, base), name)) {
            error = errno;
            backup->discard();
            // A full disk or a failing copy is no reason to try elsewhere.
            break;
        }
        syncFolder(folder);
        return true;
    }
    errno = error;
    return false;
}

// Rewrites target in place, keeping the file itself (its links, owner, group, permissions),
// after a backup copy beside it that restores the old content when the write fails. Killed
// while writing, the backup keeps the old content whole.
FileResult writeInPlace(const QByteArray &target, const struct stat &old, const QByteArray &bytes)
{
    Descriptor out(openFile(target, O_WRONLY | O_NONBLOCK));
    if (!out.valid())
        return failed(errno);
    struct stat now;
    if (::fstat(out.get(), &now) != 0)
        return failed(errno);
    if (!S_ISREG(now.st_mode) || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
        return FileResult::failure(notRegularReason());

    Descriptor in(openFile(target, O_RDONLY | O_NONBLOCK));
    if (!in.valid())
        return failed(errno);
    NewFile backup;
    QByteArray backupName;
    qint64 oldSize = 0;
    if (!makeBackup(in.get(), target, &backup, &backupName, &oldSize)) {
        return FileResult::failure(
            QStringLiteral("No backup copy of the old content could be made: %1")
                .arg(systemReason(errno)));
    }
    in.reset();
    const auto dropBackup = [&] {
        ::unlink(backupName.constData());
        syncFolder(folderOf(backupName));
    };

    if (writeAllAt(out.get(), bytes.constData(), bytes.size(), 0)
        && ::ftruncate(out.get(), off_t(bytes.size())) == 0 && ::fsync(out.get()) == 0) {
        out.close();
        dropBackup();
        return FileResult();
    }
    const int error = errno;
    const bool restored = copyContent(backup.fd(), out.get()) == oldSize
                          && ::ftruncate(out.get(), off_t(oldSize)) == 0 && ::fsync(out.get()) == 0;
    if (!restored) {
        return FileResult::failure(
            systemReason(error)
            + QStringLiteral(" The old content could not be put back; it is kept in \"%1\".")
                  .arg(QFile::decodeName(backupName)));
    }
    dropBackup();
    return failed(error);
}

#endif // Q_OS_UNIX

} // namespace

QString groupedNumber(qint64 n)
{
    QString digits = QString::number(n);
    for (int at = int(digits.size()) - 3; at > (n < 0 ? 1 : 0); at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

QString byteCount(qint64 bytes)
{
    return groupedNumber(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

#ifdef Q_OS_UNIX

ReadResult readWholeFile(const QString &path, qint64 maxBytes)
{
    maxBytes = qBound<qint64>(0, maxBytes, kLargestRead);
    ReadResult result;
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0) {
        result.error = systemReason(name.isEmpty() ? ENOENT : errno);
        return result;
    }
    // Refused before anything opens it: opening a pipe or a device for reading can wait.
    if (S_ISDIR(st.st_mode)) {
        result.error = folderReason();
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = notRegularReason();
        return result;
    }
    if (st.st_size > maxBytes) {
        result.error = tooLargeReason(st.st_size, maxBytes);
        return result;
    }

    Descriptor file(openFile(name, O_RDONLY | O_NONBLOCK));
    if (!file.valid() || ::fstat(file.get(), &st) != 0) {
        result.error = systemReason(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = notRegularReason();
        return result;
    }

    return readToEnd(
        st.st_size, maxBytes,
        [&file](char *buffer, qint64 room) -> qint64 {
            ssize_t n;
            do {
                n = ::read(file.get(), buffer, size_t(room));
            } while (n < 0 && errno == EINTR);
            return n;
        },
        [] { return systemReason(errno); });
}

FileResult replaceFileContent(const QString &path, const QByteArray &bytes)
{
    QByteArray target = QFile::encodeName(path);
    if (target.isEmpty())
        return failed(ENOENT);
    struct stat st;
    bool exists = false;
    const QString linkReason = followLinks(&target, &st, &exists);
    if (!linkReason.isEmpty())
        return FileResult::failure(linkReason);
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return FileResult::failure(folderReason());
        if (!S_ISREG(st.st_mode))
            return FileResult::failure(notRegularReason());
        // A file we may not write stays as it is, although its folder would let us replace it.
        if (::access(target.constData(), W_OK) != 0)
            return failed(errno);
        // Replacing it would part it from its other names.
        if (st.st_nlink > 1)
            return writeInPlace(target, st, bytes);
    }

    const QByteArray folder = folderOf(target);
    NewFile made;
    if (!made.create(folder, baseNameOf(target), exists ? 0600 : 0666)) {
        if (exists && (errno == EACCES || errno == EPERM))
            return writeInPlace(target, st, bytes);
        return failed(errno);
    }
    if (exists) {
        struct stat now;
        if (::fstat(made.fd(), &now) != 0)
            return failed(errno);
        // A new file that would belong to someone else, or lack an attribute the old one has,
        // would change what the file is.
        if (((now.st_uid != st.st_uid || now.st_gid != st.st_gid)
             && ::fchown(made.fd(), st.st_uid, st.st_gid) != 0)
            || !copyAttributes(target, made.fd())) {
            made.discard();
            return writeInPlace(target, st, bytes);
        }
        // Last: with an access control list the group bits are its mask, as they were.
        if (::fchmod(made.fd(), st.st_mode & 07777) != 0)
            return failed(errno);
    }
    if (!writeAllAt(made.fd(), bytes.constData(), bytes.size(), 0) || ::fsync(made.fd()) != 0)
        return failed(errno);
    if (!made.replace(target))
        return failed(errno);
    syncFolder(folder);
    return FileResult();
}

#else // not Q_OS_UNIX

ReadResult readWholeFile(const QString &path, qint64 maxBytes)
{
    maxBytes = qBound<qint64>(0, maxBytes, kLargestRead);
    ReadResult result;
    const QFileInfo info(path);
    if (info.exists() && info.isDir()) {
        result.error = folderReason();
        return result;
    }
    if (info.exists() && !info.isFile()) {
        result.error = notRegularReason();
        return result;
    }
    if (info.size() > maxBytes) {
        result.error = tooLargeReason(info.size(), maxBytes);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString() + QLatin1Char('.');
        return result;
    }
    return readToEnd(
        info.size(), maxBytes, [&file](char *buffer, qint64 room) { return file.read(buffer, room); },
        [&file] { return file.errorString() + QLatin1Char('.'); });
}

FileResult replaceFileContent(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.exists() && info.isDir())
        return FileResult::failure(folderReason());
    if (info.exists() && !info.isFile())
        return FileResult::failure(notRegularReason());
    QSaveFile file(path);
    // QSaveFile::commit() does not check the flush everywhere: flush first.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.commit()) {
        const QString reason = file.errorString() + QLatin1Char('.');
        file.cancelWriting();
        return FileResult::failure(reason);
    }
    return FileResult();
}

#endif

} // namespace bp
