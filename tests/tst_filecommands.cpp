/*
 * Drives the open, save and exit commands of the main frame by clicking their controls, then
 * checks the editor text, the caption, the saved flag and the bytes on disk. Dialogs and message
 * boxes go through a fake platform: a test queues the answers before the click, and reads the
 * recorded showings and messages afterwards. Qt Test runs each test slot once for every row of its
 * `_data` slot, with a new frame and scratch folder around each row. The last three tests skip the
 * frame and check the arithmetic that limits how large a document may be.
 */
#include "support/TestFrame.h"

#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "platform/TextFiles.h"
#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"
#include "shell/FileCommands.h"
#include "shell/Texts.h"
#include "support/ScratchFiles.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bp;
using namespace bp::test;
using bp::test::TestFrame;

namespace {

// Builds the expected text from strerror at run time, so the rows hold whatever wording the C
// library of the machine uses for an error number.
QString reasonFor(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// With followLink false the link itself is described, which is the only way to see that a path is
// still a symbolic link. A failure is only logged and does not stop the test, so a wrong path
// shows up in the comparisons that follow.
struct stat statusOf(const QString &path, bool followLink = true)
{
    struct stat st = {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        qWarning("no status for %s", name.constData());
    return st;
}

// A file holding every byte value, in runs and mixed with CR, LF and CR LF.
QByteArray everyByte()
{
    QByteArray bytes;
    // The counter is an int because a char cannot reach 256, and the loop would not end.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    for (int b = 0; b < 256; ++b)
        bytes.append(QByteArray(3, char(b)));
    const QByteArray breaks[] = {"\r", "\n", "\r\n", "\n\r", "\r\r\n", "\r\n\n"};
    // The six breaks take turns behind the byte values, which also builds longer mixes: byte 13
    // gets breaks[1], giving CR LF, and byte 10 gets breaks[4], giving LF CR CR LF. Together the
    // three loops yield 256 + 768 + 766 = 1790 bytes.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b)).append(breaks[b % 6]);
    return bytes;
}

} // namespace

// A `_data` slot fills the table for the test slot of the same name without the suffix. The column
// names and types given there must match the QFETCH lines of the test, since they are looked up by
// name at run time.
class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveWritesTextAndOneLineBreak_data();
    void saveWritesTextAndOneLineBreak();
    void openAndSaveAddsOneLineBreak();
    void openReplacesTextWithoutQuestion_data();
    void openReplacesTextWithoutQuestion();
    void everyByteSurvivesOpenThenSave_data();
    void everyByteSurvivesOpenThenSave();
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void everyShowingStartsOnHtmlFiles();
    void nothingToSave_data();
    void nothingToSave();
    void exitAnswers_data();
    void exitAnswers();
    void exitAsksOnlyAfterUnsavedWork_data();
    void exitAsksOnlyAfterUnsavedWork();
    void failureShowsReasonAndLosesNothing_data();
    void failureShowsReasonAndLosesNothing();
    void saveKeepsWhatTheFileIs_data();
    void saveKeepsWhatTheFileIs();
    void openShowsTheBusyPointerUntilDone_data();
    void openShowsTheBusyPointerUntilDone();
    void documentCostCountsLinesAsTheEditorShowsThem_data();
    void documentCostCountsLinesAsTheEditorShowsThem();
    void memoryBoundTakesOrdinaryPagesOnly_data();
    void memoryBoundTakesOrdinaryPagesOnly();
    void largestReadIsTheLargestFileWithinTheBound_data();
    void largestReadIsTheLargestFileWithinTheBound();

private:
    // Set up once for the whole run, while startTest and endTest bracket each row. It is declared
    // before the frame and therefore destroyed after it.
    test::ScratchFolders m_folders;
    // Holds the frame of the current row only: init makes it and cleanup destroys it, so no text,
    // caption, flag or queued answer passes from one row to the next.
    std::unique_ptr<TestFrame> m_frame;
};

void TestFileCommands::initTestCase()
{
    // When this check fails, Qt Test runs none of the test slots, so none of them has to cope with
    // absent folders.
    QVERIFY(m_folders.setUp());
}

void TestFileCommands::init()
{
    QVERIFY(m_folders.startTest());
    m_frame = std::make_unique<TestFrame>();
}

// Qt Test calls this after a failed row as well. The frame has to go first: its windows would
// otherwise still be there when the last line looks for leftovers. The check on the temporary
// folder catches a command that leaves a working file behind.
void TestFileCommands::cleanup()
{
    m_frame.reset();
    m_folders.endTest();
    QCOMPARE(entriesOf(m_folders.tmp()), QStringList());
    QVERIFY(test::noWindowsLeft());
}

void TestFileCommands::saveWritesTextAndOneLineBreak_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    // The whole expected file, which is the text in the Windows-1252 code page followed by one CR
    // LF.
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("abc, five bytes") << "Save_File_As" << "abc" << QByteArray("abc\r\n");
    QTest::newRow("abc from the palette") << "save" << "abc" << QByteArray("abc\r\n");
    // The template itself is 140 characters long; the CR LF added by the save makes up the 142
    // bytes in the row's name.
    QByteArray page = texts::pageTemplate.toLatin1() + "\r\n";
    QTest::newRow("page template, 142 bytes") << "Save_File_As" << texts::pageTemplate << page;
    // The break is added even when the text already ends in one, so two bytes of text become four
    // in the file.
    QTest::newRow("a line break alone") << "save" << "\r\n" << QByteArray("\r\n\r\n");
    // The euro sign has its own place at 0x80 and the accented e keeps its Latin-1 value 0xE9.
    // U+0081 has no character assigned in the code page and is written as the byte of the same
    // value, which is what lets such bytes survive a round trip.
    QTest::newRow("code page characters") << "Save_File_As" << QString::fromUtf8("\u20ac \u00e9 \u0081")
                                          << QByteArray("\x80 \xe9 \x81\r\n");
}

void TestFileCommands::saveWritesTextAndOneLineBreak()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TestFrame &t = *m_frame;
    t.pressOk();
    const QString path = m_folders.filePath(QStringLiteral("page.html"));
    t->MainWin()->setText(text);
    // Focus is taken away first so that the check further down can tell whether the command gave
    // it back to the editor box.
    t->MainWin()->clearFocus();
    // The answer must be waiting before the click, because the command shows its dialog and
    // finishes its work inside that call.
    t.platform.dialog.answers.enqueue(path);

    t->click(command);

    QCOMPARE(bytesOf(path), bytes);
    // The expected bytes come from the same constant as the text, so a changed template would pass
    // the comparison above. The literal size pins the template down separately.
    if (text == texts::pageTemplate)
        QCOMPARE(bytes.size(), 142);
    QCOMPARE(t->documentCaption(), texts::fileCaption(path));
    QCOMPARE(t->Saved(), qint16(1));
    QCOMPARE(t->MainWin()->text(), text);
    QVERIFY(TestFrame::focus() != t->MainWin());
    QCOMPARE(t.platform.dialog.showings.size(), 1);
    QCOMPARE(t.platform.dialog.showings[0].action, int(CommonDialog::ShowSave));
    QVERIFY(t.platform.messages.isEmpty());
    // The folder may hold nothing but the saved page, so a working file left beside it fails the
    // test.
    QCOMPARE(entriesOf(m_folders.path()), QStringList{"page.html"});
}

void TestFileCommands::openAndSaveAddsOneLineBreak()
{
    TestFrame &t = *m_frame;
    t.pressOk();
    const QString path = m_folders.filePath(QStringLiteral("abc.html"));
    t->MainWin()->setText(QStringLiteral("abc"));
    // One answer for each of the three dialogs below, taken in order. The file grows by one break
    // per round: "abc" is saved as 5 bytes, opened as 5 characters, and saved again as 7 bytes.
    t.platform.dialog.answers << path << path << path;
    t->click(QStringLiteral("Save_File_As"));
    QCOMPARE(bytesOf(path).size(), 5);
    t->click(QStringLiteral("Open_File"));
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc\r\n"));
    // Opening leaves the flag at 0 although text and file agree at that moment. The exit tests
    // rely on the same rule: Exit asks after an Open.
    QCOMPARE(t->Saved(), qint16(0));
    t->click(QStringLiteral("save"));
    QCOMPARE(bytesOf(path), QByteArray("abc\r\n\r\n"));
    QCOMPARE(t->Saved(), qint16(1));
}

void TestFileCommands::openReplacesTextWithoutQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("content");
    // The flag as it stands before the command. Both values occur for filled and for empty files,
    // to show that neither makes the command ask before it drops the unsaved text.
    QTest::addColumn<int>("saved");

    QTest::newRow("Open") << "Open_File" << QByteArray("<P>\r\nhello\r\n") << 1;
    QTest::newRow("Load") << "load" << QByteArray("<P>\r\nhello\r\n") << 0;
    QTest::newRow("Open, an empty file") << "Open_File" << QByteArray() << 1;
    QTest::newRow("Load, an empty file") << "load" << QByteArray() << 0;
}

void TestFileCommands::openReplacesTextWithoutQuestion()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, content);
    QFETCH(int, saved);
    TestFrame &t = *m_frame;
    t.pressOk();
    const QString path = m_folders.filePath(QStringLiteral("in.htm"));
    putBytes(path, content);
    t->MainWin()->insert(QStringLiteral("unsaved work"));
    // Set after the insert, so the row's value holds whatever inserting text does to the flag.
    t->setSaved(qint16(saved));
    t->MainWin()->clearFocus();
    t.platform.dialog.answers.enqueue(path);

    t->click(command);

    QCOMPARE(t->MainWin()->text(), QString::fromLatin1(content));
    // The caret belongs at the start of the newly loaded text with nothing selected, not where the
    // replaced text had it.
    QCOMPARE(t->MainWin()->caretOffset(), qsizetype(0));
    QCOMPARE(t->MainWin()->selectionLength(), qsizetype(0));
    QCOMPARE(t->documentCaption(), texts::fileCaption(path));
    QCOMPARE(t->Saved(), qint16(0));
    QVERIFY(TestFrame::focus() != t->MainWin());
    QVERIFY(t.platform.messages.isEmpty());
    QCOMPARE(t.platform.dialog.showings.size(), 1);
    QCOMPARE(t.platform.dialog.showings[0].action, int(CommonDialog::ShowOpen));
    // Opening must leave the file on disk untouched, so its bytes are read once more.
    QCOMPARE(bytesOf(path), content);
}

void TestFileCommands::everyByteSurvivesOpenThenSave_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray all = everyByte();
    QTest::newRow("every byte, in runs and between line breaks") << all;
    QTest::newRow("starting with a lone LF, ending with a lone CR") << QByteArray("\nab\r");
    // The length is given because a C string would end at its first NUL and leave an empty array.
    QTest::newRow("NUL runs") << QByteArray("\0\0\0a\0", 5);
    QTest::newRow("CR CR LF LF") << QByteArray("\r\r\n\n");
    QTest::newRow("undefined code page bytes") << QByteArray("\x81\x8d\x8f\x90\x9d");
    // Integer division gives 1048576 / 1790 = 585 copies, or 1,047,150 bytes, just under a full
    // megabyte. The joins between copies also put the last break of one copy in front of byte 0 of
    // the next.
    QTest::newRow("one megabyte of every byte") << all.repeated((1 << 20) / all.size());
}

void TestFileCommands::everyByteSurvivesOpenThenSave()
{
    QFETCH(QByteArray, content);
    TestFrame &t = *m_frame;
    t.pressOk();
    const QString in = m_folders.filePath(QStringLiteral("in.txt"));
    const QString out = m_folders.filePath(QStringLiteral("out.txt"));
    putBytes(in, content);
    // The first answer goes to the open dialog and the second to the save dialog, so the input
    // file is not overwritten and stays separate from the result.
    t.platform.dialog.answers << in << out;

    t->click(QStringLiteral("load"));
    // The editor must count one character per byte, with CR LF as two. A shorter length means that
    // breaks were folded or NULs dropped while loading, which points to the open step and not to
    // the save.
    QCOMPARE(t->MainWin()->length(), qsizetype(content.size()));
    t->click(QStringLiteral("Save_File_As"));

    QVERIFY(t.platform.messages.isEmpty());
    QCOMPARE(bytesOf(out), content + "\r\n");
}

void TestFileCommands::cancelledDialogChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("earlierFile");

    // Each of the four commands gets two rows, without and with a file opened before it.
    for (const char *command : {"Open_File", "load", "Save_File_As", "save"}) {
        QTest::addRow("%s", command) << command << false;
        QTest::addRow("%s after an earlier file", command) << command << true;
    }
}

void TestFileCommands::cancelledDialogChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, earlierFile);
    TestFrame &t = *m_frame;
    t.pressOk();
    // Opening a file first leaves its name in the dialog object. The cancelled dialog must clear
    // that name; a command that went by a stale one would load or overwrite the earlier file.
    if (earlierFile) {
        const QString earlier = m_folders.filePath(QStringLiteral("earlier.html"));
        putBytes(earlier, "earlier\r\n");
        t.platform.dialog.answers << earlier;
        t->click(QStringLiteral("Open_File"));
        QCOMPARE(t->CommonDialog1().FileName, earlier);
    }
    t->MainWin()->insert(QStringLiteral("typed"));
    const QString text = t->MainWin()->text();
    const QString caption = t->documentCaption();
    const qint16 saved = t->Saved();
    const QStringList files = entriesOf(m_folders.path());
    // An empty file name is how the fake dialog reports a cancel.
    t.platform.dialog.answers << QString();

    t->click(command);

    // The earlier Open has already shown one dialog, so the cancelled one is the second in those
    // rows.
    QCOMPARE(t.platform.dialog.showings.size(), earlierFile ? 2 : 1);
    QCOMPARE(t->CommonDialog1().FileName, QString());
    QCOMPARE(t->MainWin()->text(), text);
    QCOMPARE(t->documentCaption(), caption);
    QCOMPARE(t->Saved(), saved);
    QCOMPARE(entriesOf(m_folders.path()), files);
    QVERIFY(t.platform.messages.isEmpty());
}

void TestFileCommands::everyShowingStartsOnHtmlFiles()
{
    TestFrame &t = *m_frame;
    t.pressOk();
    const QString path = m_folders.filePath(QStringLiteral("a.html"));
    putBytes(path, "a");
    CommonDialog &dialog = t->CommonDialog1();
    // The number beside each command is the dialog action it must ask for: 1 is the open dialog, 2
    // the save dialog. Exit gets to the save dialog by way of its question about unsaved work.
    const QList<QPair<QString, int>> steps = {
        {"Open_File", 1}, {"load", 1}, {"Save_File_As", 2}, {"save", 2}, {"Exit_App", 2}};
    // Meant for the question that Exit asks in the last step. Yes is the answer that leads on to a
    // dialog.
    t.platform.answers << AnswerYes;
    for (const auto &step : steps) {
        // Whatever entry the user picked the time before.
        dialog.FilterIndex = 3;
        // The list of file types is spoiled along with the chosen entry, so each command has to
        // set both again before it shows the dialog.
        dialog.Filter = QStringLiteral("Other(*.x)|*.x|");
        t.platform.dialog.answers << path;
        // The two saves before this step leave the flag at 1, and with that Exit would end without
        // a question or a dialog.
        if (step.first == QLatin1String("Exit_App"))
            t->setSaved(0);
        t->click(step.first);
    }
    QCOMPARE(t.platform.dialog.showings.size(), steps.size());
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(t.platform.dialog.showings[i].action, steps[i].second);
        QCOMPARE(t.platform.dialog.showings[i].filter, texts::documentFilter);
        QCOMPARE(t.platform.dialog.showings[i].filterIndex, 1);
    }
}

void TestFileCommands::nothingToSave_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("closeDocument");
    // The text the command puts into the empty editor. Save File As and Save each use a template
    // of their own, and they differ in focus as well.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focus"); // 1: the editor box has it, 0: it has not, -1: either

    QTest::newRow("Save File As") << "Save_File_As" << false << texts::pageTemplate << 0;
    // A document window created afresh is active, and with it the editor box.
    QTest::newRow("Save File As, document window closed")
        << "Save_File_As" << true << texts::pageTemplate << -1;
    QTest::newRow("Save") << "save" << false << texts::shortPageTemplate << 1;
    QTest::newRow("Save, document window closed")
        << "save" << true << texts::shortPageTemplate << 1;
}

void TestFileCommands::nothingToSave()
{
    QFETCH(QString, command);
    QFETCH(bool, closeDocument);
    QFETCH(QString, text);
    QFETCH(int, focus);
    TestFrame &t = *m_frame;
    t.pressOk();
    t->setSaved(1);
    // Both branches lead to the same state for the command, which is no text to save. In one the
    // document window is gone and has to be created again; in the other it is there with an empty
    // editor box.
    if (closeDocument) {
        TestFrame::closeChild(t->DocWindow());
        QVERIFY(!t->hasDocWindow());
    } else {
        t->MainWin()->setText(QString());
        // An old file name in the caption makes it visible that the command puts the untitled
        // caption back.
        t->setDocumentCaption(texts::fileCaption(QStringLiteral("/old.html")));
        t->MainWin()->clearFocus();
    }

    t->click(command);

    QCOMPARE(t.platform.messages.size(), 1);
    QCOMPARE(t.platform.messages[0].text, QStringLiteral("Nothing to Save"));
    QCOMPARE(t.platform.messages[0].style, int(StyleExclamation));
    QCOMPARE(t.platform.messages[0].title, texts::applicationTitle);
    QVERIFY(t.platform.dialog.showings.isEmpty());
    QCOMPARE(t->MainWin()->text(), text);
    // The caret goes behind the inserted template, unlike after an open, where it is at the start.
    QCOMPARE(t->MainWin()->caretOffset(), qsizetype(text.size()));
    QCOMPARE(t->documentCaption(), texts::untitledCaption);
    QCOMPARE(t->Saved(), qint16(1));
    if (focus >= 0)
        QCOMPARE(TestFrame::focus() == t->MainWin(), focus == 1);
    QCOMPARE(t.platform.ended, 0);
}

void TestFileCommands::exitAnswers_data()
{
    // Exit asks only when this flag is 0 and the editor holds text; the first three rows each
    // break at least one of the two conditions.
    QTest::addColumn<int>("saved");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // what the Save dialog yields: "" none, "ok", "fails"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ended");

    QTest::newRow("saved, text: no question") << 1 << false << 0 << "" << false << true;
    QTest::newRow("saved, empty: no question") << 1 << true << 0 << "" << false << true;
    QTest::newRow("unsaved, empty: no question") << 0 << true << 0 << "" << false << true;
    QTest::newRow("unsaved, No ends") << 0 << false << int(AnswerNo) << "" << true << true;
    QTest::newRow("unsaved, Yes, saved, ends") << 0 << false << int(AnswerYes) << "ok" << true << true;
    // These three used to end the program and throw the work away.
    QTest::newRow("unsaved, Cancel (Esc, close box) returns")
        << 0 << false << int(AnswerCancel) << "" << true << false;
    QTest::newRow("unsaved, Yes, dialog cancelled, returns")
        << 0 << false << int(AnswerYes) << "" << true << false;
    QTest::newRow("unsaved, Yes, write fails, returns")
        << 0 << false << int(AnswerYes) << "fails" << true << false;
    // OK is not among the buttons of a Yes/No/Cancel box. Only No, or a Yes whose save succeeds,
    // may end the program, and an unexpected answer counts as a reason to stay.
    QTest::newRow("unsaved, any other answer returns")
        << 0 << false << int(AnswerOk) << "" << true << false;
}

void TestFileCommands::exitAnswers()
{
    QFETCH(int, saved);
    QFETCH(bool, empty);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, asked);
    QFETCH(bool, ended);
    TestFrame &t = *m_frame;
    t.pressOk();
    t->MainWin()->setText(empty ? QString() : QStringLiteral("work\r\n"));
    t->setSaved(qint16(saved));
    const QString caption = t->documentCaption();
    // The folder "missing" is not created, so writing there fails and Exit has to cope with a save
    // that did not happen.
    const QString path = m_folders.filePath(saveAs == QLatin1String("fails")
                                             ? QStringLiteral("missing/page.html")
                                             : QStringLiteral("page.html"));
    // Queued only where a question is expected, so that no answer is left over in the rows without
    // one.
    if (asked)
        t.platform.answers << answer;
    if (answer == AnswerYes)
        t.platform.dialog.answers << (saveAs.isEmpty() ? QString() : path);

    t->click(QStringLiteral("Exit_App"));

    QCOMPARE(t.platform.ended, ended ? 1 : 0);
    const int failures = saveAs == QLatin1String("fails") ? 1 : 0;
    // The question itself is recorded as a message. A failed write adds a second one behind it, so
    // the "fails" row expects two and the cancelled dialog only one.
    QCOMPARE(t.platform.messages.size(), (asked ? 1 : 0) + failures);
    if (asked) {
        QCOMPARE(t.platform.messages[0].text, QStringLiteral("You have not saved your work. Save?"));
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("Error Message"));
        QCOMPARE(t.platform.messages[0].style, int(StyleYesNoCancel));
    }
    if (failures)
        QVERIFY(t.platform.messages[1].text.contains(path));
    QCOMPARE(t.platform.dialog.showings.size(), answer == AnswerYes ? 1 : 0);
    QCOMPARE(QFile::exists(path), saveAs == QLatin1String("ok"));
    if (saveAs == QLatin1String("ok")) {
        QCOMPARE(bytesOf(path), QByteArray("work\r\n\r\n"));
        QCOMPARE(t->Saved(), qint16(1));
    } else {
        // Holds for the rows that end the program without saving as well as for those that return:
        // Exit changes neither text, caption nor flag on the way.
        QCOMPARE(t->MainWin()->text(), empty ? QString() : QStringLiteral("work\r\n"));
        QCOMPARE(t->documentCaption(), caption);
        QCOMPARE(t->Saved(), qint16(saved));
    }
}

void TestFileCommands::exitAsksOnlyAfterUnsavedWork_data()
{
    // Steps to carry out before Exit. Some words are handled by the test itself, and any other,
    // such as "mnNew", is clicked as a command.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("asked");

    QTest::newRow("right after the start") << QStringList() << true;
    QTest::newRow("after a save") << QStringList{"save"} << false;
    QTest::newRow("after a save, text typed since") << QStringList{"save", "type"} << false;
    QTest::newRow("after a save, then New") << QStringList{"save", "mnNew"} << false;
    // Opening sets the flag to 0 and New leaves text in the editor, so both conditions for the
    // question are met. After a save the flag is 1, and New does not lower it.
    QTest::newRow("after an Open, then New") << QStringList{"open", "mnNew"} << true;
    // The flag is 0 here too, but there is no text that could be lost.
    QTest::newRow("after opening an empty file") << QStringList{"open empty"} << false;
    QTest::newRow("after the document window was closed") << QStringList{"close"} << false;
}

void TestFileCommands::exitAsksOnlyAfterUnsavedWork()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, asked);
    TestFrame &t = *m_frame;
    t.pressOk();
    const QString path = m_folders.filePath(QStringLiteral("page.html"));
    const QString empty = m_folders.filePath(QStringLiteral("empty.html"));
    putBytes(path, "<P>\r\n");
    putBytes(empty, QByteArray());
    for (const QString &step : steps) {
        if (step == QLatin1String("save")) {
            t.platform.dialog.answers << path;
            t->click(QStringLiteral("Save_File_As"));
        } else if (step == QLatin1String("open")) {
            t.platform.dialog.answers << path;
            t->click(QStringLiteral("Open_File"));
        } else if (step == QLatin1String("open empty")) {
            t.platform.dialog.answers << empty;
            t->click(QStringLiteral("load"));
        } else if (step == QLatin1String("type")) {
            QTest::keyClicks(t->MainWin(), QStringLiteral("more"));
        } else if (step == QLatin1String("close")) {
            TestFrame::closeChild(t->DocWindow());
        } else {
            t->click(step);
        }
    }
    // The steps must not have raised a message of their own, since the count after Exit is taken
    // as the number of questions.
    QVERIFY(t.platform.messages.isEmpty());
    // Queued in all rows. No ends the program just as an Exit without a question does, so the last
    // check is the same for both.
    t.platform.answers << AnswerNo;

    t->click(QStringLiteral("Exit_App"));

    QCOMPARE(t.platform.messages.size(), asked ? 1 : 0);
    QCOMPARE(t.platform.ended, 1);
}

void TestFileCommands::failureShowsReasonAndLosesNothing_data()
{
    QTest::addColumn<QString>("command");
    // Names the obstacle that the test slot builds. Its wording matters: the slot picks its branch
    // by exact match or by prefix, so a kind renamed here has to be renamed there.
    QTest::addColumn<QString>("kind");
    // Only a part of the message is compared. The rows on size stop before the upper limit because
    // that figure is not fixed here.
    QTest::addColumn<QString>("reason");

    const QString open = QStringLiteral("Open_File");
    const QString save = QStringLiteral("Save_File_As");
    const QString folder = QStringLiteral("It is a folder, not a file.");
    const QString special = QStringLiteral("It is not a regular file but a device, a pipe or a socket.");
    QTest::newRow("open: a missing file") << open << "missing file" << reasonFor(ENOENT);
    QTest::newRow("open: a missing folder") << open << "missing folder" << reasonFor(ENOENT);
    QTest::newRow("open: a folder") << open << "folder" << folder;
    QTest::newRow("open: a pipe, never waited on") << open << "pipe" << special;
    QTest::newRow("open: a device") << open << "device" << special;
    QTest::newRow("open: a path through a file") << open << "through a file" << reasonFor(ENOTDIR);
    QTest::newRow("open: no read permission") << open << "unreadable" << reasonFor(EACCES);
    // The size used to be rounded up to whole megabytes.
    QTest::newRow("open: larger than the editor holds")
        << open << "too large"
        << QStringLiteral("It holds 1,073,741,824 bytes; the editor takes files of up to ");
    // Such a file used to go into the editor box whole and take some gigabytes of memory.
    QTest::newRow("open: more lines than the editor holds in memory")
        << open << "many lines"
        << QStringLiteral("It holds 14,000,000 bytes in 7,000,001 lines, for which the editor "
                          "would need about 1,659 MB of memory; it takes at most ");
    QTest::newRow("open: load, a pipe") << "load" << "pipe" << special;

    QTest::newRow("save: a missing folder") << save << "missing folder" << reasonFor(ENOENT);
    QTest::newRow("save: a folder") << save << "folder" << folder;
    QTest::newRow("save: a pipe, never waited on") << save << "pipe" << special;
    QTest::newRow("save: a device") << save << "device" << special;
    QTest::newRow("save: a path through a file") << save << "through a file" << reasonFor(ENOTDIR);
    QTest::newRow("save: a read-only file") << save << "unwritable" << reasonFor(EACCES);
    QTest::newRow("save: a read-only folder") << save << "unwritable folder" << reasonFor(EACCES);
    // A file size limit on the process plays the part of the full disk, which is why the expected
    // reason is EFBIG and not the error of a disk without space.
    QTest::newRow("save: the disk fills up") << save << "full disk" << reasonFor(EFBIG);
    QTest::newRow("save: the disk fills up, file with a second link")
        << save << "full disk, second link" << reasonFor(EFBIG);
    QTest::newRow("save: a character outside the code page")
        << save << "outside code page"
        << QString::fromUtf8("The character U+0100 \"\u0100\" on line 2 has no place in the "
                             "Windows-1252 code page. Nothing was written.");
    QTest::newRow("save: a character beyond the basic plane")
        << "save" << "emoji" << QStringLiteral("U+1F600");
    QTest::newRow("save: a control character outside the code page")
        << save << "U+0080" << QStringLiteral("The character U+0080 on line 3 ");
}

void TestFileCommands::failureShowsReasonAndLosesNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const bool root = ::geteuid() == 0;
    // Root is not held back by permission bits, so these kinds would succeed and the expected
    // failure would not come.
    if (root && kind.startsWith(QLatin1String("unreadable")))
        QSKIP("root reads every file whatever its permission bits");
    if (root && kind.startsWith(QLatin1String("unwritable")))
        QSKIP("root writes every file and folder whatever their permission bits");

    const QString dir = m_folders.path();
    const QByteArray old = "old content\r\n";
    QString text = QStringLiteral("line one\r\nline two\r\n");
    // The path for most kinds. For "missing file" nothing below creates it, and that alone is the
    // obstacle.
    QString path = m_folders.filePath(QStringLiteral("page.html"));
    // True where the path holds the old content before the command; those bytes must still be
    // there afterwards.
    bool existing = false;
    if (kind == QLatin1String("missing folder")) {
        path = m_folders.filePath(QStringLiteral("no such folder/page.html"));
    } else if (kind == QLatin1String("folder")) {
        path = m_folders.filePath(QStringLiteral("folder.html"));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/null");
    } else if (kind == QLatin1String("through a file")) {
        putBytes(m_folders.filePath(QStringLiteral("plain.txt")), old);
        // The path treats a regular file as a folder, which the system refuses with ENOTDIR, not
        // with the error for a missing name.
        path = m_folders.filePath(QStringLiteral("plain.txt/page.html"));
    } else if (kind == QLatin1String("unreadable") || kind == QLatin1String("unwritable")) {
        putBytes(path, old);
        // Just one permission is left to the owner, the one the command does not need: writing for
        // the open case, reading for the save case.
        QVERIFY(QFile::setPermissions(path, kind == QLatin1String("unreadable")
                                                ? QFile::WriteOwner
                                                : QFile::ReadOwner));
        existing = true;
    } else if (kind == QLatin1String("unwritable folder")) {
        const QString locked = m_folders.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        // Reading and entering stay allowed, so the path can be looked up and only the creation of
        // a file in the folder is denied.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        path = locked + QStringLiteral("/page.html");
    } else if (kind == QLatin1String("too large")) {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // Resizing sets the length without writing data, so a file system with sparse files spends
        // next to no space on the 1,073,741,824 bytes named in the message.
        QVERIFY(sparse.resize(qint64(1) << 30));
    } else if (kind == QLatin1String("many lines")) {
        // Two bytes for each of 7,000,000 breaks make 14,000,000 bytes. The editor shows one line
        // more than there are breaks, hence the 7,000,001 lines in the message.
        putBytes(path, QByteArray("\r\n").repeated(7000000));
    } else if (kind.startsWith(QLatin1String("full disk"))) {
        putBytes(path, old);
        existing = true;
        // 100,000 characters are far beyond the limit of 4096 bytes set below, so the write breaks
        // off part of the way and not at its start.
        text = QString(100000, QLatin1Char('x'));
    } else if (kind == QLatin1String("outside code page")) {
        putBytes(path, old);
        existing = true;
        text = QString::fromUtf8("line one\r\nbad \u0100 here\r\n");
    } else if (kind == QLatin1String("emoji")) {
        text = QString::fromUtf8("a\r\nb\r\n\U0001F600\r\n");
    } else if (kind == QLatin1String("U+0080")) {
        text = QStringLiteral("a\nb\r\r\n\r\n") + QChar(0x80);
    }
    if (kind == QLatin1String("full disk, second link")) {
        const QString second = m_folders.filePath(QStringLiteral("second.html"));
        QVERIFY(hardLink(path, second));
    }
    // Taken once all obstacles are in place, so a later difference can only come from the command.
    const QStringList files = entriesOf(dir);

    TestFrame &t = *m_frame;
    t.pressOk();
    t->MainWin()->setText(text);
    const QString caption = texts::fileCaption(m_folders.filePath(QStringLiteral("earlier.html")));
    t->setDocumentCaption(caption);
    // The opposite of what success would leave: a finished open sets the flag to 0, a finished
    // save sets it to 1. An unchanged flag therefore shows that the command did not count itself
    // as done.
    const qint16 saved = command == QLatin1String("Open_File") || command == QLatin1String("load") ? 1 : 0;
    t->setSaved(saved);
    t.platform.dialog.answers << path;
    struct rlimit limit = {};
    if (kind.startsWith(QLatin1String("full disk"))) {
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        struct rlimit small = limit;
        // Only the soft limit is lowered. The hard limit stays, which allows the process to raise
        // the soft one again without special rights.
        small.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }

    // A command that waits on the pipe ends this test program here instead of hanging.
    ::alarm(20);
    t->click(command);
    ::alarm(0);
    // Lifted directly after the click, ahead of the checks. A failed check returns from the slot,
    // and the limit would then stay in force for the rows that follow.
    if (kind.startsWith(QLatin1String("full disk")))
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    QCOMPARE(t.platform.messages.size(), 1);
    const test::FakePlatform::Message message = t.platform.messages[0];
    QVERIFY2(message.text.contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(message.text));
    QVERIFY2(message.text.contains(reason), qPrintable(message.text));
    QCOMPARE(message.title, texts::applicationTitle);
    QCOMPARE(message.style, int(StyleExclamation));
    QCOMPARE(t->MainWin()->text(), text);
    QCOMPARE(t->documentCaption(), caption);
    QCOMPARE(t->Saved(), saved);
    QCOMPARE(t.platform.ended, 0);
    // Neither the folder nor the temporary folder may have gained or lost an entry, so a save that
    // fails halfway has to remove its working file.
    QCOMPARE(entriesOf(dir), files);
    QCOMPARE(entriesOf(m_folders.tmp()), QStringList());
    if (existing) {
        // The unreadable kind has to be made readable before its bytes can be compared.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(bytesOf(path), old);
        if (kind.endsWith(QLatin1String("second link")))
            QCOMPARE(bytesOf(m_folders.filePath(QStringLiteral("second.html"))), old);
    }
    // Gives the locked folder its write permission back, which is needed to remove anything inside
    // it. For the other kinds the folder does not exist, and the result of the call is ignored.
    QFile::setPermissions(m_folders.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestFileCommands::saveKeepsWhatTheFileIs_data()
{
    QTest::addColumn<QString>("kind");
    // Octal permission bits the target has before the save and must have after it.
    QTest::addColumn<int>("mode");

    QTest::newRow("permissions 0600") << "plain" << 0600;
    QTest::newRow("permissions 0644") << "plain" << 0644;
    QTest::newRow("permissions 0664") << "plain" << 0664;
    QTest::newRow("permissions 0755") << "plain" << 0755;
    QTest::newRow("a symbolic link stays a link") << "symlink" << 0640;
    QTest::newRow("a chain of relative links") << "relative symlinks" << 0644;
    QTest::newRow("a second hard link sees the new text") << "hard link" << 0604;
}

void TestFileCommands::saveKeepsWhatTheFileIs()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    const QString target = m_folders.filePath(QStringLiteral("target.html"));
    putBytes(target, "old content\r\n");
    // Set explicitly, since the mode of a newly created file depends on the umask of whoever runs
    // the test.
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
    QString path = target;
    QString other;
    if (kind == QLatin1String("symlink")) {
        path = m_folders.filePath(QStringLiteral("link.html"));
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("relative symlinks")) {
        QVERIFY(QDir(m_folders.path()).mkdir(QStringLiteral("sub")));
        // A relative link is resolved from the folder it lies in, not from the working directory.
        // The chain runs from link.html to sub/first.html and from there through "../target.html"
        // back up to the target.
        QCOMPARE(::symlink("../target.html", QFile::encodeName(m_folders.filePath("sub/first.html")).constData()), 0);
        path = m_folders.filePath(QStringLiteral("link.html"));
        QCOMPARE(::symlink("sub/first.html", QFile::encodeName(path).constData()), 0);
    } else if (kind == QLatin1String("hard link")) {
        other = m_folders.filePath(QStringLiteral("other.html"));
        QVERIFY(hardLink(target, other));
    }
    const QStringList files = entriesOf(m_folders.path());
    // Read before the save so that owner and group can be compared with what they were.
    const struct stat before = statusOf(target);

    TestFrame &t = *m_frame;
    t.pressOk();
    t->MainWin()->setText(QStringLiteral("new text"));
    t.platform.dialog.answers << path;
    t->click(QStringLiteral("save"));

    QVERIFY(t.platform.messages.isEmpty());
    QCOMPARE(bytesOf(target), QByteArray("new text\r\n"));
    // The caption shows the path picked in the dialog, which for a link is the link's own name and
    // not that of its target.
    QCOMPARE(t->documentCaption(), texts::fileCaption(path));
    const struct stat after = statusOf(target);
    // The mask drops the file type bits that st_mode also carries: 0100644 for a regular file
    // becomes 0644.
    QCOMPARE(int(after.st_mode & 07777), mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(entriesOf(m_folders.path()), files);
    // Matches both kinds with symbolic links. The link itself is examined, because following it
    // would describe the target, even if the save had kept the link intact.
    if (kind.contains(QLatin1String("symlink")))
        QVERIFY(S_ISLNK(statusOf(path, false).st_mode));
    if (!other.isEmpty()) {
        QCOMPARE(bytesOf(other), QByteArray("new text\r\n"));
        // Same inode and still two links: the save wrote into the existing file. Replacing it by a
        // new file under the same name would have left the other name with the old text.
        QCOMPARE(statusOf(other).st_ino, after.st_ino);
        QCOMPARE(int(after.st_nlink), 2);
    }
}

void TestFileCommands::openShowsTheBusyPointerUntilDone_data()
{
    QTest::addColumn<bool>("fails");

    QTest::newRow("a file read and shown") << false;
    QTest::newRow("a file that cannot be read") << true;
}

void TestFileCommands::openShowsTheBusyPointerUntilDone()
{
    QFETCH(bool, fails);
    TestFrame &t = *m_frame;
    t.pressOk();
    const QString path = m_folders.filePath(QStringLiteral("page.html"));
    if (!fails)
        putBytes(path, "<P>\r\nhello\r\n");
    QList<int> shapes; // the pointer's shape whenever the editor box's text changed
    // Connected only after the frame has started, so changes made during the start are not
    // recorded. The slot runs directly inside the change and sees the pointer as it is at that
    // moment; -1 stands for no override pointer.
    QObject::connect(t->MainWin()->document(), &QTextDocument::contentsChange, [&shapes] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        shapes.append(cursor ? int(cursor->shape()) : -1);
    });
    t.platform.dialog.answers << path;

    t->click(QStringLiteral("Open_File"));

    QCOMPARE(t.platform.messages.size(), fails ? 1 : 0);
    // A failed open must not touch the text at all, and a successful one must change it at least
    // once. Without this check the loop below would pass on an empty list.
    QCOMPARE(shapes.isEmpty(), fails);
    for (const int shape : shapes)
        QCOMPARE(shape, int(Qt::WaitCursor));
    // The override pointer has to be taken back on both paths, after the failure message too, or
    // the program would go on looking busy.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestFileCommands::documentCostCountsLinesAsTheEditorShowsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The expected count is the number of LF bytes plus one. A CR adds nothing by itself: LF CR LF
    // holds two LF and gives 3, CR CR LF holds one and gives 2.
    QTest::addColumn<int>("lines");

    QTest::newRow("nothing: one empty line") << QByteArray() << 1;
    QTest::newRow("no line break") << QByteArray("abc") << 1;
    QTest::newRow("a CR LF behind the text") << QByteArray("abc\r\n") << 2;
    QTest::newRow("a lone LF") << QByteArray("a\nb") << 2;
    QTest::newRow("a lone CR is shown as a mark") << QByteArray("a\rb\r") << 1;
    QTest::newRow("LF CR LF") << QByteArray("\n\r\n") << 3;
    QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << 2;
    QTest::newRow("a LF first") << QByteArray("\nx") << 2;
}

void TestFileCommands::documentCostCountsLinesAsTheEditorShowsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    const DocumentCost cost = documentCost(bytes);
    QCOMPARE(cost.bytes, qint64(bytes.size()));
    QCOMPARE(cost.lines, qint64(lines));
}

void TestFileCommands::memoryBoundTakesOrdinaryPagesOnly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Passed in by the row, so the result does not depend on the memory of the machine running the
    // test.
    QTest::addColumn<qint64>("available"); // free memory, -1 when unknown
    QTest::addColumn<bool>("taken");

    const qint64 gigabyte = qint64(1) << 30;
    // 1.5 million lines of 70 bytes: some 100 MB.
    const QByteArray page = (QByteArray(68, 'x') + "\r\n").repeated(1500000);
    QTest::newRow("a 100 MB page, plenty free") << page << 16 * gigabyte << true;
    QTest::newRow("a 100 MB page, free memory unknown") << page << qint64(-1) << true;
    // The same page that is taken above is refused here although its bytes are only about a tenth
    // of the free memory: what counts is the estimated cost of holding it in the editor, which is
    // higher than its size.
    QTest::newRow("a 100 MB page, 1 GB free") << page << gigabyte << false;
    // These are only 14 MB, yet they are refused with 16 GB free. Lines carry a cost of their own,
    // and the bound does not simply grow in step with the free memory.
    QTest::newRow("7 million empty lines, plenty free")
        << QByteArray("\r\n").repeated(7000000) << 16 * gigabyte << false;
}

void TestFileCommands::memoryBoundTakesOrdinaryPagesOnly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, available);
    QFETCH(bool, taken);
    // Equal to the bound still counts as taken.
    QCOMPARE(documentCost(bytes).memory <= editorMemoryBound(available), taken);
}

void TestFileCommands::largestReadIsTheLargestFileWithinTheBound_data()
{
    // Small amounts, so that the files built from them stay small and the bound is exactly half: 8
    // MB gives 4,194,304 bytes, 60 MB gives 31,457,280.
    QTest::addColumn<qint64>("available");

    QTest::newRow("8 MB free") << (qint64(8) << 20);
    QTest::newRow("60 MB free") << (qint64(60) << 20);
}

void TestFileCommands::largestReadIsTheLargestFileWithinTheBound()
{
    QFETCH(qint64, available);
    const qint64 bound = editorMemoryBound(available);
    QCOMPARE(bound, available / 2);
    // The largest file the read takes is one of full blocks, each line one block: it lies within
    // the bound, and one line more does not. A single line of that size costs more.
    const qint64 largest = largestFileWithin(bound);
    const QByteArray line = QByteArray(EditorBox::kDefaultBlockBound, 'x') + "\r\n";
    // The division below must come out even, otherwise the repeated lines would be shorter than
    // the largest file and the checks would miss the edge.
    QCOMPARE(largest % line.size(), 0);
    const QByteArray lines = line.repeated(int(largest / line.size()));
    QVERIFY(documentCost(lines).memory <= bound);
    // One more line has to cross the bound, which shows that the limit is not set lower than it
    // needs to be.
    QVERIFY(documentCost(lines + line).memory > bound);
    // A file can pass the size limit and still cost too much, so the limit on the read does not
    // replace the check of the document's cost.
    QVERIFY(documentCost(QByteArray(int(largest), 'x')).memory > bound);
}

// Supplies main, with the application object that the windows need. The moc output is included
// below because a class with Q_OBJECT that is declared in a source file needs its meta-object code
// compiled in the same place.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
