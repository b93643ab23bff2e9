#pragma once

#include "platform/Platform.h"
#include "shell/Texts.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace bp {

class CommonDialog;
class EditorBox;

// What the commands and the dialogs reach of the frame window: the document in its editor box,
// the keyboard focus, the child windows they show and hide, messages and the platform.
class CommandHost
{
public:
    virtual ~CommandHost() = default;

    virtual Platform &platform() const = 0;
    CommonDialog &CommonDialog1() const { return platform().commonDialog(); }

    // The editor box, with its document window created when it does not exist.
    virtual EditorBox *MainWin() = 0;
    virtual void focusEditor() = 0;

    // Replaces the whole text with the page template and sets the untitled caption.
    virtual void startPage(const QString &pageTemplate) = 0;
    // When the editor box is empty: starts the page from the page template. Otherwise nothing.
    void resetEmptyDocument();

    virtual void setDocumentCaption(const QString &caption) = 0;
    virtual qint16 Saved() const = 0;
    virtual void setSaved(qint16 saved) = 0;

    // A modal message box under the title given, or under the application title.
    virtual MessageAnswer messageBox(const QString &text, MessageStyle style, const QString &title) = 0;
    MessageAnswer messageBox(const QString &text, MessageStyle style)
    {
        return messageBox(text, style, texts::applicationTitle);
    }

    // Makes a dialog's form a fixed-size child window of the workspace at its design place
    // (twips), not yet shown.
    virtual void addDialog(QWidget *form, int left, int top) = 0;
    // Makes a child window visible and active; hides one.
    virtual void showChild(QWidget *form) = 0;
    virtual void hideChild(QWidget *form) = 0;
};

} // namespace bp
