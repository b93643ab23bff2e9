/*
 * Builds an image tag from three fields and puts it in at the editor's caret. OK hands the pieces
 * to insertAndDismiss(), which refuses an empty location and leaves the dialog open with its
 * fields as typed. A successful OK and Cancel both hide the dialog first and then empty the fields
 * through clearFields().
 */
#include "dialogs/ImageDialog.h"

#include "shell/Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bp {

ImageDialog::ImageDialog(CommandHost &host)
    : MarkupDialog(host, QStringLiteral("frmIMG"), QStringLiteral("Add an Image"), 6660, 3570)
{
    m_Label1 = place(prompt(QStringLiteral("Enter the location and the name of the image:"), this),
                     "Label1", 120, 120, 3495, 255);
    // This must stay the first control created that takes the focus, or the dialog would come up
    // with the focus on another one.
    m_txtIMG = place(textField(this), "txtIMG", 120, 480, 6375, 285);
    m_Label2 = place(prompt(QStringLiteral("Select Alignment of the Image:"), this),
                     "Label2", 120, 840, 3255, 255);
    m_cmbAlign = place(new QComboBox(this), "cmbAlign", 120, 1200, 1935, 315);
    makeEditableList(m_cmbAlign);
    m_Label3 = place(prompt(QStringLiteral("Enter Alternate Text:"), this),
                     "Label3", 120, 1800, 1575, 255);
    m_altText = place(textField(this), "altText", 120, 2160, 6375, 285);
    m_cmdOK = place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 2040, 2640, 1455, 615);
    m_cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel",
                        4080, 2640, 1575, 615);
    setDefaultButton(m_cmdOK);
    arrangeTabOrder({m_txtIMG, m_cmbAlign, m_altText, m_cmdOK, m_cmdCancel});

    connect(m_cmdOK, &QPushButton::clicked, this, &ImageDialog::insertImage);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        dismiss([this] { clearFields(); });
    });
}

void ImageDialog::load()
{
    for (const char *alignment : {"CENTER", "LEFT", "RIGHT", "TOP", "TEXTTOP", "MIDDLE",
                                  "ABSMIDDLE", "BASELINE", "BOTTOM", "ABSBOTTOM"})
        m_cmbAlign->addItem(QString::fromLatin1(alignment));
    // Adding to an empty list selects its first entry; the field starts empty all the same.
    clearEditText(m_cmbAlign);
}

void ImageDialog::insertImage()
{
    const QString quote = QStringLiteral("\"");
    // Only the location is required; an empty alignment or alternate text still writes its
    // attribute. With a.gif, LEFT and no alternate text the pieces join to IMG SRC="a.gif" ALIGN =
    // "LEFT" ALT = "" in angle brackets.
    insertAndDismiss(m_txtIMG->text(), QStringLiteral("Either Enter a Image Location or Select Cancel"),
                     {QStringLiteral("<IMG SRC=\""), m_txtIMG->text() + quote,
                      QStringLiteral(" ALIGN = \""), m_cmbAlign->currentText() + quote,
                      QStringLiteral(" ALT = \""), m_altText->text(),
                      QStringLiteral("\">") + texts::lineBreak},
                     [this] { clearFields(); });
}

void ImageDialog::clearFields()
{
    m_txtIMG->clear();
    // Empties the edit field but keeps the entries, because load() fills them only once.
    clearEditText(m_cmbAlign);
    m_altText->clear();
}

} // namespace bp
