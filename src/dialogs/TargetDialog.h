#pragma once

#include "dialogs/MarkupDialog.h"

namespace bp {

// The "Specify a Target URL" dialog.
class TargetDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit TargetDialog(BrannowPordune &frame);

    static constexpr int kLeft = 1785, kTop = 1650;
};

} // namespace bp
