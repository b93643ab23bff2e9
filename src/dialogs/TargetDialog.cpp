/*
 * Lays out a two-field form that builds a link from an optional URL and a target name. OK passes
 * the pieces of the link to the base class, and Cancel goes through dismiss; both hand over
 * clearFields as a callback.
 */
#include "dialogs/TargetDialog.h"

#include "shell/CommandHost.h"
#include "shell/Texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bp {

TargetDialog::TargetDialog(CommandHost &host)
    : MarkupDialog(host, QStringLiteral("frmTarget"), QStringLiteral("Specify a Target URL"),
                   5085, 2865)
{
    m_Label1 = place(prompt(QStringLiteral("Enter the URL of the Target or leave blank if within "
                                           "document:"), this),
                     "Label1", 240, 120, 5055, 255);
    m_txtURL = place(textField(this), "txtURL", 240, 480, 4575, 285);
    m_Label2 = place(prompt(QStringLiteral("Enter the name of the Target:"), this),
                     "Label2", 240, 960, 2175, 255);
    m_txttarget = place(textField(this), "txttarget", 240, 1440, 4575, 285);
    m_cmdOK = place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 720, 2040, 1335, 615);
    m_cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel",
                        3120, 2040, 1215, 615);
    setDefaultButton(m_cmdOK);
    // The optional URL comes before the required name.
    arrangeTabOrder({m_txtURL, m_txttarget, m_cmdOK, m_cmdCancel});

    connect(m_cmdOK, &QPushButton::clicked, this, &TargetDialog::insertLink);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        dismiss([this] { clearFields(); });
    });
}

void TargetDialog::insertLink()
{
    // Only the target name goes in beside the message; the URL may stay blank. URL page.htm with
    // target top gives page.htm#top, and a blank URL gives #top, which leads to a place in the
    // same document.
    insertAndDismiss(m_txttarget->text(), QStringLiteral("Either Enter the Target Name or Select Cancel"),
                     {QStringLiteral("<A HREF=\""), m_txtURL->text(),
                      QStringLiteral("#") + m_txttarget->text(),
                      QStringLiteral("\"></A>") + texts::lineBreak},
                     [this] { clearFields(); });
}

void TargetDialog::clearFields()
{
    // MarkupDialogs keeps the dialog for reuse, so a URL left here could slip into the next link.
    m_txtURL->clear();
    m_txttarget->clear();
}

} // namespace bp
