#pragma once

namespace bp {

class BrannowPordune;

// The fixed-markup commands of the HTML menu, its Headers submenu and the palette: each inserts
// one fixed text and a line break at the editor box's caret, in one insertion.
void registerMarkupCommands(BrannowPordune &frame);

} // namespace bp
