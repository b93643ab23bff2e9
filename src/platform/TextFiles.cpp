#include "platform/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace bp {

namespace {

constexpr qint64 kMaxReadBytes = qint64(512) * 1024 * 1024;

QString folderReason()
{
    return QStringLiteral("It is a folder, not a file.");
}

QString notRegularReason()
{
    return QStringLiteral("It is not a regular file but a device, a pipe or a socket.");
}

QString tooLargeReason(qint64 size)
{
    const qint64 megabyte = 1024 * 1024;
    return QStringLiteral("It holds %1 MB; the editor takes files of up to %2 MB.")
        .arg((size + megabyte - 1) / megabyte)
        .arg(kMaxReadBytes / megabyte);
}

// Reads to the end of a file, not to the length it had: one byte more than sizeHint shows the
// end, and a file that grows meanwhile is read whole, up to the limit. read(buffer, room)
// returns the bytes read, 0 at the end, or -1 with failure() telling why.
template <class Read, class Failure>
ReadResult readToEnd(qint64 sizeHint, Read read, Failure failure)
{
    ReadResult result;
    QByteArray bytes;
    bytes.resize(int(qMin<qint64>(sizeHint, kMaxReadBytes) + 1));
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > kMaxReadBytes) {
                result.error = tooLargeReason(filled);
                return result;
            }
            bytes.resize(int(qMin(qMax(filled * 2, filled + 65536), kMaxReadBytes + 1)));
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
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

int openFile(const QByteArray &path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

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

// Creates a new file beside the others in folder, named after base; returns its descriptor and
// name, or -1 with errno set.
int createTemporary(const QByteArray &folder, const QByteArray &base, mode_t mode, QByteArray *name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray stem = folder + (folder.endsWith('/') ? "." : "/.") + base.left(80) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = stem;
        for (int i = 0; i < 8; ++i)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        candidate += '~';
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

// Rewrites target in place, keeping the file itself (its links, owner, group, permissions),
// after a backup copy that restores the old content when the write fails.
QString writeInPlace(const QByteArray &target, const struct stat &old, const QByteArray &bytes)
{
    Descriptor out(openFile(target, O_WRONLY | O_NONBLOCK));
    if (!out.valid())
        return systemReason(errno);
    struct stat now;
    if (::fstat(out.get(), &now) != 0)
        return systemReason(errno);
    if (!S_ISREG(now.st_mode) || now.st_dev != old.st_dev || now.st_ino != old.st_ino)
        return notRegularReason();

    Descriptor in(openFile(target, O_RDONLY | O_NONBLOCK));
    if (!in.valid())
        return systemReason(errno);
    QByteArray backupName;
    Descriptor backup(createTemporary(folderOf(target), baseNameOf(target), 0600, &backupName));
    if (!backup.valid())
        backup.reset(createTemporary(QFile::encodeName(QDir::tempPath()), baseNameOf(target), 0600,
                                     &backupName));
    if (!backup.valid())
        return QStringLiteral("No backup copy of the old content could be made: %1")
            .arg(systemReason(errno));
    const qint64 oldSize = copyContent(in.get(), backup.get());
    if (oldSize < 0 || ::fsync(backup.get()) != 0) {
        const int error = errno;
        ::unlink(backupName.constData());
        return QStringLiteral("No backup copy of the old content could be made: %1")
            .arg(systemReason(error));
    }
    in.reset();

    if (writeAllAt(out.get(), bytes.constData(), bytes.size(), 0)
        && ::ftruncate(out.get(), off_t(bytes.size())) == 0 && ::fsync(out.get()) == 0) {
        out.close();
        ::unlink(backupName.constData());
        return QString();
    }
    const int error = errno;
    const bool restored = copyContent(backup.get(), out.get()) == oldSize
                          && ::ftruncate(out.get(), off_t(oldSize)) == 0 && ::fsync(out.get()) == 0;
    if (!restored) {
        return systemReason(error)
               + QStringLiteral(" The old content could not be put back; it is kept in \"%1\".")
                     .arg(QFile::decodeName(backupName));
    }
    ::unlink(backupName.constData());
    return systemReason(error);
}

#endif // Q_OS_UNIX

} // namespace

#ifdef Q_OS_UNIX

ReadResult readWholeFile(const QString &path)
{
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
    if (st.st_size > kMaxReadBytes) {
        result.error = tooLargeReason(st.st_size);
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
        st.st_size,
        [&file](char *buffer, qint64 room) -> qint64 {
            ssize_t n;
            do {
                n = ::read(file.get(), buffer, size_t(room));
            } while (n < 0 && errno == EINTR);
            return n;
        },
        [] { return systemReason(errno); });
}

QString replaceFileContent(const QString &path, const QByteArray &bytes)
{
    QByteArray target = QFile::encodeName(path);
    if (target.isEmpty())
        return systemReason(ENOENT);
    struct stat st;
    bool exists = false;
    const QString linkReason = followLinks(&target, &st, &exists);
    if (!linkReason.isEmpty())
        return linkReason;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return folderReason();
        if (!S_ISREG(st.st_mode))
            return notRegularReason();
        // A file we may not write stays as it is, although its folder would let us replace it.
        if (::access(target.constData(), W_OK) != 0)
            return systemReason(errno);
        // Replacing it would part it from its other names.
        if (st.st_nlink > 1)
            return writeInPlace(target, st, bytes);
    }

    const QByteArray folder = folderOf(target);
    QByteArray tempName;
    Descriptor temp(createTemporary(folder, baseNameOf(target), exists ? 0600 : 0666, &tempName));
    if (!temp.valid()) {
        if (exists && (errno == EACCES || errno == EPERM))
            return writeInPlace(target, st, bytes);
        return systemReason(errno);
    }
    const auto fail = [&](int error) {
        temp.reset();
        ::unlink(tempName.constData());
        return systemReason(error);
    };

    if (exists) {
        struct stat made;
        if (::fstat(temp.get(), &made) != 0)
            return fail(errno);
        if ((made.st_uid != st.st_uid || made.st_gid != st.st_gid)
            && ::fchown(temp.get(), st.st_uid, st.st_gid) != 0) {
            // A new file would belong to someone else.
            temp.reset();
            ::unlink(tempName.constData());
            return writeInPlace(target, st, bytes);
        }
        if (::fchmod(temp.get(), st.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (!writeAllAt(temp.get(), bytes.constData(), bytes.size(), 0) || ::fsync(temp.get()) != 0)
        return fail(errno);
    if (!temp.close()) {
        const int error = errno;
        ::unlink(tempName.constData());
        return systemReason(error);
    }
    if (::rename(tempName.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        return systemReason(error);
    }
    syncFolder(folder);
    return QString();
}

#else // not Q_OS_UNIX

ReadResult readWholeFile(const QString &path)
{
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
    if (info.size() > kMaxReadBytes) {
        result.error = tooLargeReason(info.size());
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString() + QLatin1Char('.');
        return result;
    }
    return readToEnd(
        info.size(), [&file](char *buffer, qint64 room) { return file.read(buffer, room); },
        [&file] { return file.errorString() + QLatin1Char('.'); });
}

QString replaceFileContent(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.exists() && info.isDir())
        return folderReason();
    if (info.exists() && !info.isFile())
        return notRegularReason();
    QSaveFile file(path);
    // QSaveFile::commit() does not check the flush everywhere: flush first.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.commit()) {
        const QString reason = file.errorString() + QLatin1Char('.');
        file.cancelWriting();
        return reason;
    }
    return QString();
}

#endif

} // namespace bp
