/*
 * Drives the table dialog by menu, mouse and keys and compares the markup that lands in the editor
 * box with expected text built by lines(), openingLine() and row(). The insertion tests share one
 * path: fill() opens the dialog and sets its controls, pressOk() clicks OK, and box() gives the
 * editor box to inspect. init() has already opened a document window with its text, so tests that
 * need an empty box clear it themselves. The dialog lives on while hidden, keeping its check box
 * state, but comes back in its first state after it is closed; several tests turn on that
 * difference.
 */
#include "support/TestFrame.h"

#include "dialogs/TableDialog.h"
#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"
#include "shell/Texts.h"
#include "shell/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

using bp::EditorBox;
using bp::TableDialog;
using bp::test::TestFrame;

namespace {

const QString kBr = QStringLiteral("\r\n");

// Ends each line, the last one included, with CR LF; an empty list gives an empty string.
QString lines(const QStringList &list)
{
    QString text;
    for (const QString &line : list)
        text += line + kBr;
    return text;
}

// The two blanks after TABLE and the blanks around the equals sign are part of the expected text.
// The border goes in as it is, without trimming or escaping.
QString openingLine(const QString &border)
{
    return QStringLiteral("<TABLE  BORDER = \"") + border + QStringLiteral("\">");
}

// One row of cells numbered 1 to columns, with its TR lines.
QStringList row(int columns, bool noWrap)
{
    QStringList row{QStringLiteral("<TR>")};
    // With columns at 0 the loop adds nothing and just the two TR lines remain. row(2, true) gives
    // four lines, its cells numbered 1 and 2 and each with NOWRAP.
    for (int cell = 1; cell <= columns; ++cell)
        row << QStringLiteral("<TD COLSTART=\"%1\"%2> </TD>")
                   .arg(cell)
                   .arg(noWrap ? QStringLiteral(" NOWRAP") : QString());
    row << QStringLiteral("</TR>");
    return row;
}

} // namespace

// A slot with a _data partner runs once per row of it. init() and cleanup() surround every such
// run, so each row starts with a new frame and a dialog in its first state.
class TestTableDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutFollowsTheDesign_data();
    void layoutFollowsTheDesign();
    void captionsShowWhole();
    void tabOrderEndsWithTheCheckBox();
    void menuShortcutAndPaletteShowOneWindow();

    void okInsertsTheTable_data();
    void okInsertsTheTable();
    void readCount_data();
    void readCount();
    void refusedCountInsertsNothing_data();
    void refusedCountInsertsNothing();
    void largestAllowedTableGoesIn();
    void oneInsertionEqualsSeparateInsertions_data();
    void oneInsertionEqualsSeparateInsertions();

    void emptyEditorBoxReceivesTheTableAlone();
    void selectionIsReplaced();
    void closedDocumentWindowComesBackWithTheTable();
    void checkBoxKeepsItsStateThroughOkAndCancel();
    void cancelClearsTheTextBoxesOnly();
    void closedDialogComesBackFromItsDesign();
    void enterInTheDialogClicksOk_data();
    void enterInTheDialogClicksOk();
    void escapeDoesNothing();
    void undoRemovesTheWholeTable();

private:
    TableDialog *showDialog();
    // Sets all four inputs, so an argument left out clears the border and unchecks the box. Tests
    // about a remembered check box state have to set the controls directly instead.
    void fill(const QString &columns, const QString &rows, const QString &border = QString(),
              bool noWrap = false);
    void pressOk();
    // Looked up at every call, not stored, so it stays right after the document window has been
    // closed and brought up again.
    EditorBox *box() { return (*m_frame)->MainWin(); }
    bool dialogVisible() { return m_frame->dialogs().Table()->isVisible(); }

    std::unique_ptr<TestFrame> m_frame;
};

void TestTableDialog::init()
{
    m_frame = std::make_unique<TestFrame>();
    // Opens the document window that box() relies on; this is the frame's OK, not the table
    // dialog's.
    m_frame->pressOk();
}

void TestTableDialog::cleanup()
{
    // Destroyed before the check, which would otherwise find the frame's own windows.
    m_frame.reset();
    QVERIFY(bp::test::noWindowsLeft());
}

TableDialog *TestTableDialog::showDialog()
{
    (*m_frame)->click(QStringLiteral("mnuTable"));
    // Asked for after the click, so the result is the dialog now showing and not one that was
    // closed earlier.
    return m_frame->dialogs().Table();
}

void TestTableDialog::fill(const QString &columns, const QString &rows, const QString &border,
                           bool noWrap)
{
    TableDialog *dialog = showDialog();
    dialog->Column()->setText(columns);
    dialog->Rows()->setText(rows);
    dialog->Border()->setText(border);
    dialog->chkNoWrap()->setChecked(noWrap);
}

void TestTableDialog::pressOk()
{
    // A simulated click in the middle of the button, which goes through the same event handling as
    // the user's mouse.
    QTest::mouseClick(m_frame->dialogs().Table()->Ok_bttn(), Qt::LeftButton);
}

void TestTableDialog::layoutFollowsTheDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("design");

    // The rectangles hold left, top, width and height in design units, which scaledRect() converts
    // in the test. The caption of a line edit is not compared; the test checks that its text is
    // empty.
    QTest::newRow("Label1") << "Label1" << "QLabel" << "How many columns?" << QRect(240, 240, 1575, 240);
    QTest::newRow("Column") << "Column" << "QLineEdit" << "" << QRect(840, 600, 375, 285);
    QTest::newRow("Rows") << "Rows" << "QLineEdit" << "" << QRect(2640, 600, 375, 285);
    QTest::newRow("Border") << "Border" << "QLineEdit" << "" << QRect(4440, 600, 405, 300);
    QTest::newRow("Ok_bttn") << "Ok_bttn" << "QPushButton" << "OK" << QRect(870, 1470, 1455, 615);
    QTest::newRow("Label2") << "Label2" << "QLabel" << "How many rows?" << QRect(2280, 240, 1335, 240);
    QTest::newRow("Borders") << "Borders" << "QLabel" << "Border Size" << QRect(4200, 240, 930, 210);
    QTest::newRow("Canel_bttn") << "Canel_bttn" << "QPushButton" << "Cancel" << QRect(3105, 1470, 1455, 615);
    QTest::newRow("Label3") << "Label3" << "QLabel" << "Check For NOWRAP:" << QRect(1470, 1080, 1575, 255);
    QTest::newRow("chkNoWrap") << "chkNoWrap" << "QCheckBox" << "Check1" << QRect(3210, 1080, 240, 225);
}

void TestTableDialog::layoutFollowsTheDesign()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, design);

    TableDialog *dialog = showDialog();
    QCOMPARE(dialog->objectName(), QStringLiteral("Table"));
    QCOMPARE(bp::BrannowPordune::subWindowOf(dialog)->windowTitle(), QStringLiteral("Table Designer"));
    QCOMPARE(dialog->size(), bp::scaledSize(5385, 2280));

    auto *control = dialog->findChild<QWidget *>(name);
    QVERIFY(control);
    // Accepts a subclass of the named widget class as well as the class itself.
    QVERIFY(control->inherits(kind.toLatin1().constData()));
    QCOMPARE(control->geometry(), bp::scaledRect(design.x(), design.y(), design.width(), design.height()));
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        QVERIFY(edit->text().isEmpty());
}

void TestTableDialog::captionsShowWhole()
{
    TableDialog *dialog = showDialog();
    for (QLabel *label : {dialog->Label1(), dialog->Label2(), dialog->Borders(), dialog->Label3()}) {
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->objectName()));
        // Allows the label to be up to two pixels lower than its font: a font height of 18 passes
        // in a label of 16 and fails in one of 15.
        QVERIFY2(metrics.height() <= label->height() + 2, qPrintable(label->objectName()));
    }
    // A button's caption must be strictly narrower than the button, where a label's may fill it
    // exactly.
    for (QPushButton *button : {dialog->Ok_bttn(), dialog->Canel_bttn()}) {
        const QFontMetrics metrics(button->font());
        QVERIFY(metrics.horizontalAdvance(button->text()) < button->width());
    }
    // The check box shows its square whole and no room for its caption.
    QStyleOptionButton option;
    // Copies the state and rectangle of the real check box, so the style reports the indicator for
    // this widget as it is shown.
    option.initFrom(dialog->chkNoWrap());
    const QRect indicator = dialog->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option,
                                                            dialog->chkNoWrap());
    QVERIFY(indicator.width() <= dialog->chkNoWrap()->width());
    const QFontMetrics metrics(dialog->chkNoWrap()->font());
    QVERIFY(indicator.width() + metrics.horizontalAdvance(QStringLiteral("Check1"))
            > dialog->chkNoWrap()->width());
}

void TestTableDialog::tabOrderEndsWithTheCheckBox()
{
    TableDialog *dialog = showDialog();
    // QTRY_COMPARE keeps processing events until the focus arrives or time runs out, since
    // activating a window may take a few rounds of the event loop.
    QTRY_COMPARE(TestFrame::focus(), static_cast<QWidget *>(dialog->Column()));
    // Starts from Column, which already has the focus, and ends there again, so the check also
    // covers the wrap from the last control to the first.
    const QList<QWidget *> order{dialog->Rows(), dialog->Border(), dialog->Ok_bttn(),
                                 dialog->Canel_bttn(), dialog->chkNoWrap(), dialog->Column()};
    for (QWidget *next : order) {
        QTest::keyClick(TestFrame::focus(), Qt::Key_Tab);
        QCOMPARE(TestFrame::focus(), next);
    }

    // Hidden by OK or Cancel with the focus anywhere, it comes back with the focus on Column.
    dialog->Column()->setText(QStringLiteral("1"));
    // Both counts must be acceptable, or OK would keep the dialog open and the visibility check
    // below would fail.
    dialog->Rows()->setText(QStringLiteral("1"));
    dialog->Ok_bttn()->setFocus();
    QTest::keyClick(dialog->Ok_bttn(), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    showDialog();
    QTRY_COMPARE(TestFrame::focus(), static_cast<QWidget *>(dialog->Column()));
    // This time the focus is left on the check box and Cancel does the hiding.
    dialog->chkNoWrap()->setFocus();
    QTest::mouseClick(dialog->Canel_bttn(), Qt::LeftButton);
    showDialog();
    QTRY_COMPARE(TestFrame::focus(), static_cast<QWidget *>(dialog->Column()));
}

void TestTableDialog::menuShortcutAndPaletteShowOneWindow()
{
    QAction *menuItem = (*m_frame)->menuAction(QStringLiteral("mnuTable"));
    QVERIFY(menuItem);
    QCOMPARE(menuItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));

    QTest::keyClick(box(), Qt::Key_E, Qt::ControlModifier);
    TableDialog *dialog = m_frame->dialogs().Table();
    QVERIFY(dialog->isVisible());
    // Gives the window contents of its own, by which it can be recognised when the palette button
    // brings it back.
    dialog->Column()->setText(QStringLiteral("4"));
    dialog->chkNoWrap()->setChecked(true);
    (*m_frame)->hideChild(dialog);

    (*m_frame)->click(QStringLiteral("Tablebttn"));
    // Same pointer and same contents: hiding must not discard the dialog, and the palette button
    // must not make a second one.
    QCOMPARE(m_frame->dialogs().Table(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Column()->text(), QStringLiteral("4"));
    QVERIFY(dialog->chkNoWrap()->isChecked());
}

void TestTableDialog::okInsertsTheTable_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("border");
    QTest::addColumn<bool>("noWrap");
    QTest::addColumn<QString>("table");

    QTest::newRow("three columns, two rows: twelve lines")
        << "3" << "2" << "1" << false
        << lines({QStringLiteral("<TABLE  BORDER = \"1\">"), QStringLiteral("<TR>"),
                  QStringLiteral("<TD COLSTART=\"1\"> </TD>"), QStringLiteral("<TD COLSTART=\"2\"> </TD>"),
                  QStringLiteral("<TD COLSTART=\"3\"> </TD>"), QStringLiteral("</TR>"),
                  QStringLiteral("<TR>"), QStringLiteral("<TD COLSTART=\"1\"> </TD>"),
                  QStringLiteral("<TD COLSTART=\"2\"> </TD>"), QStringLiteral("<TD COLSTART=\"3\"> </TD>"),
                  QStringLiteral("</TR>"), QStringLiteral("</TABLE>")});
    QTest::newRow("three columns, two rows, NOWRAP")
        << "3" << "2" << "1" << true
        << lines({QStringLiteral("<TABLE  BORDER = \"1\">"), QStringLiteral("<TR>"),
                  QStringLiteral("<TD COLSTART=\"1\" NOWRAP> </TD>"),
                  QStringLiteral("<TD COLSTART=\"2\" NOWRAP> </TD>"),
                  QStringLiteral("<TD COLSTART=\"3\" NOWRAP> </TD>"), QStringLiteral("</TR>"),
                  QStringLiteral("<TR>"), QStringLiteral("<TD COLSTART=\"1\" NOWRAP> </TD>"),
                  QStringLiteral("<TD COLSTART=\"2\" NOWRAP> </TD>"),
                  QStringLiteral("<TD COLSTART=\"3\" NOWRAP> </TD>"), QStringLiteral("</TR>"),
                  QStringLiteral("</TABLE>")});

    // What remains when no row is written: the opening and the closing line alone.
    const QString bare = lines({openingLine(QStringLiteral("1")), QStringLiteral("</TABLE>")});
    QTest::newRow("no rows") << "3" << "0" << "1" << false << bare;
    QTest::newRow("negative rows") << "3" << "-2" << "1" << false << bare;
    // The whole part counts, so 0.9 rows are 0 rows.
    QTest::newRow("a fraction of a row") << "3" << "0.9" << "1" << false << bare;
    // A column count past the bound is accepted here, because no rows means no cells. The opposite
    // case, too many rows with no columns, is refused in refusedCountInsertsNothing_data().
    QTest::newRow("no rows, columns past the bound") << "99999999999999999999" << "0" << "1" << false << bare;

    QTest::newRow("two rows, no columns")
        << "0" << "2" << "1" << false << lines(QStringList{openingLine(QStringLiteral("1"))} + row(0, false)
                                               + row(0, false) + QStringList{QStringLiteral("</TABLE>")});
    // A negative count is taken as 0 and so gives a row without cells, not a message.
    QTest::newRow("negative columns")
        << "-4" << "1" << "1" << false << lines(QStringList{openingLine(QStringLiteral("1"))} + row(0, false)
                                                + QStringList{QStringLiteral("</TABLE>")});
    QTest::newRow("2.5 rows are two")
        << "2" << "2.5" << "1" << false << lines(QStringList{openingLine(QStringLiteral("1"))} + row(2, false)
                                                 + row(2, false) + QStringList{QStringLiteral("</TABLE>")});
    QTest::newRow("one row of twelve cells")
        << "12" << "1" << "1" << false << lines(QStringList{openingLine(QStringLiteral("1"))} + row(12, false)
                                                + QStringList{QStringLiteral("</TABLE>")});
    // The columns read as 3 and the rows as 1: blanks and tabs around the number are skipped, a
    // plus sign and a bare decimal point are allowed, and 1.99 is cut, not rounded.
    QTest::newRow("blanks, sign, decimal point, leading zeros")
        << " +003. " << "\t1.99\t" << "1" << false
        << lines(QStringList{openingLine(QStringLiteral("1"))} + row(3, false)
                 + QStringList{QStringLiteral("</TABLE>")});

    // Nothing in the border is trimmed or escaped, so quotes typed by the user end up inside the
    // quoted value.
    QTest::newRow("border with blanks and quotes")
        << "1" << "1" << " 2 \"thin\" px " << false
        << lines(QStringList{QStringLiteral("<TABLE  BORDER = \" 2 \"thin\" px \">")} + row(1, false)
                 + QStringList{QStringLiteral("</TABLE>")});
    QTest::newRow("empty border") << "1" << "0" << "" << false
                                  << lines({QStringLiteral("<TABLE  BORDER = \"\">"), QStringLiteral("</TABLE>")});
    // The border is text, not a count, so the rule that would make 2.50 into 2 does not apply to
    // it.
    QTest::newRow("a number as border stays as typed")
        << "1" << "0" << "2.50" << false << lines({openingLine(QStringLiteral("2.50")), QStringLiteral("</TABLE>")});
}

void TestTableDialog::okInsertsTheTable()
{
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QFETCH(QString, border);
    QFETCH(bool, noWrap);
    QFETCH(QString, table);

    const QString before = box()->text();
    // With the caret at the end, the expected text is simply the old text plus the table.
    box()->setSelection(before.size(), before.size());
    fill(columns, rows, border, noWrap);
    pressOk();

    QCOMPARE(box()->text(), before + table);
    QCOMPARE(box()->caretOffset(), before.size() + table.size());
    QCOMPARE(box()->selectionLength(), 0);
    TableDialog *dialog = m_frame->dialogs().Table();
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->Column()->text().isEmpty());
    QVERIFY(dialog->Rows()->text().isEmpty());
    QVERIFY(dialog->Border()->text().isEmpty());
    // OK clears the three text boxes but leaves the check box as it was set.
    QCOMPARE(dialog->chkNoWrap()->isChecked(), noWrap);
    QCOMPARE(TestFrame::focus(), static_cast<QWidget *>(box()));
    QVERIFY(m_frame->platform.messages.isEmpty());
}

void TestTableDialog::readCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<qint64>("count");

    QTest::newRow("whole number") << "7" << true << qint64(7);
    QTest::newRow("leading zeros") << "0012" << true << qint64(12);
    QTest::newRow("blanks and tabs around") << " \t 5 \t" << true << qint64(5);
    QTest::newRow("plus sign") << "+4" << true << qint64(4);
    QTest::newRow("fraction counts its whole part") << "2.5" << true << qint64(2);
    QTest::newRow("fraction close to the next") << "2.999" << true << qint64(2);
    QTest::newRow("decimal point without fraction") << "3." << true << qint64(3);
    QTest::newRow("fraction without whole part") << ".5" << true << qint64(0);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("minus zero") << "-0" << true << qint64(0);
    QTest::newRow("negative") << "-3" << true << qint64(0);
    QTest::newRow("negative fraction") << "-0.5" << true << qint64(0);
    // -1 is a marker in this table, not a result: readCount() must deliver some value above both
    // limits, whichever it is.
    QTest::newRow("huge saturates past every bound")
        << "123456789012345678901234567890" << true << qint64(-1);

    // Rejected outright: no digits, a second sign or point, an exponent, a hexadecimal form, a
    // comma, or blanks inside the number. The empty string needs a name of its own, since a row's
    // name is otherwise its text.
    for (const char *text : {"", "   ", "+", "-", ".", "+.", "abc", "3a", "a3", "1e3", "1E3", "0x10",
                             "1,5", "1,000", "2 3", "2..5", "2.5.1", "+-2", "--2", "- 2", "½"})
        QTest::newRow(text[0] ? text : "empty") << QString::fromUtf8(text) << false << qint64(0);
    // This character and the next count as digits for QChar::isDigit(), so a reader relying on
    // that function would take them for numbers and fail these rows.
    QTest::newRow("digits of another script") << QString(QChar(0x0663)) << false << qint64(0);
    QTest::newRow("full-width digit") << QString(QChar(0xFF13)) << false << qint64(0);
}

void TestTableDialog::readCount()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(qint64, count);

    // Starts at a value that no accepted row allows, so a call that returns true without writing
    // the count is caught. For rejected text the value is not checked at all.
    qint64 read = -1;
    QCOMPARE(TableDialog::readCount(text, &read), isNumber);
    if (isNumber) {
        if (count < 0)
            QVERIFY(read > TableDialog::kMaxCells && read > TableDialog::kMaxRows);
        else
            QCOMPARE(read, count);
    }
}

void TestTableDialog::refusedCountInsertsNothing_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("message");

    const QString columns = TableDialog::columnsMessage();
    const QString rows = TableDialog::rowsMessage();
    const QString tooLarge = TableDialog::tooLargeMessage();
    // Shows the order of the checks: with both counts wrong, just the message about the columns
    // appears.
    QTest::newRow("both empty: the columns first") << "" << "" << columns;
    QTest::newRow("columns empty") << "" << "2" << columns;
    QTest::newRow("columns blank") << "  " << "2" << columns;
    QTest::newRow("columns not a number") << "three" << "2" << columns;
    QTest::newRow("columns with an exponent") << "1e2" << "2" << columns;
    // An empty column count is refused even though no rows would need it. A huge count with 0 rows
    // passes in okInsertsTheTable_data(), because that one is at least a number.
    QTest::newRow("columns empty, no rows") << "" << "0" << columns;
    QTest::newRow("rows empty") << "3" << "" << rows;
    QTest::newRow("rows not a number") << "3" << "2x" << rows;
    QTest::newRow("rows with a comma") << "3" << "2,5" << rows;
    QTest::newRow("rows past the bound") << "1" << QString::number(TableDialog::kMaxRows + 1) << tooLarge;
    // The row limit holds on its own: 0 columns make 0 cells, yet the rows are still too many.
    QTest::newRow("rows past the bound, no columns") << "0" << QString::number(TableDialog::kMaxRows + 1) << tooLarge;
    // 101 times 1000 is 101000 cells, 1000 more than largestAllowedTableGoesIn() gets accepted
    // with the same number of rows, so here it is the cell limit that refuses.
    QTest::newRow("cells past the bound") << "101" << "1000" << tooLarge;
    QTest::newRow("one row past the bound") << QString::number(TableDialog::kMaxCells + 1) << "1" << tooLarge;
    // Neither number fits in qint64, so the counts must saturate; wrapping round to something
    // small would let the table through.
    QTest::newRow("counts past any integer") << "99999999999999999999" << "99999999999999999999" << tooLarge;
}

void TestTableDialog::refusedCountInsertsNothing()
{
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QFETCH(QString, message);

    // An empty editor box stays empty: the table runs no empty-document reset.
    box()->setText(QString());
    const QString caption = (*m_frame)->documentCaption();
    fill(columns, rows, QStringLiteral("1"), true);
    TableDialog *dialog = m_frame->dialogs().Table();
    dialog->Border()->setFocus();
    pressOk();

    QCOMPARE(m_frame->platform.messages.size(), 1);
    QCOMPARE(m_frame->platform.messages.at(0).text, message);
    QCOMPARE(m_frame->platform.messages.at(0).style, int(bp::StyleInformation));
    QCOMPARE(m_frame->platform.messages.at(0).title, bp::texts::applicationTitle);
    QVERIFY(box()->text().isEmpty());
    // Rules out an insertion that was made and then taken back, which would leave the text just as
    // empty.
    QVERIFY(!box()->document()->isUndoAvailable());
    QCOMPARE((*m_frame)->documentCaption(), caption);
    // The dialog stays open with every input as typed, so the user can correct one value and press
    // OK again.
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Column()->text(), columns);
    QCOMPARE(dialog->Rows()->text(), rows);
    QCOMPARE(dialog->Border()->text(), QStringLiteral("1"));
    QVERIFY(dialog->chkNoWrap()->isChecked());
}

void TestTableDialog::largestAllowedTableGoesIn()
{
    // Exactly at the bound: 1000 rows of 100 cells.
    box()->setText(QString());
    fill(QStringLiteral("100"), QStringLiteral("1000"), QStringLiteral("0"));
    pressOk();
    QVERIFY(m_frame->platform.messages.isEmpty());
    const QString text = box()->text();
    // The closing tag has a slash before TR and does not match, so this counts the opening lines
    // alone.
    QCOMPARE(text.count(QStringLiteral("<TR>\r\n")), 1000);
    QCOMPARE(text.count(QStringLiteral("</TD>\r\n")), 100000);
    QVERIFY(text.endsWith(QStringLiteral("<TD COLSTART=\"100\"> </TD>\r\n</TR>\r\n</TABLE>\r\n")));
    QCOMPARE(box()->caretOffset(), text.size());
}

void TestTableDialog::oneInsertionEqualsSeparateInsertions_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("border");

    // The first tag and its line break take offsets 0 to 4, so 5 is the start of the second line.
    QTest::newRow("between two lines") << "<P>\r\n<BR>\r\n" << 5 << 5 << "1";
    QTest::newRow("behind a lone CR") << "ab\rcd" << 3 << 3 << "1";
    QTest::newRow("before a lone LF") << "ab\ncd" << 2 << 2 << "1";
    // CR is at offset 2 and LF at 3, so offset 3 splits the pair: the inserted text has a CR on
    // its left and an LF on its right.
    QTest::newRow("between the CR and LF of a pair") << "ab\r\ncd" << 3 << 3 << "1";
    // Anchor 8 and caret 2 select 234567 from its end.
    QTest::newRow("over a selection, backwards") << "0123456789" << 8 << 2 << "1";
    QTest::newRow("border of line breaks") << "x\ry" << 2 << 2 << "\r\n\r";
    // The length 3 is given because the conversion would otherwise stop at the NUL and yield just
    // the a.
    QTest::newRow("border with NUL") << "" << 0 << 0 << QString::fromLatin1("a\0b", 3);
}

void TestTableDialog::oneInsertionEqualsSeparateInsertions()
{
    QFETCH(QString, document);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, border);

    box()->setText(document);
    box()->setSelection(anchor, caret);
    fill(QStringLiteral("2"), QStringLiteral("2"), QString(), true);
    // A text box may be given a line break by a program even though typing cannot.
    m_frame->dialogs().Table()->Border()->setText(border);
    // Makes sure the line edit kept the text unchanged; otherwise the two runs would be compared
    // with different borders.
    QCOMPARE(m_frame->dialogs().Table()->Border()->text(), border);
    pressOk();
    const QString viaOk = box()->text();
    const qsizetype caretViaOk = box()->caretOffset();

    // Second run from the same starting state, this time through insert(), piece by piece.
    box()->setText(document);
    box()->setSelection(anchor, caret);
    const QString quote = QStringLiteral("\"");
    // Joined together, the pieces equal the markup that OK puts in at once. The first two meet in
    // two blanks, one from each, just as openingLine() has them.
    QStringList texts{QStringLiteral("<TABLE "), QStringLiteral(" BORDER = "), quote, border, quote,
                       QStringLiteral(">") + kBr};
    for (int r = 1; r <= 2; ++r) {
        texts << QStringLiteral("<TR>") + kBr;
        for (int c = 1; c <= 2; ++c)
            texts << QStringLiteral("<TD") << QStringLiteral(" COLSTART=") << quote << QString::number(c)
                   << quote << QStringLiteral(" NOWRAP") + QStringLiteral("> ") << QStringLiteral("</TD>") + kBr;
        texts << QStringLiteral("</TR>") + kBr;
    }
    texts << QStringLiteral("</TABLE>") + kBr;
    // The first insert() replaces the selection, if there is one; each further piece goes in at
    // the caret the one before left behind.
    for (const QString &text : texts)
        box()->insert(text);

    QCOMPARE(viaOk, box()->text());
    QCOMPARE(caretViaOk, box()->caretOffset());
}

void TestTableDialog::emptyEditorBoxReceivesTheTableAlone()
{
    box()->setText(QString());
    const QString caption = (*m_frame)->documentCaption();
    fill(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    pressOk();
    // The table is the whole result: no page template is put around it although the box was empty.
    QCOMPARE(box()->text(), lines(QStringList{openingLine(QStringLiteral("1"))} + row(1, false)
                                  + QStringList{QStringLiteral("</TABLE>")}));
    QCOMPARE((*m_frame)->documentCaption(), caption);
}

void TestTableDialog::selectionIsReplaced()
{
    box()->setText(QStringLiteral("<P>\r\nold text\r\n<BR>\r\n"));
    box()->setSelection(5, 15); // "old text\r\n"
    fill(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"));
    pressOk();
    const QString table = lines({openingLine(QStringLiteral("2")), QStringLiteral("</TABLE>")});
    QCOMPARE(box()->text(), QStringLiteral("<P>\r\n") + table + QStringLiteral("<BR>\r\n"));
    // The opening line is 23 characters and the closing one 10, both with their line breaks, so
    // the caret ends at 5 + 33 = 38, right before the BR line.
    QCOMPARE(box()->caretOffset(), 5 + table.size());
    QCOMPARE(box()->selectionLength(), 0);
}

void TestTableDialog::closedDocumentWindowComesBackWithTheTable()
{
    // Filled while the document window is still open; the dialog must outlive that window with its
    // inputs intact.
    fill(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"));
    TestFrame::closeChild((*m_frame)->DocWindow());
    QVERIFY(!(*m_frame)->hasDocWindow());
    pressOk();

    QVERIFY((*m_frame)->hasDocWindow());
    // box() now finds the new window's editor box, which holds the table and nothing else.
    QCOMPARE(box()->text(), lines(QStringList{openingLine(QStringLiteral("1"))} + row(2, false)
                                  + QStringList{QStringLiteral("</TABLE>")}));
    QCOMPARE((*m_frame)->documentCaption(), bp::texts::designCaption);
    QCOMPARE(TestFrame::focus(), static_cast<QWidget *>(box()));
}

void TestTableDialog::checkBoxKeepsItsStateThroughOkAndCancel()
{
    box()->setText(QString());
    fill(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), true);
    pressOk();
    // showDialog() rather than fill(), which would uncheck the box. The border also stays as the
    // first OK left it, empty.
    TableDialog *dialog = showDialog();
    QVERIFY(dialog->Column()->text().isEmpty());
    QVERIFY(dialog->chkNoWrap()->isChecked());
    dialog->Column()->setText(QStringLiteral("2"));
    dialog->Rows()->setText(QStringLiteral("1"));
    pressOk();
    // The second table follows the first directly, with an empty border and still with NOWRAP on
    // its cells.
    QCOMPARE(box()->text(), lines(QStringList{openingLine(QStringLiteral("1"))} + row(1, true)
                                  + QStringList{QStringLiteral("</TABLE>"), openingLine(QString())} + row(2, true)
                                  + QStringList{QStringLiteral("</TABLE>")}));

    showDialog();
    QTest::mouseClick(dialog->Canel_bttn(), Qt::LeftButton);
    showDialog();
    QVERIFY(dialog->chkNoWrap()->isChecked());
}

void TestTableDialog::cancelClearsTheTextBoxesOnly()
{
    const QString before = box()->text();
    fill(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), true);
    TableDialog *dialog = m_frame->dialogs().Table();
    QTest::mouseClick(dialog->Canel_bttn(), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(box()->text(), before);
    QVERIFY(m_frame->platform.messages.isEmpty());
    QCOMPARE(TestFrame::focus(), static_cast<QWidget *>(box()));
    // The boxes are read after the dialog is shown again, so it makes no difference whether they
    // are cleared on hiding or on showing.
    showDialog();
    QVERIFY(dialog->Column()->text().isEmpty());
    QVERIFY(dialog->Rows()->text().isEmpty());
    QVERIFY(dialog->Border()->text().isEmpty());
    QVERIFY(dialog->chkNoWrap()->isChecked());
}

void TestTableDialog::closedDialogComesBackFromItsDesign()
{
    fill(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"), true);
    // Closing loses the inputs and the check mark, where Cancel keeps the check mark. The pointer
    // is taken after the close, since one from before it may no longer be valid.
    TestFrame::closeChild(m_frame->dialogs().Table());
    TableDialog *dialog = showDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->Column()->text().isEmpty());
    QVERIFY(!dialog->chkNoWrap()->isChecked());
}

void TestTableDialog::enterInTheDialogClicksOk_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    for (const char *control : {"Column", "Rows", "Border", "chkNoWrap", "Ok_bttn"}) {
        // Return and the keypad's Enter are separate key codes in Qt, so each needs its own row.
        // newRow() copies the name, so the temporary QByteArray may end with the statement.
        QTest::newRow((QByteArray(control) + " Return").constData()) << control << int(Qt::Key_Return);
        QTest::newRow((QByteArray(control) + " Enter").constData()) << control << int(Qt::Key_Enter);
    }
}

void TestTableDialog::enterInTheDialogClicksOk()
{
    QFETCH(QString, control);
    QFETCH(int, key);

    const QString before = box()->text();
    box()->setSelection(before.size(), before.size());
    fill(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    TableDialog *dialog = m_frame->dialogs().Table();
    QWidget *target = dialog->findChild<QWidget *>(control);
    target->setFocus();
    // The key is sent only once the control has the focus, because what Enter does may depend on
    // the focused control.
    QTRY_COMPARE(TestFrame::focus(), target);
    QTest::keyClick(target, Qt::Key(key));

    QVERIFY(!dialog->isVisible());
    QCOMPARE(box()->text(), before + lines(QStringList{openingLine(QStringLiteral("1"))} + row(1, false)
                                           + QStringList{QStringLiteral("</TABLE>")}));
}

void TestTableDialog::escapeDoesNothing()
{
    const QString before = box()->text();
    // The counts are valid, so an Escape treated as OK would insert a table and one treated as
    // Cancel would clear the boxes; the checks below catch both.
    fill(QStringLiteral("3"), QStringLiteral("2"));
    TableDialog *dialog = m_frame->dialogs().Table();
    dialog->Rows()->setFocus();
    QTRY_COMPARE(TestFrame::focus(), static_cast<QWidget *>(dialog->Rows()));
    QTest::keyClick(dialog->Rows(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Rows()->text(), QStringLiteral("2"));
    QCOMPARE(box()->text(), before);
}

void TestTableDialog::undoRemovesTheWholeTable()
{
    const QString before = box()->text();
    box()->setSelection(6, 6);
    fill(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"));
    pressOk();
    const QString after = box()->text();
    // Without this, a table that never went in would pass the undo check below.
    QVERIFY(after.size() > before.size());

    // A single undo must take back every line, so OK has to insert the table as one edit; redo
    // then has to bring it back whole.
    box()->undo();
    QCOMPARE(box()->text(), before);
    box()->redo();
    QCOMPARE(box()->text(), after);
}

// Supplies the main() that creates the application object and runs the slots; the .moc include has
// to come after the class it describes.
QTEST_MAIN(TestTableDialog)
#include "tst_tabledialog.moc"
