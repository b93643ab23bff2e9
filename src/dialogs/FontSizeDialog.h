#pragma once

#include "dialogs/MarkupDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace bp {

// The "Font Size" dialog: a FONT SIZE tag pair picked from a sorted list, or any text typed.
// Its Cancel keeps the text for the next time.
class FontSizeDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit FontSizeDialog(CommandHost &host);

    QComboBox *cmbFont() const { return m_cmbFont; }
    QLabel *Label1() const { return m_Label1; }
    QPushButton *OKbttn() const { return m_OKbttn; }
    QPushButton *Cancelbttn() const { return m_Cancelbttn; }

    // Fills the list with the fourteen sizes, each in its sorted place.
    void load() override;

    static constexpr int kLeft = 540, kTop = 1665;

private:
    void insertFontSize();

    QComboBox *m_cmbFont;
    QLabel *m_Label1;
    QPushButton *m_OKbttn;
    QPushButton *m_Cancelbttn;
};

} // namespace bp
