/*
 * Builds the palette from the kPaletteButtons table: each row becomes a child PictureButton, and
 * its click leaves through buttonClicked with the row's name.
 */
#include "shell/TagPalette.h"

#include "shell/PaletteButtons.h"
#include "shell/PictureButton.h"
#include "shell/Twips.h"

#include <QPixmap>

#include <iterator>

namespace bp {

const QList<TagPalette::ButtonDesign> &TagPalette::buttons()
{
    static const QList<ButtonDesign> table(std::begin(kPaletteButtons), std::end(kPaletteButtons));
    return table;
}

TagPalette::TagPalette(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Brannow"));
    setFixedSize(twipsSize(kClientWidth, kClientHeight));
    setFocusPolicy(Qt::NoFocus);
    for (const ButtonDesign &design : buttons()) {
        auto *button = new PictureButton(this);
        const QString name = QString::fromLatin1(design.name);
        button->setObjectName(name);
        button->setAccessibleName(QString::fromLatin1(design.label));
        // The row's name also picks the bitmap, so renaming a row means renaming its resource.
        button->setPixmap(QPixmap(QStringLiteral(":/palette/%1.bmp").arg(name)));
        // Only the position is in twips: "Body" at -45, 0 lands at -3, 0 and keeps its 76 by 39
        // pixels.
        button->setGeometry(QRect(twipsToPixels(design.left, design.top),
                                  QSize(design.width, design.height)));
        connect(button, &PictureButton::clicked, this, [this, name] { emit buttonClicked(name); });
    }
}

QSize TagPalette::sizeHint() const
{
    return minimumSize();
}

} // namespace bp
