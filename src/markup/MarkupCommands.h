#pragma once

#include "shell/CommandRegistry.h"

namespace bp {

class CommandHost;

// The fixed-markup commands of the HTML menu, its Headers submenu and the palette: each inserts
// one fixed text and a line break at the editor box's caret, in one insertion.
CommandBindings markupCommands(CommandHost &host);

} // namespace bp
