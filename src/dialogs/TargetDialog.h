#pragma once

#include "dialogs/MarkupDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace bp {

// The "Specify a Target URL" dialog: a link to a named target, on another page (the URL) or
// on this one (no URL).
class TargetDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit TargetDialog(CommandHost &host);

    QLabel *Label1() const { return m_Label1; }
    QLineEdit *txtURL() const { return m_txtURL; }
    QLabel *Label2() const { return m_Label2; }
    QLineEdit *txttarget() const { return m_txttarget; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

    static constexpr int kLeft = 1785, kTop = 1650;

private:
    void insertLink();
    void clearFields();

    QLabel *m_Label1;
    QLineEdit *m_txtURL;
    QLabel *m_Label2;
    QLineEdit *m_txttarget;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace bp
