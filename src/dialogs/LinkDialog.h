#pragma once

#include "dialogs/MarkupDialog.h"

namespace bp {

// The "Define Link" dialog.
class LinkDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit LinkDialog(BrannowPordune &frame);

    static constexpr int kLeft = 1065, kTop = 3015;
};

} // namespace bp
