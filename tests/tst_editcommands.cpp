/*
 * Drives Cut, Copy, Paste and New by the names of their menu items and palette buttons, and the
 * first three also by Ctrl keys, then compares the editor box, clipboard, caption and focus with
 * expected values. The _data slots supply the rows, and the test slot of the same name runs once
 * per row on a fresh frame held in m_frame. A test first brings the windows into a known state,
 * usually with pressOk(), then sets text and selection, moves the focus if that matters, and only
 * then runs the command. The clipboard, messages and dialogs are read from the frame's platform
 * object, so a test can both preset and inspect them.
 */
#include "support/TestFrame.h"

#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"
#include "shell/PictureButton.h"
#include "shell/TagPalette.h"
#include "shell/Texts.h"
#include "shell/TitleScreen.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using bp::EditorBox;
using bp::PictureButton;
using bp::test::TestFrame;

namespace {

// The text New must leave in the box. It is 140 characters long with each CR LF counted as two,
// and the tests below state that number as length and caret position, so an edit here means
// changing it there too.
const QString pageTemplate = QStringLiteral(
    "<HTML=\"3.00\">\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n"
    "<BODY BGCOLOR= VLINK= ALINK= LINK= TEXT= BACKGROUND= BGPROPERTIES= >\r\n"
    "<BASEFONT SIZE=\"3\">\r\n");

// The first five characters, "field", are what focusField() selects and what later checks expect
// to find still selected.
const QString fieldText = QStringLiteral("field text");

// The menu item and the palette button of each command.
const char *const pairs[][2] = {
    {"mnuCut", "cutbttn"},
    {"mnuCopy", "copybttn"},
    {"mnuPaste", "pastebttn"},
};

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the _data slot of the same name.
// focusField() is not a slot, so it is not run as a test.
class TestEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clipboardCommand_data();
    void clipboardCommand();
    void clipboardCommandWithDocumentWindowClosed_data();
    void clipboardCommandWithDocumentWindowClosed();
    void cutThenPasteGivesTextBack_data();
    void cutThenPasteGivesTextBack();
    void shortcutActsOnEditorBox_data();
    void shortcutActsOnEditorBox();

    void newStartsOnePage_data();
    void newStartsOnePage();
    void newReplacesFileCaptionAndKeepsSaved_data();
    void newReplacesFileCaptionAndKeepsSaved();
    void newBeforeOkBringsUpDocumentWindow();
    void newAfterDocumentWindowClosed_data();
    void newAfterDocumentWindowClosed();

private:
    // A text field with part of its text selected, in a window of its own, holding the focus.
    QLineEdit *focusField();

    // Two levels of access: m_frame-> reaches the TestFrame itself, such as run() and platform,
    // while (*m_frame)-> goes through the frame's own arrow operator to the application object
    // with MainWin() and documentCaption().
    std::unique_ptr<TestFrame> m_frame;
};

// Qt Test calls this before each data row, not just once per test, so no text, clipboard content
// or caption carries over from one row to the next.
void TestEditCommands::init()
{
    m_frame = std::make_unique<TestFrame>();
}

void TestEditCommands::cleanup()
{
    // The frame must be destroyed before the check, as its own windows would otherwise still be
    // counted.
    m_frame.reset();
    QVERIFY(bp::test::noWindowsLeft());
}

QLineEdit *TestEditCommands::focusField()
{
    QLineEdit *field = m_frame->focusField(fieldText);
    // QLineEdit takes a start and a length here, unlike the editor box, whose setSelection() takes
    // an anchor and a caret.
    field->setSelection(0, 5);
    return field;
}

// Builds 26 rows: each of the 13 cases runs once with the menu item and once with the palette
// button of its command. Offsets count CR and LF separately, so "ab\r\ncd\r\nef" has 10
// characters, with c at 4 and e at 8.
void TestEditCommands::clipboardCommand_data()
{
    QTest::addColumn<QString>("command"); // Cut, Copy or Paste
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("clipboardHasText");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("selectionAfter");
    QTest::addColumn<QString>("clipboardAfter");

    const QString lines = QStringLiteral("ab\r\ncd\r\nef");
    const QString old = QStringLiteral("old");
    struct Row {
        const char *name;
        const char *command;
        QString text;
        // The anchor may lie behind the caret. Anchor 6 and caret 1 select characters 1 to 5,
        // "b\r\ncd", and a Copy leaves the caret at 1 with a selection length of 5.
        int anchor, caret;
        bool hasText;
        QString clipboard;
        QString textAfter;
        int caretAfter, selectionAfter;
        QString clipboardAfter;
    };
    // The expected caret after a Paste is the start of the selection plus the pasted length:
    // "<P>\r\n" over 6 to 1 gives 1 + 5 = 6. Texts holding a NUL pass an explicit length to
    // fromLatin1(), as the conversion would otherwise stop at the NUL.
    const Row rows[] = {
        {"copy, nothing selected: empty text on the clipboard", "Copy",
         lines, 5, 5, true, old, lines, 5, 0, QString()},
        {"copy keeps the selection", "Copy",
         lines, 6, 1, true, old, lines, 1, 5, QStringLiteral("b\r\ncd")},
        {"copy from a clipboard without text", "Copy",
         lines, 1, 4, false, QString(), lines, 4, 3, QStringLiteral("b\r\n")},
        {"copy passes lone CR, lone LF and NUL", "Copy",
         QString::fromLatin1("x\ry\nz\0w", 7), 0, 7, true, old, QString::fromLatin1("x\ry\nz\0w", 7), 7, 7,
         QString::fromLatin1("x\ry\nz\0w", 7)},
        {"cut, nothing selected: empty text, box unchanged", "Cut",
         lines, 5, 5, true, old, lines, 5, 0, QString()},
        {"cut deletes the selection, caret at its start", "Cut",
         lines, 6, 1, true, old, QStringLiteral("a\r\nef"), 1, 0, QStringLiteral("b\r\ncd")},
        {"cut puts CR LF on the clipboard", "Cut",
         lines, 2, 8, true, old, QStringLiteral("abef"), 2, 0, QStringLiteral("\r\ncd\r\n")},
        {"paste, no text, nothing selected: unchanged", "Paste",
         lines, 5, 5, false, QString(), lines, 5, 0, QString()},
        {"paste, no text, over a selection: deleted", "Paste",
         lines, 1, 6, false, QString(), QStringLiteral("a\r\nef"), 1, 0, QString()},
        {"paste at the caret", "Paste",
         lines, 5, 5, true, QStringLiteral("XY"), QStringLiteral("ab\r\ncXYd\r\nef"), 7, 0, QStringLiteral("XY")},
        {"paste over a selection, caret behind", "Paste",
         lines, 6, 1, true, QStringLiteral("<P>\r\n"), QStringLiteral("a<P>\r\n\r\nef"), 6, 0, QStringLiteral("<P>\r\n")},
        {"paste keeps lone LF and lone CR", "Paste",
         lines, 2, 2, true, QStringLiteral("1\n2\r3"), QStringLiteral("ab1\n2\r3\r\ncd\r\nef"), 7, 0, QStringLiteral("1\n2\r3")},
        {"paste of the empty text deletes a selection", "Paste",
         lines, 0, 2, true, QStringLiteral(""), QStringLiteral("\r\ncd\r\nef"), 0, 0, QStringLiteral("")},
    };
    for (const Row &row : rows) {
        for (const auto &pair : pairs) {
            const QString menuItem = QString::fromLatin1(pair[0]);
            // Dropping the prefix "mnu" leaves "Cut", "Copy" or "Paste", so the command column of
            // a row must match the menu name exactly, including case. A misspelt command would add
            // no rows at all.
            if (menuItem.mid(3) != QString::fromLatin1(row.command))
                continue;
            for (const char *control : pair) {
                QTest::addRow("%s: %s", control, row.name)
                    << QString::fromLatin1(control) << row.text << row.anchor << row.caret
                    << row.hasText << row.clipboard << row.textAfter << row.caretAfter
                    << row.selectionAfter << row.clipboardAfter;
            }
        }
    }
}

void TestEditCommands::clipboardCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(bool, clipboardHasText);
    QFETCH(QString, clipboard);
    QFETCH(QString, textAfter);
    QFETCH(int, caretAfter);
    QFETCH(int, selectionAfter);
    QFETCH(QString, clipboardAfter);
    // Case matters: the menu names start with "mnu", the button names do not.
    const bool palette = !command.startsWith(QStringLiteral("mnu"));

    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    box->setText(text);
    box->setSelection(anchor, caret);
    // A null string stands for a clipboard without text, an empty but non-null one for a clipboard
    // holding empty text. The two paste rows for these cases differ only by this at the start.
    m_frame->platform.clipboard = clipboardHasText ? clipboard : QString();
    // Reset after the setup, so that the count covers the command alone.
    m_frame->platform.clipboardWrites = 0;
    // The focus in another window's field: the menu's commands leave it there, the palette's
    // move it to the editor box.
    QLineEdit *field = focusField();
    // Without this check, a field that never got the focus would make the focus comparison after a
    // menu command fail for the wrong reason.
    QCOMPARE(TestFrame::focus(), field);

    m_frame->run(command);

    QCOMPARE(box->text(), textAfter);
    QCOMPARE(box->caretOffset(), caretAfter);
    QCOMPARE(box->selectionLength(), selectionAfter);
    // QCOMPARE treats null and empty strings as equal, so this line cannot tell them apart. For a
    // Copy or Cut with nothing selected, the old text must be gone and the write count below must
    // be 1.
    QCOMPARE(m_frame->platform.clipboard, clipboardAfter);
    // "aste" matches both "mnuPaste" and "pastebttn". Cut and Copy must write exactly once, even
    // with nothing selected, and Paste must not write.
    QCOMPARE(m_frame->platform.clipboardWrites, command.contains(QStringLiteral("aste")) ? 0 : 1);
    // The cast gives both branches of the conditional a common type, as EditorBox and QLineEdit
    // pointers do not convert to each other.
    QCOMPARE(TestFrame::focus(), palette ? static_cast<QWidget *>(box) : field);
    QCOMPARE(field->text(), fieldText);
    if (!palette)
        QCOMPARE(field->selectedText(), QStringLiteral("field"));
    QVERIFY(m_frame->platform.messages.isEmpty());
}

// A reopened box is empty with nothing selected, so Cut and Copy are expected to replace the
// clipboard with empty text, while Paste puts the kept text into the box.
void TestEditCommands::clipboardCommandWithDocumentWindowClosed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    const QString kept = QStringLiteral("kept\r\ntext");
    for (const auto &pair : pairs) {
        const bool paste = QString::fromLatin1(pair[0]) == QStringLiteral("mnuPaste");
        for (const char *control : pair) {
            QTest::newRow(control) << QString::fromLatin1(control)
                                   << (paste ? kept : QString()) << (paste ? kept : QString());
        }
    }
}

void TestEditCommands::clipboardCommandWithDocumentWindowClosed()
{
    QFETCH(QString, command);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);
    const bool palette = !command.startsWith(QStringLiteral("mnu"));

    m_frame->pressOk();
    (*m_frame)->MainWin()->setText(QStringLiteral("thrown away"));
    (*m_frame)->MainWin()->setSelection(0, 5);
    // Closing comes after text was entered and selected, so text or a selection surviving the
    // close would show up in the comparisons below.
    TestFrame::closeChild((*m_frame)->DocWindow());
    QVERIFY(!(*m_frame)->hasDocWindow());
    m_frame->platform.clipboard = QStringLiteral("kept\r\ntext");
    QLineEdit *field = focusField();

    m_frame->run(command);

    // Checked before MainWin() is asked for again. The box is then fetched anew, since the one
    // filled earlier belonged to the closed window.
    QVERIFY((*m_frame)->hasDocWindow());
    EditorBox *box = (*m_frame)->MainWin();
    QCOMPARE(box->text(), textAfter);
    // Paste leaves the caret behind the 10 characters of "kept\r\ntext"; for Cut and Copy the
    // expected text is empty and the caret is at 0.
    QCOMPARE(box->caretOffset(), textAfter.size());
    QCOMPARE(m_frame->platform.clipboard, clipboardAfter);
    QCOMPARE((*m_frame)->documentCaption(), bp::texts::designCaption);
    QCOMPARE(TestFrame::focus(), palette ? static_cast<QWidget *>(box) : field);
}

void TestEditCommands::cutThenPasteGivesTextBack_data()
{
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("paste");
    QTest::newRow("menu") << QStringLiteral("mnuCut") << QStringLiteral("mnuPaste");
    QTest::newRow("palette") << QStringLiteral("cutbttn") << QStringLiteral("pastebttn");
}

void TestEditCommands::cutThenPasteGivesTextBack()
{
    QFETCH(QString, cut);
    QFETCH(QString, paste);
    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    // The length 23 is given because the text contains a NUL. It mixes CR LF, a lone LF and a lone
    // CR, so any conversion of line ends on the way through the clipboard would break the
    // comparison.
    const QString text = QString::fromLatin1("<B>\r\nbold\ntext\r</B>\0end", 23);
    box->setText(text);
    // Selects backwards from 15 to 3, the 12 characters "\r\nbold\ntext\r". The cut leaves 11
    // characters and the caret at 3, so the paste goes back in at the same place and ends at 3 +
    // 12 = 15.
    box->setSelection(15, 3);
    m_frame->run(cut);
    QCOMPARE(box->text(), QString::fromLatin1("<B></B>\0end", 11));
    m_frame->run(paste);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->caretOffset(), 15);
    QCOMPARE(box->selectionLength(), 0);
}

void TestEditCommands::shortcutActsOnEditorBox_data()
{
    QTest::addColumn<bool>("inField");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("clipboardAfter");
    const struct {
        const char *name;
        Qt::Key key;
        const char *textAfter;
        const char *clipboardAfter;
    } keys[] = {
        {"Ctrl+X", Qt::Key_X, "a\r\nef", "b\r\ncd"},
        {"Ctrl+C", Qt::Key_C, "ab\r\ncd\r\nef", "b\r\ncd"},
        {"Ctrl+V", Qt::Key_V, "aPASTED\r\nef", "PASTED"},
    };
    // Each key is tried with the focus in a foreign text field and in the editor box, with the
    // same expected result: the selection 1 to 6 of the box is what gets cut, copied or replaced.
    for (const bool inField : {true, false}) {
        for (const auto &k : keys) {
            QTest::addRow("%s in %s", k.name, inField ? "a text field" : "the editor box")
                << inField << int(k.key) << QString::fromLatin1(k.textAfter)
                << QString::fromLatin1(k.clipboardAfter);
        }
    }
}

void TestEditCommands::shortcutActsOnEditorBox()
{
    QFETCH(bool, inField);
    QFETCH(int, key);
    QFETCH(QString, textAfter);
    QFETCH(QString, clipboardAfter);

    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    box->setText(QStringLiteral("ab\r\ncd\r\nef"));
    box->setSelection(1, 6);
    m_frame->platform.clipboard = QStringLiteral("PASTED");
    QLineEdit *field = focusField();
    // The field has just taken the focus, so it has to be handed back for the editor box rows. The
    // field stays in place, and its text is checked in both cases.
    if (!inField)
        (*m_frame)->focusEditor();
    QWidget *focused = TestFrame::focus();
    QCOMPARE(focused, inField ? static_cast<QWidget *>(field) : box);

    QTest::keyClick(focused, Qt::Key(key), Qt::ControlModifier);

    // The command ran on the editor box, not the widget's own cut, copy or paste.
    QCOMPARE(box->text(), textAfter);
    // Ctrl+C changes neither text, so its rows rest on this line: the clipboard must go from
    // "PASTED" to "b\r\ncd".
    QCOMPARE(m_frame->platform.clipboard, clipboardAfter);
    QCOMPARE(field->text(), fieldText);
    if (inField)
        QCOMPARE(field->selectedText(), QStringLiteral("field"));
    QCOMPARE(TestFrame::focus(), focused);
}

void TestEditCommands::newStartsOnePage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("times");
    for (const char *command : {"mnNew", "new"}) {
        QTest::addRow("%s on text with a selection", command) << QString::fromLatin1(command) << QStringLiteral("<P>\r\nsome page") << 1;
        QTest::addRow("%s on an empty box", command) << QString::fromLatin1(command) << QString() << 1;
        // The second run starts from the page the first one left. If New added to the text instead
        // of replacing it, the box would hold 280 characters.
        QTest::addRow("%s twice", command) << QString::fromLatin1(command) << QStringLiteral("x") << 2;
        QTest::addRow("%s on the page template", command) << QString::fromLatin1(command) << pageTemplate << 1;
    }
}

void TestEditCommands::newStartsOnePage()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(int, times);
    const bool palette = command == QStringLiteral("new");

    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    box->setText(text);
    // Selects backwards from the end to offset 1, so that a New replacing only the selection would
    // leave the first character behind. qMin keeps the caret at 0 for an empty box.
    box->setSelection(text.size(), qMin<int>(1, text.size()));
    (*m_frame)->setDocumentCaption(QStringLiteral("something else"));
    QLineEdit *field = focusField();

    for (int i = 0; i < times; ++i)
        m_frame->run(command);

    QCOMPARE(box->text(), pageTemplate);
    QCOMPARE(box->length(), 140);
    QCOMPARE(box->caretOffset(), 140);
    QCOMPARE(box->selectionLength(), 0);
    QCOMPARE((*m_frame)->documentCaption(), bp::texts::untitledCaption);
    QCOMPARE(TestFrame::focus(), palette ? static_cast<QWidget *>(box) : field);
    QCOMPARE(field->text(), fieldText);
    QVERIFY(m_frame->platform.messages.isEmpty());
    // New replaces the text without showing a dialog, even when the box holds text.
    QVERIFY(m_frame->platform.dialog.showings.isEmpty());
}

void TestEditCommands::newReplacesFileCaptionAndKeepsSaved_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("saved");
    for (const char *command : {"mnNew", "new"}) {
        QTest::addRow("%s after a save", command) << QString::fromLatin1(command) << 1;
        QTest::addRow("%s after an open", command) << QString::fromLatin1(command) << 0;
    }
}

// New changes the text and the caption but must leave the Saved value as it was, so it is tried
// with 1 and with 0. The casts to qint16 are there because QCOMPARE wants both sides of the same
// type.
void TestEditCommands::newReplacesFileCaptionAndKeepsSaved()
{
    QFETCH(QString, command);
    QFETCH(int, saved);

    m_frame->pressOk();
    (*m_frame)->MainWin()->setText(QStringLiteral("<P>page from a file"));
    (*m_frame)->setDocumentCaption(bp::texts::fileCaption(QStringLiteral("C:\\WEB\\INDEX.HTM")));
    (*m_frame)->setSaved(qint16(saved));

    m_frame->run(command);

    QCOMPARE((*m_frame)->MainWin()->text(), pageTemplate);
    QCOMPARE((*m_frame)->documentCaption(), bp::texts::untitledCaption);
    QCOMPARE((*m_frame)->Saved(), qint16(saved));
    QVERIFY(m_frame->platform.dialog.showings.isEmpty());
    QVERIFY(m_frame->platform.messages.isEmpty());
}

// pressOk() is left out on purpose for this state: the title screen is up and there is no document
// window yet. The palette is absent as well, so only the menu item is run.
void TestEditCommands::newBeforeOkBringsUpDocumentWindow()
{
    QVERIFY(!(*m_frame)->hasDocWindow());
    QWidget *okButton = (*m_frame)->frmTitle()->cmdOK();
    QCOMPARE(TestFrame::focus(), okButton);

    m_frame->run(QStringLiteral("mnNew"));

    QVERIFY((*m_frame)->hasDocWindow());
    QCOMPARE((*m_frame)->MainWin()->text(), pageTemplate);
    QCOMPARE((*m_frame)->MainWin()->caretOffset(), 140);
    QCOMPARE((*m_frame)->documentCaption(), bp::texts::untitledCaption);
    // The title screen and the palette are left alone.
    QVERIFY(bp::BrannowPordune::subWindowOf((*m_frame)->frmTitle())->isVisible());
    QVERIFY(!(*m_frame)->hasBrannow());
    // The new document window must not take the focus from the OK button.
    QCOMPARE(TestFrame::focus(), okButton);
}

void TestEditCommands::newAfterDocumentWindowClosed_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("mnNew") << QStringLiteral("mnNew");
    QTest::newRow("new") << QStringLiteral("new");
}

// Unlike Cut, Copy and Paste, which bring the window back with the design caption, New must bring
// it back with the page template and the untitled caption.
void TestEditCommands::newAfterDocumentWindowClosed()
{
    QFETCH(QString, command);
    const bool palette = command == QStringLiteral("new");

    m_frame->pressOk();
    (*m_frame)->MainWin()->setText(QStringLiteral("thrown away"));
    TestFrame::closeChild((*m_frame)->DocWindow());
    QVERIFY(!(*m_frame)->hasDocWindow());
    QLineEdit *field = focusField();

    m_frame->run(command);

    QVERIFY((*m_frame)->hasDocWindow());
    EditorBox *box = (*m_frame)->MainWin();
    QCOMPARE(box->text(), pageTemplate);
    QCOMPARE(box->caretOffset(), 140);
    QCOMPARE((*m_frame)->documentCaption(), bp::texts::untitledCaption);
    QCOMPARE(TestFrame::focus(), palette ? static_cast<QWidget *>(box) : field);
}

// The moc file is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
