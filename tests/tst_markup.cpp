/*
 * Checks that the menu items and palette buttons with fixed markup put exactly that text at the
 * caret and leave everything else alone. One list, commands(), feeds the main data-driven test,
 * which crosses every command with a set of caret, focus and window situations; expectedLength()
 * guards that list with separately written counts. The other tests send shortcuts, compare menu
 * with palette, and run a command before any document window is open. Every test row works on its
 * own TestFrame, built in init() and torn down in cleanup(), so no text, focus or message carries
 * over.
 */
#include "support/TestFrame.h"

#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"
#include "shell/PictureButton.h"
#include "shell/TagPalette.h"
#include "shell/Texts.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

using bp::EditorBox;
using bp::PictureButton;
using bp::test::TestFrame;

namespace {

const QString crlf = QStringLiteral("\r\n");

// Six lines, each ended by CR LF, 140 characters in all. The comparison is exact, so the blanks
// after the empty attributes and the form of the first tag are part of what is expected.
const QString pageTemplate = QStringLiteral(
    "<HTML=\"3.00\">\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n"
    "<BODY BGCOLOR= VLINK= ALINK= LINK= TEXT= BACKGROUND= BGPROPERTIES= >\r\n"
    "<BASEFONT SIZE=\"3\">\r\n");

struct Command {
    QString control;
    QString markup; // with its line break
    // True when the command must leave the focus in the editor box; false when the focus must stay
    // on whatever widget had it before. mnuAD, mnuComment and mnuBody are the false ones, while
    // the buttons AD, comment and Body are true.
    bool focusEditor;
};

QString heading(int level)
{
    return QStringLiteral("<H%1 ALIGN=\"LEFT\"></H%1>\r\n").arg(level);
}

// Every fixed-markup command: menu items and palette buttons.
const QList<Command> &commands()
{
    static const QList<Command> list = [] {
        QList<Command> c = {
            {QStringLiteral("mnuP"), QStringLiteral("<P ALIGN=\"LEFT\">\r\n"), true},
            {QStringLiteral("P"), QStringLiteral("<P ALIGN=\"LEFT\">\r\n"), true},
            {QStringLiteral("mnuBR"), QStringLiteral("<BR>\r\n"), true},
            {QStringLiteral("BR"), QStringLiteral("<BR>\r\n"), true},
            {QStringLiteral("mnuHR"), QStringLiteral("<HR>\r\n"), true},
            {QStringLiteral("HR"), QStringLiteral("<HR>\r\n"), true},
            {QStringLiteral("mnuB"), QStringLiteral("<B></B>\r\n"), true},
            {QStringLiteral("B"), QStringLiteral("<B></B>\r\n"), true},
            {QStringLiteral("mnuS"), QStringLiteral("<STRONG></STRONG>\r\n"), true},
            {QStringLiteral("S"), QStringLiteral("<STRONG></STRONG>\r\n"), true},
            {QStringLiteral("mnuAD"), QStringLiteral("<ADDRESS></ADDRESS>\r\n"), false},
            {QStringLiteral("AD"), QStringLiteral("<ADDRESS></ADDRESS>\r\n"), true},
            {QStringLiteral("mnuComment"), QStringLiteral("<!--><-->\r\n"), false},
            {QStringLiteral("comment"), QStringLiteral("<!--   -->\r\n"), true},
            {QStringLiteral("mnuBody"), pageTemplate, false},
            {QStringLiteral("Body"), pageTemplate, true},
        };
        // Adds a menu item and a button per level, twelve entries on top of the sixteen above.
        for (int level = 1; level <= 6; ++level) {
            c.append({QStringLiteral("mnuH%1").arg(level), heading(level), true});
            c.append({QStringLiteral("H%1").arg(level), heading(level), true});
        }
        return c;
    }();
    return list;
}

// Characters each command inserts, as the program's users count them.
int expectedLength(const QString &control)
{
    // Written out by hand instead of taken from the markup, so a slip in commands() shows up as a
    // mismatch. The line break counts as two: BR is 4 + 2 = 6, and the bold pair is 3 + 4 + 2 = 9.
    static const QHash<QString, int> lengths = {
        {QStringLiteral("mnuP"), 18}, {QStringLiteral("P"), 18},
        {QStringLiteral("mnuBR"), 6}, {QStringLiteral("BR"), 6},
        {QStringLiteral("mnuHR"), 6}, {QStringLiteral("HR"), 6},
        {QStringLiteral("mnuB"), 9}, {QStringLiteral("B"), 9},
        {QStringLiteral("mnuS"), 19}, {QStringLiteral("S"), 19},
        {QStringLiteral("mnuAD"), 21}, {QStringLiteral("AD"), 21},
        {QStringLiteral("mnuComment"), 11}, {QStringLiteral("comment"), 12},
        {QStringLiteral("mnuBody"), 140}, {QStringLiteral("Body"), 140},
    };
    // The heading commands fall through to the default: 17 for the opening tag, 5 for the closing
    // one and 2 for the line break make 24. A new command needs an entry above unless it too is 24
    // long.
    return lengths.value(control, 24);
}

enum Situation { MidLine, Selection, EmptyBox, WindowClosed };
enum StartFocus { InEditor, InField };

} // namespace

// Qt Test calls the private slots itself: a slot ending in _data fills the rows, and the slot of
// the same name without that ending runs once per row, with init() before it and cleanup() after
// it.
class TestMarkup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandInsertsItsMarkup_data();
    void commandInsertsItsMarkup();
    void shortcutRunsItsCommandInsteadOfTheKey_data();
    void shortcutRunsItsCommandInsteadOfTheKey();
    void paletteAndMenuInsertTheSameText_data();
    void paletteAndMenuInsertTheSameText();
    void commentPairInsertsDifferentTexts();
    void commandBeforeOkBringsUpTheDocumentWindow();

private:

    std::unique_ptr<TestFrame> m_frame;
};

void TestMarkup::init()
{
    m_frame = std::make_unique<TestFrame>();
}

void TestMarkup::cleanup()
{
    // The frame goes first; its own windows would otherwise still exist when the check below looks
    // for leftovers.
    m_frame.reset();
    QVERIFY(bp::test::noWindowsLeft());
}

void TestMarkup::commandInsertsItsMarkup_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("focusEditor");
    QTest::addColumn<int>("situation");
    QTest::addColumn<int>("startFocus");

    // WindowClosed is paired only with InField, because with the document window closed there is
    // no editor box to hold the focus.
    const struct {
        Situation situation;
        StartFocus focus;
        const char *name;
    } cases[] = {
        {MidLine, InEditor, "mid-line, focus in editor"},
        {MidLine, InField, "mid-line, focus in field"},
        {Selection, InEditor, "over selection, focus in editor"},
        {Selection, InField, "over selection, focus in field"},
        {EmptyBox, InEditor, "empty box, focus in editor"},
        {EmptyBox, InField, "empty box, focus in field"},
        {WindowClosed, InField, "document window closed, focus in field"},
    };
    for (const Command &command : commands()) {
        for (const auto &c : cases) {
            QTest::addRow("%s: %s", qPrintable(command.control), c.name)
                << command.control << command.markup << command.focusEditor
                << int(c.situation) << int(c.focus);
        }
    }
}

void TestMarkup::commandInsertsItsMarkup()
{
    QFETCH(QString, control);
    QFETCH(QString, markup);
    QFETCH(bool, focusEditor);
    QFETCH(int, situation);
    QFETCH(int, startFocus);

    QCOMPARE(markup.size(), expectedLength(control));
    QVERIFY(markup.endsWith(crlf));

    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    const QString lines = QStringLiteral("ab\r\ncd\r\nef");
    QString before;
    QString expected;
    qsizetype caret = 0;
    // Each case works out the text and caret the command must leave. The caret belongs right
    // behind the markup, so it is the insertion offset plus the markup's length: for BR in
    // mid-line, 5 + 6 = 11.
    switch (situation) {
    case MidLine:
        // Between "c" and "d": the markup shares the line with "c", "d" begins the next one.
        before = lines;
        box->setText(before);
        box->setSelection(5, 5);
        expected = QStringLiteral("ab\r\nc") + markup + QStringLiteral("d\r\nef");
        caret = 5 + markup.size();
        break;
    case Selection:
        // "b\r\ncd" selected from its end: replaced, never wrapped.
        before = lines;
        box->setText(before);
        // Anchor 6, caret 1: the selection runs backwards, so the markup must start at its lower
        // end and not at its anchor.
        box->setSelection(6, 1);
        QCOMPARE(box->selectedText(), QStringLiteral("b\r\ncd"));
        expected = QStringLiteral("a") + markup + QStringLiteral("\r\nef");
        caret = 1 + markup.size();
        break;
    case EmptyBox:
        box->setText(QString());
        expected = markup;
        caret = markup.size();
        break;
    case WindowClosed:
        // From here on box refers to the closed window's editor box and must not be used until it
        // is fetched again below.
        TestFrame::closeChild((*m_frame)->DocWindow());
        QVERIFY(!(*m_frame)->hasDocWindow());
        expected = markup;
        caret = markup.size();
        break;
    }

    QWidget *focusBefore = nullptr;
    if (startFocus == InEditor) {
        (*m_frame)->focusEditor();
        focusBefore = box;
    } else {
        focusBefore = m_frame->focusField(QStringLiteral("field text"));
    }
    QCOMPARE(TestFrame::focus(), focusBefore);

    // With no document window there is no caption to read, so the expected one is that of a window
    // freshly brought up.
    const QString captionBefore = situation == WindowClosed ? bp::texts::designCaption
                                                            : (*m_frame)->documentCaption();
    m_frame->run(control);

    QVERIFY((*m_frame)->hasDocWindow());
    box = (*m_frame)->MainWin();
    QCOMPARE(box->text(), expected);
    QCOMPARE(box->length(), expected.size());
    QCOMPARE(box->caretOffset(), caret);
    QCOMPARE(box->selectionLength(), 0);
    QCOMPARE(TestFrame::focus(), focusEditor ? static_cast<QWidget *>(box) : focusBefore);
    // No reset, no caption, no Saved: the markup is all the command does.
    QCOMPARE((*m_frame)->documentCaption(), captionBefore);
    QCOMPARE((*m_frame)->Saved(), qint16(0));
    QVERIFY(m_frame->platform.messages.isEmpty());
    // The undo check needs a text set up before the command, which a window brought up by the
    // command does not have.
    if (situation == WindowClosed)
        return;
    if (QLineEdit *field = (*m_frame)->findChild<QLineEdit *>(QStringLiteral("field")))
        QCOMPARE(field->text(), QStringLiteral("field text"));
    // One insertion: one undo brings back the text as it was, the selection included.
    box->undo();
    QCOMPARE(box->text(), before);
}

void TestMarkup::shortcutRunsItsCommandInsteadOfTheKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("markup");

    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+B page template") << int(Qt::Key_B) << ctrl << pageTemplate;
    QTest::newRow("Ctrl+P paragraph") << int(Qt::Key_P) << ctrl << QStringLiteral("<P ALIGN=\"LEFT\">\r\n");
    QTest::newRow("Ctrl+R line break") << int(Qt::Key_R) << ctrl << QStringLiteral("<BR>\r\n");
    QTest::newRow("Ctrl+D address") << int(Qt::Key_D) << ctrl << QStringLiteral("<ADDRESS></ADDRESS>\r\n");
    QTest::newRow("Ctrl+O comment, opens nothing") << int(Qt::Key_O) << ctrl << QStringLiteral("<!--><-->\r\n");
    QTest::newRow("Ctrl+S strong, saves nothing") << int(Qt::Key_S) << ctrl << QStringLiteral("<STRONG></STRONG>\r\n");
    // Relies on Qt numbering its function keys consecutively: level 3 gives Key_F1 + 3 - 1, which
    // is Key_F3.
    for (int level = 1; level <= 6; ++level) {
        QTest::addRow("Shift+F%d heading %d", level, level)
            << int(Qt::Key_F1) + level - 1 << int(Qt::ShiftModifier) << heading(level);
    }
    QTest::newRow("Ctrl+L bold") << int(Qt::Key_L) << ctrl << QStringLiteral("<B></B>\r\n");
    QTest::newRow("Ctrl+H rule, deletes nothing") << int(Qt::Key_H) << ctrl << QStringLiteral("<HR>\r\n");
}

void TestMarkup::shortcutRunsItsCommandInsteadOfTheKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, markup);

    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    box->setText(QStringLiteral("ab"));
    // The caret sits between two letters, so a key that also reached the editor as ordinary input
    // would show: Ctrl+H acting as a backspace, for instance, would cost a character of the
    // expected text.
    box->setSelection(1, 1);
    (*m_frame)->focusEditor();
    QCOMPARE(TestFrame::focus(), box);
    const QString caption = (*m_frame)->documentCaption();

    QTest::keyClick(TestFrame::focus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(box->text(), QStringLiteral("a") + markup + QStringLiteral("b"));
    QCOMPARE(box->caretOffset(), 1 + markup.size());
    QCOMPARE(box->selectionLength(), 0);
    QCOMPARE(TestFrame::focus(), box);
    // Nothing asked for a file, nothing was said.
    QVERIFY(m_frame->platform.dialog.showings.isEmpty());
    QVERIFY(m_frame->platform.messages.isEmpty());
    QCOMPARE((*m_frame)->documentCaption(), caption);
}

void TestMarkup::paletteAndMenuInsertTheSameText_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("button");
    // mnuComment and comment are not in the list: their texts differ, and
    // commentPairInsertsDifferentTexts() covers them.
    const char *pairs[][2] = {
        {"mnuBody", "Body"}, {"mnuP", "P"}, {"mnuBR", "BR"}, {"mnuAD", "AD"}, {"mnuS", "S"},
        {"mnuH1", "H1"}, {"mnuH2", "H2"}, {"mnuH3", "H3"}, {"mnuH4", "H4"}, {"mnuH5", "H5"},
        {"mnuH6", "H6"}, {"mnuHR", "HR"}, {"mnuB", "B"},
    };
    for (const auto &pair : pairs)
        QTest::newRow(pair[1]) << QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1]);
}

void TestMarkup::paletteAndMenuInsertTheSameText()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, button);

    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    box->setText(QString());
    m_frame->run(menuItem);
    const QString fromMenu = box->text();
    box->setText(QString());
    m_frame->run(button);
    QCOMPARE(box->text(), fromMenu);
    // Two commands that both insert nothing would pass the comparison above; this rules that out.
    QVERIFY(fromMenu.endsWith(crlf));
}

void TestMarkup::commentPairInsertsDifferentTexts()
{
    m_frame->pressOk();
    EditorBox *box = (*m_frame)->MainWin();
    box->setText(QString());
    m_frame->run(QStringLiteral("mnuComment"));
    m_frame->run(QStringLiteral("comment"));
    m_frame->run(QStringLiteral("mnuComment"));
    // Repeated commands insert again; nothing is merged or toggled.
    QCOMPARE(box->text(), QStringLiteral("<!--><-->\r\n<!--   -->\r\n<!--><-->\r\n"));
}

void TestMarkup::commandBeforeOkBringsUpTheDocumentWindow()
{
    // No pressOk() comes before this, so the command starts with no document window, and the key
    // goes to whatever widget has the focus then.
    QVERIFY(!(*m_frame)->hasDocWindow());
    QTest::keyClick(TestFrame::focus(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY((*m_frame)->hasDocWindow());
    QCOMPARE((*m_frame)->MainWin()->text(), QStringLiteral("<P ALIGN=\"LEFT\">\r\n"));
    QCOMPARE((*m_frame)->documentCaption(), bp::texts::designCaption);
    QVERIFY(!(*m_frame)->hasBrannow());
}

QTEST_MAIN(TestMarkup)
#include "tst_markup.moc"
