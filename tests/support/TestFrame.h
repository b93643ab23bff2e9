#pragma once

#include "support/FakePlatform.h"

#include "app/Program.h"

#include <memory>

class QLineEdit;
class QWidget;

namespace bp::test {

// A fresh program on a fake platform, its frame window shown and active, as the program starts.
class TestFrame
{
public:
    TestFrame();
    ~TestFrame();

    BrannowPordune &frame() { return m_program->frame(); }
    BrannowPordune *operator->() { return &m_program->frame(); }
    MarkupDialogs &dialogs() { return m_program->dialogs(); }
    FakePlatform platform;

    // Presses the title screen's "OK".
    void pressOk();
    // Runs a control's command as the user does: chooses the menu item, or clicks the picture
    // on the palette.
    void run(const QString &control);
    // A text field holding text, in a window of its own in the workspace, with the focus.
    QLineEdit *focusField(const QString &text);
    // Closes a child window with its close box, as the user does.
    static void closeChild(QWidget *form);
    // The widget that holds the keyboard focus.
    static QWidget *focus();

private:
    std::unique_ptr<Program> m_program;
};

// Drops the warning that the offscreen platform gives for every window with a size hint (it
// cannot pass size hints on), so that the warnings that matter stand out in a test's output.
// Installed once, over Qt Test's own handler; TestFrame does it itself.
void dropOffscreenSizeHintWarnings();

// Whether any top-level widget other than those Qt keeps for itself is left; for cleanup().
bool noWindowsLeft();

} // namespace bp::test
