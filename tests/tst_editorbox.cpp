#include "shell/EditorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <memory>

using bp::EditorBox;

namespace {

// Exposes the widget's own drag source.
class ProbeBox : public EditorBox
{
public:
    using EditorBox::createMimeDataFromSelection;
};

// Minified markup: one line of `length` characters without a line break.
QString minified(int length)
{
    QString line;
    for (int n = 0; line.size() < length; ++n)
        line += QStringLiteral("<p class=c%1>word and word</p>").arg(n);
    line.truncate(length);
    return line;
}

// Chooses one entry of the widget's own context menu, as the user does. The menu is closed
// whatever happens, so that a missing entry fails the test instead of leaving it waiting.
bool chooseFromContextMenu(EditorBox *box, const char *actionName)
{
    bool chosen = false;
    QTimer::singleShot(0, box, [actionName, &chosen] {
        QWidget *popup = QApplication::activePopupWidget();
        auto *menu = qobject_cast<QMenu *>(popup);
        QAction *action = menu ? menu->findChild<QAction *>(QString::fromLatin1(actionName)) : nullptr;
        if (action && action->isEnabled()) {
            action->trigger();
            chosen = true;
        }
        if (popup)
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), box->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box->viewport(), &event);
    return chosen;
}

// The document offset of the join before block `number` of a document without line breaks.
qsizetype joinOffset(const EditorBox *box, int number)
{
    return box->document()->findBlockByNumber(number).position() - number;
}

// LF is 10 and CR is 13, so they are not neighbours in this string or in its reverse, and both
// stay lone characters.
QString allLatin1()
{
    QString text;
    for (int c = 0; c < 256; ++c)
        text.append(QChar(c));
    return text;
}

// An offset inside a CR LF pair stands for the pair's start.
qsizetype snapped(const QString &text, qsizetype offset)
{
    // In "ab", CR LF, "cd", offset 3 has the CR before it and the LF behind it and becomes 2,
    // while 4 stays 4. The range test comes first because at() may not be called with -1 or with
    // the text's size.
    if (offset > 0 && offset < text.size() && text.at(offset - 1) == QLatin1Char('\r')
        && text.at(offset) == QLatin1Char('\n'))
        return offset - 1;
    return offset;
}

} // namespace

class TestEditorBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setThenReadIsLossless_data();
    void setThenReadIsLossless();
    void textArrivingFromOutsideKeepsItsMeaning_data();
    void textArrivingFromOutsideKeepsItsMeaning();
    void loneCrAndNulAreDrawnAsTheirMarks_data();
    void loneCrAndNulAreDrawnAsTheirMarks();
    void offsetsCountALineBreakAsTwo();
    void offsetInsideLineBreakStandsForItsStart();
    void insertionReplacesSelectionAndEndsBehindText();
    void emptyTextDeletesSelection();
    void insertionJoinsLoneCrAndLoneLfIntoLineBreak_data();
    void insertionJoinsLoneCrAndLoneLfIntoLineBreak();
    void deletionJoinsLoneCrAndLoneLf();
    void enterAndShiftEnterInsertCrLf_data();
    void enterAndShiftEnterInsertCrLf();
    void commandInsertionsUndoAsOneStep();
    void undoTakesBackOneActionAtATime();
    void widgetCopyCutPasteKeepDocumentCharacters();
    void contextMenuCutAndPasteKeepDocumentCharacters();
    void dropKeepsDocumentCharacters();
    void emptinessIsZeroCharacters();
    void longLineIsHeldInShortBlocks();
    void keysAtAJoin_data();
    void keysAtAJoin();
    void removalFromALineStartKeepsTheLineBreak_data();
    void removalFromALineStartKeepsTheLineBreak();
    void undoAndRedoAcrossJoins();
    void lineBreakCompletedInALongLineIsOneBreak();
    void dividingATypedLineMovesNothingOnTheScreen();
    void caretIsInViewAfterInsertion_data();
    void caretIsInViewAfterInsertion();
    void randomEditsMatchPlainString_data();
    void randomEditsMatchPlainString();

private:
    // A ProbeBox, so that a test can call createMimeDataFromSelection() directly. It has no parent
    // to delete it, so cleanup() does.
    ProbeBox *m_box = nullptr;
};

void TestEditorBox::init()
{
    m_box = new ProbeBox;
    m_box->resize(400, 300);
    m_box->show();
    // Tests send keys and events to the widget and use its cursor rectangle, so they start only
    // once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
}

void TestEditorBox::cleanup()
{
    delete m_box;
    m_box = nullptr;
}

void TestEditorBox::setThenReadIsLossless_data()
{
    QTest::addColumn<QString>("text");
    const QString latin1 = allLatin1();
    QTest::newRow("every character 0-255") << latin1;
    QString reversed = latin1;
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("every character, reversed") << reversed;
    QTest::newRow("CR LF lines") << QStringLiteral("<P>\r\n<BR>\r\n\r\n");
    QTest::newRow("lone LF") << QStringLiteral("a\nb\n\nc\n");
    QTest::newRow("lone CR") << QStringLiteral("\ra\rb\r\rc\r");
    // Only the second CR belongs to the line break; the first has to stay a lone CR.
    QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb");
    // Here the CR takes the first LF, and the second LF has to stay alone.
    QTest::newRow("CR LF LF") << QStringLiteral("a\r\n\nb");
    QTest::newRow("LF CR") << QStringLiteral("a\n\rb\n\r");
    // A NUL stands between the CR and the LF, so the two must not be joined into a line break. The
    // length 8 is given because the string would otherwise end at its first NUL.
    QTest::newRow("NUL runs") << QString::fromLatin1("\0\0a\0\r\0\n\0", 8);
    QTest::newRow("ends with CR") << QStringLiteral("abc\r");
    QTest::newRow("only line breaks") << QStringLiteral("\r\n\r\n\r\n");
    // Windows-1252's punctuation lies among the widget's stand-in characters.
    QTest::newRow("U+2013 to U+2122 around line breaks")
        << QString::fromUtf8("\xe2\x80\x93\r\n\xe2\x80\xb0\n\xe2\x82\xac\r\xe2\x84\xa2x");
    QTest::newRow("no-break space and tab") << QString::fromUtf8("a\xc2\xa0\tb");
    QString mixed;
    // The remainder of c by 3 picks what follows each character, which gives 256 + 86 * 2 + 85 +
    // 85 = 598 characters. Code 10 has remainder 1 and yields LF CR; code 13 also has remainder 1
    // and yields CR CR.
    for (int c = 0; c < 256; ++c) {
        mixed.append(QChar(c));
        mixed.append(c % 3 == 0 ? QStringLiteral("\r\n") : c % 3 == 1 ? QStringLiteral("\r") : QStringLiteral("\n"));
    }
    QTest::newRow("every character mixed with CR, LF and CR LF") << mixed;
}

void TestEditorBox::setThenReadIsLossless()
{
    QFETCH(QString, text);
    m_box->setText(text);
    QCOMPARE(m_box->text(), text);
    QCOMPARE(m_box->length(), text.size());
    // setText() leaves the caret at the start with nothing selected. Tests that insert right after
    // it depend on this.
    QCOMPARE(m_box->caretOffset(), 0);
    QCOMPARE(m_box->selectionLength(), 0);

    m_box->setSelection(0, text.size());
    QCOMPARE(m_box->selectedText(), text);
}

void TestEditorBox::textArrivingFromOutsideKeepsItsMeaning_data()
{
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("document");
    // A pasted separator is the line break it shows.
    QTest::newRow("paragraph separator") << QString(QChar(0x2029)) << QStringLiteral("\r\n");
    QTest::newRow("line separator") << QString(QChar(0x2028)) << QStringLiteral("\n");
    // The visible symbols for CR and NUL stay symbols, so that a save refuses them: they once
    // became a real CR and NUL in the saved file.
    QTest::newRow("CR and NUL symbols") << (QString(QChar(0x240D)) + QLatin1Char('\n') + QChar(0x2400))
                                        << (QString(QChar(0x240D)) + QLatin1Char('\n') + QChar(0x2400));
    // Noncharacters the widget gives a meaning of its own never arrive as CR, NUL or a frame
    // marker (which would shift every offset behind it).
    QTest::newRow("noncharacters U+FDD0 to U+FDD3")
        << (QString(QChar(0xFDD0)) + QChar(0xFDD1) + QChar(0xFDD2) + QLatin1Char('\n') + QChar(0xFDD3))
        << (QString(QChar(0xFFFD)) + QChar(0xFFFD) + QChar(0xFFFD) + QLatin1Char('\n') + QChar(0xFFFD));
}

void TestEditorBox::textArrivingFromOutsideKeepsItsMeaning()
{
    QFETCH(QString, arriving);
    QFETCH(QString, document);
    // The box is empty here, so the caret ends at the length of what was stored and not of what
    // arrived: one U+2029 becomes CR LF and puts the caret at 2.
    m_box->insert(arriving);
    QCOMPARE(m_box->text(), document);
    QCOMPARE(m_box->caretOffset(), document.size());
}

void TestEditorBox::loneCrAndNulAreDrawnAsTheirMarks_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("looksLike");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << (QStringLiteral("a") + QChar(0x240D) + QStringLiteral("b"));
    QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3) << (QStringLiteral("a") + QChar(0x2400) + QStringLiteral("b"));
}

void TestEditorBox::loneCrAndNulAreDrawnAsTheirMarks()
{
    QFETCH(QString, document);
    QFETCH(QString, looksLike);
    // Without the focus no caret is drawn, so the two pictures differ in the text alone.
    m_box->clearFocus();
    const auto picture = [this] {
        QApplication::processEvents();
        return m_box->viewport()->grab(QRect(0, 0, 60, 30)).toImage();
    };
    m_box->setText(looksLike);
    const QImage symbol = picture();
    m_box->setText(document);
    const QImage mark = picture();
    QCOMPARE(mark, symbol);
    m_box->setText(QStringLiteral("ab"));
    QVERIFY(picture() != symbol);
}

void TestEditorBox::offsetsCountALineBreakAsTwo()
{
    // 16 characters with CR LF at 2, 6 and 8, a lone LF at 12 and a lone CR at 14. In the loop
    // offsets 3, 7 and 9 come back as 2, 6 and 8; 13 and 15 stay, as they only follow a lone
    // character.
    m_box->setText(QStringLiteral("ab\r\ncd\r\n\r\nef\ng\rh"));
    const QString text = m_box->text();
    for (qsizetype offset = 0; offset <= text.size(); ++offset) {
        m_box->setSelection(offset, offset);
        QCOMPARE(m_box->caretOffset(), snapped(text, offset));
    }
    m_box->setSelection(2, 6);
    QCOMPARE(m_box->selectionStart(), 2);
    QCOMPARE(m_box->selectionLength(), 4);
    QCOMPARE(m_box->selectedText(), QStringLiteral("\r\ncd"));
    m_box->setSelection(12, 0); // backwards
    QCOMPARE(m_box->anchorOffset(), 12);
    QCOMPARE(m_box->caretOffset(), 0);
    QCOMPARE(m_box->selectedText(), QStringLiteral("ab\r\ncd\r\n\r\nef"));
}

void TestEditorBox::offsetInsideLineBreakStandsForItsStart()
{
    m_box->setText(QStringLiteral("ab\r\ncd"));
    m_box->setSelection(3, 3);
    QCOMPARE(m_box->caretOffset(), 2);
    // The caret was moved from 3 to 2, so the X goes in front of the line break and does not split
    // it.
    m_box->insert(QStringLiteral("X"));
    QCOMPARE(m_box->text(), QStringLiteral("abX\r\ncd"));
    m_box->setSelection(-5, 1000); // clamped to the document
    QCOMPARE(m_box->selectionStart(), 0);
    QCOMPARE(m_box->selectionLength(), 7);
}

void TestEditorBox::insertionReplacesSelectionAndEndsBehindText()
{
    m_box->setText(QStringLiteral("one two\r\nthree"));
    m_box->setSelection(4, 7);
    // Nine characters replace "two" at 4, so the caret ends at 13. The line break that was already
    // there stays behind the inserted one.
    m_box->insert(QStringLiteral("<B></B>\r\n"));
    QCOMPARE(m_box->text(), QStringLiteral("one <B></B>\r\n\r\nthree"));
    QCOMPARE(m_box->caretOffset(), 13);
    QCOMPARE(m_box->selectionLength(), 0);

    m_box->setSelection(m_box->length(), m_box->length());
    m_box->insert(QStringLiteral("!"));
    QCOMPARE(m_box->text(), QStringLiteral("one <B></B>\r\n\r\nthree!"));

    m_box->setText(QStringLiteral("xyz"));
    // Nothing sets the caret here: it is at 0 after setText(), so the text goes in front of "xyz".
    m_box->insert(QStringLiteral("<P>\r\n"));
    QCOMPARE(m_box->text(), QStringLiteral("<P>\r\nxyz"));
    QCOMPARE(m_box->caretOffset(), 5);
}

void TestEditorBox::emptyTextDeletesSelection()
{
    m_box->setText(QStringLiteral("a\r\nb\r\nc"));
    m_box->setSelection(1, 6);
    // Inserting nothing still replaces the selection: 1 to 6 holds both line breaks and the "b",
    // which leaves "ac" with the caret at 1.
    m_box->insert(QString());
    QCOMPARE(m_box->text(), QStringLiteral("ac"));
    QCOMPARE(m_box->caretOffset(), 1);
}

void TestEditorBox::insertionJoinsLoneCrAndLoneLfIntoLineBreak_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::newRow("LF behind a lone CR") << QStringLiteral("a\r") << 2 << QStringLiteral("\nb") << QStringLiteral("a\r\nb") << 4;
    // The caret would be at 1 + 2 = 3, but that is now between the inserted CR and the old LF, so
    // it moves to 2.
    QTest::newRow("CR before a lone LF") << QStringLiteral("a\nb") << 1 << QStringLiteral("x\r") << QStringLiteral("ax\r\nb") << 2;
    // The inserted LF joins the CR before it, and the inserted CR joins the LF behind it. The
    // caret would be at 3, inside the second pair, and moves to 2. The test does not use the
    // offset of this row.
    QTest::newRow("both ends") << QStringLiteral("\r\n") << 1 << QStringLiteral("\n\r") << QStringLiteral("\r\n\r\n") << 2;
}

void TestEditorBox::insertionJoinsLoneCrAndLoneLfIntoLineBreak()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(int, caret);
    // Set as separate characters: "\r" then "\n" apart.
    m_box->setText(before);
    // Setting CR LF directly would give one line break with no place to insert between its halves.
    // Selecting the x between a lone CR and a lone LF lets the insertion touch both.
    if (before == QStringLiteral("\r\n")) {
        m_box->setText(QStringLiteral("\rx\n"));
        m_box->setSelection(1, 2);
    } else {
        m_box->setSelection(at, at);
    }
    m_box->insert(inserted);
    QCOMPARE(m_box->text(), after);
    QCOMPARE(m_box->caretOffset(), caret);
    // Every CR LF is one line break again: a caret set between its halves stands before it.
    for (qsizetype i = 1; i < after.size(); ++i) {
        if (after.at(i - 1) == QLatin1Char('\r') && after.at(i) == QLatin1Char('\n')) {
            m_box->setSelection(i, i);
            QCOMPARE(m_box->caretOffset(), i - 1);
        }
    }
    // In the widget only a CR LF starts a new block, while lone CRs and LFs stay inside one. A
    // pair that was not joined would therefore leave the count too low, even if text() were right.
    QCOMPARE(m_box->document()->blockCount(), after.count(QStringLiteral("\r\n")) + 1);
}

void TestEditorBox::deletionJoinsLoneCrAndLoneLf()
{
    m_box->setText(QStringLiteral("a\rX\nb"));
    m_box->setSelection(3, 3);
    // Removing the X brings the CR at 1 and the LF together. The caret would be at 2, between
    // them, so it goes back to 1.
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), QStringLiteral("a\r\nb"));
    QCOMPARE(m_box->caretOffset(), 1);
    QCOMPARE(m_box->document()->blockCount(), 2);
}

void TestEditorBox::enterAndShiftEnterInsertCrLf_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Qt's text widgets insert a line separator for Shift+Enter by default, which this box would
    // read as a lone LF; the expected text is CR LF for this key too.
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestEditorBox::enterAndShiftEnterInsertCrLf()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_box->setText(QStringLiteral("ab"));
    m_box->setSelection(1, 1);
    QTest::keyClick(m_box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_box->text(), QStringLiteral("a\r\nb"));
    // The line break went in at 1 and counts as two, so the caret is at 3 and the letters typed
    // next land in front of the "b".
    QCOMPARE(m_box->caretOffset(), 3);
    QTest::keyClicks(m_box, QStringLiteral("cd"));
    QCOMPARE(m_box->text(), QStringLiteral("a\r\ncdb"));
}

void TestEditorBox::commandInsertionsUndoAsOneStep()
{
    m_box->setText(QStringLiteral("x"));
    m_box->setSelection(1, 1);
    {
        // The block ends with this scope, before undo() is called. Without it the three insertions
        // would not be sure to go back in one step.
        EditorBox::EditBlock block(m_box);
        m_box->insert(QStringLiteral("<A HREF=\""));
        m_box->insert(QStringLiteral("url"));
        m_box->insert(QStringLiteral("\"></A>\r\n"));
    }
    QCOMPARE(m_box->text(), QStringLiteral("x<A HREF=\"url\"></A>\r\n"));
    m_box->undo();
    QCOMPARE(m_box->text(), QStringLiteral("x"));
    m_box->redo();
    QCOMPARE(m_box->text(), QStringLiteral("x<A HREF=\"url\"></A>\r\n"));
}

// Each undo takes back one paste or key, and redo brings it again. A paste or deletion that
// brought a lone CR and a lone LF together once left the joining as an undo step of its own:
// the first undo changed only what was shown.
void TestEditorBox::undoTakesBackOneActionAtATime()
{
    m_box->setText(QStringLiteral("x"));
    QApplication::clipboard()->setText(QStringLiteral("a\r"));
    m_box->paste();
    QApplication::clipboard()->setText(QStringLiteral("\nb"));
    m_box->paste();
    QCOMPARE(m_box->text(), QStringLiteral("a\r\nbx"));
    m_box->undo();
    QCOMPARE(m_box->text(), QStringLiteral("a\rx"));
    m_box->undo();
    QCOMPARE(m_box->text(), QStringLiteral("x"));
    m_box->redo();
    m_box->redo();
    QCOMPARE(m_box->text(), QStringLiteral("a\r\nbx"));
    QCOMPARE(m_box->document()->blockCount(), 2);

    m_box->setText(QStringLiteral("a\rX\nb"));
    m_box->setSelection(3, 3);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), QStringLiteral("a\r\nb"));
    m_box->undo();
    QCOMPARE(m_box->text(), QStringLiteral("a\rX\nb"));
    QVERIFY(!m_box->document()->isUndoAvailable());

    // Typing stays one step as the widget groups it.
    m_box->setText(QStringLiteral("a\r\nb"));
    QTest::keyClicks(m_box, QStringLiteral("xyz"));
    QTest::keyClick(m_box, Qt::Key_Left);
    QTest::keyClicks(m_box, QStringLiteral("w"));
    m_box->undo();
    QCOMPARE(m_box->text(), QStringLiteral("xyza\r\nb"));
    m_box->undo();
    QCOMPARE(m_box->text(), QStringLiteral("a\r\nb"));
}

void TestEditorBox::widgetCopyCutPasteKeepDocumentCharacters()
{
    const QString sample = QString::fromLatin1("a\r\nb\nc\rd\0e", 10);
    m_box->setText(QStringLiteral("[") + sample + QStringLiteral("]"));
    m_box->setSelection(1, 1 + sample.size());

    std::unique_ptr<QMimeData> dragged(m_box->createMimeDataFromSelection());
    QCOMPARE(dragged->text(), sample);

    m_box->copy();
    QCOMPARE(QApplication::clipboard()->text(), sample);
    m_box->cut();
    QCOMPARE(m_box->text(), QStringLiteral("[]"));
    QCOMPARE(m_box->caretOffset(), 1);
    m_box->paste();
    m_box->paste();
    QCOMPARE(m_box->text(), QStringLiteral("[") + sample + sample + QStringLiteral("]"));
    QCOMPARE(m_box->caretOffset(), 1 + 2 * sample.size());
}

void TestEditorBox::contextMenuCutAndPasteKeepDocumentCharacters()
{
    const auto choose = [this](const char *actionName) { return chooseFromContextMenu(m_box, actionName); };

    m_box->setText(QStringLiteral("a\rX\nb"));
    m_box->setSelection(2, 3);
    QVERIFY(choose("edit-cut"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("X"));
    // Cutting brought the lone CR and the lone LF together: one line break.
    QCOMPARE(m_box->text(), QStringLiteral("a\r\nb"));
    QCOMPARE(m_box->document()->blockCount(), 2);

    QApplication::clipboard()->setText(QStringLiteral("1\n2\r3\r\n"));
    m_box->setSelection(0, 0);
    QVERIFY(choose("edit-paste"));
    QVERIFY(!choose("no-such-entry"));
    QCOMPARE(m_box->text(), QStringLiteral("1\n2\r3\r\na\r\nb"));
    QCOMPARE(m_box->caretOffset(), 7);
}

void TestEditorBox::dropKeepsDocumentCharacters()
{
    m_box->setText(QStringLiteral("xy"));
    m_box->setSelection(1, 1);
    QMimeData data;
    data.setText(QStringLiteral("1\n2\r3\r\n"));
    // The centre of the cursor rectangle is the point that belongs to offset 1, so the drop lands
    // between x and y.
    const QPointF at = m_box->cursorRect().center();
    // A drop is taken only after the drag has entered and moved over the widget, so all three
    // events are sent in this order. They go to the viewport, which is the part of a scrolling
    // widget that receives them.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_box->viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_box->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_box->viewport(), &drop);
    QCOMPARE(m_box->text(), QStringLiteral("x1\n2\r3\r\ny"));
}

void TestEditorBox::emptinessIsZeroCharacters()
{
    QVERIFY(m_box->isEmpty());
    m_box->setText(QStringLiteral(" "));
    QVERIFY(!m_box->isEmpty());
    m_box->setText(QStringLiteral("\r\n"));
    QVERIFY(!m_box->isEmpty());
    // A NUL counts as a character like the space and the line break above, so emptiness cannot be
    // judged by what is visible.
    m_box->setText(QString(QChar(0)));
    QVERIFY(!m_box->isEmpty());
    m_box->setText(QString());
    QVERIFY(m_box->isEmpty());
    QCOMPARE(m_box->text(), QString());
}

void TestEditorBox::longLineIsHeldInShortBlocks()
{
    m_box->setBlockBound(16);
    const QString line = minified(300);
    const QString text = QStringLiteral("<HTML>\r\n") + line + QStringLiteral("\r\n\r\nend\r");
    m_box->setText(text);
    QVERIFY(m_box->document()->blockCount() > 300 / 16);
    for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next())
        QVERIFY(block.length() - 1 <= 16);
    QVERIFY(!m_box->document()->isUndoAvailable());
    QCOMPARE(m_box->text(), text);
    QCOMPARE(m_box->length(), text.size());
    for (qsizetype offset = 0; offset <= text.size(); ++offset) {
        m_box->setSelection(offset, offset);
        QCOMPARE(m_box->caretOffset(), snapped(text, offset));
    }
    m_box->setSelection(3, text.size() - 4);
    QCOMPARE(m_box->selectedText(), text.mid(3, text.size() - 7));
    QCOMPARE(m_box->selectionLength(), text.size() - 7);
    // Divided where the widget would wrap: after a '>' or a blank, where there is one.
    const QTextBlock second = m_box->document()->findBlockByNumber(2);
    QVERIFY(second.previous().text().endsWith(QLatin1Char('>')) || second.previous().text().endsWith(QLatin1Char(' ')));
}

void TestEditorBox::keysAtAJoin_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("removedBefore"); // document characters the key removes before the join
    QTest::addColumn<int>("removedBehind"); // and behind it
    QTest::addColumn<int>("caretMoves");    // where the caret goes, from the join
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 1 << 0 << -1;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 0 << 1 << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 0 << 0 << -1;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 0 << 0 << 1;
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 0 << 0 << 1;
}

// At a join, a key acts on the document's characters beside it, as inside a wrapped line.
void TestEditorBox::keysAtAJoin()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, removedBefore);
    QFETCH(int, removedBehind);
    QFETCH(int, caretMoves);
    m_box->setBlockBound(16);
    const QString line = minified(100);
    m_box->setText(line);
    const qsizetype join = joinOffset(m_box, 2);
    for (const bool fromBehind : {true, false}) {
        // The widget has two places at a join: the end of the block before and the start of
        // the block behind. Both are the same document offset.
        QTextCursor cursor = m_box->textCursor();
        const QTextBlock behind = m_box->document()->findBlockByNumber(2);
        cursor.setPosition(fromBehind ? behind.position() : behind.position() - 1);
        m_box->setTextCursor(cursor);
        QCOMPARE(m_box->caretOffset(), join);
        QTest::keyClick(m_box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QString expected = line;
        expected.remove(join - removedBefore, removedBefore + removedBehind);
        QCOMPARE(m_box->text(), expected);
        QCOMPARE(m_box->caretOffset(), join + caretMoves);
        if (modifiers & Qt::ShiftModifier) {
            QCOMPARE(m_box->selectedText(), line.mid(join, 1));
        } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // One press for every character: never one for the join.
            QTest::keyClick(m_box, Qt::Key(key));
            QCOMPARE(m_box->caretOffset(), join + 2 * caretMoves);
        }
        m_box->setText(line);
    }
    // Enter at a join breaks the line there.
    m_box->setSelection(join, join);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_box->text(), line.left(join) + QStringLiteral("\r\n") + line.mid(join));
    QCOMPARE(m_box->caretOffset(), join + 2);
}

void TestEditorBox::removalFromALineStartKeepsTheLineBreak_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Delete") << QStringLiteral("delete");
    QTest::newRow("typing over it") << QStringLiteral("type");
    QTest::newRow("insertion") << QStringLiteral("insert");
    QTest::newRow("context menu delete") << QStringLiteral("menu");
}

// A removal from the start of one line into the middle of a long line once took the long
// line's join for the line break before the removal: the saved text lost that CR LF.
void TestEditorBox::removalFromALineStartKeepsTheLineBreak()
{
    QFETCH(QString, how);
    m_box->setBlockBound(16);
    const QString line = minified(100);
    const QString text = QStringLiteral("first\r\nsecond\r\n") + line;
    m_box->setText(text);
    const qsizetype start = 7;      // the start of "second"
    const qsizetype end = 15 + 40;  // inside the long line
    m_box->setSelection(start, end);
    QString replacement;
    if (how == QLatin1String("delete")) {
        QTest::keyClick(m_box, Qt::Key_Delete);
    } else if (how == QLatin1String("type")) {
        QTest::keyClick(m_box, 'x');
        replacement = QStringLiteral("x");
    } else if (how == QLatin1String("insert")) {
        replacement = QStringLiteral("<B>");
        m_box->insert(replacement);
    } else {
        QVERIFY(chooseFromContextMenu(m_box, "edit-delete"));
    }
    QString expected = text;
    expected.replace(start, end - start, replacement);
    QCOMPARE(m_box->text(), expected);
    QCOMPARE(m_box->caretOffset(), start + replacement.size());
    m_box->undo();
    QCOMPARE(m_box->text(), text);
}

// Dividing and joining take no undo step of their own: one undo takes back one paste or one
// run of typing, dividing and all.
void TestEditorBox::undoAndRedoAcrossJoins()
{
    m_box->setBlockBound(16);
    m_box->setText(QStringLiteral("<P>\r\n"));
    m_box->setSelection(3, 3);
    const QString pasted = minified(80);
    QApplication::clipboard()->setText(pasted);
    m_box->paste();
    const QString afterPaste = QStringLiteral("<P>") + pasted + QStringLiteral("\r\n");
    QCOMPARE(m_box->text(), afterPaste);
    QVERIFY(m_box->document()->blockCount() > 80 / 16);
    m_box->undo();
    QCOMPARE(m_box->text(), QStringLiteral("<P>\r\n"));
    QVERIFY(!m_box->document()->isUndoAvailable());
    m_box->redo();
    QCOMPARE(m_box->text(), afterPaste);
    QCOMPARE(m_box->length(), afterPaste.size());

    // Typing past the bound, in the middle of the line.
    m_box->setSelection(20, 20);
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QTest::keyClicks(m_box, typed);
    const QString afterTyping = QString(afterPaste).insert(20, typed);
    QCOMPARE(m_box->text(), afterTyping);
    for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next())
        QVERIFY(block.length() - 1 <= 16);
    int steps = 0;
    while (m_box->text() != afterPaste && m_box->document()->isUndoAvailable()) {
        m_box->undo();
        ++steps;
    }
    QCOMPARE(m_box->text(), afterPaste);
    QVERIFY(steps < typed.size() / 4);
    while (m_box->document()->isRedoAvailable())
        m_box->redo();
    QCOMPARE(m_box->text(), afterTyping);
    QCOMPARE(m_box->length(), afterTyping.size());
}

// An insertion that completed a CR LF and made its line too long was once divided first: the
// lone CR and LF were looked for where they no longer stood and stayed two characters.
void TestEditorBox::lineBreakCompletedInALongLineIsOneBreak()
{
    m_box->setBlockBound(16);
    const QString before = QStringLiteral("<p>a b c d e f") + QLatin1Char('\r');
    m_box->setText(before);
    m_box->setSelection(before.size(), before.size());
    m_box->insert(QStringLiteral("\nghijklmnopq"));
    const QString after = QStringLiteral("<p>a b c d e f\r\nghijklmnopq");
    QCOMPARE(m_box->text(), after);
    QCOMPARE(m_box->caretOffset(), after.size());
    QCOMPARE(m_box->document()->blockCount(), 2);
    m_box->setSelection(15, 15);
    QCOMPARE(m_box->caretOffset(), 14);
}

// Typing at the end of a line that passes the bound divides it where the widget had wrapped
// it, not where a division of a new line would go.
void TestEditorBox::dividingATypedLineMovesNothingOnTheScreen()
{
    QString line;
    while (line.size() < m_box->blockBound() - 4)
        line.append(QLatin1Char(char('a' + line.size() % 26)));
    m_box->setText(line);
    const auto placeOf = [this](qsizetype offset) {
        m_box->setSelection(offset, offset);
        QApplication::processEvents();
        return m_box->cursorRect();
    };
    QVector<QRect> before;
    for (qsizetype offset = 0; offset <= line.size(); ++offset)
        before.append(placeOf(offset));
    QVERIFY(before.last().top() > before.first().top()); // wrapped on the screen
    m_box->setSelection(line.size(), line.size());
    QTest::keyClicks(m_box, QStringLiteral("xxxxxxxx"));
    QVERIFY(m_box->document()->blockCount() > 1);
    // Qt 5 rounds the height of every block on its own: a block may begin a pixel lower than
    // the screen line did. A character that moved went a whole line or sideways.
    for (qsizetype offset = 0; offset < line.size(); ++offset) {
        const QRect now = placeOf(offset);
        QCOMPARE(now.left(), before.at(offset).left());
        QVERIFY(qAbs(now.top() - before.at(offset).top()) <= 1);
    }
}

void TestEditorBox::caretIsInViewAfterInsertion_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("insertion") << QStringLiteral("insert");
    QTest::newRow("a command's insertions") << QStringLiteral("command");
    QTest::newRow("paste") << QStringLiteral("paste");
    QTest::newRow("set text") << QStringLiteral("set");
}

// A table inserted at the end of a long page once left the view on its first lines, the caret
// far below them.
void TestEditorBox::caretIsInViewAfterInsertion()
{
    QFETCH(QString, how);
    QString page;
    for (int i = 0; i < 2000; ++i)
        page += QStringLiteral("<P>line %1</P>\r\n").arg(i);
    QString table;
    for (int i = 0; i < 10000; ++i)
        table += QStringLiteral("<TD>%1</TD>\r\n").arg(i);
    m_box->setText(page);
    m_box->setSelection(page.size(), page.size());
    QApplication::processEvents();
    if (how == QLatin1String("insert")) {
        m_box->insert(table);
    } else if (how == QLatin1String("command")) {
        EditorBox::EditBlock block(m_box);
        m_box->insert(QStringLiteral("<TABLE>\r\n"));
        m_box->insert(table);
        m_box->insert(QStringLiteral("</TABLE>\r\n"));
    } else if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(table);
        m_box->paste();
    } else {
        m_box->setText(page + table);
    }
    QApplication::processEvents();
    QVERIFY(m_box->viewport()->rect().contains(m_box->cursorRect()));
}

// Long random sequences of edits, each checked against a plain string that holds what the
// document must be. BP_SEED=<n> replays a failing sequence.
void TestEditorBox::randomEditsMatchPlainString_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("short lines") << 0;
    // Lines longer than the bound are held as several blocks: joins everywhere.
    QTest::newRow("long lines, tiny bound") << 8;
}

void TestEditorBox::randomEditsMatchPlainString()
{
    QFETCH(int, bound);
    if (bound > 0)
        m_box->setBlockBound(bound);
    const quint32 seed = qEnvironmentVariableIsSet("BP_SEED")
                             ? quint32(qEnvironmentVariableIntValue("BP_SEED"))
                             : 20261221u;
    QRandomGenerator random(seed);
    // Besides the document's own characters, the symbols for CR and NUL and a noncharacter
    // the widget keeps for itself, which arrives as U+FFFD.
    const QString alphabet = QString::fromLatin1("ab <>\r\n\r\n\r\n\0\t", 13) + QChar(0xE9) + QChar(0xA0)
                             + QChar(0x240D) + QChar(0x2400) + QChar(0xFDD2);
    const auto arriving = [](QString text) { return text.replace(QChar(0xFDD2), QChar(0xFFFD)); };
    const QString lineAlphabet = QStringLiteral("ab <>");
    const auto randomText = [&](int maxLength) {
        // With a bound, now and then a long run without line breaks.
        const bool run = bound > 0 && random.bounded(3) == 0;
        const QString &letters = run ? lineAlphabet : alphabet;
        QString text;
        const int length = random.bounded((run ? 5 * bound : maxLength) + 1);
        for (int i = 0; i < length; ++i)
            text.append(letters.at(random.bounded(int(letters.size()))));
        return text;
    };

    QString model;
    qsizetype anchor = 0;
    qsizetype caret = 0;
    const auto settle = [&] {
        anchor = snapped(model, anchor);
        caret = snapped(model, caret);
    };
    const auto replaceSelection = [&](const QString &text) {
        const qsizetype start = qMin(anchor, caret);
        model.replace(start, qAbs(caret - anchor), text);
        anchor = caret = start + text.size();
        settle();
    };

    for (int round = 0; round < 3; ++round) {
        model = arriving(randomText(40));
        m_box->setText(model);
        anchor = caret = 0;
        for (int step = 0; step < 700; ++step) {
            QString what;
            switch (random.bounded(10)) {
            case 0:
                if (random.bounded(10) == 0) {
                    model = arriving(randomText(60));
                    m_box->setText(model);
                    anchor = caret = 0;
                    what = QStringLiteral("set");
                    break;
                }
                Q_FALLTHROUGH();
            case 1:
                anchor = random.bounded(int(model.size()) + 1);
                caret = random.bounded(10) < 5 ? anchor : random.bounded(int(model.size()) + 1);
                m_box->setSelection(anchor, caret);
                settle();
                what = QStringLiteral("select %1..%2").arg(anchor).arg(caret);
                break;
            case 2: {
                const QString text = randomText(6);
                m_box->insert(text);
                replaceSelection(arriving(text));
                what = QStringLiteral("insert");
                break;
            }
            case 3: {
                // A paste is one undo step, whatever it joins.
                const QString before = model;
                const QString text = randomText(6);
                QApplication::clipboard()->setText(text);
                m_box->paste();
                replaceSelection(arriving(text));
                what = QStringLiteral("paste");
                if (!text.isEmpty() && random.bounded(3) == 0) {
                    m_box->undo();
                    QCOMPARE(m_box->text(), before);
                    m_box->redo();
                    QCOMPARE(m_box->text(), model);
                    m_box->setSelection(anchor, caret);
                    what = QStringLiteral("paste, undo, redo");
                }
                break;
            }
            case 4: {
                const char letter = char('a' + random.bounded(26));
                QTest::keyClick(m_box, letter);
                replaceSelection(QString(QLatin1Char(letter)));
                what = QStringLiteral("type");
                break;
            }
            case 5:
                QTest::keyClick(m_box, Qt::Key_Return, random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
                replaceSelection(QStringLiteral("\r\n"));
                what = QStringLiteral("enter");
                break;
            case 6:
                QTest::keyClick(m_box, Qt::Key_Backspace);
                if (anchor != caret) {
                    replaceSelection(QString());
                } else if (caret > 0) {
                    const int width = caret >= 2 && model.mid(caret - 2, 2) == QStringLiteral("\r\n") ? 2 : 1;
                    model.remove(caret - width, width);
                    anchor = caret = caret - width;
                    settle();
                }
                what = QStringLiteral("backspace");
                break;
            case 7:
                QTest::keyClick(m_box, Qt::Key_Delete);
                if (anchor != caret) {
                    replaceSelection(QString());
                } else if (caret < model.size()) {
                    const int width = model.mid(caret, 2) == QStringLiteral("\r\n") ? 2 : 1;
                    model.remove(caret, width);
                    settle();
                }
                what = QStringLiteral("delete");
                break;
            case 8:
                if (anchor == caret) {
                    // One press moves over one document character, a line break over two.
                    if (random.bounded(2)) {
                        QTest::keyClick(m_box, Qt::Key_Right);
                        if (caret < model.size())
                            caret += model.mid(caret, 2) == QStringLiteral("\r\n") ? 2 : 1;
                        what = QStringLiteral("right");
                    } else {
                        QTest::keyClick(m_box, Qt::Key_Left);
                        if (caret > 0)
                            caret -= caret >= 2 && model.mid(caret - 2, 2) == QStringLiteral("\r\n") ? 2 : 1;
                        what = QStringLiteral("left");
                    }
                    anchor = caret;
                }
                break;
            default:
                if (m_box->document()->isUndoAvailable() && random.bounded(4) == 0) {
                    // Undo then redo comes back to the same document.
                    const QString before = m_box->text();
                    m_box->undo();
                    m_box->redo();
                    QCOMPARE(m_box->text(), before);
                    m_box->setSelection(anchor, caret);
                }
                what = QStringLiteral("undo-redo");
                break;
            }
            if (m_box->text() != model || m_box->caretOffset() != caret || m_box->anchorOffset() != anchor) {
                qWarning("seed %u, round %d, step %d (%s)", seed, round, step, qPrintable(what));
                QCOMPARE(m_box->text(), model);
                QCOMPARE(m_box->caretOffset(), caret);
                QCOMPARE(m_box->anchorOffset(), anchor);
            }
            QCOMPARE(m_box->length(), model.size());
            QCOMPARE(m_box->selectedText(), model.mid(qMin(anchor, caret), qAbs(caret - anchor)));
            if (bound > 0) {
                for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next())
                    QVERIFY2(block.length() - 1 <= bound, qPrintable(what));
            }
        }
    }
}

// The tests use widgets, the clipboard and a popup menu, so they need the application object that
// this macro's main() creates.
QTEST_MAIN(TestEditorBox)
#include "tst_editorbox.moc"
