#pragma once

namespace bp {

class BrannowPordune;
class EditorBox;

// Cut, Copy and Paste between the editor box and the system clipboard's plain text, and the two
// New commands. The palette's commands end by giving the editor box the focus; the menu's leave
// it where it was.
void registerEditCommands(BrannowPordune &frame);

// The editor box, reached by a command that leaves the focus alone: a document window that the
// touch brings up is displayed, but the window and control that held the focus keep it.
EditorBox *editorKeepingFocus(BrannowPordune &frame);

} // namespace bp
