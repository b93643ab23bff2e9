#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace bp {

// Maps a control's name to the command its Click runs. A control with no command is inert.
class CommandRegistry
{
public:
    using Command = std::function<void()>;

    void bind(const QString &controlName, Command command);
    bool has(const QString &controlName) const { return m_commands.contains(controlName); }
    // Runs the control's command; does nothing for a control without one.
    void run(const QString &controlName) const;

private:
    QHash<QString, Command> m_commands;
};

} // namespace bp
