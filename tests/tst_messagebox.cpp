/*
 * Checks the message boxes that QtPlatform shows: that a box is wide enough for its title, and
 * that each button or key gives the right answer. messageBox() returns only once its box is
 * closed, so showAndAnswer() sets up a timer beforehand; the timer finds the open box, notes its
 * width and closes it through a callback, and the answer then comes back as the return value of
 * the same call.
 */
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "support/TestFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace bp;

namespace {

// Shows a message box through the platform and, once it is up, lets answer close it. *width is
// the box's width as it was shown; -1 when no box came within five seconds.
int showAndAnswer(Platform &platform, const QString &text, int style, const QString &title,
                  int *width, const std::function<void(QMessageBox *)> &answer)
{
    *width = -1;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Waits for a visible box, so the width read below is that of the box as laid out. The
        // pointer is also null when the modal widget is not a QMessageBox.
        if (!box || !box->isVisible()) {
            if (waited.elapsed() > 5000)
                poll.stop();
            return;
        }
        // Stopped before answer() runs, because a further tick during it could answer the same box
        // a second time.
        poll.stop();
        *width = box->width();
        answer(box);
        // An answer that did not close the box fails the test instead of hanging it.
        QTimer::singleShot(3000, box, [box] { box->done(-1); });
    });
    // Started before the call below, which blocks; the ticks arrive through the event loop that
    // runs while the box is open.
    poll.start(10);
    return platform.messageBox(nullptr, text, MessageStyle(style), title);
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boxLeavesRoomForItsWholeTitle_data();
    void boxLeavesRoomForItsWholeTitle();
    void answersAsChosen_data();
    void answersAsChosen();

private:
    std::unique_ptr<QtPlatform> m_platform;
};

void TestMessageBox::init()
{
    test::dropOffscreenSizeHintWarnings();
    m_platform = std::make_unique<QtPlatform>();
}

void TestMessageBox::cleanup()
{
    m_platform.reset();
    QVERIFY(test::noWindowsLeft());
}

void TestMessageBox::boxLeavesRoomForItsWholeTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");

    QTest::newRow("Nothing to Save") << "Nothing to Save" << int(StyleExclamation) << "BrannowPordune";
    QTest::newRow("information") << "OK" << int(StyleInformation) << "BrannowPordune";
    QTest::newRow("the unsaved-work question")
        << "You have not saved your work. Save?" << int(StyleYesNoCancel) << "Error Message";
}

void TestMessageBox::boxLeavesRoomForItsWholeTitle()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, title);

    // Openbox, for one, draws the title in bold beside an icon and three buttons, each about as
    // wide as the title bar is high: a line and a half.
    QFont bold = QApplication::font("QMessageBox");
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and three buttons make four items at one and a half heights each. The order of the
    // integer steps matters: with a height of 15, 4 * 15 * 3 / 2 is 90, while 3 / 2 taken first
    // would be 1 and give 60.
    const int needed = metrics.horizontalAdvance(title) + 4 * metrics.height() * 3 / 2;

    int width = -1;
    showAndAnswer(*m_platform, text, style, title, &width, [](QMessageBox *box) { box->done(-1); });
    // Also fails when no box came up, since width is then still -1.
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 pixels wide, %2 needed").arg(width).arg(needed)));
}

void TestMessageBox::answersAsChosen_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("button"); // QMessageBox's, or 0 for Esc
    QTest::addColumn<int>("answer");

    QTest::newRow("Yes") << int(StyleYesNoCancel) << int(QMessageBox::Yes) << int(AnswerYes);
    QTest::newRow("No") << int(StyleYesNoCancel) << int(QMessageBox::No) << int(AnswerNo);
    QTest::newRow("Cancel") << int(StyleYesNoCancel) << int(QMessageBox::Cancel) << int(AnswerCancel);
    QTest::newRow("Esc on the question") << int(StyleYesNoCancel) << 0 << int(AnswerCancel);
    QTest::newRow("OK") << int(StyleExclamation) << int(QMessageBox::Ok) << int(AnswerOk);
    QTest::newRow("Esc on a message") << int(StyleInformation) << 0 << int(AnswerOk);
}

void TestMessageBox::answersAsChosen()
{
    QFETCH(int, style);
    QFETCH(int, button);
    QFETCH(int, answer);

    int width = -1;
    const int chosen = showAndAnswer(*m_platform, QStringLiteral("Text"), style, QStringLiteral("Title"), &width,
                                     [button](QMessageBox *box) {
                                         // 0 can stand for Esc because it equals
                                         // QMessageBox::NoButton and so is no real button's value.
                                         if (button == 0)
                                             QTest::keyClick(box, Qt::Key_Escape);
                                         else
                                             box->button(QMessageBox::StandardButton(button))->click();
                                     });
    // Makes sure a box was really shown before its answer counts.
    QVERIFY(width > 0);
    QCOMPARE(chosen, answer);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
