#pragma once

namespace bp {

class BrannowPordune;

// Cut, Copy and Paste between the editor box and the system clipboard's plain text, and the two
// New commands. The palette's commands end by giving the editor box the focus; the menu's leave
// it where it was.
void registerEditCommands(BrannowPordune &frame);

} // namespace bp
