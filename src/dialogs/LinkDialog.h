#pragma once

#include "dialogs/MarkupDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace bp {

// The "Define Link" dialog: a link to the URL typed, with no link text.
class LinkDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit LinkDialog(CommandHost &host);

    QLabel *Label1() const { return m_Label1; }
    QLineEdit *txtURL() const { return m_txtURL; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

    static constexpr int kLeft = 1065, kTop = 3015;

private:
    void insertLink();
    void clearFields();

    QLabel *m_Label1;
    QLineEdit *m_txtURL;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace bp
