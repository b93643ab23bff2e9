#include "dialogs/TableDialog.h"

namespace bp {

TableDialog::TableDialog(BrannowPordune &frame)
    : MarkupDialog(frame, QStringLiteral("Table"), QStringLiteral("Table Designer"), 5385, 2280)
{
}

} // namespace bp
