#pragma once

#include "platform/Platform.h"
#include "platform/QtCommonDialog.h"

namespace bp {

// The platform services on Qt: QFileDialog, QMessageBox, QClipboard and the real file system.
class QtPlatform : public Platform
{
public:
    void attach(QWidget *frame) override { m_dialog.setParentWidget(frame); }
    CommonDialog &commonDialog() override { return m_dialog; }
    MessageAnswer messageBox(QWidget *parent, const QString &text, MessageStyle style,
                             const QString &title) override;
    QString clipboardText() override;
    void setClipboardText(const QString &text) override;
    void endProgram() override;

private:
    QtCommonDialog m_dialog;
};

} // namespace bp
