#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace bp {

// Design measures are in twips: 15 to a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    // Round half away from zero so that -45 twips is -3 pixels and 585 is 39.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
constexpr QPoint twipsToPixels(int left, int top)
{
    return QPoint(twipsToPixels(left), twipsToPixels(top));
}
constexpr QSize twipsSize(int width, int height)
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left, top), twipsSize(width, height));
}

// One factor by which the dialogs' design measures grow when the system font is wider or
// taller than the design allows; 1.0 when the design fits. Computed once.
double designScale();

// A design rectangle in twips, scaled by designScale(), in pixels.
QRect scaledRect(int left, int top, int width, int height);
QSize scaledSize(int width, int height);

} // namespace bp
