#include "dialogs/TargetDialog.h"

namespace bp {

TargetDialog::TargetDialog(BrannowPordune &frame)
    : MarkupDialog(frame, QStringLiteral("frmTarget"), QStringLiteral("Specify a Target URL"), 5085, 2865)
{
}

} // namespace bp
