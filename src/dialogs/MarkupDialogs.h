#pragma once

#include "shell/CommandRegistry.h"

#include <QPointer>

namespace bp {

class CommandHost;
class FontSizeDialog;
class ImageDialog;
class LinkDialog;
class NameTagDialog;
class TableDialog;
class TargetDialog;

// The six markup dialogs of the frame window. Each accessor creates its dialog from its design,
// hidden and with its lists filled, when it does not exist; the show commands make it visible.
class MarkupDialogs
{
public:
    explicit MarkupDialogs(CommandHost &host);

    LinkDialog *frmA();
    NameTagDialog *frmName();
    TargetDialog *frmTarget();
    ImageDialog *frmIMG();
    FontSizeDialog *FSize();
    TableDialog *Table();

    // The show command of each dialog, on its menu item and on its palette button.
    CommandBindings showCommands();

private:
    template <class Form>
    Form *dialog(QPointer<Form> &slot);

    CommandHost &m_host;
    QPointer<LinkDialog> m_frmA;
    QPointer<NameTagDialog> m_frmName;
    QPointer<TargetDialog> m_frmTarget;
    QPointer<ImageDialog> m_frmIMG;
    QPointer<FontSizeDialog> m_FSize;
    QPointer<TableDialog> m_Table;
};

} // namespace bp
