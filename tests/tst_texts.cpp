/*
 * Drives the program's windows through a TestFrame and compares page text, captions, file dialog
 * filters and message boxes with literal strings. Answers for dialogs and questions are queued on
 * the frame's platform object before a command runs, and what was shown is read back from it
 * afterwards. Each test, and each row of a table, works on a frame of its own, so no text, answer
 * or recorded message carries over.
 */
#include "support/ScratchFiles.h"
#include "support/TestFrame.h"

#include "dialogs/TableDialog.h"
#include "platform/Platform.h"
#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace bp;
using bp::test::TestFrame;

// The words the program writes into the document, its captions, its file dialogs and its message
// boxes, spelt out here letter by letter: a slip in any of them fails these tests.

namespace {

// Compared character for character, so the CRLF line ends and the blank before the closing bracket
// of BODY count.
const QString pageTemplate = QStringLiteral(
    "<HTML=\"3.00\">\r\n"
    "<HEAD>\r\n"
    "<TITLE></TITLE>\r\n"
    "</HEAD>\r\n"
    "<BODY BGCOLOR= VLINK= ALINK= LINK= TEXT= BACKGROUND= BGPROPERTIES= >\r\n"
    "<BASEFONT SIZE=\"3\">\r\n");

// Unlike the full template, this one puts BODY ahead of HEAD and gives it no attributes. Only the
// palette SAVE row expects it.
const QString shortPageTemplate = QStringLiteral(
    "<HTML=\"3.00\">\r\n"
    "<BODY>\r\n"
    "<HEAD>\r\n"
    "<TITLE></TITLE>\r\n"
    "</HEAD>\r\n"
    "<BASEFONT SIZE=\"3\">\r\n");

const QString documentFilter =
    QStringLiteral("HTML Files(*.html)|*.html|HTM Files(*.htm)|*.htm|Text Files(*.txt)|*.txt|");

const QString applicationTitle = QStringLiteral("BrannowPordune");
// The leading blank is part of the expected caption; captionsAndTitles expects the same words
// without it after mnuP.
const QString untitledCaption = QStringLiteral(" Brannow Pordune - [None]");

} // namespace

// Qt Test finds the private slots by name through the meta-object: a slot ending in _data fills
// the table for its namesake, while init and cleanup run around every row instead of as tests.
class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newPageHoldsThePageTemplate_data();
    void newPageHoldsThePageTemplate();
    void everyFileDialogIsGivenTheDocumentFilter();
    void captionsAndTitles();
    void messages_data();
    void messages();

private:
    // Valid only between init and cleanup, while m_frame holds a frame. The box is looked up anew
    // on each call, so no pointer to it is kept.
    EditorBox *box() { return (*m_frame)->MainWin(); }

    std::unique_ptr<TestFrame> m_frame;
};

void TestTexts::init()
{
    m_frame = std::make_unique<TestFrame>();
}

void TestTexts::cleanup()
{
    // The frame must go before the check, which is then left with only those windows that outlived
    // it. This runs after a failed row too.
    m_frame.reset();
    QVERIFY(test::noWindowsLeft());
}

// The control is a command name handed to run(), except for cmdOK, which needs nothing beyond
// pressOk, and frmName, which stands for filling in a dialog.
void TestTexts::newPageHoldsThePageTemplate_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("page");

    QTest::newRow("the title screen's OK") << "cmdOK" << "" << pageTemplate;
    QTest::newRow("File > New") << "mnNew" << "old text" << pageTemplate;
    QTest::newRow("palette NEW") << "new" << "old text" << pageTemplate;
    QTest::newRow("HTML > Body on an empty box") << "mnuBody" << "" << pageTemplate;
    QTest::newRow("palette BODY on an empty box") << "Body" << "" << pageTemplate;
    // The expected text shows both that the page is created first and that the dialog's tag lands
    // after it.
    QTest::newRow("a dialog's OK on an empty box")
        << "frmName" << "" << pageTemplate + "<A NAME=\"top\"></A>\r\n";
    QTest::newRow("Save File As on an empty box") << "Save_File_As" << "" << pageTemplate;
    QTest::newRow("palette SAVE on an empty box") << "save" << "" << shortPageTemplate;
}

void TestTexts::newPageHoldsThePageTemplate()
{
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QString, page);

    m_frame->pressOk();
    if (control != QLatin1String("cmdOK")) {
        // Replaces the page that pressOk left; with the template still in the box, the final
        // comparison could pass even if the command did nothing.
        box()->setText(before);
        if (control == QLatin1String("frmName")) {
            m_frame->run(QStringLiteral("mnuName"));
            auto *dialog = (*m_frame)->findChild<QWidget *>(QStringLiteral("frmName"));
            // QVERIFY returns from the test on failure, so the lines below never use a null
            // dialog.
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(QStringLiteral("top"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        } else {
            m_frame->run(control);
        }
    }
    QCOMPARE(box()->text(), page);
    QCOMPARE((*m_frame)->documentCaption(), untitledCaption);
}

void TestTexts::everyFileDialogIsGivenTheDocumentFilter()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("a.html"));
    // The file has to exist because two of the commands read it.
    test::putBytes(path, "a");

    m_frame->pressOk();
    m_frame->platform.answers << AnswerYes;
    // The reads last, so that Exit asks and its Yes shows the Save dialog.
    for (const char *control : {"Save_File_As", "save", "Open_File", "load", "Exit_App"}) {
        m_frame->platform.dialog.answers << path;
        m_frame->run(QString::fromLatin1(control));
    }
    // Without this count the loop below would pass on an empty list. Four commands account for one
    // showing each and Exit, through its Save dialog, for the fifth.
    QCOMPARE(m_frame->platform.dialog.showings.size(), 5);
    for (const auto &showing : m_frame->platform.dialog.showings) {
        QCOMPARE(showing.filter, documentFilter);
        QCOMPARE(showing.filterIndex, 1);
    }
}

void TestTexts::captionsAndTitles()
{
    QCOMPARE((*m_frame)->windowTitle(), QStringLiteral("Brannow Pordune"));

    // A document window that a command brings up bears its design caption, without the blank.
    m_frame->run(QStringLiteral("mnuP"));
    QCOMPARE((*m_frame)->documentCaption(), QStringLiteral("Brannow Pordune - [None]"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("INDEX.HTM"));
    test::putBytes(path, "x");
    m_frame->platform.dialog.answers << path;
    m_frame->run(QStringLiteral("Open_File"));
    // The path follows the hyphen with no blank and keeps its capitals: a file in /tmp/x gives "
    // Brannow Pordune -/tmp/x/INDEX.HTM".
    QCOMPARE((*m_frame)->documentCaption(), QStringLiteral(" Brannow Pordune -") + path);
}

void TestTexts::messages_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");

    QTest::newRow("Save File As on an empty box")
        << "Save_File_As" << "" << "" << "Nothing to Save" << 48 << applicationTitle;
    QTest::newRow("palette SAVE on an empty box")
        << "save" << "" << "" << "Nothing to Save" << 48 << applicationTitle;
    QTest::newRow("Exit with unsaved work")
        << "Exit_App" << "" << "" << "You have not saved your work. Save?" << 3 << "Error Message";
    QTest::newRow("a table without columns")
        << "Table" << "" << "2" << "Enter how many columns the table has, as a number such as 3, or Select Cancel"
        << 64 << applicationTitle;
    // The columns are filled in here, so that the missing rows are the only thing left to complain
    // about.
    QTest::newRow("a table without rows")
        << "Table" << "3" << "" << "Enter how many rows the table has, as a number such as 2, or Select Cancel"
        << 64 << applicationTitle;
    // 100001 is one above the row limit, and 3 x 100001 = 300003 cells exceeds the cell limit as
    // well.
    QTest::newRow("a table too large")
        << "Table" << "3" << "100001"
        << "A table can have at most 100000 rows and at most 100000 cells (rows times columns): "
           "enter fewer, or Select Cancel"
        << 64 << applicationTitle;
}

void TestTexts::messages()
{
    QFETCH(QString, control);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, title);

    m_frame->pressOk();
    if (control == QLatin1String("Table")) {
        m_frame->run(QStringLiteral("mnuTable"));
        TableDialog *dialog = m_frame->dialogs().Table();
        dialog->Column()->setText(columns);
        dialog->Rows()->setText(rows);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Ok_bttn")), Qt::LeftButton);
    } else {
        // Exit needs the page left by pressOk as its unsaved work, whereas the save commands must
        // find the box empty.
        if (control != QLatin1String("Exit_App"))
            box()->setText(QString());
        m_frame->run(control);
    }
    // Exactly one message is allowed; a mismatch ends the test here, before at(0) could reach into
    // an empty list.
    QCOMPARE(m_frame->platform.messages.size(), 1);
    QCOMPARE(m_frame->platform.messages.at(0).text, text);
    QCOMPARE(m_frame->platform.messages.at(0).style, style);
    QCOMPARE(m_frame->platform.messages.at(0).title, title);
}

// Supplies main(), which creates the application object and runs the slots. The moc include after
// it is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
