/*
 * Lays out a one-field form that puts a named anchor into the page. OK hands the name, a refusal
 * message and the anchor's pieces to the base class, while Cancel goes through dismiss. Both pass
 * clearFields along as a callback.
 */
#include "dialogs/NameTagDialog.h"

#include "shell/Texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bp {

NameTagDialog::NameTagDialog(CommandHost &host)
    : MarkupDialog(host, QStringLiteral("frmName"), QStringLiteral("Name Tag"), 6360, 1350)
{
    m_Label1 = place(prompt(QStringLiteral("Enter the Name of the Anchor:"), this),
                     "Label1", 360, 120, 2295, 255);
    m_txtName = place(textField(this), "txtName", 480, 600, 1935, 285);
    m_cmdOK = place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 2760, 480, 1455, 615);
    m_cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel",
                        4440, 480, 1455, 615);
    setDefaultButton(m_cmdOK);
    arrangeTabOrder({m_txtName, m_cmdOK, m_cmdCancel});

    connect(m_cmdOK, &QPushButton::clicked, this, &NameTagDialog::insertAnchor);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        dismiss([this] { clearFields(); });
    });
}

void NameTagDialog::insertAnchor()
{
    // The name is passed twice: alone beside the message, and as the middle piece between the
    // quotes. For the name top, the pieces read A NAME="top" in order, then the closing tag and a
    // line break.
    insertAndDismiss(m_txtName->text(), QStringLiteral("Either Enter a Name or Select Cancel"),
                     {QStringLiteral("<A NAME=\""), m_txtName->text(),
                      QStringLiteral("\"></A>") + texts::lineBreak},
                     [this] { clearFields(); });
}

void NameTagDialog::clearFields()
{
    m_txtName->clear();
}

} // namespace bp
