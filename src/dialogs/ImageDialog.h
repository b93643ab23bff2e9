#pragma once

#include "dialogs/MarkupDialog.h"

namespace bp {

// The "Add an Image" dialog.
class ImageDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit ImageDialog(BrannowPordune &frame);

    static constexpr int kLeft = 510, kTop = 1920;
};

} // namespace bp
