/*
 * Constructs the frame before the dialogs that refer to it, then binds four command sets to the
 * frame's registry.
 */
#include "app/Program.h"

#include "markup/MarkupCommands.h"
#include "shell/EditCommands.h"
#include "shell/FileCommands.h"

namespace bp {

Program::Program(Platform &platform)
    : m_frame(platform)
    , m_dialogs(m_frame)
{
    CommandRegistry &commands = m_frame.commands();
    for (const CommandBindings &bindings : {fileCommands(m_frame), editCommands(m_frame),
                                            markupCommands(m_frame), m_dialogs.showCommands()}) {
        // Bound outside the assertion, whose condition release builds do not evaluate.
        const bool bound = commands.bind(bindings);
        Q_ASSERT_X(bound, "Program", "a command names no control");
        Q_UNUSED(bound);
    }
}

} // namespace bp
