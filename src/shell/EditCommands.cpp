#include "shell/EditCommands.h"

#include "platform/Platform.h"
#include "shell/BrannowPordune.h"
#include "shell/EditorBox.h"
#include "shell/Texts.h"

namespace bp {

namespace {

// The text is on the clipboard before it leaves the editor box.
void cut(BrannowPordune &frame, bool focusEditor)
{
    EditorBox *box = frame.MainWin();
    frame.platform().setClipboardText(box->selectedText());
    box->insert(QString());
    if (focusEditor)
        frame.focusEditor();
}

void copy(BrannowPordune &frame, bool focusEditor)
{
    frame.platform().setClipboardText(frame.MainWin()->selectedText());
    if (focusEditor)
        frame.focusEditor();
}

// A clipboard without text pastes the empty text: a selection is deleted.
void paste(BrannowPordune &frame, bool focusEditor)
{
    const QString text = frame.platform().clipboardText();
    frame.MainWin()->insert(text);
    if (focusEditor)
        frame.focusEditor();
}

// Whatever the editor box held is discarded without a question; Saved keeps its value.
void startNewPage(BrannowPordune &frame, bool focusEditor)
{
    EditorBox *box = frame.MainWin();
    box->setText(QString());
    box->insert(texts::pageTemplate);
    if (focusEditor)
        frame.focusEditor();
    frame.setDocumentCaption(texts::untitledCaption);
}

} // namespace

void registerEditCommands(BrannowPordune &frame)
{
    struct EditCommand {
        const char *control;
        void (*run)(BrannowPordune &, bool focusEditor);
        bool focusEditor;
    };
    static const EditCommand table[] = {
        {"mnuCut", cut, false},
        {"cutbttn", cut, true},
        {"mnuCopy", copy, false},
        {"copybttn", copy, true},
        {"mnuPaste", paste, false},
        {"pastebttn", paste, true},
        {"mnNew", startNewPage, false},
        {"new", startNewPage, true},
    };
    for (const EditCommand &row : table) {
        frame.commands().bind(QString::fromLatin1(row.control),
                              [&frame, run = row.run, focus = row.focusEditor] { run(frame, focus); });
    }
}

} // namespace bp
