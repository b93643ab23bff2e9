#include "shell/EditCommands.h"

#include "shell/BrannowPordune.h"

namespace bp {

void registerEditCommands(BrannowPordune &frame)
{
    Q_UNUSED(frame);
}

} // namespace bp
