/*
 * Builds the bindings for cut, copy and paste from a table that pairs each control with a shared
 * function and a focus flag. The editor box is fetched from the host when a command runs, not when
 * it is bound.
 */
#include "shell/EditCommands.h"

#include "platform/Platform.h"
#include "shell/CommandHost.h"
#include "shell/EditorBox.h"

namespace bp {

namespace {

// The text is on the clipboard before it leaves the editor box.
void cut(CommandHost &host, bool focusEditor)
{
    EditorBox *box = host.MainWin();
    host.platform().setClipboardText(box->selectedText());
    // Inserting the empty text over the selection deletes it as one undo step.
    box->insert(QString());
    if (focusEditor)
        host.focusEditor();
}

void copy(CommandHost &host, bool focusEditor)
{
    host.platform().setClipboardText(host.MainWin()->selectedText());
    if (focusEditor)
        host.focusEditor();
}

// A clipboard without text pastes the empty text: a selection is deleted.
void paste(CommandHost &host, bool focusEditor)
{
    const QString text = host.platform().clipboardText();
    host.MainWin()->insert(text);
    if (focusEditor)
        host.focusEditor();
}

} // namespace

CommandBindings editCommands(CommandHost &host)
{
    struct EditCommand {
        const char *control;
        void (*run)(CommandHost &, bool focusEditor);
        bool focusEditor;
    };
    static const EditCommand table[] = {
        {"mnuCut", cut, false},
        {"cutbttn", cut, true},
        {"mnuCopy", copy, false},
        {"copybttn", copy, true},
        {"mnuPaste", paste, false},
        {"pastebttn", paste, true},
    };
    CommandBindings bindings;
    // Each lambda copies its row's function and flag but holds the host by reference, so the host
    // must outlive the bindings.
    for (const EditCommand &row : table)
        bindings.append({row.control, [&host, run = row.run, focus = row.focusEditor] { run(host, focus); }});
    return bindings;
}

} // namespace bp
