#include "dialogs/MarkupDialog.h"

#include "platform/Platform.h"
#include "shell/BrannowPordune.h"
#include "shell/EditorBox.h"
#include "shell/Twips.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace bp {

MarkupDialog::MarkupDialog(BrannowPordune &frame, const QString &objectName,
                           const QString &caption, int clientWidthTwips, int clientHeightTwips)
    : m_frame(frame)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(scaledSize(clientWidthTwips, clientHeightTwips));
}

void MarkupDialog::placeControl(QWidget *control, const char *name, int left, int top, int width,
                                int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(scaledRect(left, top, width, height));
}

bool MarkupDialog::runOkSteps(const QString &requiredText, const QString &message,
                              const QStringList &pieces, const std::function<void()> &clearFields)
{
    m_frame.resetEmptyDocument();
    if (requiredText.isEmpty()) {
        m_frame.messageBox(message, StyleInformation);
        return false;
    }
    EditorBox *box = m_frame.MainWin();
    {
        EditorBox::EditBlock block(box);
        for (const QString &piece : pieces)
            box->insert(piece);
    }
    m_frame.hideChild(this);
    if (clearFields)
        clearFields();
    m_frame.focusEditor();
    return true;
}

void MarkupDialog::runCancel(const std::function<void()> &clearFields)
{
    m_frame.hideChild(this);
    if (clearFields)
        clearFields();
    m_frame.focusEditor();
}

void MarkupDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks the button that has the focus, and otherwise the default button.
        if (auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
            focused && isAncestorOf(focused) && focused->inherits("QPushButton")) {
            focused->click();
        } else if (m_defaultButton) {
            m_defaultButton->click();
        }
        event->accept();
        return;
    case Qt::Key_Escape:
        // No button is a cancel button: Esc does nothing.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

QSize MarkupDialog::sizeHint() const
{
    return minimumSize();
}

} // namespace bp
