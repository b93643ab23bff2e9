#pragma once

namespace bp {

class BrannowPordune;

// Cut, Copy and Paste on the system clipboard, and the two New commands.
void registerEditCommands(BrannowPordune &frame);

} // namespace bp
