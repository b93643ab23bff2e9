/*
 * Tests the five markup dialogs through the running frame window. Most tests are shared:
 * dialogRows() makes a row for each dialog, the test looks up its DialogCase, and helpers show the
 * dialog, fill its fields and press its buttons by object name. The outcome is read from the
 * editor box, the fake platform's messages, the focus and the dialog's visibility. The remaining
 * tests cover the markup and lists of particular dialogs. init() builds a new program for each row
 * and cleanup() checks that no window outlives it.
 */
#include "support/TestFrame.h"

#include "dialogs/MarkupDialog.h"
#include "platform/Platform.h"
#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"
#include "shell/TagPalette.h"
#include "shell/Texts.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace bp;
using bp::test::TestFrame;

namespace {

// The line end that follows each inserted markup; it counts as two characters in lengths and caret
// offsets.
const QString crlf = QStringLiteral("\r\n");

// What the shared tests need to know of each of the five dialogs.
struct DialogCase {
    // The dialog's object name, used to find it in the frame and as the test row's name.
    const char *name;
    const char *menuItem;
    const char *paletteButton;
    Qt::Key shortcut; // with Ctrl
    const char *caption;
    QStringList fields;   // in tab order
    // The first one must have the focus when the dialog is shown, and Tab from the last one leads
    // back to it.
    QStringList controls; // the whole tab order
    // The field that OK insists on. It must be one of fields, though not always the first: in
    // frmTarget it is the second.
    const char *required;
    // Each value must occur exactly once in markup, because longValueGoesInWhole() swaps it there
    // for a longer one.
    QStringList values; // one for each field
    QString markup;     // what OK inserts for those values
    const char *message;
    const char *ok;
    const char *cancel;
    // True for FSize alone: its Cancel leaves the typed text, where the other dialogs empty their
    // fields.
    bool cancelKeepsText;
    // Object name and text of each label. The list must be complete, since the layout test also
    // compares the number of labels.
    QList<QPair<const char *, const char *>> labels;
};

// The list is built once and lives until the program ends, so references to its entries stay
// valid. Its order is also the order in which dialogsDoNotBlock() answers the dialogs.
const QList<DialogCase> &dialogCases()
{
    static const QList<DialogCase> cases = {
        {"frmA", "mnuA", "A", Qt::Key_A, "Define Link",
         {"txtURL"}, {"txtURL", "cmdOK", "cmdCancel"}, "txtURL",
         {"http://example.com/"}, "<A HREF=\"http://example.com/\"></A>" + crlf,
         "Either Enter a URL or Select Cancel", "cmdOK", "cmdCancel", false,
         {{"Label1", "Enter the URL of the Link starting with http:// or similar header:"}}},
        {"frmName", "mnuName", "Name", Qt::Key_N, "Name Tag",
         {"txtName"}, {"txtName", "cmdOK", "cmdCancel"}, "txtName",
         {"top"}, "<A NAME=\"top\"></A>" + crlf,
         "Either Enter a Name or Select Cancel", "cmdOK", "cmdCancel", false,
         {{"Label1", "Enter the Name of the Anchor:"}}},
        {"frmTarget", "mnuTarget", "Target", Qt::Key_T, "Specify a Target URL",
         {"txtURL", "txttarget"}, {"txtURL", "txttarget", "cmdOK", "cmdCancel"}, "txttarget",
         {"page2.html", "top"}, "<A HREF=\"page2.html#top\"></A>" + crlf,
         "Either Enter the Target Name or Select Cancel", "cmdOK", "cmdCancel", false,
         {{"Label1", "Enter the URL of the Target or leave blank if within document:"},
          {"Label2", "Enter the name of the Target:"}}},
        {"frmIMG", "mnuIMG", "IMG", Qt::Key_I, "Add an Image",
         {"txtIMG", "cmbAlign", "altText"}, {"txtIMG", "cmbAlign", "altText", "cmdOK", "cmdCancel"},
         "txtIMG", {"pics/cat.gif", "LEFT", "A cat"},
         "<IMG SRC=\"pics/cat.gif\" ALIGN = \"LEFT\" ALT = \"A cat\">" + crlf,
         "Either Enter a Image Location or Select Cancel", "cmdOK", "cmdCancel", false,
         {{"Label1", "Enter the location and the name of the image:"},
          {"Label2", "Select Alignment of the Image:"},
          {"Label3", "Enter Alternate Text:"}}},
        {"FSize", "mnuFont", "Font", Qt::Key_F, "Font Size",
         {"cmbFont"}, {"cmbFont", "OKbttn", "Cancelbttn"}, "cmbFont",
         {"<FONT SIZE=\"+2\"></FONT>"}, "<FONT SIZE=\"+2\"></FONT>" + crlf,
         "Either Choose a Font Size or Select Cancel", "OKbttn", "Cancelbttn", true,
         {{"Label1", "Choose the Size Font:"}}},
    };
    return cases;
}

const DialogCase &dialogCase(const QString &name)
{
    for (const DialogCase &c : dialogCases()) {
        if (name == QLatin1String(c.name))
            return c;
    }
    // Ends the program, so a mistyped name cannot go on with a wrong case and no return value is
    // needed here.
    qFatal("no such dialog");
}

// In the order the dialog loads them, which is not alphabetical; the tests compare the order too.
const QStringList alignments = {"CENTER", "LEFT", "RIGHT", "TOP", "TEXTTOP",
                                "MIDDLE", "ABSMIDDLE", "BASELINE", "BOTTOM", "ABSBOTTOM"};

// There is no size 0, so the two runs of seven make fourteen items. They stand here from -7 to +7,
// while the dialog shows them sorted.
QStringList fontSizes()
{
    QStringList items;
    for (const char *size : {"-7", "-6", "-5", "-4", "-3", "-2", "-1",
                             "+1", "+2", "+3", "+4", "+5", "+6", "+7"})
        items.append(QStringLiteral("<FONT SIZE=\"%1\"></FONT>").arg(QLatin1String(size)));
    return items;
}

// Gives null when the dialog has not been created yet or has been destroyed, which the tests use
// to tell a closed dialog from a hidden one.
MarkupDialog *dialogOf(TestFrame &t, const char *name)
{
    return t->findChild<MarkupDialog *>(QString::fromLatin1(name));
}

// Shows a dialog through its menu item, as Ctrl+<key> or the menu does.
MarkupDialog *show(TestFrame &t, const DialogCase &c)
{
    // The dialog is looked up only after the command has run, because the first showing is what
    // creates it.
    t->menuAction(QString::fromLatin1(c.menuItem))->trigger();
    return dialogOf(t, c.name);
}

bool isShown(const QWidget *dialog)
{
    // A missing dialog counts as not shown. For an existing one, the workspace window around it is
    // asked.
    return dialog && BrannowPordune::subWindowOf(dialog)->isVisible();
}

QWidget *control(const QWidget *dialog, const QString &name)
{
    // Only direct children are searched, so the line edit inside a combo box is not taken for a
    // control of the dialog.
    auto *widget = dialog->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

QLineEdit *editOf(const QWidget *dialog, const QString &field)
{
    QWidget *widget = control(dialog, field);
    // An editable combo box keeps its typed text in an inner line edit. Returning that lets the
    // tests treat both kinds of field alike.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(widget);
}

QStringList fieldTexts(const QWidget *dialog, const DialogCase &c)
{
    QStringList texts;
    for (const QString &field : c.fields)
        texts.append(editOf(dialog, field)->text());
    return texts;
}

void setFieldTexts(const QWidget *dialog, const DialogCase &c, const QStringList &values)
{
    // Takes one value for each field, in the same order, so values must be at least as long as
    // c.fields.
    for (int i = 0; i < c.fields.size(); ++i) {
        QWidget *widget = control(dialog, c.fields.at(i));
        // setEditText() puts in text without choosing an item, so the value need not be in the
        // list.
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            combo->setEditText(values.at(i));
        else
            static_cast<QLineEdit *>(widget)->setText(values.at(i));
    }
}

// The values with the required field left empty.
QStringList withoutRequired(const DialogCase &c)
{
    QStringList values = c.values;
    // For frmTarget this turns "page2.html", "top" into "page2.html" and an empty name.
    values[c.fields.indexOf(QString::fromLatin1(c.required))] = QString();
    return values;
}

QStringList emptyFields(const DialogCase &c)
{
    QStringList texts;
    for (int i = 0; i < c.fields.size(); ++i)
        texts.append(QString());
    return texts;
}

// What OK or Cancel leaves in the fields.
QStringList leftBy(const DialogCase &c, bool ok)
{
    // Only Cancel in a dialog that keeps its text leaves the values; after OK the fields are
    // expected to be empty in each dialog.
    return !ok && c.cancelKeepsText ? c.values : emptyFields(c);
}

// Every list a dialog holds, its items one after the other.
QStringList listsOf(const QWidget *dialog)
{
    // Only the items are collected, not the edit text, so text typed into a combo box shows up
    // here only if it was added to the list.
    QStringList items;
    for (const QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    }
    return items;
}

// The lists as the dialog fills them when it is created.
QStringList loadedLists(const DialogCase &c)
{
    if (QLatin1String(c.name) == QLatin1String("frmIMG"))
        return alignments;
    if (QLatin1String(c.name) == QLatin1String("FSize")) {
        QStringList sorted = fontSizes();
        // The sort goes by character code, where "+" comes before "-": the list starts with +1 and
        // ends with -7.
        sorted.sort();
        return sorted;
    }
    return {};
}

void click(const QWidget *dialog, const char *button)
{
    // A real click on the button rather than a call of its slot, so a hidden or disabled button
    // makes the test fail.
    QTest::mouseClick(control(dialog, QString::fromLatin1(button)), Qt::LeftButton);
}

// The frame after the title screen's "OK", the editor box holding text with the caret at its
// end.
void startWith(TestFrame &t, const QString &text)
{
    t.pressOk();
    t->MainWin()->setText(text);
    // Both ends are the same, so nothing is selected and the next insertion goes behind the text.
    t->MainWin()->setSelection(text.size(), text.size());
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // What the five dialogs share.
    void okWithEmptyDocumentAndEmptyRequiredField_data() { dialogRows(); }
    void okWithEmptyDocumentAndEmptyRequiredField();
    void okInsertsMarkupBehindTemplateAndHides_data() { dialogRows(); }
    void okInsertsMarkupBehindTemplateAndHides();
    void okReplacesSelectionAtTimeOfClick_data() { dialogRows(); }
    void okReplacesSelectionAtTimeOfClick();
    void cancelInsertsNothingAndHides_data() { dialogRows(); }
    void cancelInsertsNothingAndHides();
    void showingVisibleDialogChangesNothing_data() { dialogRows(); }
    void showingVisibleDialogChangesNothing();
    void closedDialogComesBackFromDesign_data() { dialogRows(); }
    void closedDialogComesBackFromDesign();
    void tabMovesInTabOrderFromFirstControl_data() { dialogRows(); }
    void tabMovesInTabOrderFromFirstControl();
    void enterInAnyFieldClicksOk_data() { dialogRows(); }
    void enterInAnyFieldClicksOk();
    void enterOnFocusedButtonClicksIt_data() { dialogRows(); }
    void enterOnFocusedButtonClicksIt();
    void escapeDoesNothing_data() { dialogRows(); }
    void escapeDoesNothing();
    void closedDocumentWindowComesBackForOkAndCancel_data() { dialogRows(); }
    void closedDocumentWindowComesBackForOkAndCancel();
    void menuShortcutWinsInEveryField_data() { dialogRows(); }
    void menuShortcutWinsInEveryField();
    void layoutShowsEveryTextWhole_data() { dialogRows(); }
    void layoutShowsEveryTextWhole();
    void dialogsDoNotBlock();

    // Each dialog's own markup.
    void fieldsGoInAsTyped_data();
    void fieldsGoInAsTyped();
    void imageListHoldsTenInLoadOrder();
    void fontListHoldsFourteenAscending();
    void fontPickedItemGoesInAndCancelKeepsIt();
    void targetFirstShowIsVisibleAndEmpty();
    void longValueGoesInWhole_data();
    void longValueGoesInWhole();

private:
    // Called by the data functions of the shared tests, so that each of those tests runs once for
    // each dialog.
    static void dialogRows();
    // A new frame in place of the test's, for a case that must start afresh.
    TestFrame &freshFrame();

    // Owns the program under test. init() fills it and cleanup() empties it before looking for
    // windows left over.
    std::unique_ptr<TestFrame> m_frame;
};

void TestDialogs::dialogRows()
{
    // A row carries just the name; the test gets everything else through dialogCase().
    QTest::addColumn<QString>("dialog");
    for (const DialogCase &c : dialogCases())
        QTest::newRow(c.name) << QString::fromLatin1(c.name);
}

void TestDialogs::init()
{
    m_frame = std::make_unique<TestFrame>();
}

void TestDialogs::cleanup()
{
    // The frame has to be gone before the check, or its own window would be counted as left over.
    m_frame.reset();
    QVERIFY(test::noWindowsLeft());
}

TestFrame &TestDialogs::freshFrame()
{
    // The old program is destroyed before the new one is built, so two never exist together.
    // References to the old frame or its dialogs are invalid from here on.
    m_frame.reset();
    m_frame = std::make_unique<TestFrame>();
    return *m_frame;
}

void TestDialogs::okWithEmptyDocumentAndEmptyRequiredField()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QString());
    // A file's caption is set first, so that the change to the untitled caption can be seen.
    t->setDocumentCaption(texts::fileCaption(QStringLiteral("/tmp/old.html")));
    MarkupDialog *d = show(t, c);
    setFieldTexts(d, c, withoutRequired(c));

    click(d, c.ok);
    // The template goes into an empty document even though the required field is empty and OK
    // inserts no markup.
    QCOMPARE(t->MainWin()->text(), texts::pageTemplate);
    QCOMPARE(t->documentCaption(), texts::untitledCaption);
    QCOMPARE(t.platform.messages.size(), 1);
    QCOMPARE(t.platform.messages.first().text, QString::fromLatin1(c.message));
    QCOMPARE(t.platform.messages.first().style, 64);
    QCOMPARE(t.platform.messages.first().title, QStringLiteral("BrannowPordune"));
    QVERIFY(isShown(d));
    // The refused OK must not clear what was typed in the other fields.
    QCOMPARE(fieldTexts(d, c), withoutRequired(c));
    // After the message the focus has to be inside the dialog again, so that the user can type on.
    QVERIFY(d->isAncestorOf(TestFrame::focus()));

    // Asked again with text in the box: the message alone.
    click(d, c.ok);
    // The box now holds the template and is no longer empty, so a second copy must not be added.
    QCOMPARE(t->MainWin()->text(), texts::pageTemplate);
    QCOMPARE(t.platform.messages.size(), 2);
    QVERIFY(isShown(d));
}

void TestDialogs::okInsertsMarkupBehindTemplateAndHides()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QString());
    // The guarded pointer becomes null if the dialog is destroyed, so the later comparison proves
    // that the same dialog was hidden and shown again.
    QPointer<MarkupDialog> d = show(t, c);
    setFieldTexts(d, c, c.values);

    click(d, c.ok);
    EditorBox *box = t->MainWin();
    // In an empty document the template comes first and the markup follows it.
    QCOMPARE(box->text(), texts::pageTemplate + c.markup);
    QCOMPARE(box->caretOffset(), box->length());
    QCOMPARE(box->selectionLength(), 0);
    QCOMPARE(t->documentCaption(), texts::untitledCaption);
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(!isShown(d));
    // Hiding the dialog must give the focus back to the editor box, so that typing continues after
    // the markup.
    QCOMPARE(TestFrame::focus(), box);

    // A hidden dialog comes back as OK left it, without filling its lists again.
    QTest::mouseClick(t->Brannow()->findChild<QWidget *>(QString::fromLatin1(c.paletteButton)),
                      Qt::LeftButton);
    // The menu item showed the dialog the first time and the palette button the second; both must
    // lead to the same object.
    QCOMPARE(dialogOf(t, c.name), d.data());
    QVERIFY(isShown(d));
    QCOMPARE(fieldTexts(d, c), leftBy(c, true));
    QCOMPARE(listsOf(d), loadedLists(c));
    // The focus starts at the first control again, wherever it was when OK was clicked.
    QCOMPARE(TestFrame::focus(), control(d, c.controls.first()));
}

void TestDialogs::okReplacesSelectionAtTimeOfClick()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    const QString text = QStringLiteral("before middle after");
    startWith(t, text);
    MarkupDialog *d = show(t, c);
    setFieldTexts(d, c, c.values);
    // The user goes back to the editor box and selects a word while the dialog stays open.
    t->focusEditor();
    // "before " takes offsets 0 to 6, so 7 to 13 covers "middle". The markup must replace what is
    // selected when OK is clicked, not what was selected when the dialog was shown.
    t->MainWin()->setSelection(13, 7);

    click(d, c.ok);
    EditorBox *box = t->MainWin();
    QCOMPARE(box->text(), QStringLiteral("before ") + c.markup + QStringLiteral(" after"));
    // The caret ends right behind the markup, at the selection's start plus the markup's length.
    QCOMPARE(box->caretOffset(), 7 + c.markup.size());
    QCOMPARE(box->selectionLength(), 0);

    // The insertions undo as one step.
    box->undo();
    // A single undo must bring back the replaced word as well as take out the markup.
    QCOMPARE(box->text(), text);
}

void TestDialogs::cancelInsertsNothingAndHides()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    QPointer<MarkupDialog> d = show(t, c);
    setFieldTexts(d, c, c.values);

    click(d, c.cancel);
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc"));
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(!isShown(d));
    // Checked while the dialog is hidden, and again below once it is shown: showing it must not
    // clear or restore a field.
    QCOMPARE(fieldTexts(d, c), leftBy(c, false));
    QCOMPARE(TestFrame::focus(), t->MainWin());

    show(t, c);
    // The same object as before, so Cancel hides the dialog and does not destroy it.
    QCOMPARE(dialogOf(t, c.name), d.data());
    QVERIFY(isShown(d));
    QCOMPARE(fieldTexts(d, c), leftBy(c, false));
    QCOMPARE(listsOf(d), loadedLists(c));
    QCOMPARE(TestFrame::focus(), control(d, c.controls.first()));
}

void TestDialogs::showingVisibleDialogChangesNothing()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    QPointer<MarkupDialog> d = show(t, c);
    setFieldTexts(d, c, c.values);
    control(d, c.fields.first())->setFocus();
    // The extra character makes the first field differ from the values set above, so a showing
    // that reset the field would be noticed.
    QTest::keyClicks(TestFrame::focus(), QStringLiteral("+"));
    QStringList typed = c.values;
    typed[0] += QStringLiteral("+");

    // The menu item, its shortcut and the palette button show the one window, as it is.
    show(t, c);
    // Sent to the field that has the focus, so the shortcut also has to work from inside the
    // dialog it shows.
    QTest::keyClick(TestFrame::focus(), c.shortcut, Qt::ControlModifier);
    QTest::mouseClick(t->Brannow()->findChild<QWidget *>(QString::fromLatin1(c.paletteButton)),
                      Qt::LeftButton);
    QCOMPARE(dialogOf(t, c.name), d.data());
    QVERIFY(isShown(d));
    QCOMPARE(fieldTexts(d, c), typed);
    QCOMPARE(listsOf(d), loadedLists(c));
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc"));
}

void TestDialogs::closedDialogComesBackFromDesign()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    QPointer<MarkupDialog> d = show(t, c);
    setFieldTexts(d, c, c.values);
    // A title the design does not have: if the old window were used again, it would still say
    // "changed".
    BrannowPordune::subWindowOf(d)->setWindowTitle(QStringLiteral("changed"));

    TestFrame::closeChild(d);
    // The close box destroys the dialog, unlike OK and Cancel, which hide it. closeChild() has
    // already carried out the deferred deletion.
    QVERIFY(d.isNull());
    QVERIFY(!dialogOf(t, c.name));
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc"));

    t->focusEditor();
    // Shown by the shortcut from the editor box this time, which must be able to create the dialog
    // anew.
    QTest::keyClick(TestFrame::focus(), c.shortcut, Qt::ControlModifier);
    d = dialogOf(t, c.name);
    QVERIFY(d);
    QVERIFY(isShown(d));
    QCOMPARE(BrannowPordune::subWindowOf(d)->windowTitle(), QString::fromLatin1(c.caption));
    // This holds for FSize too: its text outlives a Cancel but not the closing of the window.
    QCOMPARE(fieldTexts(d, c), emptyFields(c));
    // Its lists were filled once more: the lists are whole, and hold each entry once.
    QCOMPARE(listsOf(d), loadedLists(c));
    QCOMPARE(TestFrame::focus(), control(d, c.controls.first()));
}

void TestDialogs::tabMovesInTabOrderFromFirstControl()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    MarkupDialog *d = show(t, c);
    QCOMPARE(TestFrame::focus(), control(d, c.controls.first()));
    // The loop goes one step past the last control. With the five controls of frmIMG, step 5 gives
    // index 0, so Tab must wrap around to the first.
    for (int i = 1; i <= c.controls.size(); ++i) {
        QTest::keyClick(TestFrame::focus(), Qt::Key_Tab);
        QCOMPARE(TestFrame::focus()->objectName(), c.controls.at(i % c.controls.size()));
    }
    // The focus is on the first control again, so the first step backwards must land on the last
    // one.
    for (int i = c.controls.size() - 1; i >= 0; --i) {
        QTest::keyClick(TestFrame::focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(TestFrame::focus()->objectName(), c.controls.at(i));
    }
    for (QLabel *label : d->findChildren<QLabel *>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestDialogs::enterInAnyFieldClicksOk()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    for (const QString &field : c.fields) {
        // Return is the key of the main block and Enter that of the number pad; Qt reports them as
        // different keys.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // Each pair of field and key needs its own program, because the message count and the
            // document text are compared with a fresh start. For frmIMG that makes six programs.
            TestFrame &t = freshFrame();
            startWith(t, QStringLiteral("abc"));
            MarkupDialog *d = show(t, c);
            control(d, field)->setFocus();

            // With the required field empty, Enter brings the message and the focus stays.
            setFieldTexts(d, c, withoutRequired(c));
            QTest::keyClick(TestFrame::focus(), key);
            QCOMPARE(t.platform.messages.size(), 1);
            QVERIFY(isShown(d));
            // The focus stays where Enter was pressed, even when that is not the field the message
            // asks for.
            QCOMPARE(TestFrame::focus(), control(d, field));

            setFieldTexts(d, c, c.values);
            QTest::keyClick(TestFrame::focus(), key);
            // Enter must do the same as a click on OK, and only once: the markup appears a single
            // time.
            QCOMPARE(t->MainWin()->text(), QStringLiteral("abc") + c.markup);
            QVERIFY(!isShown(d));
            QCOMPARE(fieldTexts(d, c), leftBy(c, true));
            QCOMPARE(listsOf(d), loadedLists(c));
        }
    }
}

void TestDialogs::enterOnFocusedButtonClicksIt()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    MarkupDialog *d = show(t, c);
    setFieldTexts(d, c, c.values);
    control(d, QString::fromLatin1(c.cancel))->setFocus();
    // OK is the default button, yet Return must click Cancel while Cancel has the focus.
    QTest::keyClick(TestFrame::focus(), Qt::Key_Return);
    QVERIFY(!isShown(d));
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc"));

    show(t, c);
    // Cancel emptied the fields in four of the dialogs, so they are filled again before OK is
    // tried.
    setFieldTexts(d, c, c.values);
    control(d, QString::fromLatin1(c.ok))->setFocus();
    QTest::keyClick(TestFrame::focus(), Qt::Key_Return);
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc") + c.markup);
}

void TestDialogs::escapeDoesNothing()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    MarkupDialog *d = show(t, c);
    setFieldTexts(d, c, c.values);
    // The buttons are tried as well as the fields, since Escape is handled by whichever control
    // has the focus.
    for (const QString &name : c.controls) {
        control(d, name)->setFocus();
        QTest::keyClick(TestFrame::focus(), Qt::Key_Escape);
        QVERIFY(isShown(d));
        QCOMPARE(TestFrame::focus(), control(d, name));
        // The field must not take Escape as a wish to undo or clear the typing.
        QCOMPARE(fieldTexts(d, c), c.values);
    }
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc"));
    QVERIFY(t.platform.messages.isEmpty());
}

void TestDialogs::closedDocumentWindowComesBackForOkAndCancel()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));

    TestFrame::closeChild(t->DocWindow());
    MarkupDialog *d = show(t, c);
    // Showing a dialog does not bring the document window back; OK or Cancel has to do that.
    QVERIFY(!t->hasDocWindow());
    setFieldTexts(d, c, c.values);
    click(d, c.ok);
    QVERIFY(t->hasDocWindow());
    // The text "abc" went with the closed window. The new box is empty, so OK puts in the template
    // before the markup.
    QCOMPARE(t->MainWin()->text(), texts::pageTemplate + c.markup);
    QCOMPARE(t->documentCaption(), texts::untitledCaption);
    QCOMPARE(TestFrame::focus(), t->MainWin());

    TestFrame::closeChild(t->DocWindow());
    show(t, c);
    // Cancel needs no field filled in. It brings the window back as designed, with an empty box
    // and without the template.
    click(d, c.cancel);
    QVERIFY(t->hasDocWindow());
    QVERIFY(t->MainWin()->isEmpty());
    QCOMPARE(t->documentCaption(), texts::designCaption);
    QCOMPARE(TestFrame::focus(), t->MainWin());
}

void TestDialogs::menuShortcutWinsInEveryField()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    for (const QString &field : c.fields) {
        // A new program for each field, so that the Define Link dialog shown for one field is not
        // already up for the next.
        TestFrame &t = freshFrame();
        startWith(t, QStringLiteral("abc"));
        MarkupDialog *d = show(t, c);
        control(d, field)->setFocus();
        QTest::keyClicks(TestFrame::focus(), QStringLiteral("xyz"));

        // Ctrl+A shows the Define Link dialog and selects nothing in the field.
        QTest::keyClick(TestFrame::focus(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(isShown(dialogOf(t, "frmA")));
        // A text field would normally take Ctrl+A as "select all", so both its text and its
        // selection are checked.
        QCOMPARE(editOf(d, field)->text(), QStringLiteral("xyz"));
        QVERIFY(!editOf(d, field)->hasSelectedText());
        QCOMPARE(t->MainWin()->text(), QStringLiteral("abc"));
    }
}

void TestDialogs::layoutShowsEveryTextWhole()
{
    QFETCH(QString, dialog);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    MarkupDialog *d = show(t, c);
    QMdiSubWindow *window = BrannowPordune::subWindowOf(d);
    QCOMPARE(window->windowTitle(), QString::fromLatin1(c.caption));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);

    // A text shows whole when it fits the part of its control that the dialog shows (one
    // label of the design reaches past the dialog's right edge).
    const auto fitsWhole = [d](QWidget *widget, const QString &text, int margin) {
        const QFontMetrics metrics(widget->font());
        // Only the part inside the dialog counts: a control at x 10 that is 400 wide, in a dialog
        // 300 wide, has 290 to show its text in.
        const QRect shown = widget->geometry().intersected(d->rect());
        return widget->isVisible() && metrics.horizontalAdvance(text) + margin <= shown.width()
               && metrics.height() <= shown.height();
    };
    // Compared before the loop, because the loop alone would not notice a label missing from the
    // case.
    QCOMPARE(d->findChildren<QLabel *>().size(), c.labels.size());
    for (const auto &label : c.labels) {
        auto *widget = qobject_cast<QLabel *>(control(d, QString::fromLatin1(label.first)));
        QVERIFY(widget);
        QCOMPARE(widget->text(), QString::fromLatin1(label.second));
        QVERIFY2(fitsWhole(widget, widget->text(), 0), label.first);
    }
    auto *ok = qobject_cast<QPushButton *>(control(d, QString::fromLatin1(c.ok)));
    auto *cancel = qobject_cast<QPushButton *>(control(d, QString::fromLatin1(c.cancel)));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY(ok->isDefault());
    QVERIFY(!cancel->isDefault());
    // The margin of 8 asks for some room beside the text, so that the button's frame does not
    // touch it.
    QVERIFY(fitsWhole(ok, ok->text(), 8));
    QVERIFY(fitsWhole(cancel, cancel->text(), 8));
    // The text passed is empty, so this checks that the field is visible and tall enough for a
    // line, not that a certain text fits.
    for (const QString &field : c.fields)
        QVERIFY2(fitsWhole(control(d, field), QString(), 0), qPrintable(field));
}

void TestDialogs::dialogsDoNotBlock()
{
    TestFrame &t = *m_frame;
    startWith(t, QString());
    // The dialogs are all opened before the first is answered, which would be impossible if one of
    // them were modal.
    for (const DialogCase &c : dialogCases())
        setFieldTexts(show(t, c), c, c.values);

    // The user types in the editor box with every dialog open.
    t->focusEditor();
    QTest::keyClicks(TestFrame::focus(), QStringLiteral("hi"));
    // The box is no longer empty after this, so the first OK below adds no template.
    QCOMPARE(t->MainWin()->text(), QStringLiteral("hi"));

    // Each OK inserts its own fields at the caret; the dialogs not yet answered keep theirs.
    QString expected = QStringLiteral("hi");
    for (int i = 0; i < dialogCases().size(); ++i) {
        const DialogCase &c = dialogCases().at(i);
        click(dialogOf(t, c.name), c.ok);
        // Each insertion leaves the caret behind its markup, so the pieces line up in the order of
        // the dialogs.
        expected += c.markup;
        QCOMPARE(t->MainWin()->text(), expected);
        QVERIFY(!isShown(dialogOf(t, c.name)));
        // mid(i + 1) is the dialogs still to be answered; after the last one it is empty and the
        // loop does nothing.
        for (const DialogCase &later : dialogCases().mid(i + 1)) {
            QVERIFY(isShown(dialogOf(t, later.name)));
            QCOMPARE(fieldTexts(dialogOf(t, later.name), later), later.values);
        }
    }
}

void TestDialogs::fieldsGoInAsTyped_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("markup");
    // The markup's length including its line end, counted separately so that a slip in the
    // expected text is noticed.
    QTest::addColumn<int>("length");

    // Thirteen characters that HTML would want escaped or that already look escaped. They must go
    // in unchanged: as a link that makes 9 + 13 + 6 + 2 = 30.
    const QString odd = QStringLiteral("a\"b'<c>&amp;d");
    // Blanks count as a value, so OK inserts them and brings no message.
    QTest::newRow("link of blanks") << "frmA" << QStringList{"   "}
                                    << "<A HREF=\"   \"></A>" + crlf << 20;
    QTest::newRow("link with quotes, brackets, ampersands")
        << "frmA" << QStringList{odd} << "<A HREF=\"" + odd + "\"></A>" + crlf << 30;
    QTest::newRow("link holding #") << "frmA" << QStringList{"a.html#b"}
                                    << "<A HREF=\"a.html#b\"></A>" + crlf << 25;
    QTest::newRow("name of blanks") << "frmName" << QStringList{" "}
                                    << "<A NAME=\" \"></A>" + crlf << 18;
    QTest::newRow("name with quotes, brackets, ampersands")
        << "frmName" << QStringList{odd} << "<A NAME=\"" + odd + "\"></A>" + crlf << 30;
    QTest::newRow("target on another page") << "frmTarget" << QStringList{"page2.html", "top"}
                                           << "<A HREF=\"page2.html#top\"></A>" + crlf << 31;
    // An empty URL is allowed; the "#" is still written in front of the name.
    QTest::newRow("target within document") << "frmTarget" << QStringList{"", "top"}
                                            << "<A HREF=\"#top\"></A>" + crlf << 21;
    // A "#" already in the URL is neither removed nor merged, so the result holds two.
    QTest::newRow("target URL holding #") << "frmTarget" << QStringList{"p.html#sec", "top"}
                                          << "<A HREF=\"p.html#sec#top\"></A>" + crlf << 31;
    QTest::newRow("target name of blanks") << "frmTarget" << QStringList{"", "  "}
                                           << "<A HREF=\"#  \"></A>" + crlf << 20;
    QTest::newRow("target with quotes, brackets, ampersands")
        << "frmTarget" << QStringList{odd, odd}
        << "<A HREF=\"" + odd + "#" + odd + "\"></A>" + crlf << 44;
    QTest::newRow("image with alignment and alternate text")
        << "frmIMG" << QStringList{"pics/cat.gif", "LEFT", "A cat"}
        << "<IMG SRC=\"pics/cat.gif\" ALIGN = \"LEFT\" ALT = \"A cat\">" + crlf << 55;
    // Attributes left empty are still written, with nothing between their quotes: 10 + 12 + 11 + 9
    // + 2 + 2 = 46.
    QTest::newRow("image without alignment and alternate text")
        << "frmIMG" << QStringList{"pics/cat.gif", "", ""}
        << "<IMG SRC=\"pics/cat.gif\" ALIGN = \"\" ALT = \"\">" + crlf << 46;
    // Typed in lower case, "left" is not taken for the list's "LEFT".
    QTest::newRow("image alignment typed, not in list")
        << "frmIMG" << QStringList{"a.gif", "left", "l"}
        << "<IMG SRC=\"a.gif\" ALIGN = \"left\" ALT = \"l\">" + crlf << 44;
    QTest::newRow("image location of blanks") << "frmIMG" << QStringList{"  ", "", ""}
        << "<IMG SRC=\"  \" ALIGN = \"\" ALT = \"\">" + crlf << 36;
    QTest::newRow("image with quotes, brackets, ampersands")
        << "frmIMG" << QStringList{odd, odd, odd}
        << "<IMG SRC=\"" + odd + "\" ALIGN = \"" + odd + "\" ALT = \"" + odd + "\">" + crlf << 73;
    // The text of this dialog is the markup itself; nothing is put around it but the line end.
    QTest::newRow("font typed, matching no item") << "FSize" << QStringList{"<BIG></BIG>"}
                                                  << "<BIG></BIG>" + crlf << 13;
    // A prefix of the items is not completed to one of them.
    QTest::newRow("font typed, a prefix of items") << "FSize" << QStringList{"<FONT SIZE=\"+"}
                                                   << "<FONT SIZE=\"+" + crlf << 15;
    QTest::newRow("font of a blank") << "FSize" << QStringList{" "} << " " + crlf << 3;
    QTest::newRow("font with quotes, brackets, ampersands")
        << "FSize" << QStringList{odd} << odd + crlf << 15;
}

void TestDialogs::fieldsGoInAsTyped()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, values);
    QFETCH(QString, markup);
    QFETCH(int, length);
    // Checks the row itself before the program is involved.
    QCOMPARE(markup.size(), length);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("<P>\r\n"));
    MarkupDialog *d = show(t, c);
    // Typed key by key, as the user does; Tab from field to field, Enter for OK.
    for (int i = 0; i < c.fields.size(); ++i) {
        // Shows that the first showing, and then each Tab, put the focus on the field about to be
        // typed in.
        QCOMPARE(TestFrame::focus(), control(d, c.fields.at(i)));
        QTest::keyClicks(TestFrame::focus(), values.at(i));
        // Compared right after typing, so that a completion by a combo box is caught before Tab
        // moves on.
        QCOMPARE(editOf(d, c.fields.at(i))->text(), values.at(i));
        QTest::keyClick(TestFrame::focus(), Qt::Key_Tab);
    }
    // The last Tab went on to the OK button; Enter is to be pressed in a field.
    control(d, c.fields.last())->setFocus();
    QTest::keyClick(TestFrame::focus(), Qt::Key_Return);
    QCOMPARE(t->MainWin()->text(), QStringLiteral("<P>\r\n") + markup);
    // The 5 is the length of "<P>" with its line end, which stood before the caret.
    QCOMPARE(t->MainWin()->caretOffset(), 5 + length);
    QVERIFY(!isShown(d));
    // An editable combo box can add typed text to its list on Enter, which must not happen here.
    QCOMPARE(listsOf(d), loadedLists(c));
}

void TestDialogs::imageListHoldsTenInLoadOrder()
{
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    const DialogCase &c = dialogCase(QStringLiteral("frmIMG"));
    MarkupDialog *d = show(t, c);
    auto *combo = qobject_cast<QComboBox *>(control(d, QStringLiteral("cmbAlign")));
    QVERIFY(combo->isEditable());
    // No entry is chosen at first: -1 goes with the empty edit text.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(listsOf(d), alignments);

    // The arrow key picks the entries in the list's order.
    QTest::keyClicks(TestFrame::focus(), QStringLiteral("a.gif"));
    QTest::keyClick(TestFrame::focus(), Qt::Key_Tab);
    QCOMPARE(TestFrame::focus(), combo);
    // From "nothing chosen", the first Down goes to CENTER at index 0 and the second to LEFT at
    // index 1.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("LEFT"));
    // Return in the combo box must reach the OK button as it does from a plain text field.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(t->MainWin()->text(),
             QStringLiteral("abc<IMG SRC=\"a.gif\" ALIGN = \"LEFT\" ALT = \"\">") + crlf);
    show(t, c);
    // OK has to take back the chosen entry as well as the text, or Down would go on from LEFT at
    // the next showing.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(listsOf(d), alignments);

    TestFrame::closeChild(d);
    // Closing destroyed the dialog, so d and combo must not be used any more; the list is read
    // from the new one.
    QCOMPARE(listsOf(show(t, c)), alignments);
}

void TestDialogs::fontListHoldsFourteenAscending()
{
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    const DialogCase &c = dialogCase(QStringLiteral("FSize"));
    QStringList expected = fontSizes();
    expected.sort();
    // Makes sure the expected order is the one by character code, with the plus sizes in front.
    QVERIFY(expected.first().startsWith(QStringLiteral("<FONT SIZE=\"+1\"")));

    // Types wherever the focus is, so the list must have it at each call. Return then stands for
    // OK and Tab just leaves the list.
    const auto typeIntoList = [&t](const QString &text, Qt::Key then) {
        QTest::keyClicks(TestFrame::focus(), text);
        QTest::keyClick(TestFrame::focus(), then);
    };
    MarkupDialog *d = show(t, c);
    QCOMPARE(listsOf(d), expected);
    QCOMPARE(TestFrame::focus(), control(d, QStringLiteral("cmbFont")));
    // Text that matches no item, sent with Return: the case in which a combo box could add an item
    // of its own.
    typeIntoList(QStringLiteral("<SMALL>"), Qt::Key_Return);
    show(t, c);
    QCOMPARE(listsOf(d), expected);
    // Tab leaves the field without OK, and the Cancel that follows keeps the text, so "<BIG>" is
    // still there at the next showing.
    typeIntoList(QStringLiteral("<BIG>"), Qt::Key_Tab);
    click(d, c.cancel);
    show(t, c);
    QCOMPARE(listsOf(d), expected);
    // Moves the caret to the end without selecting, so that "!" is added to the kept "<BIG>" and
    // does not replace it.
    editOf(d, QStringLiteral("cmbFont"))->end(false);
    typeIntoList(QStringLiteral("!"), Qt::Key_Return);
    // Two of the three rounds ended in OK and left a line each; the cancelled one left nothing.
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc<SMALL>\r\n<BIG>!\r\n"));
    show(t, c);
    QCOMPARE(listsOf(d), expected);

    TestFrame::closeChild(d);
    QCOMPARE(listsOf(show(t, c)), expected);
}

void TestDialogs::fontPickedItemGoesInAndCancelKeepsIt()
{
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    const DialogCase &c = dialogCase(QStringLiteral("FSize"));
    MarkupDialog *d = show(t, c);
    auto *combo = qobject_cast<QComboBox *>(control(d, QStringLiteral("cmbFont")));
    QCOMPARE(combo->currentText(), QString());
    // Picks an item of the list, whereas the shared tests only set the edit text.
    combo->setCurrentIndex(combo->findText(QStringLiteral("<FONT SIZE=\"+2\"></FONT>")));

    click(d, c.cancel);
    QVERIFY(!isShown(d));
    show(t, c);
    // Cancel keeps a picked item just as it keeps typed text, and OK can then insert it without a
    // new choice.
    QCOMPARE(combo->currentText(), QStringLiteral("<FONT SIZE=\"+2\"></FONT>"));
    click(d, c.ok);
    QCOMPARE(t->MainWin()->text(), QStringLiteral("abc<FONT SIZE=\"+2\"></FONT>") + crlf);
    QCOMPARE(t->MainWin()->caretOffset(), t->MainWin()->length());
    show(t, c);
    // Only OK clears the choice, and the fourteen items stay in the list.
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->count(), 14);
}

void TestDialogs::targetFirstShowIsVisibleAndEmpty()
{
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("abc"));
    const DialogCase &c = dialogCase(QStringLiteral("frmTarget"));
    MarkupDialog *d = show(t, c);
    QVERIFY(isShown(d));
    // The outer parentheses keep the comma inside the braces from being read as a separator of the
    // macro's arguments.
    QCOMPARE(fieldTexts(d, c), (QStringList{QString(), QString()}));
    // The focus starts in the URL field, although the name is the required one.
    QCOMPARE(TestFrame::focus(), control(d, QStringLiteral("txtURL")));
}

void TestDialogs::longValueGoesInWhole_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    for (const DialogCase &c : dialogCases()) {
        // A row for each field, eight in all, named like "frmTarget.txttarget".
        for (const QString &field : c.fields)
            QTest::newRow(qPrintable(QLatin1String(c.name) + QLatin1Char('.') + field))
                << QString::fromLatin1(c.name) << field;
    }
}

// The text fields and the lists' edit fields cut what was typed or pasted at 32,767 characters
// without a word.
void TestDialogs::longValueGoesInWhole()
{
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    const DialogCase &c = dialogCase(dialog);
    TestFrame &t = *m_frame;
    startWith(t, QStringLiteral("<P>\r\n"));
    MarkupDialog *d = show(t, c);
    const int at = c.fields.indexOf(field);
    // 19 + 40000 = 40019 characters, well beyond 32,767, so a limit of that size would show.
    const QString longValue = QStringLiteral("http://example.com/") + QString(40000, QLatin1Char('x'));
    QStringList values = c.values;
    values[at] = longValue;
    // The other fields keep their usual values, so just one of them is long in each row.
    setFieldTexts(d, c, values);
    // Looks at the field first, so that text lost there can be told from text lost on insertion.
    QCOMPARE(editOf(d, field)->text().size(), longValue.size());

    click(d, c.ok);
    QVERIFY(t.platform.messages.isEmpty());
    QString markup = c.markup;
    // replace() below changes each occurrence, so the value must be found exactly once for the
    // expected text to be right.
    QVERIFY(markup.count(c.values.at(at)) == 1);
    markup.replace(c.values.at(at), longValue);
    QCOMPARE(t->MainWin()->text(), QStringLiteral("<P>\r\n") + markup);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
