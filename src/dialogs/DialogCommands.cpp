/*
 * Gives each markup dialog two command names, a menu item and a palette button, which share one
 * show action. Running either gets the dialog from the frame and passes it to showChild.
 */
#include "dialogs/DialogCommands.h"

#include "dialogs/FontSizeDialog.h"
#include "dialogs/ImageDialog.h"
#include "dialogs/LinkDialog.h"
#include "dialogs/NameTagDialog.h"
#include "dialogs/TableDialog.h"
#include "dialogs/TargetDialog.h"
#include "shell/BrannowPordune.h"

namespace bp {

void registerDialogCommands(BrannowPordune &frame)
{
    // Each show command creates its dialog (running its load work) when it does not exist,
    // then makes it visible; nothing else.
    struct ShowCommand {
        const char *menuItem;
        const char *paletteButton;
        QWidget *(*dialog)(BrannowPordune &);
    };
    // These lambdas capture nothing, so they convert to the plain function pointer of the struct.
    static const ShowCommand table[] = {
        {"mnuA", "A", [](BrannowPordune &f) -> QWidget * { return f.frmA(); }},
        {"mnuName", "Name", [](BrannowPordune &f) -> QWidget * { return f.frmName(); }},
        {"mnuTarget", "Target", [](BrannowPordune &f) -> QWidget * { return f.frmTarget(); }},
        {"mnuIMG", "IMG", [](BrannowPordune &f) -> QWidget * { return f.frmIMG(); }},
        {"mnuFont", "Font", [](BrannowPordune &f) -> QWidget * { return f.FSize(); }},
        {"mnuTable", "Tablebttn", [](BrannowPordune &f) -> QWidget * { return f.Table(); }},
    };
    for (const ShowCommand &row : table) {
        // The row's function pointer is copied, but the frame is captured by reference and must
        // outlive the bound commands. The dialog is fetched when a command runs, not here.
        const auto show = [&frame, dialog = row.dialog] { frame.showChild(dialog(frame)); };
        frame.commands().bind(QString::fromLatin1(row.menuItem), show);
        frame.commands().bind(QString::fromLatin1(row.paletteButton), show);
    }
}

} // namespace bp
