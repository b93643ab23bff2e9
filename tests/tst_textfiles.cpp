/*
 * Exercises code page conversion and whole-file reading and replacement against real files in
 * scratch folders. Conversions are checked for exact round trips and for the position of the first
 * character refused. Saves are checked by comparing content, inode numbers, permissions,
 * attributes and folder listings from before and after, so a stray file or a swapped inode shows
 * up as well as wrong bytes. Two tests need a save in a separate process, to kill it or to run it
 * as another user; they start this same executable with a switch that main() handles before any
 * test runs. Process-wide settings and folder permissions are put back before the results of a
 * save are checked, because a failed check returns at once.
 */
#include "platform/CodePage.h"
#include "platform/TextFiles.h"
#include "support/ScratchFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bp;
using namespace bp::test;

namespace {

// Used where misplaced, repeated or dropped blocks must show up in a comparison, which uniform
// content would hide.
QByteArray randomBytes(int size)
{
    // The storage starts out unset, so the loop has to write all size bytes.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Many megabytes quickly: a byte pattern that differs from one seed to another at every offset.
QByteArray patternBytes(int size, char seed)
{
    // Two seeds differ at every offset because the same i % 251 is added to both: at offset 0 'o'
    // gives 111 and 'n' gives 110. The period of 251 does not divide the usual block sizes, so a
    // block written at the wrong place shows: 4096 % 251 is 80, not 0.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + (i % 251));
    return bytes;
}

// The child that the interrupted-save test kills: reads the new content from source, says so
// on its standard output, then replaces target's content with it.
int replaceInChild(const char *source, const char *target)
{
    // The exit code tells the parent which step failed: 2 for reading the source, 3 for the
    // signal, 1 for the replacement itself, and 0 for success.
    const ReadResult content = readWholeFile(QFile::decodeName(source));
    if (!content.ok())
        return 2;
    // Sent only after the source is in memory, so the parent's clock covers the save and not the
    // start of the process or the reading. A plain write() leaves nothing waiting in a buffer.
    if (::write(STDOUT_FILENO, "r", 1) != 1)
        return 3;
    return replaceFileContent(QFile::decodeName(target), content.bytes).ok() ? 0 : 1;
}

// Runs a command-line tool; false when it is missing or fails.
bool runTool(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr)
{
    // A tool that cannot be started also ends in false, since waitForFinished() then fails. In
    // each case of failure *output is left as it was.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

struct stat statusOf(const QString &path)
{
    // lstat() describes a symbolic link itself and not what it points to, which the dangling link
    // test relies on. If the call fails, the zeroed structure is returned.
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

// Qt Test finds the private slots by name. initTestCase() runs once; init() and cleanup() run
// around each test function, and around each row when a slot of the same name ending in _data
// supplies rows.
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
    void killedSaveLeavesOldOrNewContentWhole_data();
    void killedSaveLeavesOldOrNewContentWhole();
    void saveKeepsExtendedAttributes_data();
    void saveKeepsExtendedAttributes();
    void attributeTheWriterCannotSetKeepsTheFileItself();
    void newFileTakesTheUsualPermissions_data();
    void newFileTakesTheUsualPermissions();
    void danglingLinkGetsItsTarget();
    void linkLoopIsRefused();
    void fileInReadOnlyFolderIsRewrittenInPlace();

private:
    // Shared by all tests: setUp() once, then startTest() and endTest() around each row, so file
    // names can be reused from one test to the next.
    test::ScratchFolders m_folders;
};

void TestTextFiles::initTestCase()
{
    QVERIFY(m_folders.setUp());
}

void TestTextFiles::init()
{
    QVERIFY(m_folders.startTest());
}

// Runs after a failed test too. The check on the temporary folder applies to every row, so a save
// that leaves a backup copy there fails even when the test itself looks only at its own folder.
void TestTextFiles::cleanup()
{
    m_folders.endTest();
    QCOMPARE(entriesOf(m_folders.tmp()), QStringList());
}

void TestTextFiles::codePageTakesEveryByteBackToItself()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeCodePage(all);
    QCOMPARE(text.size(), 256);
    // The expected values are those of Windows-1252. A byte with no character there, such as 0x81,
    // becomes the control character of the same number, which is what lets all 256 bytes make the
    // round trip.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x81), QChar(0x0081));
    QCOMPARE(text.at(0x8A), QChar(0x0160));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xA0), QChar(0x00A0));
    QCOMPARE(text.at(0xFF), QChar(0x00FF));
    QByteArray back;
    QVERIFY(encodeCodePage(text, &back));
    QCOMPARE(back, all);
    // back still holds the 256 bytes from the call before, so this also shows that empty text
    // succeeds and clears the output.
    QVERIFY(encodeCodePage(QString(), &back));
    QCOMPARE(back, QByteArray());

    // In place, for lengths around the sixteen characters taken at a time.
    for (const int size : {0, 1, 2, 15, 16, 17, 31, 33, 256, 1000}) {
        QByteArray bytes;
        // 37 is odd, so any 256 values of i in a row give each byte once: 11, 48, 85 and so on.
        // The two longest sizes therefore cover the whole code page.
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
    // offset counts QChar units from 0 and names the first character that has no byte.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");

    // Byte 0x80 decodes to U+20AC. Were U+0080 written as that byte, it would come back as a euro
    // sign, so it has to be refused.
    QTest::newRow("U+0080, whose byte is the euro sign") << QStringLiteral("ab") + QChar(0x80) << 2;
    QTest::newRow("U+0100 after code page characters")
        << QString::fromUtf8("\u20ac\u0178\u00ff\u0100") << 3;
    // The pair takes two QChars, at 1 and 2; the offset expected is that of its first half.
    QTest::newRow("a surrogate pair") << QString::fromUtf8("x\U0001F600") << 1;
    QTest::newRow("the first of two") << QString::fromUtf8("\u2028\u0101") << 0;
    // Long texts go sixteen characters at a time: the first bad one, wherever it falls.
    const QString long40 = QString(40, QLatin1Char('a'));
    // Forty letters and four characters that do have a byte fill 0 to 43, so U+0101 stands at 44.
    // The U+0100 further on, at 85, must not be the one reported.
    QTest::newRow("far in, behind code page characters")
        << long40 + QString::fromUtf8("\u20ac\u00e9\u0153\u0081\u0101") + long40 + QChar(0x100) << 44;
    // U+009E is refused although U+0081 is accepted in the row above: byte 0x9E already stands for
    // another character, byte 0x81 does not.
    QTest::newRow("far in, a C1 control") << long40 + QChar(0x9E) + long40 << 40;
    // 41 characters make two blocks of sixteen, 0 to 31, and a tail of nine, whose last character
    // is the bad one.
    QTest::newRow("in the tail after whole blocks") << long40 + QString::fromUtf8("\u2603") << 40;
}

void TestTextFiles::codePageRefusesWhatItCannotHold()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    // Filled beforehand, so that the check for emptiness proves a refusal clears the output and
    // does not merely leave it alone.
    QByteArray out("left over");
    qsizetype bad = -1;
    QVERIFY(!encodeCodePage(text, &out, &bad));
    QCOMPARE(bad, qsizetype(offset));
    QVERIFY(out.isEmpty());
    // Reset so that the second check cannot pass on the offset left by the first call. The
    // in-place form comes last because it works on text itself.
    bad = -1;
    // A refusal gives a null array. Success cannot be mistaken for it, as the result then holds at
    // least the line ending.
    QVERIFY(encodeCodePageInPlace(text, "\r\n", &bad).isNull());
    QCOMPARE(bad, qsizetype(offset));
}

void TestTextFiles::readsToTheEndNotToALengthTakenFirst()
{
    // The system's status files are regular files that give their length as 0.
    const QString path = QStringLiteral("/proc/self/status");
    if (!QFile::exists(path))
        QSKIP("no /proc on this system");
    // Establishes the premise: a reader that trusted this length would return nothing, while the
    // checks below want the first field and the final line break.
    QCOMPARE(QFileInfo(path).size(), qint64(0));
    const ReadResult result = readWholeFile(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QVERIFY(result.bytes.startsWith("Name:"));
    QVERIFY(result.bytes.endsWith('\n'));
    // Its size tells nothing, so the limit stops the read itself.
    QCOMPARE(readWholeFile(path, 100).error,
             QStringLiteral("It holds more than 100 bytes, the most the editor takes on this computer."));
}

void TestTextFiles::readsAnEmptyFileAsEmptyText()
{
    const QString path = m_folders.filePath(QStringLiteral("empty.txt"));
    putBytes(path, QByteArray());
    const ReadResult result = readWholeFile(path);
    QVERIFY(result.ok());
    // QCOMPARE treats a null and an empty QByteArray as equal, so ok() is what tells an empty file
    // from a failed read.
    QCOMPARE(result.bytes, QByteArray());
}

void TestTextFiles::replacesLargeContentExactly_data()
{
    // A second hard link makes the save write in place, since a new file under this name would
    // leave the other name with the old content.
    QTest::addColumn<bool>("secondLink");
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<bool>("userBackup"); // a file of the user's named like the backup copy

    // The odd few bytes added to the sizes make the last round of copying a partial one.
    QTest::newRow("replaced, growing") << false << 1000 << 3 * 1024 * 1024 + 7 << false;
    QTest::newRow("replaced, shrinking") << false << 3 * 1024 * 1024 << 10 << false;
    QTest::newRow("in place, growing") << true << 2 * 1024 * 1024 + 1 << 5 * 1024 * 1024 << false;
    // Shrinking in place needs the file cut to its new length; otherwise almost 2 MiB of old
    // content would remain after the new.
    QTest::newRow("in place, shrinking") << true << 3 * 1024 * 1024 << 1024 * 1024 + 3 << false;
    QTest::newRow("in place, to nothing") << true << 4096 << 0 << false;
    // The save must neither overwrite nor delete big.txt~ here, though it is the name a backup
    // copy would take.
    QTest::newRow("in place, beside a file named like the backup") << true << 5000 << 7000 << true;
}

void TestTextFiles::replacesLargeContentExactly()
{
    QFETCH(bool, secondLink);
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(bool, userBackup);
    const QString path = m_folders.filePath(QStringLiteral("big.txt"));
    const QString other = m_folders.filePath(QStringLiteral("other.txt"));
    const QString usersFile = m_folders.filePath(QStringLiteral("big.txt~"));
    putBytes(path, randomBytes(oldSize));
    if (userBackup)
        putBytes(usersFile, "the user's own\n");
    if (secondLink)
        QVERIFY(hardLink(path, other));
    // Listed once all the files are set up, so the same list afterwards means that the save added
    // nothing and removed nothing.
    const QStringList files = entriesOf(m_folders.path());
    const ino_t inode = statusOf(path).st_ino;
    const QByteArray bytes = randomBytes(newSize);

    QCOMPARE(replaceFileContent(path, bytes).error, QString());

    QCOMPARE(bytesOf(path), bytes);
    QCOMPARE(entriesOf(m_folders.path()), files);
    // In place the file stays the same file; replaced, it is a new one.
    QCOMPARE(statusOf(path).st_ino == inode, secondLink);
    if (secondLink)
        QCOMPARE(bytesOf(other), bytes);
    if (userBackup)
        QCOMPARE(bytesOf(usersFile), QByteArray("the user's own\n"));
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
    QVERIFY(hardLink(path, other));
    const QStringList files = entriesOf(m_folders.path());

    struct rlimit limit = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    struct rlimit small = limit;
    // The old content, 3 MiB and 5 bytes, fits under 4 MiB, so it can be backed up and restored,
    // while the new 6 MiB cannot be written whole. Only the soft limit is lowered, which lets the
    // process raise it again.
    small.rlim_cur = 4 * 1024 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and compared only after the limit is back, because the limit holds for
    // the whole process and would also hit later tests.
    const QString reason = replaceFileContent(path, randomBytes(6 * 1024 * 1024)).error;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.'));
    QCOMPARE(bytesOf(path), old);
    QCOMPARE(bytesOf(other), old);
    QCOMPARE(entriesOf(m_folders.path()), files);
}

void TestTextFiles::killedSaveLeavesOldOrNewContentWhole_data()
{
    QTest::addColumn<bool>("secondLink");

    // These used to leave a hidden temporary file behind, and in place a half-written target
    // whose old content was only in a hidden file.
    QTest::newRow("replaced") << false;
    QTest::newRow("in place, beside a second link") << true;
}

void TestTextFiles::killedSaveLeavesOldOrNewContentWhole()
{
    QFETCH(bool, secondLink);
#ifdef O_TMPFILE
    const QByteArray folder = QFile::encodeName(m_folders.path());
    // A trial run: only the file system can tell whether it supports O_TMPFILE, whatever the
    // headers define. The file has no name, so closing it leaves nothing in the folder.
    const int unnamed = ::open(folder.constData(), O_RDWR | O_TMPFILE, 0600);
    if (unnamed < 0)
        QSKIP("the scratch folder's file system makes no unnamed files: a save there goes through "
              "a named temporary file, which a kill leaves behind");
    ::close(unnamed);
#else
    QSKIP("this system makes no unnamed files: a save goes through a named temporary file, which "
          "a kill leaves behind");
#endif
    // Tens of megabytes make the save last long enough to be killed at different stages. The
    // differing patterns let any mixture of old and new be recognised.
    const QByteArray old = patternBytes(24 * 1024 * 1024, 'o');
    const QByteArray fresh = patternBytes(30 * 1024 * 1024 + 3, 'n');
    // Kept apart from the scratch folder so that the source does not appear in its listing. It is
    // deleted when the function returns, before cleanup() runs.
    QTemporaryDir sources;
    QVERIFY(sources.isValid());
    const QString source = sources.filePath(QStringLiteral("new.html"));
    putBytes(source, fresh);
    const QString target = m_folders.filePath(QStringLiteral("page.html"));
    const QString other = m_folders.filePath(QStringLiteral("other.html"));
    const QString backup = target + QLatin1Char('~');
    // Lists are compared in order, so the names go in alphabetically: other.html before page.html,
    // and later page.html~ at the end.
    QStringList files{QStringLiteral("page.html")};
    if (secondLink)
        files.prepend(QStringLiteral("other.html"));

    // Brings back the starting state whatever the last kill left. The second name has to go first,
    // since a hard link cannot be made over an existing name.
    const auto reset = [&] {
        QFile::remove(backup);
        QFile::remove(other);
        putBytes(target, old);
        if (secondLink)
            QVERIFY(hardLink(target, other));
    };
    // Starts the child and returns once it begins to save.
    QProcess child;
    // The one QProcess serves every round, so the previous child must have finished before this is
    // called; each round waits for that.
    const auto start = [&] {
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--replace-child"), source, target});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(20000));
    };

    // A whole save first, to learn how long one takes.
    reset();
    start();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(child.waitForFinished(60000));
    // Microseconds, the unit usleep() takes. If a whole save takes 60000, the round at 3 percent
    // sleeps 1800, and the message divides again to show 60 ms.
    const qint64 whole = timer.nsecsElapsed() / 1000;
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(bytesOf(target), fresh);
    QCOMPARE(entriesOf(m_folders.path()), files);

    // Every few hundredths of the whole: the write in place takes only a few of them.
    for (int percent = 0; percent <= 100; percent += 3) {
        reset();
        start();
        QThread::usleep(unsigned(whole * percent / 100));
        // Late in the loop the child may already be done, so its exit code is not checked; only
        // the files count.
        child.kill();
        QVERIFY(child.waitForFinished(20000));
        const QByteArray now = bytesOf(target);
        const QString moment =
            QStringLiteral("killed at %1% of %2 ms").arg(percent).arg(whole / 1000);
        QStringList expected = files;
        // A backup copy beside the target is acceptable only for a save in place. A replaced file
        // must be wholly old or wholly new without one.
        if (QFile::exists(backup)) {
            QVERIFY2(secondLink, qPrintable(moment));
            // Whenever the target is not whole, the backup copy holds the old content whole.
            QVERIFY2(bytesOf(backup) == old, qPrintable(moment));
            expected.append(QStringLiteral("page.html~"));
        } else {
            QVERIFY2(now == old || now == fresh,
                     qPrintable(moment + QStringLiteral(": damaged, and no backup")));
        }
        QVERIFY2(now == old || now == fresh || QFile::exists(backup), qPrintable(moment));
        QCOMPARE(entriesOf(m_folders.path()), expected);
        // Both names belong to one file, so they must agree even when the kill left it half
        // written.
        if (secondLink)
            QVERIFY2(bytesOf(other) == now, qPrintable(moment));
    }
    // reset() clears the backup only at the start of a round, so one left by the last round is
    // removed here.
    QFile::remove(backup);
}

void TestTextFiles::saveKeepsExtendedAttributes_data()
{
    // An argument -d among them sends the command to the folder instead of the file.
    QTest::addColumn<QStringList>("setfacl"); // the arguments, without the file's name
    QTest::addColumn<QByteArray>("attribute"); // a user attribute, "" for none
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("secondLink");

    // These used to drop the attributes and the access list, and widen the group bits.
    QTest::newRow("a user attribute") << QStringList() << QByteArray("user.origin") << 0644 << false;
    QTest::newRow("an access list for a named user")
        << QStringList{"-m", "u:nobody:rw-"} << QByteArray() << 0640 << false;
    // The mask shows up as the group bits: the file is set to 0600, and after m::r-- its mode
    // reads 0640. A save that recomputed the mask from the entries would widen it to rwx.
    QTest::newRow("an access list whose mask is narrower than its entries")
        << QStringList{"-m", "u:nobody:rwx,g::rwx,m::r--"} << QByteArray("user.note") << 0600 << false;
    QTest::newRow("an access list, in place beside a second link")
        << QStringList{"-m", "u:nobody:r--"} << QByteArray("user.note") << 0620 << true;
    // Files created in the folder inherit its default list. The target was there before the list
    // was set and has none, so a new file taking its place must not keep the inherited one.
    QTest::newRow("the folder's default list stays off a file that had no list")
        << QStringList{"-d", "-m", "u:nobody:rwx"} << QByteArray() << 0644 << false;
}

void TestTextFiles::saveKeepsExtendedAttributes()
{
    QFETCH(QStringList, setfacl);
    QFETCH(QByteArray, attribute);
    QFETCH(int, mode);
    QFETCH(bool, secondLink);
    for (const char *tool : {"setfacl", "getfacl", "setfattr", "getfattr"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP("needs setfacl, getfacl, setfattr and getfattr (Debian's acl and attr)");
    }
    const QString target = m_folders.filePath(QStringLiteral("page.html"));
    putBytes(target, "old\r\n");
    // Done before setfacl, because chmod on a file with an access list changes the list's mask.
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
    if (secondLink)
        QVERIFY(hardLink(target, m_folders.filePath(QStringLiteral("other.html"))));
    const bool onFolder = setfacl.contains(QStringLiteral("-d"));
    setfacl << (onFolder ? m_folders.path() : target);
    // With no arguments in the row, the list holds just the file name, size 1, and there is
    // nothing to run.
    if (setfacl.size() > 1 && !runTool(QStringLiteral("setfacl"), setfacl))
        QSKIP("the file system of the scratch folder takes no access control lists");
    if (!attribute.isEmpty()
        && !runTool(QStringLiteral("setfattr"),
                    {"-n", QString::fromLatin1(attribute), "-v", "kept", target}))
        QSKIP("the file system of the scratch folder takes no user attributes");
    // Joins every attribute the tools can show, values in hex, with the access list. The tools
    // print the path too, so results are comparable only for the same path.
    const auto attributesOf = [](const QString &path) {
        QByteArray all;
        runTool(QStringLiteral("getfattr"),
                {"--absolute-names", "-d", "-m", "-", "-e", "hex", path}, &all);
        QByteArray list;
        runTool(QStringLiteral("getfacl"), {"--absolute-names", path}, &list);
        return all + list;
    };
    const QByteArray before = attributesOf(target);
    // With an access list, the group bits are its mask.
    const int modeBefore = int(statusOf(target).st_mode & 07777);
    const QStringList files = entriesOf(m_folders.path());

    QCOMPARE(replaceFileContent(target, "new\r\n").error, QString());

    QCOMPARE(bytesOf(target), QByteArray("new\r\n"));
    QCOMPARE(attributesOf(target), before);
    QCOMPARE(int(statusOf(target).st_mode & 07777), modeBefore);
    QCOMPARE(entriesOf(m_folders.path()), files);
}

void TestTextFiles::attributeTheWriterCannotSetKeepsTheFileItself()
{
    // Only root can give a file an attribute (security.*) that its owner may read but not set.
    if (::geteuid() != 0)
        QSKIP("needs root, to give a file an attribute that its owner cannot copy");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("setfattr")).isEmpty())
        QSKIP("needs setpriv (util-linux) and setfattr (attr)");
    // The owner, nobody, may create files in the folder: a new file is tried first.
    const QString folder = m_folders.path();
    // The child runs as another user and must pass through the parent folder to reach its files;
    // 0711 allows that without letting it list the folder. The mode goes back to 0700 on the skip
    // path and after the run.
    const QByteArray root = QFile::encodeName(QFileInfo(folder).absolutePath());
    QCOMPARE(::chmod(root.constData(), 0711), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString source = m_folders.filePath(QStringLiteral("new.txt"));
    const QString target = m_folders.filePath(QStringLiteral("page.html"));
    putBytes(source, "new\r\n");
    putBytes(target, "old\r\n");
    QCOMPARE(::chmod(QFile::encodeName(source).constData(), 0644), 0);
    QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    const bool marked = runTool(QStringLiteral("setfattr"),
                                {"-n", "security.brannow-test", "-v", "kept", target});
    if (!marked) {
        ::chmod(root.constData(), 0700);
        QSKIP("the file system of the scratch folder takes no security attributes");
    }
    const ino_t inode = statusOf(target).st_ino;
    const QStringList files = entriesOf(folder);

    QProcess child;
    // setpriv drops to user and group 65534, the owner set above, and then runs this program as
    // the child, whose exit code 0 means the save succeeded.
    child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups",
                          QCoreApplication::applicationFilePath(), "--replace-child", source, target});
    QVERIFY(child.waitForFinished(20000));
    ::chmod(root.constData(), 0700);

    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(bytesOf(target), QByteArray("new\r\n"));
    // A new file would have lost the attribute: the file was rewritten in place.
    QCOMPARE(statusOf(target).st_ino, inode);
    QByteArray attribute;
    // Prints the bare value with no name or line break, so it can be compared directly.
    QVERIFY(runTool(QStringLiteral("getfattr"),
                    {"--absolute-names", "--only-values", "-n", "security.brannow-test", target},
                    &attribute));
    QCOMPARE(attribute, QByteArray("kept"));
    QCOMPARE(entriesOf(folder), files);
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
    // The mask belongs to the whole process, so it is restored before the first check that could
    // leave the function.
    const mode_t before = ::umask(mode_t(mask));
    const QString path = m_folders.filePath(QStringLiteral("new.html"));
    const QString reason = replaceFileContent(path, "new\r\n").error;
    ::umask(before);
    QCOMPARE(reason, QString());
    QCOMPARE(bytesOf(path), QByteArray("new\r\n"));
    // A new file asks for 0666 less the mask: 022 gives 0644, 002 gives 0664 and 077 gives 0600.
    QCOMPARE(int(statusOf(path).st_mode & 07777), 0666 & ~mask);
}

void TestTextFiles::danglingLinkGetsItsTarget()
{
    const QString link = m_folders.filePath(QStringLiteral("link.html"));
    // The link's text is relative, so made.html is looked up in the link's own folder. The save
    // must create it there and leave the link a link.
    QCOMPARE(::symlink("made.html", QFile::encodeName(link).constData()), 0);
    QCOMPARE(replaceFileContent(link, "made\r\n").error, QString());
    QVERIFY(S_ISLNK(statusOf(link).st_mode));
    QCOMPARE(bytesOf(m_folders.filePath(QStringLiteral("made.html"))), QByteArray("made\r\n"));
}

void TestTextFiles::linkLoopIsRefused()
{
    const QString a = m_folders.filePath(QStringLiteral("a.html"));
    // Each link names the other, so following them never reaches a file and the system reports
    // ELOOP. The unchanged listing shows that no file was created in the attempt.
    QCOMPARE(::symlink("b.html", QFile::encodeName(a).constData()), 0);
    QCOMPARE(::symlink("a.html", QFile::encodeName(m_folders.filePath("b.html")).constData()), 0);
    const QStringList files = entriesOf(m_folders.path());
    QCOMPARE(replaceFileContent(a, "x").error, QString::fromLocal8Bit(std::strerror(ELOOP)) + QLatin1Char('.'));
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
    // Without write permission on the folder no file can be created or renamed in it, but
    // page.html itself stays writable, which leaves rewriting it as the way to save.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const ino_t inode = statusOf(path).st_ino;

    const QString reason = replaceFileContent(path, "new text\r\n").error;
    // Write permission returns before the result is checked, so that the folder's content can be
    // deleted even after a failure.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QCOMPARE(reason, QString());
    QCOMPARE(bytesOf(path), QByteArray("new text\r\n"));
    QCOMPARE(statusOf(path).st_ino, inode);
    QCOMPARE(entriesOf(folder), QStringList{"page.html"});
    // The backup copy went to the temporary folder and is gone again (cleanup checks it).
}

int main(int argc, char *argv[])
{
    // Comes before the application object and Qt Test, which would take the switch for one of its
    // own options. The four arguments are the program, the switch, the source and the target.
    if (argc == 4 && std::strcmp(argv[1], "--replace-child") == 0)
        return replaceInChild(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestTextFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textfiles.moc"
