#include "shell/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace bp {

double designScale()
{
    static const double scale = [] {
        // The tightest labels of the design, with the width they were drawn in.
        struct Sample {
            const char *text;
            int widthTwips;
        };
        static const Sample samples[] = {
            {"Enter the URL of the Link starting with http:// or similar header:", 4695},
            {"Enter the Name of the Anchor:", 2295},
            // This label reaches past its dialog's right edge: only 4845 twips of it show.
            {"Enter the URL of the Target or leave blank if within document:", 4845},
            {"Enter the name of the Target:", 2175},
            {"Enter the location and the name of the image:", 3495},
            {"Select Alignment of the Image:", 3255},
            {"Enter Alternate Text:", 1575},
            {"Choose the Size Font:", 2175},
            {"Check For NOWRAP:", 1575},
            {"How many columns?", 1575},
            {"Border Size", 930},
            {"Cancel", 1095 - 150},
        };
        // Measured as a label measures its text: a widget's font is resolved for the widget's
        // device, which may not measure as the bare application font does.
        const QLabel probe;
        const QFontMetrics metrics = probe.fontMetrics();
        double factor = 1.0;
        for (const Sample &sample : samples) {
            const double needed = metrics.horizontalAdvance(QString::fromLatin1(sample.text)) + 2;
            factor = qMax(factor, needed / twipsToPixels(sample.widthTwips));
        }
        // A text box of the design is 285 twips high.
        const double lineHeight = metrics.height() + 6;
        factor = qMax(factor, lineHeight / twipsToPixels(285));
        return factor;
    }();
    return scale;
}

QRect scaledRect(int left, int top, int width, int height)
{
    const double s = designScale();
    return QRect(qRound(left * s / kTwipsPerPixel), qRound(top * s / kTwipsPerPixel),
                 qRound(width * s / kTwipsPerPixel), qRound(height * s / kTwipsPerPixel));
}

QSize scaledSize(int width, int height)
{
    return scaledRect(0, 0, width, height).size();
}

} // namespace bp
