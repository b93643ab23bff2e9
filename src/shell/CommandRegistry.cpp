/*
 * Keeps commands under their controls' names. A name must be added before bind accepts it, while
 * run silently passes over a name without a command.
 */
#include "shell/CommandRegistry.h"

#include <utility>

namespace bp {

bool CommandRegistry::bind(const QString &controlName, Command command)
{
    if (!m_controls.contains(controlName)) {
        qWarning("no control is named %s: its command is not bound", qPrintable(controlName));
        return false;
    }
    // An empty command unbinds the control.
    if (command)
        m_commands.insert(controlName, std::move(command));
    else
        m_commands.remove(controlName);
    return true;
}

bool CommandRegistry::bind(const QList<Binding> &bindings)
{
    bool all = true;
    // bind stands left of && so that it still runs after a refusal.
    for (const Binding &binding : bindings)
        all = bind(QString::fromLatin1(binding.control), binding.command) && all;
    return all;
}

void CommandRegistry::run(const QString &controlName) const
{
    const auto it = m_commands.constFind(controlName);
    if (it != m_commands.constEnd())
        (*it)();
}

} // namespace bp
