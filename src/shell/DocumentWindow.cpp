/*
 * Sizes the editor box inside its form: the constructor sets the design size, then each resize
 * recomputes it from the parent's outer size, or the form's own size without a parent.
 */
#include "shell/DocumentWindow.h"

#include "shell/EditorBox.h"
#include "shell/Twips.h"

#include <QResizeEvent>

namespace bp {

DocumentWindow::DocumentWindow(QWidget *parent)
    : QWidget(parent)
    , m_MainWin(new EditorBox(this))
{
    setObjectName(QStringLiteral("DocWindow"));
    m_MainWin->setObjectName(QStringLiteral("MainWin"));
    m_MainWin->move(twipsToPixels(15, 15));
    m_MainWin->resize(twipsSize(9045, 6855));
    resize(twipsSize(kClientWidth, kClientHeight));
    // Focus given to the form lands in the editor box.
    setFocusProxy(m_MainWin);
}

void DocumentWindow::applyResizeRule(const QSize &outerSize)
{
    const QPoint origin = twipsToPixels(15, 15);
    const int ruleWidth = outerSize.width() - twipsToPixels(150);
    const int ruleHeight = outerSize.height() - twipsToPixels(450);
    // The inner qMax keeps qBound's upper limit from dropping below zero. In twips, an outer width
    // of 9210 gives 9060, under the cap of 9090 - 15 = 9075.
    const int width = qBound(0, ruleWidth, qMax(0, this->width() - origin.x()));
    const int height = qBound(0, ruleHeight, qMax(0, this->height() - origin.y()));
    m_MainWin->setGeometry(QRect(origin, QSize(width, height)));
}

void DocumentWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's frame is its outer size; the form is its client area.
    applyResizeRule(parentWidget() ? parentWidget()->size() : size());
}

QSize DocumentWindow::sizeHint() const
{
    return twipsSize(kClientWidth, kClientHeight);
}

} // namespace bp
