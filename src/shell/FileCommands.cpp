#include "shell/FileCommands.h"

#include "shell/BrannowPordune.h"

namespace bp {

void registerFileCommands(BrannowPordune &frame)
{
    Q_UNUSED(frame);
}

} // namespace bp
