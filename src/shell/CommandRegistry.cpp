/*
 * Stores commands by control name; binding a name again replaces its command, and an empty
 * std::function is skipped, not called.
 */
#include "shell/CommandRegistry.h"

#include <utility>

namespace bp {

void CommandRegistry::bind(const QString &controlName, Command command)
{
    m_commands.insert(controlName, std::move(command));
}

void CommandRegistry::run(const QString &controlName) const
{
    const auto it = m_commands.constFind(controlName);
    if (it != m_commands.constEnd() && *it)
        (*it)();
}

} // namespace bp
