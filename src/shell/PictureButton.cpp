/*
 * Turns a left press and a left release inside the label into one clicked() signal, with m_pressed
 * carrying the press to the release.
 */
#include "shell/PictureButton.h"

#include <QMouseEvent>

namespace bp {

PictureButton::PictureButton(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setScaledContents(false);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the picture before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace bp
