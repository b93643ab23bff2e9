/*
 * Drives the main frame of an MDI editor end to end: its title screen, menus, shortcuts, tag
 * palette, document window and message boxes. Every test gets a new frame from init(), works on it
 * through m_frame, and loses it in cleanup(), which then checks that no window outlived it. Many
 * tests first press OK on the title screen, since that step brings up the palette and fills the
 * page. Some then bind commands of their own, so that a click or a key leaves a countable trace
 * instead of running the real command.
 */
#include "support/TestFrame.h"

#include "dialogs/LinkDialog.h"
#include "platform/Platform.h"
#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"
#include "shell/MenuTable.h"
#include "shell/PictureButton.h"
#include "shell/TagPalette.h"
#include "shell/Texts.h"
#include "shell/TitleScreen.h"
#include "shell/Twips.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

using namespace bp;
using bp::test::TestFrame;

namespace {

// Flattens one menu into a list that can be compared as a whole, so a wrong order, a missing entry
// and an extra entry all fail alike. Separators become "-". Ampersands stay in the text, which
// puts the mnemonic letters under test too. A submenu adds only its own title, not its items.
QStringList captionsOf(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

} // namespace

// Qt Test calls the private slots by name. A slot ending in _data supplies the rows for the slot
// it is named after, and init() and cleanup() then run around each row, not just once for the
// whole table.
class TestFrameWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsMaximisedOnTitleScreenAlone();
    void menusHoldEveryItemInOrder();
    void everyShortcutIsTheFramesAndUnique();
    void paletteButtonsSitAtTheirPlacesAndTakeNoFocus();
    void paletteButtonMatchesItsDesign_data();
    void paletteButtonMatchesItsDesign();
    void controlWithoutCommandIsInert();
    void everyMenuItemAndPaletteButtonHasItsCommand();
    void bindingNameOfNoControlFails();
    void okShowsPaletteAndStartsPage_data();
    void okShowsPaletteAndStartsPage();
    void commandBeforeOkIsReplacedByTemplate();
    void closedTitleScreenNeverShowsPalette();
    void closedDocumentWindowComesBackFreshAndEmpty();
    void emptyDocumentResetFillsOnlyAnEmptyBox();
    void resizeRuleFollowsWindowSize();
    void messageBoxesBearApplicationTitle();
    void frameShortcutsWinOverFocusedControl_data();
    void frameShortcutsWinOverFocusedControl();

private:
    // Owns the frame for the length of one test. It is null between cleanup() and the next init().
    std::unique_ptr<TestFrame> m_frame;
};

void TestFrameWindow::init()
{
    m_frame = std::make_unique<TestFrame>();
}

// The frame has to be destroyed before the check, because its own windows would otherwise count as
// left over.
void TestFrameWindow::cleanup()
{
    m_frame.reset();
    QVERIFY(test::noWindowsLeft());
}

// Pins down the state right after start, before anything is pressed. The tests that begin with
// pressOk() rely on this starting point.
void TestFrameWindow::startsMaximisedOnTitleScreenAlone()
{
    // TestFrame acts as a pointer to the frame it holds: "t->" reaches the frame, while "t."
    // reaches the helpers of the test support.
    TestFrame &t = *m_frame;
    QCOMPARE(t->objectName(), QStringLiteral("BrannowPordune"));
    QCOMPARE(t->windowTitle(), QStringLiteral("Brannow Pordune"));
    QVERIFY(t->windowState() & Qt::WindowMaximized);
    QVERIFY(!t->windowIcon().isNull());
    QCOMPARE(t->Saved(), qint16(0));
    QVERIFY(t->hasFrmTitle());
    QVERIFY(!t->hasBrannow());
    // Asked through hasDocWindow() because MainWin() would bring up a document window if there
    // were none, and so spoil the count of one sub window below.
    QVERIFY(!t->hasDocWindow());
    QCOMPARE(t->workspace()->subWindowList().size(), 1);
    QVERIFY(BrannowPordune::subWindowOf(t->frmTitle())->isVisible());
    QCOMPARE(TestFrame::focus(), t->frmTitle()->cmdOK());
    QCOMPARE(t->frmTitle()->Label1()->text(), QStringLiteral("Version 1.0.0"));
    QCOMPARE(t->frmTitle()->Image1()->pixmap(Qt::ReturnByValue).size(), QSize(576, 320));
    // One pixel more each way than the 576 by 320 picture.
    QCOMPARE(t->frmTitle()->size(), QSize(577, 321));
}

// Compares the literal captions first, then goes through menuRows() to see that each row has an
// action that starts enabled, visible and unchecked.
void TestFrameWindow::menusHoldEveryItemInOrder()
{
    TestFrame &t = *m_frame;
    QStringList bar;
    for (const QAction *action : t->menuBar()->actions())
        bar.append(action->text());
    QCOMPARE(bar, (QStringList{"File", "&HTML", "&Edit"}));
    QCOMPARE(captionsOf(t->menu("File_Menu")),
             (QStringList{"&New", "&Open", "Save File As...", "-", "E&xit"}));
    QCOMPARE(captionsOf(t->menu("mnuHTML")),
             (QStringList{"&Body", "&P", "&A", "B&R", "A&Ddress", "&Comment", "&Strong", "Headers",
                          "Tab&le", "B&old", "&Font", "&Name", "&Target", "&Image", "H&yper-Rule"}));
    // The headings are a menu of their own; in the HTML menu above they appear only as the entry
    // "Headers".
    QCOMPARE(captionsOf(t->menu("mnuHeaders")), (QStringList{"H1", "H2", "H3", "H4", "H5", "H6"}));
    QCOMPARE(captionsOf(t->menu("mnuEdit")), (QStringList{"&Cut", "C&opy", "&Paste"}));
    QVERIFY(t->findChild<QAction *>("Dash")->isSeparator());
    for (const MenuRow &row : menuRows()) {
        QAction *action = t->menuAction(QString::fromLatin1(row.name));
        QVERIFY2(action, row.name);
        QVERIFY(action->isEnabled() && action->isVisible() && !action->isChecked());
    }
    // The File menu has no shortcuts at all.
    for (const QAction *action : t->menu("File_Menu")->actions())
        QVERIFY(action->shortcut().isEmpty());
}

// Uniqueness matters because Qt treats a key shared by two enabled actions as ambiguous and
// triggers neither of them.
void TestFrameWindow::everyShortcutIsTheFramesAndUnique()
{
    TestFrame &t = *m_frame;
    QSet<QKeySequence> seen;
    int count = 0;
    for (const MenuRow &row : menuRows()) {
        const QAction *action = t->menuAction(QString::fromLatin1(row.name));
        if (action->shortcut().isEmpty())
            continue;
        ++count;
        QVERIFY2(!seen.contains(action->shortcut()), qPrintable(action->shortcut().toString()));
        seen.insert(action->shortcut());
        // With the application context the key works whichever window of the program is active,
        // including a child window.
        QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
    }
    // 14 HTML items, 6 headings and 3 Edit items make 23; the four File items have no shortcut.
    // The count also keeps the loop from passing when no row has a key.
    QCOMPARE(count, 23);
    QCOMPARE(t->menuAction("mnuS")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(t->menuAction("mnuH6")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
}

// Checks the palette against the program's own table, TagPalette::buttons(). The separate test
// paletteButtonMatchesItsDesign() holds its own copy of the numbers, so a wrong value in the
// program's table is caught there.
void TestFrameWindow::paletteButtonsSitAtTheirPlacesAndTakeNoFocus()
{
    TestFrame &t = *m_frame;
    t.pressOk();
    TagPalette *palette = t->Brannow();
    QCOMPARE(palette->size(), QSize(150, 387));
    const QList<PictureButton *> buttons = palette->findChildren<PictureButton *>();
    QCOMPARE(buttons.size(), 26);
    for (const TagPalette::ButtonDesign &design : TagPalette::buttons()) {
        auto *button = palette->findChild<PictureButton *>(QString::fromLatin1(design.name));
        QVERIFY2(button, design.name);
        // In this table left and top are in twips, but width and height are already in pixels, so
        // only the position is converted.
        QCOMPARE(button->geometry(),
                 QRect(twipsToPixels(design.left, design.top), QSize(design.width, design.height)));
        QCOMPARE(button->pixmap(Qt::ReturnByValue).size(), QSize(design.width, design.height));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->accessibleName().isEmpty());
    }
    // Two fixed samples guard the conversion itself: -45 twips / 15 = -3, and for "load" 1095 / 15
    // = 73 and 5205 / 15 = 347. A negative place is intended and must not be clamped to 0.
    QCOMPARE(palette->findChild<PictureButton *>("Body")->pos(), QPoint(-3, 0));
    QCOMPARE(palette->findChild<PictureButton *>("load")->geometry(), QRect(73, 347, 77, 41));

    // Gives the focus a known owner before the click. The checks afterwards don't ask for the same
    // widget again, only that something has the focus and that it is no palette button.
    t->focusEditor();
    QWidget *before = TestFrame::focus();
    QVERIFY(before);
    QTest::mouseClick(palette->findChild<PictureButton *>("H1"), Qt::LeftButton);
    QVERIFY(TestFrame::focus() != nullptr);
    QVERIFY(!qobject_cast<PictureButton *>(TestFrame::focus()));
}

// Binding a name again replaces its command, and binding an empty function takes the command away.
// The counter shows both: it goes to 1 with the first click and stays there after the empty
// binding.
void TestFrameWindow::controlWithoutCommandIsInert()
{
    TestFrame &t = *m_frame;
    t.pressOk();
    int runs = 0;
    QVERIFY(t->commands().bind(QStringLiteral("P"), [&runs] { ++runs; }));
    QTest::mouseClick(t->Brannow()->findChild<PictureButton *>("P"), Qt::LeftButton);
    QCOMPARE(runs, 1);
    // There is nothing to compare here; the call has to return without harm for a name that no
    // control bears.
    t->click(QStringLiteral("noSuchControl"));
    QVERIFY(t->commands().bind(QStringLiteral("P"), {}));
    QTest::mouseClick(t->Brannow()->findChild<PictureButton *>("P"), Qt::LeftButton);
    QCOMPARE(runs, 1);
}

void TestFrameWindow::everyMenuItemAndPaletteButtonHasItsCommand()
{
    TestFrame &t = *m_frame;
    t.pressOk();
    QStringList controls;
    // findChildren() searches at every depth, so the headings submenu is visited as a menu of its
    // own. Its entry in the HTML menu is skipped below because it opens a menu and runs nothing.
    for (const QMenu *menu : t->menuBar()->findChildren<QMenu *>()) {
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator() && !action->menu())
                controls.append(action->objectName());
        }
    }
    for (const PictureButton *button : t->Brannow()->findChildren<PictureButton *>())
        controls.append(button->objectName());
    // The File menu's four items, the HTML menu's fourteen and six headings, the Edit menu's
    // three; the palette's 26 buttons.
    QCOMPARE(controls.size(), 4 + 14 + 6 + 3 + 26);
    // Names are collected rather than failing at the first, so that one run reports every control
    // without a command.
    QStringList without;
    for (const QString &name : controls) {
        if (!t->commands().has(name))
            without.append(name);
    }
    QVERIFY2(without.isEmpty(), qPrintable(without.join(QLatin1Char(' '))));
}

// A misspelt name must be refused with a warning and leave nothing bound. ignoreMessage() comes
// before the call, and Qt Test fails the test if the announced warning never arrives.
void TestFrameWindow::bindingNameOfNoControlFails()
{
    TestFrame &t = *m_frame;
    QTest::ignoreMessage(QtWarningMsg, "no control is named mnuBodyy: its command is not bound");
    QVERIFY(!t->commands().bind(QStringLiteral("mnuBodyy"), [] {}));
    QVERIFY(!t->commands().has(QStringLiteral("mnuBodyy")));
    // A menu name is no control either: a menu runs no command.
    QTest::ignoreMessage(QtWarningMsg, "no control is named mnuHTML: its command is not bound");
    // The list form returns false as soon as one name is refused, even though "mnuP" is a valid
    // control.
    QVERIFY(!t->commands().bind({{"mnuP", [] {}}, {"mnuHTML", [] {}}}));
}

void TestFrameWindow::okShowsPaletteAndStartsPage_data()
{
    QTest::addColumn<int>("key"); // 0 for a click
    QTest::newRow("click") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

// Runs once for a click and once for each of the two Enter keys. The keys go to whatever holds the
// focus, so the test first makes sure that it is the OK button.
void TestFrameWindow::okShowsPaletteAndStartsPage()
{
    QFETCH(int, key);
    TestFrame &t = *m_frame;
    if (key) {
        QCOMPARE(TestFrame::focus(), t->frmTitle()->cmdOK());
        QTest::keyClick(TestFrame::focus(), Qt::Key(key));
    } else {
        t.pressOk();
    }
    QVERIFY(t->hasBrannow());
    QVERIFY(BrannowPordune::subWindowOf(t->Brannow())->isVisible());
    QVERIFY(!BrannowPordune::subWindowOf(t->frmTitle())->isVisible());
    QVERIFY(t->hasDocWindow());
    QVERIFY(BrannowPordune::subWindowOf(t->DocWindow())->isVisible());
    QCOMPARE(t->MainWin()->text(), texts::pageTemplate);
    QCOMPARE(t->MainWin()->length(), 140);
    // Equal to the length above: the caret stands behind the last character of the template.
    QCOMPARE(t->MainWin()->caretOffset(), 140);
    // The leading space tells this caption from the one a new document window starts with, which
    // commandBeforeOkIsReplacedByTemplate() sees before OK is pressed.
    QCOMPARE(t->documentCaption(), QStringLiteral(" Brannow Pordune - [None]"));
    QCOMPARE(t->Saved(), qint16(0));
    // The document window comes up last and active: typing goes into the page. It lies under
    // the palette all the same.
    QCOMPARE(TestFrame::focus(), t->MainWin());
    // Lets pending events run first, so that the stacking order is read in its settled state.
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow *> stack = t->workspace()->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the lowest window first, so a smaller index means further back. The
    // document window is active and yet lies below the palette.
    QVERIFY(stack.indexOf(BrannowPordune::subWindowOf(t->DocWindow()))
            < stack.indexOf(BrannowPordune::subWindowOf(t->Brannow())));
}

// Text inserted while the title screen is still up doesn't survive OK: the template replaces it
// and the caption changes to the untitled one.
void TestFrameWindow::commandBeforeOkIsReplacedByTemplate()
{
    TestFrame &t = *m_frame;
    // Set to a value other than the starting 0, so that the last check can show that OK leaves
    // Saved() alone.
    t->setSaved(1);
    // What a markup command does before "OK": it brings up the document window.
    t->MainWin()->insert(QStringLiteral("<P ALIGN=\"LEFT\">\r\n"));
    QCOMPARE(t->documentCaption(), QStringLiteral("Brannow Pordune - [None]"));
    QVERIFY(BrannowPordune::subWindowOf(t->frmTitle())->isVisible());
    t.pressOk();
    QCOMPARE(t->MainWin()->text(), texts::pageTemplate);
    QCOMPARE(t->documentCaption(), texts::untitledCaption);
    QCOMPARE(t->Saved(), qint16(1));
}

// Closing the title screen is not the same as pressing OK. The first use of MainWin() still brings
// up a document window, but an empty one with the design caption, and no palette comes with it.
void TestFrameWindow::closedTitleScreenNeverShowsPalette()
{
    TestFrame &t = *m_frame;
    TestFrame::closeChild(t->frmTitle());
    QVERIFY(!t->hasFrmTitle());
    QVERIFY(!t->hasBrannow());
    QVERIFY(!t->hasDocWindow());
    QVERIFY(t->MainWin()->isEmpty());
    QCOMPARE(t->documentCaption(), texts::designCaption);
    QVERIFY(!t->hasBrannow());
}

// Closing destroys the document window, and the next MainWin() builds another one with neither the
// old text nor the old caption.
void TestFrameWindow::closedDocumentWindowComesBackFreshAndEmpty()
{
    TestFrame &t = *m_frame;
    t.pressOk();
    // A QPointer turns null when its object is deleted, which is how the test tells a destroyed
    // window from a merely hidden one.
    QPointer<DocumentWindow> old = t->DocWindow();
    // A file caption makes the old window distinguishable; if it carried over, the caption check
    // below would fail.
    t->setDocumentCaption(texts::fileCaption(QStringLiteral("/tmp/x.html")));
    TestFrame::closeChild(old);
    QVERIFY(old.isNull());
    QVERIFY(!t->hasDocWindow());
    EditorBox *fresh = t->MainWin();
    QVERIFY(fresh->isEmpty());
    QCOMPARE(t->documentCaption(), QStringLiteral("Brannow Pordune - [None]"));
    QVERIFY(BrannowPordune::subWindowOf(t->DocWindow())->isVisible());
    QCOMPARE(t->workspace()->subWindowList().size(), 3); // title (hidden), palette, document
    // The palette stays closed once the user closed it.
    TestFrame::closeChild(t->Brannow());
    QVERIFY(!t->hasBrannow());
}

// Works without OK, as the reset fills an empty page by itself.
void TestFrameWindow::emptyDocumentResetFillsOnlyAnEmptyBox()
{
    TestFrame &t = *m_frame;
    t->resetEmptyDocument();
    QCOMPARE(t->MainWin()->text(), texts::pageTemplate);
    QCOMPARE(t->MainWin()->caretOffset(), 140);
    QCOMPARE(t->documentCaption(), texts::untitledCaption);

    // A single space already counts as content. The caption is changed as well, to show that the
    // reset leaves both text and caption untouched in this case.
    t->MainWin()->setText(QStringLiteral(" "));
    t->setDocumentCaption(texts::designCaption);
    t->resetEmptyDocument();
    QCOMPARE(t->MainWin()->text(), QStringLiteral(" "));
    QCOMPARE(t->documentCaption(), texts::designCaption);
}

void TestFrameWindow::resizeRuleFollowsWindowSize()
{
    TestFrame &t = *m_frame;
    t.pressOk();
    QMdiSubWindow *window = BrannowPordune::subWindowOf(t->DocWindow());
    EditorBox *box = t->MainWin();
    // Recomputes the rule from the current sizes at each call. The box starts at (1, 1) and is 10
    // narrower and 30 lower than the outer window, but at most one less than the client area. For
    // an outer size of 500 by 300 that gives 490 by 270 before the cap. The inner qMax() keeps the
    // upper bound from dropping below 0, which qBound() doesn't allow.
    const auto expected = [&] {
        const QSize outer = window->size();
        const QSize client = t->DocWindow()->size();
        return QRect(1, 1, qBound(0, outer.width() - 10, qMax(0, client.width() - 1)),
                     qBound(0, outer.height() - 30, qMax(0, client.height() - 1)));
    };
    QCOMPARE(box->geometry(), expected());
    window->resize(500, 300);
    QCOMPARE(box->geometry(), expected());
    // The rule gives 490 here unless the client area caps it; 480 leaves room for the window's
    // borders.
    QVERIFY(box->width() >= 480);
    window->showMaximized();
    QCOMPARE(box->geometry(), expected());
    QVERIFY(box->width() > 500);
    // Another child shown while the document window is maximised keeps its own size.
    t->click(QStringLiteral("mnuA"));
    QVERIFY(!BrannowPordune::subWindowOf(t.dialogs().frmA())->isMaximized());
    QVERIFY(window->isMaximized());
    t->focusEditor();
    // Taking 10 and 30 from a size of 5 would give negative measures, so this exercises the lower
    // bound of 0.
    window->resize(5, 5);
    QCOMPARE(box->geometry().topLeft(), QPoint(1, 1));
    QVERIFY(box->width() >= 0 && box->height() >= 0);
}

// The box title is written without a space, unlike the window title "Brannow Pordune". The test
// platform records each message, which lets the title and the style be read back.
void TestFrameWindow::messageBoxesBearApplicationTitle()
{
    TestFrame &t = *m_frame;
    t->messageBox(QStringLiteral("Nothing to Save"), StyleExclamation);
    QCOMPARE(t.platform.messages.size(), 1);
    QCOMPARE(t.platform.messages.first().title, QStringLiteral("BrannowPordune"));
    // Compared as the plain number, not the constant passed in, so a changed value of
    // StyleExclamation is noticed.
    QCOMPARE(t.platform.messages.first().style, 48);
}

// Crosses three kinds of control with nine keys, giving 27 rows with names such as "line edit
// mnuCut". Ctrl+A, C, V and X are the telling ones, since a line edit handles them itself when no
// shortcut takes them first.
void TestFrameWindow::frameShortcutsWinOverFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct {
        const char *item;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"mnuA", Qt::Key_A, Qt::ControlModifier},
        {"mnuCopy", Qt::Key_C, Qt::ControlModifier},
        {"mnuPaste", Qt::Key_V, Qt::ControlModifier},
        {"mnuCut", Qt::Key_X, Qt::ControlModifier},
        {"mnuHR", Qt::Key_H, Qt::ControlModifier},
        {"mnuName", Qt::Key_N, Qt::ControlModifier},
        {"mnuComment", Qt::Key_O, Qt::ControlModifier},
        {"mnuS", Qt::Key_S, Qt::ControlModifier},
        {"mnuH1", Qt::Key_F1, Qt::ShiftModifier},
    };
    for (const char *control : {"editor box", "line edit", "combo box"}) {
        for (const auto &k : keys) {
            QTest::addRow("%s %s", control, k.item)
                << QString::fromLatin1(control) << QString::fromLatin1(k.item) << int(k.key)
                << int(k.modifiers);
        }
    }
}

// Proves two things for each key: the frame's command ran exactly once, and the focused control
// did not act on the key as well. The second shows in the text, the selection and the clipboard,
// all of which must be unchanged.
void TestFrameWindow::frameShortcutsWinOverFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestFrame &t = *m_frame;
    t.pressOk();
    QStringList ran;
    // Every menu item gets a recorder in place of its real command, so a change to the text could
    // come only from the control. Other kinds of row are left out, as a menu name can't be bound.
    for (const MenuRow &row : menuRows()) {
        const QString name = QString::fromLatin1(row.name);
        if (row.kind == MenuRow::Item)
            QVERIFY(t->commands().bind(name, [&ran, name] { ran.append(name); }));
    }

    QWidget *target = nullptr;
    const QString text = QStringLiteral("some text");
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    if (control == QStringLiteral("editor box")) {
        t->MainWin()->setText(text);
        // Here the second number is the end of the selection, while QLineEdit takes a length
        // further down. Both (2, 4) and (2, 2) select "me" in "some text".
        t->MainWin()->setSelection(2, 4);
        t->focusEditor();
        target = t->MainWin();
    } else {
        auto *form = new QWidget;
        auto *edit = new QLineEdit(form);
        auto *combo = new QComboBox(form);
        combo->move(0, 30);
        combo->setEditable(true);
        // The sub window takes ownership of the form, so it goes away with the frame and passes
        // the window check in cleanup().
        t->workspace()->addSubWindow(form)->show();
        QLineEdit *field = control == QStringLiteral("line edit") ? edit : combo->lineEdit();
        field->setText(text);
        field->setSelection(2, 2);
        // An editable combo box holds the focus itself, although its text and selection live in
        // its line edit. The target is therefore the combo, while the text is set through the
        // field.
        target = control == QStringLiteral("line edit") ? static_cast<QWidget *>(edit) : combo;
        // The window is activated before the control gets the focus, so that the activation can't
        // move the focus away again.
        t->workspace()->setActiveSubWindow(BrannowPordune::subWindowOf(form));
        target->setFocus();
    }
    QCOMPARE(TestFrame::focus(), target);

    QTest::keyClick(TestFrame::focus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Comparing the whole list also rules out a second run and any other item's command.
    QCOMPARE(ran, QStringList{item});
    if (auto *box = qobject_cast<EditorBox *>(target)) {
        QCOMPARE(box->text(), text);
        QCOMPARE(box->selectionStart(), 2);
        QCOMPARE(box->selectionLength(), 2);
    } else {
        QLineEdit *field = qobject_cast<QLineEdit *>(target);
        if (!field)
            field = static_cast<QComboBox *>(target)->lineEdit();
        QCOMPARE(field->text(), text);
        QCOMPARE(field->selectionStart(), 2);
        QCOMPARE(field->selectedText(), QStringLiteral("me"));
    }
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clip"));
}

// Holds the expected palette as literal numbers in twips, width and height included, independent
// of the program's own table. The names must match the object names exactly, upper and lower case
// included.
void TestFrameWindow::paletteButtonMatchesItsDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QRect>("twips"); // the picture's place and size in the palette

    struct Design {
        const char *name, *label;
        int left, top, width, height;
    };
    // By rows, each from left to right; the stored places are a few pixels off a strict grid.
    const Design designs[] = {
        {"Body", "BODY", -45, 0, 1140, 585},        {"P", "P", 1125, 0, 570, 585},
        {"BR", "BR", 1680, 0, 570, 585},            {"Font", "FONT", -45, 585, 1140, 585},
        {"AD", "AD", 1125, 585, 570, 585},          {"S", "S", 1680, 600, 570, 585},
        {"Name", "NAME", -45, 1170, 1140, 585},     {"H1", "H1", 1110, 1170, 570, 585},
        {"H2", "H2", 1665, 1170, 570, 585},         {"Target", "TARGET", -45, 1740, 1140, 585},
        {"H3", "H3", 1095, 1755, 570, 585},         {"H4", "H4", 1680, 1770, 570, 585},
        {"IMG", "IMG", -60, 2340, 1140, 585},       {"H5", "H5", 1095, 2310, 570, 585},
        {"H6", "H6", 1680, 2325, 570, 585},         {"HR", "HR", -30, 2895, 1140, 585},
        {"A", "A", 1095, 2895, 570, 585},           {"B", "B", 1680, 2895, 570, 585},
        {"comment", "COMMENT", -45, 3480, 1140, 585}, {"Tablebttn", "TABLE", 1080, 3495, 1140, 585},
        {"cutbttn", "CUT", -45, 4065, 1140, 585},   {"copybttn", "COPY", 1080, 4050, 1140, 585},
        {"new", "NEW", -60, 4650, 1155, 615},       {"pastebttn", "PASTE", 1095, 4665, 1140, 585},
        {"save", "SAVE", -45, 5235, 1155, 615},     {"load", "LOAD", 1095, 5205, 1155, 615},
    };
    for (const Design &d : designs)
        QTest::newRow(d.name) << d.name << d.label << QRect(d.left, d.top, d.width, d.height);
}

void TestFrameWindow::paletteButtonMatchesItsDesign()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QRect, twips);

    TestFrame &t = *m_frame;
    t.pressOk();
    const QList<PictureButton *> buttons = t->Brannow()->findChildren<PictureButton *>();
    // The table has 26 rows with different names, so together with this count no palette button
    // goes unchecked.
    QCOMPARE(buttons.size(), 26);
    auto *button = t->Brannow()->findChild<PictureButton *>(name);
    QVERIFY(button);
    // Every design measure is a whole number of pixels, 15 twips each.
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    // Multiplying back exposes a place that is no whole pixel: -45 gives -3 and returns to -45,
    // whereas -50 would also give -3 and fail.
    QCOMPARE(pixels.x() * 15, twips.x());
    QCOMPARE(pixels.y() * 15, twips.y());
    QCOMPARE(button->geometry(), pixels);
    QCOMPARE(button->pixmap(Qt::ReturnByValue).size(), pixels.size());
    QCOMPARE(button->accessibleName(), label);
}

// Supplies main() with a QApplication. The moc output has to be included after it because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFrameWindow)
#include "tst_frame.moc"
