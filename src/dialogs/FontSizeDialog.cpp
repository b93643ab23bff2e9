#include "dialogs/FontSizeDialog.h"

#include "shell/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace bp {

namespace {

// Adds an item where it belongs in a list kept in ascending order of its texts (compared
// character by character, so "+" comes before "-").
void addSorted(QComboBox *combo, const QString &text)
{
    int at = combo->count();
    while (at > 0 && QString::compare(text, combo->itemText(at - 1), Qt::CaseSensitive) < 0)
        --at;
    combo->insertItem(at, text);
}

} // namespace

FontSizeDialog::FontSizeDialog(CommandHost &host)
    : MarkupDialog(host, QStringLiteral("FSize"), QStringLiteral("Font Size"), 6810, 1500)
{
    m_cmbFont = place(new QComboBox(this), "cmbFont", 240, 720, 3495, 315);
    makeEditableList(m_cmbFont);
    m_Label1 = place(prompt(QStringLiteral("Choose the Size Font:"), this),
                     "Label1", 360, 240, 2175, 255);
    m_OKbttn = place(new QPushButton(QStringLiteral("OK"), this), "OKbttn", 3960, 600, 1215, 615);
    m_Cancelbttn = place(new QPushButton(QStringLiteral("Cancel"), this), "Cancelbttn",
                         5280, 600, 1095, 615);
    setDefaultButton(m_OKbttn);
    arrangeTabOrder({m_cmbFont, m_OKbttn, m_Cancelbttn});

    connect(m_OKbttn, &QPushButton::clicked, this, &FontSizeDialog::insertFontSize);
    // Cancel keeps the text.
    connect(m_Cancelbttn, &QPushButton::clicked, this, [this] { dismiss(nullptr); });
}

void FontSizeDialog::load()
{
    for (const char *size : {"-7", "-6", "-5", "-4", "-3", "-2", "-1",
                             "+1", "+2", "+3", "+4", "+5", "+6", "+7"})
        addSorted(m_cmbFont, QStringLiteral("<FONT SIZE=\"%1\"></FONT>").arg(QLatin1String(size)));
    // Adding to an empty list selects its first item; the field starts empty all the same.
    clearEditText(m_cmbFont);
}

void FontSizeDialog::insertFontSize()
{
    const QString size = m_cmbFont->currentText();
    insertAndDismiss(size, QStringLiteral("Either Choose a Font Size or Select Cancel"),
                     {size + texts::lineBreak},
                     [this] { clearEditText(m_cmbFont); });
}

} // namespace bp
