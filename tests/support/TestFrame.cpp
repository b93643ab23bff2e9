#include "support/TestFrame.h"

#include "shell/TitleScreen.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace bp::test {

TestFrame::TestFrame()
    : m_frame(std::make_unique<BrannowPordune>(platform))
{
    m_frame->show();
    m_frame->activateWindow();
    if (!QTest::qWaitForWindowActive(m_frame.get()))
        qWarning("the frame window did not become active");
}

TestFrame::~TestFrame() = default;

void TestFrame::pressOk()
{
    QTest::mouseClick(m_frame->frmTitle()->cmdOK(), Qt::LeftButton);
}

void TestFrame::closeChild(QWidget *form)
{
    if (QMdiSubWindow *window = BrannowPordune::subWindowOf(form))
        window->close();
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
