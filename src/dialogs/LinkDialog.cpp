#include "dialogs/LinkDialog.h"

namespace bp {

LinkDialog::LinkDialog(BrannowPordune &frame)
    : MarkupDialog(frame, QStringLiteral("frmA"), QStringLiteral("Define Link"), 6210, 1860)
{
}

} // namespace bp
