#pragma once

#include "shell/CommandRegistry.h"

namespace bp {

class CommandHost;

// The File menu's and the palette's file commands: New, Open, Load, Save File As, Save, Exit.
CommandBindings fileCommands(CommandHost &host);

} // namespace bp
