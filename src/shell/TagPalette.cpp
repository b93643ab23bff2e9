/*
 * Builds a fixed-size palette from a table of button designs and turns mouse clicks on its
 * pictures into one signal that carries the button's name. Each table row yields a child
 * PictureButton, which decides what counts as a click; the palette then passes on the name and
 * does not act on it itself.
 */
#include "shell/TagPalette.h"

#include "shell/Twips.h"

#include <QMouseEvent>
#include <QPixmap>

namespace bp {

PictureButton::PictureButton(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setScaledContents(false);
}

// QWidget hands a double click to this handler too, so quick repeated clicks each count.
void PictureButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the picture before release is no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    // Cleared before the signal goes out, so a slot that runs its own event loop finds the button
    // at rest.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

const QList<TagPalette::ButtonDesign> &TagPalette::buttons()
{
    // The name also picks the picture resource, so the two must change together. Where buttons
    // overlap, the later row lies on top.
    static const QList<ButtonDesign> table = {
        {"Body", "BODY", -45, 0, 76, 39},
        {"P", "P", 1125, 0, 38, 39},
        {"BR", "BR", 1680, 0, 38, 39},
        {"Font", "FONT", -45, 585, 76, 39},
        {"AD", "AD", 1125, 585, 38, 39},
        {"S", "S", 1680, 600, 38, 39},
        {"Name", "NAME", -45, 1170, 76, 39},
        {"H1", "H1", 1110, 1170, 38, 39},
        {"H2", "H2", 1665, 1170, 38, 39},
        {"Target", "TARGET", -45, 1740, 76, 39},
        {"H3", "H3", 1095, 1755, 38, 39},
        {"H4", "H4", 1680, 1770, 38, 39},
        {"IMG", "IMG", -60, 2340, 76, 39},
        {"H5", "H5", 1095, 2310, 38, 39},
        {"H6", "H6", 1680, 2325, 38, 39},
        {"HR", "HR", -30, 2895, 76, 39},
        {"A", "A", 1095, 2895, 38, 39},
        {"B", "B", 1680, 2895, 38, 39},
        {"comment", "COMMENT", -45, 3480, 76, 39},
        {"Tablebttn", "TABLE", 1080, 3495, 76, 39},
        {"cutbttn", "CUT", -45, 4065, 76, 39},
        {"copybttn", "COPY", 1080, 4050, 76, 39},
        {"new", "NEW", -60, 4650, 77, 41},
        {"pastebttn", "PASTE", 1095, 4665, 76, 39},
        {"save", "SAVE", -45, 5235, 77, 41},
        {"load", "LOAD", 1095, 5205, 77, 41},
    };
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
        button->setPixmap(QPixmap(QStringLiteral(":/palette/%1.bmp").arg(name)));
        // Only the position is converted from twips; the size is already in pixels.
        button->setGeometry(QRect(twipsToPixels(design.left, design.top),
                                  QSize(design.width, design.height)));
        connect(button, &PictureButton::clicked, this, [this, name] { emit buttonClicked(name); });
    }
}

QSize TagPalette::sizeHint() const
{
    // setFixedSize made the minimum equal to the fixed size.
    return minimumSize();
}

} // namespace bp
