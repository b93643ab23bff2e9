#include "dialogs/FontSizeDialog.h"

namespace bp {

FontSizeDialog::FontSizeDialog(BrannowPordune &frame)
    : MarkupDialog(frame, QStringLiteral("FSize"), QStringLiteral("Font Size"), 6810, 1500)
{
}

} // namespace bp
