/*
 * Hands the frame to four registration functions in turn; for a name bound twice, the later
 * binding wins.
 */
#include "shell/Commands.h"

#include "dialogs/DialogCommands.h"
#include "markup/MarkupCommands.h"
#include "shell/EditCommands.h"
#include "shell/FileCommands.h"

namespace bp {

void registerCommands(BrannowPordune &frame)
{
    registerFileCommands(frame);
    registerEditCommands(frame);
    registerMarkupCommands(frame);
    registerDialogCommands(frame);
}

} // namespace bp
