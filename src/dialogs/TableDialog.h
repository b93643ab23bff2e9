#pragma once

#include "dialogs/MarkupDialog.h"

#include <QtGlobal>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bp {

// The "Table Designer" dialog: builds the skeleton of a table from a column count, a row count,
// a border text and the NOWRAP choice, and inserts it at the caret as one undo step.
class TableDialog : public MarkupDialog
{
    Q_OBJECT

public:
    explicit TableDialog(CommandHost &host);

    QLabel *Label1() const { return m_Label1; }
    QLineEdit *Column() const { return m_Column; }
    QLineEdit *Rows() const { return m_Rows; }
    QLineEdit *Border() const { return m_Border; }
    QPushButton *Ok_bttn() const { return m_Ok_bttn; }
    QLabel *Label2() const { return m_Label2; }
    QLabel *Borders() const { return m_Borders; }
    QPushButton *Canel_bttn() const { return m_Canel_bttn; }
    QLabel *Label3() const { return m_Label3; }
    QCheckBox *chkNoWrap() const { return m_chkNoWrap; }

    static constexpr int kLeft = 1455, kTop = 1440;

    // The most cells (rows times columns) and the most rows a table may have: a larger one
    // would hold the editor for seconds and take hundreds of megabytes.
    static constexpr qint64 kMaxCells = 100000;
    static constexpr qint64 kMaxRows = 100000;

    // Reads a count: blanks around it, an optional sign, decimal digits with an optional
    // decimal point and fraction ("2", "+2", "-1", "2.5", ".5", "3."). Gives the whole part,
    // or 0 for a count below 1, saturated far above any bound; false for anything else
    // (empty, letters, an exponent, a comma, blanks inside).
    static bool readCount(const QString &text, qint64 *count);

    // The whole table text: the opening line, per row a "<TR>" line, its cell lines and a
    // "</TR>" line, then the closing line, each ending in CR LF.
    static QString tableText(qint64 rows, qint64 columns, const QString &border, bool noWrap);

    // The messages for a refused count.
    static QString columnsMessage();
    static QString rowsMessage();
    static QString tooLargeMessage();

private:
    void pressOk();
    void pressCancel();
    void clearFields();

    QLabel *m_Label1;
    QLineEdit *m_Column;
    QLineEdit *m_Rows;
    QLineEdit *m_Border;
    QPushButton *m_Ok_bttn;
    QLabel *m_Label2;
    QLabel *m_Borders;
    QPushButton *m_Canel_bttn;
    QLabel *m_Label3;
    QCheckBox *m_chkNoWrap;
};

} // namespace bp
