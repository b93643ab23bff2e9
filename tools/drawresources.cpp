// Draws the pictures in src/resources: the 26 palette buttons (24-bit BMP), the title picture
// (PNG) and the program's icon (a 16-colour .ico and the same picture as a PNG).
//
//     QT_QPA_PLATFORM=offscreen build/drawresources src/resources
//
// Nothing here depends on the system's fonts: every letter is drawn from the stroke glyphs
// below, so the output is the same on every machine. The output is committed; run this again
// only when a picture is to change.

#include "shell/PaletteButtons.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdio>
#include <cstdlib>

namespace {

// --- Stroke glyphs ----------------------------------------------------------------------------
//
// A glyph is a set of strokes on a grid of units, 12 units from the top of a capital to its
// foot. The strokes are drawn 3 units wide with square ends, so at one pixel per unit a capital
// is 15 pixels tall and a glyph is (its width + 3) pixels wide. Coordinates are the strokes'
// centre lines; at one pixel per unit and an integer origin they fall on pixel centres, so
// upright strokes come out crisp. "x,y x,y ..." is one polyline, "|" starts the next, and a
// polyline ending in "z" is closed, one starting with "~" has flat ends (for a slanted stroke
// that meets an upright one). A stroke of a single point is a square dot.

struct Glyph {
    char ch;
    double width;
    const char *strokes;
};

const Glyph kGlyphs[] = {
    {'A', 5, "0,12 0,2 2,0 3,0 5,2 5,12|0,7 5,7"},
    {'B', 5, "0,0 0,12 3.5,12 5,10.5 5,7.5 3.5,6 0,6|0,0 3,0 4.5,1.5 4.5,4.5 3,6"},
    {'C', 5, "5,2 3,0 2,0 0,2 0,10 2,12 3,12 5,10"},
    {'D', 5, "0,0 3,0 5,2 5,10 3,12 0,12 z"},
    {'E', 5, "5,0 0,0 0,12 5,12|0,6 4,6"},
    {'F', 5, "5,0 0,0 0,12|0,6 4,6"},
    {'G', 6, "6,0 2,0 0,2 0,10 2,12 4,12 6,10 6,6 4,6"},
    {'H', 5, "0,0 0,12|5,0 5,12|0,6 5,6"},
    {'I', 0, "0,0 0,12"},
    {'L', 5, "0,0 0,12 5,12"},
    {'M', 7, "0,12 0,0|7,0 7,12|~0,0 3.5,8 7,0"},
    {'N', 5, "0,12 0,0|5,0 5,12|~0,0 5,12"},
    {'O', 5, "2,0 3,0 5,2 5,10 3,12 2,12 0,10 0,2 z"},
    {'P', 5, "0,12 0,0 3,0 5,2 5,5 3,7 0,7"},
    {'R', 5, "0,12 0,0 3,0 5,2 5,4.5 3,6.5 0,6.5|3,6.5 5,8.5 5,12"},
    {'S', 5, "5,1.5 3.5,0 1.5,0 0,1.5 0,4.5 1.5,6 3.5,6 5,7.5 5,10.5 3.5,12 1.5,12 0,10.5"},
    {'T', 6, "0,0 6,0|3,0 3,12"},
    {'U', 5, "0,0 0,11 1,12 4,12 5,11 5,0"},
    {'V', 5, "0,0 0,4 1.8,12 3.2,12 5,4 5,0"},
    {'W', 7, "0,0 0,12|7,0 7,12|~0,12 3.5,4 7,12"},
    {'Y', 6, "0,0 0,3 3,7 6,3 6,0|3,7 3,12"},
    {'1', 2, "0,2 2,0 2,12"},
    {'2', 5, "0,2 2,0 3,0 5,2 5,4.5 0,10 0,12 5,12"},
    {'3', 5, "0,1.5 1.5,0 3.5,0 5,1.5 5,4.5 3.5,6 1.5,6|3.5,6 5,7.5 5,10.5 3.5,12 1.5,12 0,10.5"},
    {'4', 5, "4,0 4,12|~4,0 0,9|0,9 5,9"},
    {'5', 5, "5,0 0,0 0,5.5 3,5.5 5,7.5 5,10 3,12 0,12"},
    {'6', 5, "4.5,0 2,0 0,2 0,10 2,12 3,12 5,10 5,7.5 3,5.5 0,5.5"},
    {'<', 5, "5,1.5 0,6 5,10.5"},
    {'>', 5, "0,1.5 5,6 0,10.5"},
    {'/', 5, "5,0 0,12"},
    {'!', 0, "0,0 0,7|0,12"},
    {'-', 4, "0,6 4,6"},
    {'=', 4, "0,4 4,4|0,8 4,8"},
    {'"', 2, "0,0 0,3|2,0 2,3"},
    {' ', 2, ""},
};

constexpr double kStroke = 3;   // stroke width, units
constexpr double kCapHeight = 15; // a capital's height at one pixel per unit, strokes included

const Glyph &glyph(char ch)
{
    for (const Glyph &g : kGlyphs) {
        if (g.ch == ch)
            return g;
    }
    std::fprintf(stderr, "drawresources: no glyph for '%c'\n", ch);
    std::exit(2);
}

// Width in units of a text whose glyphs stand `gap` units apart.
double textWidth(const QString &text, double gap)
{
    double width = 0;
    for (int i = 0; i < text.size(); ++i)
        width += glyph(text.at(i).toLatin1()).width + kStroke + (i ? gap : 0);
    return width;
}

// Draws a text with its top-left corner (stroke edges included) at `origin`, `scale` pixels to
// the unit, in the painter's current pen colour.
void drawText(QPainter &painter, QPointF origin, double scale, const QString &text, double gap,
              const QColor &color)
{
    QPen pen(color, kStroke * scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(1.5);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    double x = 0;
    for (int i = 0; i < text.size(); ++i) {
        const Glyph &g = glyph(text.at(i).toLatin1());
        const QPointF base = origin + QPointF((x + kStroke / 2) * scale, kStroke / 2 * scale);
        const QStringList strokes = QString::fromLatin1(g.strokes).split(QLatin1Char('|'),
                                                                         Qt::SkipEmptyParts);
        for (QString stroke : strokes) {
            const bool flat = stroke.startsWith(QLatin1Char('~'));
            if (flat)
                stroke.remove(0, 1);
            pen.setCapStyle(flat ? Qt::FlatCap : Qt::SquareCap);
            painter.setPen(pen);
            QStringList points = stroke.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const bool closed = points.last() == QLatin1String("z");
            if (closed)
                points.removeLast();
            QPainterPath path;
            for (int p = 0; p < points.size(); ++p) {
                const QStringList xy = points.at(p).split(QLatin1Char(','));
                const QPointF point = base + QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()) * scale;
                if (p == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
            if (points.size() == 1) {
                const QPointF centre = path.currentPosition();
                const double half = kStroke * scale / 2;
                painter.fillRect(QRectF(centre - QPointF(half, half), centre + QPointF(half, half)),
                                 color);
                continue;
            }
            if (closed)
                path.closeSubpath();
            painter.drawPath(path);
        }
        x += g.width + kStroke + gap;
    }
    painter.restore();
}

// --- Files ------------------------------------------------------------------------------------

void put16(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, int(value & 0xffff));
    put16(out, int(value >> 16));
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
        std::fprintf(stderr, "drawresources: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A 24-bit uncompressed BMP: file header, BITMAPINFOHEADER, rows bottom-up padded to 4 bytes.
// An RGB32 picture is written as a 24-bit BMP; the header states 96 dots per inch.
void saveBmp(QImage image, const QString &path)
{
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    if (!image.save(path, "BMP")) {
        std::fprintf(stderr, "drawresources: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void savePng(const QImage &image, const QString &path)
{
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "drawresources: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// --- Palette buttons --------------------------------------------------------------------------

constexpr int kBevel = 3;
constexpr int kLetterGap = 2;

// The raised look: a light grey bevel, dark along the bottom and right edges, darkest at the
// outer edge, around a white face. The light edges yield the two corners to the dark ones.
QImage raisedButton(int width, int height)
{
    static const int dark[kBevel] = {83, 100, 117};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int lightDepth = qMin(x, y);
            const int darkDepth = qMin(width - 1 - x, height - 1 - y);
            int grey = 255;
            if (darkDepth < kBevel && darkDepth <= lightDepth)
                grey = dark[darkDepth];
            else if (lightDepth < kBevel)
                grey = 221;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return image;
}

QImage paletteButton(const bp::PaletteButtonDesign &button)
{
    QImage image = raisedButton(button.width, button.height);
    const QRect face(kBevel, kBevel, button.width - 2 * kBevel, button.height - 2 * kBevel);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString label = QString::fromLatin1(button.picture);
    if (label.isEmpty()) {
        // The rule button: a black bar across the middle of the face.
        const int barHeight = 5;
        const int margin = 10;
        painter.fillRect(face.left() + margin, face.top() + (face.height() - barHeight) / 2,
                         face.width() - 2 * margin, barHeight, Qt::black);
    } else {
        const int textW = int(textWidth(label, kLetterGap));
        const int left = face.left() + (face.width() - textW) / 2;
        const int top = face.top() + (face.height() - int(kCapHeight)) / 2;
        drawText(painter, QPointF(left, top), 1, label, kLetterGap, Qt::black);
    }
    return image;
}

// --- Title picture ----------------------------------------------------------------------------
//
// 576 x 320. The title screen puts its "OK" button over the right part (472..560, 192..232) and
// the white version label over the lower right (381..449, 298..313, wider with a large system
// font), so the drawing keeps to the left and leaves those places plain.

QImage titlePicture()
{
    QImage image(576, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 200, 320);
    sky.setColorAt(0, QColor(18, 36, 66));
    sky.setColorAt(1, QColor(14, 62, 82));
    painter.fillRect(image.rect(), sky);

    QRadialGradient glow(150, 110, 260);
    glow.setColorAt(0, QColor(255, 255, 255, 28));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);

    // A large, faint pair of angle brackets behind everything.
    drawText(painter, QPointF(250, 8), 20, QStringLiteral("</>"), 0.4, QColor(255, 255, 255, 14));

    const QColor tag(242, 165, 65);
    const QColor name(246, 241, 230);
    const QColor quiet(112, 196, 192);

    drawText(painter, QPointF(36, 34), 1, QStringLiteral("<HTML>"), 2, quiet);
    drawText(painter, QPointF(52, 58), 1.2, QStringLiteral("<H1>"), 2, tag);
    drawText(painter, QPointF(52, 84), 3.4, QStringLiteral("BRANNOW"), 2.2, name);
    drawText(painter, QPointF(52, 152), 3.4, QStringLiteral("PORDUNE"), 2.2, name);
    const double nameRight = 52 + textWidth(QStringLiteral("PORDUNE"), 2.2) * 3.4;
    drawText(painter, QPointF(nameRight + 10, 186), 1.2, QStringLiteral("</H1>"), 2, tag);

    painter.fillRect(QRectF(52, 226, nameRight - 52 + 70, 3), quiet);
    drawText(painter, QPointF(52, 244), 1, QStringLiteral("<P> <A> <IMG> <TABLE>"), 2,
             QColor(quiet.red(), quiet.green(), quiet.blue(), 170));
    drawText(painter, QPointF(36, 278), 1, QStringLiteral("</HTML>"), 2, quiet);
    return image;
}

// --- Icon -------------------------------------------------------------------------------------
//
// 32 x 32 in the 16 colours of the standard palette: a page with its corner folded, bearing an
// angle-bracket tag, and a pencil laid across it.

const QRgb kIconColours[16] = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
enum IconColour {
    Black = 0, Maroon = 1, Olive = 3, Navy = 4, Teal = 6, Silver = 7, Grey = 8, Red = 9,
    Yellow = 11, Blue = 12, White = 15, Clear = -1
};

// Colour indexes, row by row; Clear where the icon is transparent.
QVector<int> iconPixels()
{
    QVector<int> pixels(32 * 32, Clear);
    auto set = [&pixels](int x, int y, int colour) {
        if (x >= 0 && x < 32 && y >= 0 && y < 32)
            pixels[y * 32 + x] = colour;
    };

    // The page: 3..24 across, 1..30 down, its top right corner folded over 7 pixels.
    const int left = 3, right = 24, top = 1, bottom = 30, fold = 7;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool cut = x - (right - fold) > y - top; // above the fold's diagonal
            if (cut)
                continue;
            const bool edge = x == left || x == right || y == top || y == bottom
                              || x - (right - fold) == y - top;
            set(x, y, edge ? Black : White);
        }
    }
    for (int y = top; y <= top + fold; ++y) { // the folded-over flap
        for (int x = right - fold; x <= right; ++x) {
            const int dx = x - (right - fold), dy = y - top;
            if (dx < dy)
                set(x, y, dx == 0 || y == top + fold ? Black : Silver);
        }
    }
    for (int y = top + 1; y <= bottom + 1; ++y) // shadow along the right and bottom
        set(right + 1, y, Grey);
    for (int x = left + 1; x <= right + 1; ++x)
        set(x, bottom + 1, Grey);

    // The tag on the page: "<" in blue, "/" in red, ">" in blue.
    const char *tag[7] = {
        "..BB.......R...BB...",
        ".BB.......RR....BB..",
        "BB.......RR......BB.",
        "B........R........B.",
        "BB......RR.......BB.",
        ".BB....RR.......BB..",
        "..BB...R.......BB...",
    };
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; tag[row][col]; ++col) {
            const char c = tag[row][col];
            if (c != '.')
                set(left + 2 + col, 10 + row, c == 'B' ? Blue : Red);
        }
    }
    // Lines of text below it.
    for (int line = 0; line < 4; ++line) {
        const int y = 20 + 3 * line;
        const int end = line == 3 ? left + 10 : right - 3;
        for (int x = left + 3; x <= end; ++x)
            set(x, y, line == 0 ? Navy : Teal);
    }

    // The pencil, running from the upper right down to its point at the lower left. Along it
    // the coordinate t = y - x grows towards the point; across it s = x + y, 0 on its middle.
    const int middle = 40, tip = 8, eraserEnd = -22;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int s = x + y - middle, t = y - x;
            if (t < eraserEnd || t > tip)
                continue;
            if (t > tip - 6) { // the sharpened point: bare wood, then the lead
                const int half = (tip - t) / 2 + 1;
                if (s < -half || s > half)
                    continue;
                set(x, y, t > tip - 3 ? Black : Olive);
                continue;
            }
            if (s < -3 || s > 3)
                continue;
            int colour;
            if (s == -3 || s == 3)
                colour = Black;
            else if (t < eraserEnd + 4)
                colour = s == -2 || s == 2 ? Maroon : Red; // the eraser
            else if (t < eraserEnd + 7)
                colour = s == 0 ? White : Silver; // the metal band
            else if (s == -2)
                colour = White;
            else if (s == 2)
                colour = Olive;
            else
                colour = Yellow;
            set(x, y, colour);
        }
    }
    return pixels;
}

QImage iconImage(const QVector<int> &pixels)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int colour = pixels[y * 32 + x];
            image.setPixel(x, y, colour == Clear ? qRgba(0, 0, 0, 0) : kIconColours[colour]);
        }
    }
    return image;
}

// A Windows icon file with one 32 x 32 picture: 4 bits to the pixel over a 16-colour palette,
// and the AND mask that makes the clear pixels transparent.
QByteArray icoFile(const QVector<int> &pixels)
{
    const int xorBytes = 32 * 16;  // 32 rows of 32 half-byte pixels
    const int andBytes = 32 * 4;   // 32 rows of 32 bits
    const int imageBytes = 40 + 16 * 4 + xorBytes + andBytes;
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, 1); // one picture
    out.append(char(32));
    out.append(char(32));
    out.append(char(16)); // colours
    out.append(char(0));
    put16(out, 1);        // planes
    put16(out, 4);        // bits per pixel
    put32(out, imageBytes);
    put32(out, 6 + 16);   // where the picture starts

    put32(out, 40);
    put32(out, 32);
    put32(out, 64); // the colour picture and the mask, one above the other
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, xorBytes + andBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (QRgb colour : kIconColours) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }
    for (int y = 31; y >= 0; --y) {
        for (int x = 0; x < 32; x += 2) {
            const int a = qMax(pixels[y * 32 + x], 0), b = qMax(pixels[y * 32 + x + 1], 0);
            out.append(char((a << 4) | b));
        }
    }
    for (int y = 31; y >= 0; --y) {
        for (int byte = 0; byte < 4; ++byte) {
            int bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (pixels[y * 32 + byte * 8 + bit] == Clear)
                    bits |= 0x80 >> bit;
            }
            out.append(char(bits));
        }
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawresources <resources folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("palette"))) {
        std::fprintf(stderr, "drawresources: cannot make %s/palette\n", argv[1]);
        return 1;
    }
    for (const bp::PaletteButtonDesign &button : bp::kPaletteButtons)
        saveBmp(paletteButton(button), dir.filePath(QStringLiteral("palette/%1.bmp").arg(QLatin1String(button.name))));
    savePng(titlePicture(), dir.filePath(QStringLiteral("title.png")));
    const QVector<int> icon = iconPixels();
    writeFile(dir.filePath(QStringLiteral("brannow-pordune.ico")), icoFile(icon));
    savePng(iconImage(icon), dir.filePath(QStringLiteral("icon.png")));
    return 0;
}
