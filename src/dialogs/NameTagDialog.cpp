#include "dialogs/NameTagDialog.h"

namespace bp {

NameTagDialog::NameTagDialog(BrannowPordune &frame)
    : MarkupDialog(frame, QStringLiteral("frmName"), QStringLiteral("Name Tag"), 6360, 1350)
{
}

} // namespace bp
