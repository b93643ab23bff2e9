#pragma once

#include "dialogs/MarkupDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bp {

// The "Add an Image" dialog: an image tag from the image's location, its alignment (picked
// from the list or typed) and an alternate text.
class ImageDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit ImageDialog(CommandHost &host);

    QLabel *Label1() const { return m_Label1; }
    QLineEdit *txtIMG() const { return m_txtIMG; }
    QLabel *Label2() const { return m_Label2; }
    QComboBox *cmbAlign() const { return m_cmbAlign; }
    QLabel *Label3() const { return m_Label3; }
    QLineEdit *altText() const { return m_altText; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

    // Fills the alignment list, in the order the list shows it.
    void load() override;

    static constexpr int kLeft = 510, kTop = 1920;

private:
    void insertImage();
    void clearFields();

    QLabel *m_Label1;
    QLineEdit *m_txtIMG;
    QLabel *m_Label2;
    QComboBox *m_cmbAlign;
    QLabel *m_Label3;
    QLineEdit *m_altText;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

} // namespace bp
