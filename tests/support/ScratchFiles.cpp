/*
 * Reads, writes, lists and links files for tests, and provides scratch folders: setUp() makes one
 * root, and startTest(), which needs it, makes a fresh folder inside.
 */
#include "support/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace bp::test {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened from passing for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

bool hardLink(const QString &existing, const QString &name)
{
#ifdef Q_OS_UNIX
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
#else
    Q_UNUSED(existing);
    Q_UNUSED(name);
    return false;
#endif
}

bool ScratchFolders::setUp()
{
    m_root = std::make_unique<QTemporaryDir>();
    if (!m_root->isValid())
        return false;
    m_tmp = m_root->filePath(QStringLiteral("tmp"));
    if (!QDir().mkpath(m_tmp))
        return false;
    qputenv("TMPDIR", QFile::encodeName(m_tmp));
#ifdef SIGXFSZ
    // With the signal ignored, a write past the file size limit returns an error instead of ending
    // the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    return true;
}

bool ScratchFolders::startTest()
{
    // The assignment drops the previous test's QTemporaryDir, which removes that folder and its
    // content.
    m_dir = std::make_unique<QTemporaryDir>(m_root->filePath(QStringLiteral("test-XXXXXX")));
    return m_dir->isValid();
}

} // namespace bp::test
