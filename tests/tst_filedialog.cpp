#include "platform/QtCommonDialog.h"
#include "shell/Texts.h"
#include "support/ScratchFiles.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bp;

namespace {

// Watches a folder for the opening of any file in it; the folder's own listing does not count.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool isValid() const { return m_fd >= 0; }

    // The names of the files opened or read since the last call.
    QStringList filesTouched()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                if (event->len > 0 && !(event->mask & IN_ISDIR)) {
                    const QString name = QFile::decodeName(event->name);
                    if (!names.contains(name))
                        names.append(name);
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd;
};

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listingReadsNoFile_data();
    void listingReadsNoFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFileDialog::cleanup()
{
    m_dir.reset();
}

void TestFileDialog::listingReadsNoFile_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("open") << int(CommonDialog::ShowOpen);
    QTest::newRow("save") << int(CommonDialog::ShowSave);
}

// The Qt 6 file dialog read every file it listed to pick its icon and its type, and blocked for
// good on a file whose read never ends (/proc/kmsg, a pipe with no writer).
void TestFileDialog::listingReadsNoFile()
{
    QFETCH(int, action);
    const QByteArray page = "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";
    const QStringList listed = {QStringLiteral("index.htm"), QStringLiteral("notes.txt"),
                                QStringLiteral("page.html")};
    for (const QString &name : listed)
        test::putBytes(m_dir->filePath(name), page);
    QCOMPARE(::mkdir(QFile::encodeName(m_dir->filePath(QStringLiteral("pictures"))).constData(), 0755), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("pipe.html"))).constData(), 0644), 0);

    OpenWatch watch(m_dir->path());
    QVERIFY(watch.isValid());

    QtCommonDialog common;
    common.Filter = texts::documentFilter;
    common.FilterIndex = 1;
    // A read that waits on the pipe ends this test program here instead of hanging.
    ::alarm(20);
    {
        const std::unique_ptr<QFileDialog> dialog = common.createFileDialog(CommonDialog::Action(action));
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        // Every pattern of the filter at once, so that each file is listed.
        dialog->setNameFilter(QStringLiteral("All (*.html *.htm *.txt)"));
        dialog->setDirectory(m_dir->path());
        const QModelIndex folder = model->index(m_dir->path());
        QTRY_VERIFY(model->rowCount(folder) >= listed.size() + 1);
        QTRY_VERIFY(!loaded.isEmpty());
        QStringList names;
        // What the list shows for each entry: its icon and its type, as the detail view does.
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                names.clear();
                bool typed = true;
                for (int row = 0; row < model->rowCount(folder); ++row) {
                    const QModelIndex entry = model->index(row, 0, folder);
                    names.append(entry.data().toString());
                    entry.data(Qt::DecorationRole);
                    typed = typed && !model->index(row, 2, folder).data().toString().isEmpty();
                }
                return typed;
            }(),
            "no type shown for an entry", 5000);
        for (const QString &name : listed)
            QVERIFY2(names.contains(name), qPrintable(names.join(QLatin1Char(' '))));
    }
    ::alarm(0);
    const QStringList touched = watch.filesTouched();
    QVERIFY2(touched.isEmpty(), qPrintable(touched.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
