#include "dialogs/TableDialog.h"

#include "platform/Platform.h"
#include "shell/CommandHost.h"
#include "shell/EditorBox.h"
#include "shell/Texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bp {

namespace {

// Counts grow no further than this while they are read: far above any bound, and small enough
// that no arithmetic on them overflows.
constexpr qint64 kSaturated = qint64(1) << 40;

} // namespace

TableDialog::TableDialog(CommandHost &host)
    : MarkupDialog(host, QStringLiteral("Table"), QStringLiteral("Table Designer"), 5385, 2280)
{
    m_Label1 = place(prompt(QStringLiteral("How many columns?"), this), "Label1",
                     240, 240, 1575, 240);
    m_Column = place(textField(this), "Column", 840, 600, 375, 285);
    m_Rows = place(textField(this), "Rows", 2640, 600, 375, 285);
    m_Border = place(textField(this), "Border", 4440, 600, 405, 300);
    m_Ok_bttn = place(new QPushButton(QStringLiteral("OK"), this), "Ok_bttn",
                      870, 1470, 1455, 615);
    m_Label2 = place(prompt(QStringLiteral("How many rows?"), this), "Label2",
                     2280, 240, 1335, 240);
    m_Borders = place(prompt(QStringLiteral("Border Size"), this), "Borders",
                      4200, 240, 930, 210);
    m_Canel_bttn = place(new QPushButton(QStringLiteral("Cancel"), this), "Canel_bttn",
                         3105, 1470, 1455, 615);
    m_Label3 = place(prompt(QStringLiteral("Check For NOWRAP:"), this), "Label3",
                     1470, 1080, 1575, 255);
    // Only the square shows: the box is too narrow for its caption.
    m_chkNoWrap = place(new QCheckBox(QStringLiteral("Check1"), this), "chkNoWrap",
                        3210, 1080, 240, 225);

    setDefaultButton(m_Ok_bttn);
    // The check box comes last, after "Cancel".
    arrangeTabOrder({m_Column, m_Rows, m_Border, m_Ok_bttn, m_Canel_bttn, m_chkNoWrap});
    connect(m_Ok_bttn, &QPushButton::clicked, this, &TableDialog::pressOk);
    connect(m_Canel_bttn, &QPushButton::clicked, this, &TableDialog::pressCancel);
}

bool TableDialog::readCount(const QString &text, qint64 *count)
{
    const QString s = text.trimmed();
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    const auto isDigit = [&s](qsizetype at) {
        return s.at(at) >= QLatin1Char('0') && s.at(at) <= QLatin1Char('9');
    };
    qint64 whole = 0;
    bool anyDigit = false;
    for (; i < n && isDigit(i); ++i) {
        whole = qMin(kSaturated, whole * 10 + (s.at(i).unicode() - '0'));
        anyDigit = true;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        for (++i; i < n && isDigit(i); ++i)
            anyDigit = true;
    }
    if (!anyDigit || i != n)
        return false;
    // Every negative count is below 1.
    *count = negative ? 0 : whole;
    return true;
}

QString TableDialog::tableText(qint64 rows, qint64 columns, const QString &border, bool noWrap)
{
    const QString &br = texts::lineBreak;
    const QString opening = QStringLiteral("<TABLE ") + QStringLiteral(" BORDER = ")
                            + QLatin1Char('"') + border + QLatin1Char('"') + QStringLiteral(">")
                            + br;
    const QString closing = QStringLiteral("</TABLE>") + br;
    if (rows < 1)
        return opening + closing;

    // Every row is the same text: build it once.
    const QString cellEnd = (noWrap ? QStringLiteral(" NOWRAP") + QStringLiteral("> ")
                                    : QStringLiteral("> "))
                            + QStringLiteral("</TD>") + br;
    QString row = QStringLiteral("<TR>") + br;
    for (qint64 cell = 1; cell <= columns; ++cell) {
        row += QStringLiteral("<TD");
        row += QStringLiteral(" COLSTART=");
        row += QLatin1Char('"');
        row += QString::number(cell);
        row += QLatin1Char('"');
        row += cellEnd;
    }
    row += QStringLiteral("</TR>") + br;

    QString text;
    text.reserve(opening.size() + row.size() * rows + closing.size());
    text += opening;
    for (qint64 r = 0; r < rows; ++r)
        text += row;
    text += closing;
    return text;
}

QString TableDialog::columnsMessage()
{
    return QStringLiteral("Enter how many columns the table has, as a number such as 3, or Select Cancel");
}

QString TableDialog::rowsMessage()
{
    return QStringLiteral("Enter how many rows the table has, as a number such as 2, or Select Cancel");
}

QString TableDialog::tooLargeMessage()
{
    return QStringLiteral("A table can have at most %1 rows and at most %2 cells (rows times "
                          "columns): enter fewer, or Select Cancel")
        .arg(kMaxRows)
        .arg(kMaxCells);
}

void TableDialog::pressOk()
{
    // The counts are checked before anything is hidden or inserted, so that a count that
    // cannot be read never leaves half a table in the page.
    qint64 columns = 0;
    qint64 rows = 0;
    if (!readCount(m_Column->text(), &columns)) {
        host().messageBox(columnsMessage(), StyleInformation);
        return;
    }
    if (!readCount(m_Rows->text(), &rows)) {
        host().messageBox(rowsMessage(), StyleInformation);
        return;
    }
    // Without rows the column count makes no table larger.
    if (rows > kMaxRows || (rows >= 1 && columns > kMaxCells / rows)) {
        host().messageBox(tooLargeMessage(), StyleInformation);
        return;
    }

    const QString table = tableText(rows, columns, m_Border->text(), m_chkNoWrap->isChecked());
    // Hidden before the table goes in, as Cancel hides.
    hideDialog();
    // One insertion of the whole text leaves the same text and caret as its texts inserted
    // one by one would, and is far faster: only the border text can hold a lone CR or LF, and
    // the quotes around it keep it from joining a neighbour into a line break.
    EditorBox *box = host().MainWin();
    {
        EditorBox::EditBlock block(box);
        box->insert(table);
    }
    clearFields();
    host().focusEditor();
}

void TableDialog::pressCancel()
{
    dismiss([this] { clearFields(); });
}

void TableDialog::clearFields()
{
    // The check box keeps its state.
    m_Border->clear();
    m_Rows->clear();
    m_Column->clear();
}

} // namespace bp
