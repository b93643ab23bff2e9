/*
 * Checks the pictures the program carries: the palette buttons and title picture in its Qt
 * resources, and its icon, kept both as a resource and as an .ico file. Most checks read decoded
 * pixels through QImage, while the BMP and ICO headers are read byte by byte with le. The icon
 * file is also decoded by hand in decodeIcon, so that it can be compared pixel by pixel with the
 * PNG. The resources must be registered in initTestCase before a test opens a ":/" path.
 */
#include "shell/TagPalette.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

using namespace bp;

namespace {

// Little-endian number, built from its last byte down: the bytes 18 00 (hex) give 24. At most 4
// bytes fit the result, and at + bytes must not pass the end of data.
quint32 le(const QByteArray &data, int at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(data.at(at + i));
    return value;
}

int grey(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

// The picture in a 32 x 32, 4-bit icon file, transparent where its AND mask says so.
QImage decodeIcon(const QByteArray &ico)
{
    // Offset 18 of the file holds where the picture starts. The picture begins with the size of
    // its own header, so adding that size leads to the palette.
    const int start = int(le(ico, 18, 4));
    const int paletteAt = start + int(le(ico, start, 4));
    // The palette has 16 entries of 4 bytes. A colour row takes 16 bytes for 32 pixels, so the
    // mask starts 512 bytes after the colours.
    const int xorAt = paletteAt + 16 * 4;
    const int andAt = xorAt + 32 * 16;
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        // Rows are stored bottom up, so y = 0 reads stored row 31.
        const int row = 31 - y;
        for (int x = 0; x < 32; ++x) {
            const int pair = quint8(ico.at(xorAt + row * 16 + x / 2));
            // Two pixels share a byte, the left one in the high half: x = 5 is the low half of
            // byte 2.
            const int index = x % 2 ? pair & 15 : pair >> 4;
            const bool clear = quint8(ico.at(andAt + row * 4 + x / 8)) & (0x80 >> (x % 8));
            const int at = paletteAt + index * 4;
            // Palette entries are stored blue, green, red, hence red at + 2.
            image.setPixel(x, y, clear ? qRgba(0, 0, 0, 0)
                                       : qRgb(quint8(ico.at(at + 2)), quint8(ico.at(at + 1)),
                                              quint8(ico.at(at))));
        }
    }
    return image;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void paletteButtonIsRaisedAndLabelled_data();
    void paletteButtonIsRaisedAndLabelled();
    void iconHasSixteenColoursAndMatchesProgramFileIcon();
    void titlePictureFitsTitleScreen();
};

void TestResources::initTestCase()
{
    // Resources that come from a static library are not registered by themselves; without this the
    // ":/" paths could fail to open.
    Q_INIT_RESOURCE(resources);
}

void TestResources::paletteButtonIsRaisedAndLabelled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("bar");
    // The rows come from the palette's own design table, so a button added there is tested without
    // a change here.
    for (const TagPalette::ButtonDesign &design : TagPalette::buttons()) {
        const QString name = QString::fromLatin1(design.name);
        QTest::newRow(design.name) << name << QSize(design.width, design.height)
                                   << (name == QLatin1String("HR"));
    }
}

void TestResources::paletteButtonIsRaisedAndLabelled()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, bar);
    const QString path = QStringLiteral(":/palette/%1.bmp").arg(name);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bmp = file.readAll();
    QVERIFY(bmp.startsWith("BM"));
    QCOMPARE(le(bmp, 28, 2), 24u); // bits per pixel
    QCOMPARE(le(bmp, 30, 4), 0u);  // uncompressed

    const QImage image(path);
    QCOMPARE(image.size(), size);
    const int w = size.width(), h = size.height();

    // Black on white and grey: no colour anywhere.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                     qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
        }
    }

    // Raised: light grey at the top and left, dark grey at the bottom and right, white inside.
    for (const QPoint &light : {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(1, 1)})
        QVERIFY(qAbs(grey(image, light.x(), light.y()) - 221) <= 15);
    // The third point lies one pixel in from the corner, so the edge must be at least two pixels
    // thick there.
    for (const QPoint &dark : {QPoint(w / 2, h - 1), QPoint(w - 1, h / 2), QPoint(w - 2, h - 2)}) {
        const int level = grey(image, dark.x(), dark.y());
        QVERIFY2(level >= 70 && level <= 130, qPrintable(QString::number(level)));
    }
    QCOMPARE(grey(image, 6, 6), 255);
    QCOMPARE(grey(image, w - 7, h - 7), 255);

    // The label's ink, within the face.
    QRect ink;
    int inkPixels = 0;
    // The margin of 4 keeps the raised edge out of the search for ink.
    for (int y = 4; y < h - 4; ++y) {
        for (int x = 4; x < w - 4; ++x) {
            if (grey(image, x, y) < 64) {
                ink |= QRect(x, y, 1, 1);
                ++inkPixels;
            }
        }
    }
    QVERIFY(inkPixels >= 20);
    // Centred, and clear of the 2 to 4 columns the palette cuts off at its left edge.
    QVERIFY2(qAbs(ink.left() - (w - 1 - ink.right())) <= 2, qPrintable(name));
    // QRect::bottom() is the last row inside the rectangle, so h - 1 - bottom counts the free rows
    // below the ink.
    QVERIFY2(qAbs(ink.top() - (h - 1 - ink.bottom())) <= 2, qPrintable(name));
    QVERIFY(ink.left() >= 6);
    if (bar) {
        QVERIFY(ink.width() >= w / 2);
        QVERIFY(ink.height() <= 8);
        QCOMPARE(inkPixels, ink.width() * ink.height()); // solid
    } else {
        QVERIFY(ink.height() >= 12); // capitals of a readable size
        QVERIFY(inkPixels < ink.width() * ink.height());
    }
}

void TestResources::iconHasSixteenColoursAndMatchesProgramFileIcon()
{
    const QImage icon(QStringLiteral(":/icon.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    int clear = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // The icon file has one mask bit per pixel, which cannot express half transparency.
            QVERIFY(qAlpha(pixel) == 0 || qAlpha(pixel) == 255);
            if (qAlpha(pixel) == 0)
                ++clear;
            else
                colours.insert(pixel);
        }
    }
    QVERIFY(colours.size() <= 16);
    QVERIFY(clear > 0 && clear < 32 * 32 / 2);

    // The program file's icon: one 32 x 32 picture, 4 bits to the pixel, the same picture.
    QFile file(QFINDTESTDATA("../src/resources/brannow-pordune.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QCOMPARE(le(ico, 0, 4), 0x10000u); // reserved, type 1 (icon)
    QCOMPARE(le(ico, 4, 2), 1u);
    // One read covers four single-byte fields: 32, 32, 16 and 0.
    QCOMPARE(le(ico, 6, 4), 0x00102020u); // 32 x 32, 16 colours
    QCOMPARE(le(ico, 12, 2), 4u);
    const int start = int(le(ico, 18, 4));
    QCOMPARE(int(le(ico, 14, 4)), ico.size() - start);
    QCOMPARE(le(ico, start + 8, 4), 64u); // colour picture above the mask
    QCOMPARE(le(ico, start + 14, 2), 4u);
    // Header 40, palette 64, colours 512 and mask 128 bytes, with nothing behind them.
    QCOMPARE(ico.size(), start + 40 + 16 * 4 + 32 * 16 + 32 * 4);
    // Images of different formats do not compare equal, so the PNG is first brought to the format
    // decodeIcon produces.
    QCOMPARE(decodeIcon(ico), icon.convertToFormat(QImage::Format_ARGB32));
}

void TestResources::titlePictureFitsTitleScreen()
{
    const QImage title(QStringLiteral(":/title.png"));
    QCOMPARE(title.size(), QSize(576, 320));
    QVERIFY(!title.hasAlphaChannel());
    QVERIFY(title.depth() >= 24);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
