#pragma once

namespace bp {

class BrannowPordune;

// Binds every menu item and palette button that has a command to it.
void registerCommands(BrannowPordune &frame);

} // namespace bp
