#pragma once

#include "dialogs/MarkupDialog.h"

namespace bp {

// The "Name Tag" dialog.
class NameTagDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit NameTagDialog(BrannowPordune &frame);

    static constexpr int kLeft = 1545, kTop = 4935;
};

} // namespace bp
