#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace bp {

// Maps a control's name to the command its Click runs. Only a control the registry was told of
// can have a command; a control with no command is inert.
class CommandRegistry
{
public:
    using Command = std::function<void()>;

    struct Binding {
        const char *control;
        Command command;
    };

    // Names a menu item or palette button that a command may be bound to.
    void addControl(const QString &controlName) { m_controls.insert(controlName); }

    // Binds each control to its command, replacing the one it had. A name that no control has
    // is refused with a warning; returns false when any was.
    [[nodiscard]] bool bind(const QList<Binding> &bindings);
    [[nodiscard]] bool bind(const QString &controlName, Command command);

    bool has(const QString &controlName) const { return m_commands.contains(controlName); }
    // Runs the control's command; does nothing for a control without one.
    void run(const QString &controlName) const;

private:
    QSet<QString> m_controls;
    QHash<QString, Command> m_commands;
};

using CommandBindings = QList<CommandRegistry::Binding>;

} // namespace bp
