/*
 * Turns the typed URL into an empty anchor pair at the editor's caret. OK goes through
 * insertAndDismiss(), and Cancel straight to dismiss(); either way the field is emptied once the
 * dialog is hidden, unless OK refuses an empty URL.
 */
#include "dialogs/LinkDialog.h"

#include "shell/Texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bp {

LinkDialog::LinkDialog(CommandHost &host)
    : MarkupDialog(host, QStringLiteral("frmA"), QStringLiteral("Define Link"), 6210, 1860)
{
    m_Label1 = place(prompt(QStringLiteral("Enter the URL of the Link starting with http:// or "
                                           "similar header:"), this),
                     "Label1", 240, 120, 4695, 255);
    m_txtURL = place(textField(this), "txtURL", 240, 480, 5775, 285);
    m_cmdOK = place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 240, 960, 1215, 615);
    m_cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel",
                        1680, 960, 1215, 615);
    setDefaultButton(m_cmdOK);
    arrangeTabOrder({m_txtURL, m_cmdOK, m_cmdCancel});

    connect(m_cmdOK, &QPushButton::clicked, this, &LinkDialog::insertLink);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        dismiss([this] { clearFields(); });
    });
}

void LinkDialog::insertLink()
{
    // The test is for an empty string, so a single space passes. The list holds its own copy of
    // the URL before clearFields() runs, so emptying the field cannot change what is inserted.
    insertAndDismiss(m_txtURL->text(), QStringLiteral("Either Enter a URL or Select Cancel"),
                     {QStringLiteral("<A HREF=\""), m_txtURL->text(),
                      QStringLiteral("\"></A>") + texts::lineBreak},
                     [this] { clearFields(); });
}

void LinkDialog::clearFields()
{
    m_txtURL->clear();
}

} // namespace bp
