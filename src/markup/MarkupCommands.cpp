#include "markup/MarkupCommands.h"

#include "shell/BrannowPordune.h"

namespace bp {

void registerMarkupCommands(BrannowPordune &frame)
{
    Q_UNUSED(frame);
}

} // namespace bp
