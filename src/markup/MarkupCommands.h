#pragma once

namespace bp {

class BrannowPordune;

// The fixed-markup commands of the HTML menu and the palette.
void registerMarkupCommands(BrannowPordune &frame);

} // namespace bp
