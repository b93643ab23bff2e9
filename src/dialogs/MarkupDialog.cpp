#include "dialogs/MarkupDialog.h"

#include "platform/Platform.h"
#include "shell/CommandHost.h"
#include "shell/EditorBox.h"
#include "shell/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace bp {

MarkupDialog::MarkupDialog(CommandHost &host, const QString &objectName,
                           const QString &caption, int clientWidthTwips, int clientHeightTwips)
    : m_host(host)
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

void MarkupDialog::setDefaultButton(QAbstractButton *button)
{
    m_defaultButton = button;
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setDefault(true);
}

void MarkupDialog::arrangeTabOrder(std::initializer_list<QWidget *> controls)
{
    // A child window that comes up for the first time gives the focus to the first control of
    // its focus chain that takes focus. Only labels, which take none, may be created before the
    // first control, and setTabOrder() moves each later control behind its predecessor, so the
    // first control stays the first.
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QLineEdit *MarkupDialog::textField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    // A line edit cuts its text at 32,767 characters unless told otherwise.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QLabel *MarkupDialog::prompt(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

void MarkupDialog::makeEditableList(QComboBox *combo)
{
    combo->setEditable(true);
    combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
}

void MarkupDialog::clearEditText(QComboBox *combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

bool MarkupDialog::insertAndDismiss(const QString &requiredText, const QString &message,
                                    const QStringList &texts,
                                    const std::function<void()> &clearFields)
{
    m_host.resetEmptyDocument();
    if (requiredText.isEmpty()) {
        m_host.messageBox(message, StyleInformation);
        return false;
    }
    EditorBox *box = m_host.MainWin();
    {
        EditorBox::EditBlock block(box);
        for (const QString &text : texts)
            box->insert(text);
    }
    dismiss(clearFields);
    return true;
}

void MarkupDialog::dismiss(const std::function<void()> &clearFields)
{
    hideDialog();
    if (clearFields)
        clearFields();
    m_host.focusEditor();
}

void MarkupDialog::hideDialog()
{
    // Hiding a window that holds the focus passes the focus on from control to control inside
    // it, and the window would come back with it wherever that ended. Letting go of it first
    // brings the dialog back with the focus on its first control, where its emptied fields
    // start.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    m_host.hideChild(this);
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
