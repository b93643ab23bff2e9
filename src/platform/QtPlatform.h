/*
 * Declares the Qt file dialog and the platform that owns it. QtPlatform keeps one dialog object
 * and lends it by reference, so that reference must not outlive the platform; attach() gives the
 * dialog its parent window.
 */
#pragma once

#include "platform/CommonDialog.h"
#include "platform/Platform.h"

#include <QPointer>

namespace bp {

class QtCommonDialog : public CommonDialog
{
public:
    QtCommonDialog();
    void setParentWidget(QWidget *parent) { m_parent = parent; }

protected:
    QString run(int action) override;

private:
    // Becomes null when the window is destroyed, so a later dialog has no parent rather than a
    // dangling one.
    QPointer<QWidget> m_parent;
};

// The platform services on Qt: QFileDialog, QMessageBox, QClipboard and the real file system.
class QtPlatform : public Platform
{
public:
    void attach(QWidget *frame) override { m_dialog.setParentWidget(frame); }
    CommonDialog &commonDialog() override { return m_dialog; }
    int messageBox(QWidget *parent, const QString &text, int style,
                   const QString &title) override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    void endProgram() override;


private:
    QtCommonDialog m_dialog;
};

} // namespace bp
