#pragma once

#include "dialogs/MarkupDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace bp {

// The "Name Tag" dialog: a named anchor, a place in the page that a link can lead to.
class NameTagDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit NameTagDialog(CommandHost &host);

    QLabel *Label1() const { return m_Label1; }
    QLineEdit *txtName() const { return m_txtName; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

    static constexpr int kLeft = 1545, kTop = 4935;

private:
    void insertAnchor();
    void clearFields();

    QLabel *m_Label1;
    QLineEdit *m_txtName;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace bp
