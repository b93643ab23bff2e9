#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

namespace bp {

class CommandHost;

// What the markup dialogs share: a fixed-size child window of the frame that never blocks,
// whose "OK" is the default button (Enter in any field clicks it) and which Esc leaves alone.
class MarkupDialog : public QWidget
{
    Q_OBJECT

public:
    // objectName is the dialog's name, caption its window caption, the size that of its client
    // area in twips.
    MarkupDialog(CommandHost &host, const QString &objectName, const QString &caption,
                 int clientWidthTwips, int clientHeightTwips);

    // The design size of the client area.
    QSize sizeHint() const override;

    CommandHost &host() const { return m_host; }

    // Fills the dialog's lists; run once, when its window has been created.
    virtual void load() {}

protected:
    // Places a control at its design rectangle (twips, scaled with the system font) under its
    // name, and returns it.
    template <class Control>
    Control *place(Control *control, const char *name, int left, int top, int width, int height)
    {
        placeControl(control, name, left, top, width, height);
        return control;
    }
    void placeControl(QWidget *control, const char *name, int left, int top, int width, int height);

    // The button that Enter clicks; a push button also takes the default button's look.
    void setDefaultButton(QAbstractButton *button);

    // Tab moves through the controls in this order; the first holds the focus when the dialog
    // comes up, from its design or after OK or Cancel hid it.
    void arrangeTabOrder(std::initializer_list<QWidget *> controls);

    // A text field that takes text of any length.
    static QLineEdit *textField(QWidget *parent);
    // A static prompt: plain text, no access key, never the focus.
    static QLabel *prompt(const QString &text, QWidget *parent);
    // Makes a combo box an edit field with a drop-down list: text of any length can be typed,
    // Enter adds nothing to the list, and typing completes nothing, so a typed text stays as
    // typed.
    static void makeEditableList(QComboBox *combo);
    // Empties a combo box's edit field; its list stays, with no entry selected.
    static void clearEditText(QComboBox *combo);

    // What OK does in every markup dialog. An empty editor box first gets the page template.
    // Then, when requiredText is empty, the message (under the application title) and nothing
    // more: returns false. Otherwise the texts go in at the caret, each its own insertion and
    // all one undo step, and the dialog is dismissed.
    bool insertAndDismiss(const QString &requiredText, const QString &message,
                          const QStringList &texts, const std::function<void()> &clearFields);
    // Hides the dialog, empties its fields with clearFields (when given) and gives the editor
    // box the focus: what Cancel does.
    void dismiss(const std::function<void()> &clearFields);
    // Hides the dialog so that it comes back with the focus on its first control.
    void hideDialog();

    void keyPressEvent(QKeyEvent *event) override;

private:
    CommandHost &m_host;
    QAbstractButton *m_defaultButton = nullptr;
};

} // namespace bp
