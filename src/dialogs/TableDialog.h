#pragma once

#include "dialogs/MarkupDialog.h"

namespace bp {

// The "Table Designer" dialog.
class TableDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit TableDialog(BrannowPordune &frame);

    static constexpr int kLeft = 1455, kTop = 1440;
};

} // namespace bp
