#pragma once

#include "platform/CommonDialog.h"
#include "platform/Platform.h"

#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QPointer>

#include <memory>

class QFileDialog;

namespace bp {

// Icons and type names for the file dialog's list, decided from what the file system tells of
// an entry and from its name, never from its content: reading a file to sniff its type blocks
// on a pipe or on a file like /proc/kmsg whose read never ends.
class FileTypeIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    QMimeDatabase m_types;
};

class QtCommonDialog : public CommonDialog
{
public:
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    // The file dialog that the Open (1) or Save (2) action shows, set up but not yet shown. It
    // must not outlive this object, which holds its icon provider.
    std::unique_ptr<QFileDialog> createFileDialog(Action action);

protected:
    QString run(Action action) override;

private:
    QPointer<QWidget> m_parent;
    FileTypeIconProvider m_iconProvider;
};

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
