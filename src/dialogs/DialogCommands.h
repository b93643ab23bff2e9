#pragma once

namespace bp {

class BrannowPordune;

// The show commands of the six markup dialogs.
void registerDialogCommands(BrannowPordune &frame);

} // namespace bp
