#pragma once

#include "dialogs/MarkupDialog.h"

namespace bp {

// The "Font Size" dialog.
class FontSizeDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit FontSizeDialog(BrannowPordune &frame);

    static constexpr int kLeft = 540, kTop = 1665;
};

} // namespace bp
