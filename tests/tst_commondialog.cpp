/*
 * Tests the common dialog's Open and Save on real Qt file dialogs, and the splitting of its filter
 * text. showModal() does not return while the dialog is up, so showAndAnswer() starts a timer
 * first; the timer finds the dialog, records what it shows and has a callback answer it. The tests
 * then compare the record, the resulting FileName or the files left in the settings folder. Each
 * test gets a new platform and a new folder, while the settings folder is shared by the whole run.
 */
#include "platform/CommonDialog.h"
#include "platform/QtPlatform.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace bp;

namespace {

// Description and pattern alternate, each closed by a bar, which makes three entries here.
const QString documentFilter =
    QStringLiteral("HTML Files(*.html)|*.html|HTM Files(*.htm)|*.htm|Text Files(*.txt)|*.txt|");

// Each entry as "description=pattern".
QStringList entriesOf(const QString &filter)
{
    QStringList entries;
    for (const CommonDialog::FilterEntry &entry : CommonDialog::parseFilter(filter))
        entries.append(entry.description + QLatin1Char('=') + entry.pattern);
    return entries;
}

// What the file dialog showed before it was answered.
struct Shown {
    // These starting values match neither dialog: Open is expected with ExistingFile and Save with
    // AcceptSave. A record that was never filled in therefore fails the comparison.
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList nameFilters;
    QString selectedNameFilter;
};

// Shows the Open (1) or Save (2) dialog and, once it is up, records it and lets answer close it.
// Returns false when no file dialog came within five seconds.
bool showAndAnswer(CommonDialog &dialog, int action, Shown *shown,
                   const std::function<void(QFileDialog *)> &answer)
{
    bool found = false;
    // The timer fires inside the dialog's own event loop, the only place where test code can run
    // while showModal() waits.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null when no modal widget is up or when it is not a file dialog; the next
        // tick then looks again.
        auto *fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!fileDialog) {
            if (waited.elapsed() > 5000)
                poll.stop();
            return;
        }
        // Stopped before the answer, so that a dialog that takes a while to close is not recorded
        // and answered twice.
        poll.stop();
        found = true;
        shown->acceptMode = fileDialog->acceptMode();
        shown->fileMode = fileDialog->fileMode();
        shown->nameFilters = fileDialog->nameFilters();
        shown->selectedNameFilter = fileDialog->selectedNameFilter();
        answer(fileDialog);
        // An answer that did not close the dialog fails the test instead of hanging it.
        QTimer::singleShot(3000, fileDialog, &QDialog::reject);
    });
    // Has to start before showModal(), since nothing after that call runs until the dialog has
    // closed.
    poll.start(10);
    dialog.showModal(CommonDialog::Action(action));
    return found;
}

void cancel(QFileDialog *dialog)
{
    dialog->reject();
}

} // namespace

class TestCommonDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filterTextSplitsIntoEntries_data();
    void filterTextSplitsIntoEntries();

    void fileDialogOffersTheFilterWithTheIndexPreselected_data();
    void fileDialogOffersTheFilterWithTheIndexPreselected();
    void fileDialogYieldsTheChosenPathOrEmptyOnCancel();
    void fileDialogWritesNoSettings();

private:
    // Belongs to the test object rather than to one test, so the folder is still there when a
    // test's platform goes.
    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_files;
    // Made anew for each test, so that a filter or file name set by one test does not reach the
    // next.
    std::unique_ptr<QtPlatform> m_platform;
};

void TestCommonDialog::initTestCase()
{
    // Qt's settings for this user go here rather than to the real home.
    QVERIFY(m_config.isValid());
    // Set before the first file dialog is made, because Qt looks the folder up when it opens its
    // settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestCommonDialog::init()
{
    // Called directly because these tests create no TestFrame, which would otherwise do it.
    test::dropOffscreenSizeHintWarnings();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_platform = std::make_unique<QtPlatform>();
}

void TestCommonDialog::cleanup()
{
    // The platform goes first, so that a window it still held would not count as left over.
    m_platform.reset();
    m_files.reset();
    QVERIFY(test::noWindowsLeft());
}

void TestCommonDialog::filterTextSplitsIntoEntries_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("the document filter, closed by a bar")
        << documentFilter
        << QStringList{"HTML Files(*.html)=*.html", "HTM Files(*.htm)=*.htm", "Text Files(*.txt)=*.txt"};
    QTest::newRow("no closing bar") << "Pages|*.html|All|*.*" << QStringList{"Pages=*.html", "All=*.*"};
    // "All" has no partner after it, so only the first pair is kept.
    QTest::newRow("a description without its pattern is dropped") << "Pages|*.html|All"
                                                                   << QStringList{"Pages=*.html"};
    // Splitting at the bars gives eight pieces, or four pairs: the second is "Pages" with
    // "*.html", and the other three are empty.
    QTest::newRow("empty pairs are skipped") << "||Pages|*.html||||" << QStringList{"Pages=*.html"};
    // The semicolon separates patterns within an entry and does not start a new one.
    QTest::newRow("several patterns in one entry") << "Web|*.html;*.htm|"
                                                   << QStringList{"Web=*.html;*.htm"};
    QTest::newRow("empty text") << "" << QStringList();
    QTest::newRow("a bar alone") << "|" << QStringList();
}

void TestCommonDialog::filterTextSplitsIntoEntries()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, entries);
    QCOMPARE(entriesOf(filter), entries);
}

void TestCommonDialog::fileDialogOffersTheFilterWithTheIndexPreselected_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<QString>("selected");

    // The filter index counts from 1, so index 3 goes with document.at(2).
    const QStringList document = {"HTML Files(*.html)", "HTM Files(*.htm)", "Text Files(*.txt)"};
    QTest::newRow("Open, first entry") << 1 << documentFilter << 1 << document << document.at(0);
    QTest::newRow("Save, first entry") << 2 << documentFilter << 1 << document << document.at(0);
    QTest::newRow("Open, third entry") << 1 << documentFilter << 3 << document << document.at(2);
    QTest::newRow("Save, second entry") << 2 << documentFilter << 2 << document << document.at(1);
    // Qt takes the patterns from the parentheses that end a description.
    QTest::newRow("a description without its pattern gets it")
        << 1 << "Pages|*.html|Web|*.html;*.htm|" << 2
        << QStringList{"Pages (*.html)", "Web (*.html;*.htm)"} << "Web (*.html;*.htm)";
    // Index 7 is beyond the three entries, so the third one is expected.
    QTest::newRow("an index past the end takes the last entry")
        << 2 << documentFilter << 7 << document << document.at(2);
}

void TestCommonDialog::fileDialogOffersTheFilterWithTheIndexPreselected()
{
    QFETCH(int, action);
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QStringList, nameFilters);
    QFETCH(QString, selected);

    CommonDialog &dialog = m_platform->commonDialog();
    dialog.Filter = filter;
    dialog.FilterIndex = filterIndex;
    Shown shown;
    QVERIFY(showAndAnswer(dialog, action, &shown, cancel));
    QCOMPARE(shown.acceptMode, action == 2 ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only a file that exists, while Save must also take a new name.
    QCOMPARE(shown.fileMode, action == 2 ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QCOMPARE(shown.nameFilters, nameFilters);
    QCOMPARE(shown.selectedNameFilter, selected);
}

void TestCommonDialog::fileDialogYieldsTheChosenPathOrEmptyOnCancel()
{
    // The file has to exist, or the Open dialog would refuse the typed path and stay up.
    const QString path = m_files->filePath(QStringLiteral("page.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    CommonDialog &dialog = m_platform->commonDialog();
    dialog.Filter = documentFilter;
    dialog.FilterIndex = 1;
    Shown shown;
    QVERIFY(showAndAnswer(dialog, 1, &shown, [&](QFileDialog *d) {
        // As the user does: the full path typed into the name field, then Open.
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A failure here leaves only the callback; the dialog is then closed by showAndAnswer()'s
        // timer, and the FileName check below fails.
        QVERIFY(name);
        name->setText(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    }));
    QCOMPARE(dialog.FileName, path);

    // A cancel yields the empty name, whatever an earlier showing chose.
    QVERIFY(showAndAnswer(dialog, 2, &shown, cancel));
    QCOMPARE(dialog.FileName, QString());
}

void TestCommonDialog::fileDialogWritesNoSettings()
{
    // Qt's file dialog would write the folder it was in and its history to the user's
    // QtProject.conf when it goes; the program keeps no settings.
    CommonDialog &dialog = m_platform->commonDialog();
    dialog.Filter = documentFilter;
    dialog.FilterIndex = 1;
    Shown shown;
    QVERIFY(showAndAnswer(dialog, 1, &shown, [&](QFileDialog *d) {
        // Gives the dialog a folder visited that it could write down.
        d->setDirectory(m_files->path());
        d->reject();
    }));
    QVERIFY(showAndAnswer(dialog, 2, &shown, cancel));
    // Destroys the platform before looking, since settings written at that moment would be missed
    // by an earlier look.
    m_platform.reset();
    const QStringList written =
        QDir(m_config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The message names the files found, so that a failure shows what was written.
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestCommonDialog)
#include "tst_commondialog.moc"
