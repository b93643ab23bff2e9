/*
 * Tests the code page conversion and the whole-file reading and replacing of the platform code.
 * The conversion tests work in memory, while most file tests build files in the folders of
 * m_folders, call replaceFileContent() or readWholeFile(), then look at the disk through
 * bytesOf(), statusOf() and entriesOf(). An empty string from replaceFileContent() means success;
 * otherwise it is the reason for the failure. Tests that change a process-wide setting or a
 * folder's permissions put it back before checking results, because a failed check leaves the
 * function at once.
 */
#include "platform/CodePage.h"
#include "platform/TextFiles.h"
#include "support/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bp;
using namespace bp::test;

namespace {

// The bytes differ from run to run and can include NUL, CR and LF, so a text-mode conversion or a
// stop at NUL would show up. Size 0 gives an empty array.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Uses lstat(), so a symbolic link is described itself and not its target;
// danglingLinkGetsItsTarget() relies on that. If the call fails, the fields stay zero.
struct stat statusOf(const QString &path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the table for the slot without the
// suffix, so the two must be renamed together. init() and cleanup() run around each table row, not
// just once per function.
class TestTextFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void codePageTakesEveryByteBackToItself();
    void codePageRefusesWhatItCannotHold_data();
    void codePageRefusesWhatItCannotHold();
    void readsToTheEndNotToALengthTakenFirst();
    void readsAnEmptyFileAsEmptyText();
    void replacesLargeContentExactly_data();
    void replacesLargeContentExactly();
    void failedInPlaceWriteRestoresTheOldContent();
    void newFileTakesTheUsualPermissions_data();
    void newFileTakesTheUsualPermissions();
    void danglingLinkGetsItsTarget();
    void linkLoopIsRefused();
    void fileInReadOnlyFolderIsRewrittenInPlace();

private:
    test::ScratchFolders m_folders;
};

void TestTextFiles::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions.
    QVERIFY(m_folders.setUp());
}

void TestTextFiles::init()
{
    QVERIFY(m_folders.startTest());
}

void TestTextFiles::cleanup()
{
    m_folders.endTest();
    // Checked after each row, so a temporary file left behind is reported against the test that
    // left it.
    QCOMPARE(entriesOf(m_folders.tmp()), QStringList());
}

void TestTextFiles::codePageTakesEveryByteBackToItself()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeCodePage(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    // Byte 0x81 has no character of its own in Windows-1252. It decodes to the control character
    // of the same number, which lets the round trip below give back all 256 bytes.
    QCOMPARE(text.at(0x81), QChar(0x0081));
    QCOMPARE(text.at(0x8A), QChar(0x0160));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xA0), QChar(0x00A0));
    QCOMPARE(text.at(0xFF), QChar(0x00FF));
    QByteArray back;
    QVERIFY(encodeCodePage(text, &back));
    QCOMPARE(back, all);
    // back still holds 256 bytes here, so this also shows that the output is replaced, not
    // appended to.
    QVERIFY(encodeCodePage(QString(), &back));
    QCOMPARE(back, QByteArray());

    // In place, for lengths around the sixteen characters taken at a time.
    for (const int size : {0, 1, 2, 15, 16, 17, 31, 33, 256, 1000}) {
        QByteArray bytes;
        // As 37 is odd, 256 steps in a row hit each byte value once. Short lengths get special
        // characters too: i = 4 gives 159 (0x9F), which decodes to U+0178.
        for (int i = 0; i < size; ++i)
            bytes.append(char((i * 37 + 11) % 256));
        QString text = decodeCodePage(bytes);
        const QString copy = text; // shares the storage: must keep its characters
        QCOMPARE(encodeCodePageInPlace(text, "\r\n"), bytes + "\r\n");
        QCOMPARE(copy, decodeCodePage(bytes));
    }
}

void TestTextFiles::codePageRefusesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("text");
    // The index, in UTF-16 units, of the first character that has no byte.
    QTest::addColumn<int>("offset");

    // Byte 0x80 already stands for U+20AC; taking U+0080 as well would give two characters the
    // same byte.
    QTest::newRow("U+0080, whose byte is the euro sign") << QStringLiteral("ab") + QChar(0x80) << 2;
    QTest::newRow("U+0100 after code page characters")
        << QString::fromUtf8("\u20ac\u0178\u00ff\u0100") << 3;
    QTest::newRow("a surrogate pair") << QString::fromUtf8("x\U0001F600") << 1;
    QTest::newRow("the first of two") << QString::fromUtf8("\u2028\u0101") << 0;
    // Long texts go sixteen characters at a time: the first bad one, wherever it falls.
    const QString long40 = QString(40, QLatin1Char('a'));
    // Forty letters fill 0 to 39 and four encodable characters 40 to 43, so U+0101 stands at 44,
    // inside the third block (32 to 47). The U+0100 at 85 must not be reported instead.
    QTest::newRow("far in, behind code page characters")
        << long40 + QString::fromUtf8("\u20ac\u00e9\u0153\u0081\u0101") + long40 + QChar(0x100) << 44;
    QTest::newRow("far in, a C1 control") << long40 + QChar(0x9E) + long40 << 40;
    // Two blocks cover 0 to 31; the bad character is the last of the nine left over.
    QTest::newRow("in the tail after whole blocks") << long40 + QString::fromUtf8("\u2603") << 40;
}

void TestTextFiles::codePageRefusesWhatItCannotHold()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    // Starts filled, so that the check for emptiness proves a refusal clears it.
    QByteArray out("left over");
    qsizetype bad = -1;
    QVERIFY(!encodeCodePage(text, &out, &bad));
    QCOMPARE(bad, qsizetype(offset));
    QVERIFY(out.isEmpty());
    bad = -1;
    // A null array marks refusal; an accepted text gives at least the line ending, even when
    // empty.
    QVERIFY(encodeCodePageInPlace(text, "\r\n", &bad).isNull());
    QCOMPARE(bad, qsizetype(offset));
}

void TestTextFiles::readsToTheEndNotToALengthTakenFirst()
{
    // The system's status files are regular files that give their length as 0.
    const QString path = QStringLiteral("/proc/self/status");
    if (!QFile::exists(path))
        QSKIP("no /proc on this system");
    // Confirms the premise: a reader trusting this size would return nothing.
    QCOMPARE(QFileInfo(path).size(), qint64(0));
    const ReadResult result = readWholeFile(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QVERIFY(result.bytes.startsWith("Name:"));
    QVERIFY(result.bytes.endsWith('\n'));
}

void TestTextFiles::readsAnEmptyFileAsEmptyText()
{
    const QString path = m_folders.filePath(QStringLiteral("empty.txt"));
    putBytes(path, QByteArray());
    const ReadResult result = readWholeFile(path);
    QVERIFY(result.ok());
    QCOMPARE(result.bytes, QByteArray());
}

void TestTextFiles::replacesLargeContentExactly_data()
{
    // A second hard link calls for writing in place, since putting a new file under one name would
    // leave the other with the old content.
    QTest::addColumn<bool>("secondLink");
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");

    QTest::newRow("replaced, growing") << false << 1000 << 3 * 1024 * 1024 + 7;
    QTest::newRow("replaced, shrinking") << false << 3 * 1024 * 1024 << 10;
    QTest::newRow("in place, growing") << true << 2 * 1024 * 1024 + 1 << 5 * 1024 * 1024;
    // Shrinking in place must also cut the file, or old bytes would remain after the first
    // 1048579.
    QTest::newRow("in place, shrinking") << true << 3 * 1024 * 1024 << 1024 * 1024 + 3;
    QTest::newRow("in place, to nothing") << true << 4096 << 0;
}

void TestTextFiles::replacesLargeContentExactly()
{
    QFETCH(bool, secondLink);
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    const QString path = m_folders.filePath(QStringLiteral("big.txt"));
    const QString other = m_folders.filePath(QStringLiteral("other.txt"));
    putBytes(path, randomBytes(oldSize));
    if (secondLink)
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    // Listed after the link is made, so that any extra entry later is a leftover of the
    // replacement.
    const QStringList files = entriesOf(m_folders.path());
    const ino_t inode = statusOf(path).st_ino;
    const QByteArray bytes = randomBytes(newSize);

    QCOMPARE(replaceFileContent(path, bytes), QString());

    QCOMPARE(bytesOf(path), bytes);
    QCOMPARE(entriesOf(m_folders.path()), files);
    // In place the file stays the same file; replaced, it is a new one.
    QCOMPARE(statusOf(path).st_ino == inode, secondLink);
    if (secondLink)
        QCOMPARE(bytesOf(other), bytes);
    const ReadResult back = readWholeFile(path);
    QVERIFY(back.ok());
    QCOMPARE(back.bytes, bytes);
}

void TestTextFiles::failedInPlaceWriteRestoresTheOldContent()
{
    // Larger than one copy buffer, so that the backup and the restore run several rounds.
    const QByteArray old = randomBytes(3 * 1024 * 1024 + 5);
    const QString path = m_folders.filePath(QStringLiteral("page.html"));
    const QString other = m_folders.filePath(QStringLiteral("other.html"));
    putBytes(path, old);
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const QStringList files = entriesOf(m_folders.path());

    struct rlimit limit = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit small = limit;
    // The old content (3 MiB + 5) fits under 4 MiB, so it can be backed up and restored, while the
    // new 6 MiB cannot be written in full. Only the soft limit is lowered, so it can be raised
    // again without privileges.
    small.rlim_cur = 4 * 1024 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString reason = replaceFileContent(path, randomBytes(6 * 1024 * 1024));
    // Comes before the other checks, so that a failure there doesn't leave later tests with the
    // small limit.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
    QCOMPARE(bytesOf(path), old);
    QCOMPARE(bytesOf(other), old);
    QCOMPARE(entriesOf(m_folders.path()), files);
}

void TestTextFiles::newFileTakesTheUsualPermissions_data()
{
    QTest::addColumn<int>("mask");
    QTest::addRow("umask 022") << 022;
    QTest::addRow("umask 002") << 002;
    QTest::addRow("umask 077") << 077;
}

void TestTextFiles::newFileTakesTheUsualPermissions()
{
    QFETCH(int, mask);
    // The mask belongs to the whole process, so it is put back before the first check.
    const mode_t before = ::umask(mode_t(mask));
    const QString path = m_folders.filePath(QStringLiteral("new.html"));
    const QString reason = replaceFileContent(path, "new\r\n");
    ::umask(before);
    QCOMPARE(reason, QString());
    QCOMPARE(bytesOf(path), QByteArray("new\r\n"));
    // With mask 022, 0666 becomes 0644; with 077, 0600. Comparing under 07777 also requires the
    // set-id and sticky bits to be clear.
    QCOMPARE(int(statusOf(path).st_mode & 07777), 0666 & ~mask);
}

void TestTextFiles::danglingLinkGetsItsTarget()
{
    const QString link = m_folders.filePath(QStringLiteral("link.html"));
    // The target is relative, so it resolves against the link's folder, not the working directory.
    QCOMPARE(::symlink("made.html", QFile::encodeName(link).constData()), 0);
    QCOMPARE(replaceFileContent(link, "made\r\n"), QString());
    // The link must survive; replacing it with a regular file would pass the content check alone.
    QVERIFY(S_ISLNK(statusOf(link).st_mode));
    QCOMPARE(bytesOf(m_folders.filePath(QStringLiteral("made.html"))), QByteArray("made\r\n"));
}

void TestTextFiles::linkLoopIsRefused()
{
    const QString a = m_folders.filePath(QStringLiteral("a.html"));
    QCOMPARE(::symlink("b.html", QFile::encodeName(a).constData()), 0);
    QCOMPARE(::symlink("a.html", QFile::encodeName(m_folders.filePath("b.html")).constData()), 0);
    const QStringList files = entriesOf(m_folders.path());
    QCOMPARE(replaceFileContent(a, "x"), QString::fromLocal8Bit(std::strerror(ELOOP)) + QLatin1Char('.'));
    QVERIFY(!readWholeFile(a).ok());
    QCOMPARE(entriesOf(m_folders.path()), files);
}

void TestTextFiles::fileInReadOnlyFolderIsRewrittenInPlace()
{
    if (::geteuid() == 0)
        QSKIP("root creates files in every folder whatever its permission bits");
    const QString folder = m_folders.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/page.html");
    putBytes(path, "old\r\n");
    // Without write permission no file can be created or renamed in the folder, but the existing
    // one can still be opened and written.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const ino_t inode = statusOf(path).st_ino;

    const QString reason = replaceFileContent(path, "new text\r\n");
    // Restored before the checks so that the folder's content can be deleted even if one fails.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QCOMPARE(reason, QString());
    QCOMPARE(bytesOf(path), QByteArray("new text\r\n"));
    QCOMPARE(statusOf(path).st_ino, inode);
    QCOMPARE(entriesOf(folder), QStringList{"page.html"});
    // The backup copy went to the temporary folder and is gone again (cleanup checks it).
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
