#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace bp::test {

// The whole content of a file, or "<unreadable>".
QByteArray bytesOf(const QString &path);
// Writes a file's whole content (a test failure when it cannot).
void putBytes(const QString &path, const QByteArray &bytes);
// Every name in a folder, hidden ones included, sorted: a left-over temporary file shows here.
QStringList entriesOf(const QString &folder);
// Gives an existing file a second name (a hard link); false when it cannot.
bool hardLink(const QString &existing, const QString &name);

// Folders for tests that write files: a private system temporary folder for the whole program
// (TMPDIR points at it, so that a backup copy left there shows) and a fresh folder per test.
// A file-size limit fails a write with EFBIG, as a full disk does, instead of ending the program.
class ScratchFolders
{
public:
    // From initTestCase(): false when the folders cannot be made.
    bool setUp();
    // From init(): a fresh folder for the test function.
    bool startTest();
    // From cleanup(): drops the test's folder.
    void endTest() { m_dir.reset(); }

    QString path() const { return m_dir->path(); }
    QString filePath(const QString &name) const { return m_dir->filePath(name); }
    QString tmp() const { return m_tmp; }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_tmp;
};

} // namespace bp::test
