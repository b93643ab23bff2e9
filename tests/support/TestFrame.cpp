/*
 * Runs the program's frame window for a test the way a user would. The constructor builds the
 * program on the fake platform, shows the frame and waits until it is active; the other methods
 * then send it clicks, menu commands and focus changes. Closing a child and the final window check
 * both process deferred deletions themselves, because Qt destroys such widgets only when those
 * events are handled.
 */
#include "support/TestFrame.h"

#include "shell/PictureButton.h"
#include "shell/TagPalette.h"
#include "shell/TitleScreen.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace bp::test {

namespace {

// Null until the filter is installed, so it serves as the "already installed" mark as well as the
// handler to pass messages on to.
QtMessageHandler qtTestHandler = nullptr;

void dropSizeHintWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qtTestHandler(type, context, message);
}

} // namespace

void dropOffscreenSizeHintWarnings()
{
    // Qt Test installs its handler when the test program starts running its tests, so this has
    // to come later, from a test function or init().
    if (!qtTestHandler)
        qtTestHandler = qInstallMessageHandler(dropSizeHintWarning);
}

TestFrame::TestFrame()
    : m_program(std::make_unique<Program>(platform))
{
    // Comes before show(), which is what brings the warning.
    dropOffscreenSizeHintWarnings();
    BrannowPordune &frame = m_program->frame();
    frame.show();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame))
        qWarning("the frame window did not become active");
}

TestFrame::~TestFrame() = default;

void TestFrame::pressOk()
{
    QTest::mouseClick(m_program->frame().frmTitle()->cmdOK(), Qt::LeftButton);
}

void TestFrame::run(const QString &control)
{
    // The menu is asked first, so a name found there never reaches the palette.
    if (QAction *action = m_program->frame().menuAction(control)) {
        action->trigger();
        return;
    }
    auto *button = m_program->frame().Brannow()->findChild<PictureButton *>(control);
    QVERIFY2(button, qPrintable(control));
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

QLineEdit *TestFrame::focusField(const QString &text)
{
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("field"));
    field->setText(text);
    QMdiSubWindow *window = m_program->frame().workspace()->addSubWindow(field);
    window->show();
    m_program->frame().workspace()->setActiveSubWindow(window);
    field->setFocus(Qt::OtherFocusReason);
    return field;
}

void TestFrame::closeChild(QWidget *form)
{
    if (QMdiSubWindow *window = BrannowPordune::subWindowOf(form))
        window->close();
    // Without this a closed window deleted later would still be found by the test's next lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *TestFrame::focus()
{
    return QApplication::focusWidget();
}

bool noWindowsLeft()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            return false;
    }
    return true;
}

} // namespace bp::test
