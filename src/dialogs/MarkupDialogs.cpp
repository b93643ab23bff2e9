/*
 * Creates the markup dialogs on demand and ties each one's menu item and palette button to showing
 * it. The accessors share one template, which fills an empty slot and returns the same dialog
 * while that dialog lives. The bindings capture a pointer to this object, so it must outlive them.
 */
#include "dialogs/MarkupDialogs.h"

#include "dialogs/FontSizeDialog.h"
#include "dialogs/ImageDialog.h"
#include "dialogs/LinkDialog.h"
#include "dialogs/NameTagDialog.h"
#include "dialogs/TableDialog.h"
#include "dialogs/TargetDialog.h"
#include "shell/CommandHost.h"

namespace bp {

MarkupDialogs::MarkupDialogs(CommandHost &host)
    : m_host(host)
{
}

template <class Form>
Form *MarkupDialogs::dialog(QPointer<Form> &slot)
{
    // A QPointer turns null when its dialog is destroyed, so the next call builds a new one.
    if (!slot) {
        Form *form = new Form(m_host);
        // Filled before addDialog and load run, so a call back into the same accessor finds this
        // form instead of building a second.
        slot = form;
        m_host.addDialog(form, Form::kLeft, Form::kTop);
        form->load();
    }
    return slot;
}

LinkDialog *MarkupDialogs::frmA() { return dialog(m_frmA); }
NameTagDialog *MarkupDialogs::frmName() { return dialog(m_frmName); }
TargetDialog *MarkupDialogs::frmTarget() { return dialog(m_frmTarget); }
ImageDialog *MarkupDialogs::frmIMG() { return dialog(m_frmIMG); }
FontSizeDialog *MarkupDialogs::FSize() { return dialog(m_FSize); }
TableDialog *MarkupDialogs::Table() { return dialog(m_Table); }

CommandBindings MarkupDialogs::showCommands()
{
    // A show command creates its dialog when it does not exist, then makes it visible; nothing
    // else.
    struct ShowCommand {
        const char *menuItem;
        const char *paletteButton;
        QWidget *(*dialog)(MarkupDialogs &);
    };
    static const ShowCommand table[] = {
        {"mnuA", "A", [](MarkupDialogs &d) -> QWidget * { return d.frmA(); }},
        {"mnuName", "Name", [](MarkupDialogs &d) -> QWidget * { return d.frmName(); }},
        {"mnuTarget", "Target", [](MarkupDialogs &d) -> QWidget * { return d.frmTarget(); }},
        {"mnuIMG", "IMG", [](MarkupDialogs &d) -> QWidget * { return d.frmIMG(); }},
        {"mnuFont", "Font", [](MarkupDialogs &d) -> QWidget * { return d.FSize(); }},
        {"mnuTable", "Tablebttn", [](MarkupDialogs &d) -> QWidget * { return d.Table(); }},
    };
    CommandBindings bindings;
    for (const ShowCommand &row : table) {
        // The dialog is looked up at each run, so binding the commands creates none.
        const auto show = [this, dialog = row.dialog] { m_host.showChild(dialog(*this)); };
        bindings.append({row.menuItem, show});
        bindings.append({row.paletteButton, show});
    }
    return bindings;
}

} // namespace bp
