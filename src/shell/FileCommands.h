#pragma once

namespace bp {

class BrannowPordune;

// The File menu's and the palette's file commands: Open, Load, Save File As, Save, Exit.
void registerFileCommands(BrannowPordune &frame);

} // namespace bp
