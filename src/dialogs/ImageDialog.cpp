#include "dialogs/ImageDialog.h"

namespace bp {

ImageDialog::ImageDialog(BrannowPordune &frame)
    : MarkupDialog(frame, QStringLiteral("frmIMG"), QStringLiteral("Add an Image"), 6660, 3570)
{
}

} // namespace bp
