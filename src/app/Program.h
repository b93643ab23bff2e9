#pragma once

#include "dialogs/MarkupDialogs.h"
#include "shell/BrannowPordune.h"

namespace bp {

class Platform;

// The whole program on a platform: the frame window, its markup dialogs, and every menu item and
// palette button bound to its command.
class Program
{
public:
    explicit Program(Platform &platform);

    BrannowPordune &frame() { return m_frame; }
    MarkupDialogs &dialogs() { return m_dialogs; }

private:
    BrannowPordune m_frame;
    MarkupDialogs m_dialogs;
};

} // namespace bp
