#pragma once

#include "shell/CommandRegistry.h"

namespace bp {

class CommandHost;

// Cut, Copy and Paste between the editor box and the system clipboard's plain text. The
// palette's commands end by giving the editor box the focus; the menu's leave it where it was.
CommandBindings editCommands(CommandHost &host);

} // namespace bp
