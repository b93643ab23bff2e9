#pragma once

#include "platform/CommonDialog.h"
#include "platform/FileTypeIconProvider.h"

#include <QPointer>

#include <memory>

class QFileDialog;

namespace bp {

// The file dialog on Qt: a QFileDialog with the filter's entries, the entry FilterIndex chosen.
class QtCommonDialog : public CommonDialog
{
public:
    QtCommonDialog();
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    // The file dialog that the Open or the Save action shows, set up but not yet shown. It
    // must not outlive this object, which holds its icon provider.
    std::unique_ptr<QFileDialog> createFileDialog(Action action);

protected:
    QString run(Action action) override;

private:
    QPointer<QWidget> m_parent;
    FileTypeIconProvider m_iconProvider;
};

} // namespace bp
