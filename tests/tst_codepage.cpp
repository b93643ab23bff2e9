/*
 * Checks the Windows-1252 conversion in both directions, with the C library's iconv as an
 * independent reference. initTestCase() asks iconv for the character of each byte and fills
 * m_expected, which the three tests then read: bytes must decode to it, its characters must encode
 * back to their bytes, and the remaining 16-bit values must be refused at the right position.
 * Characters are tried both alone and inside longer runs.
 */
#include "platform/CodePage.h"

#include <QStringList>
#include <QTest>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <vector>

using namespace bp;

namespace {

QString hex(uint value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// The code page as the C library's iconv reads it, byte by byte: the character of each byte,
// or 0xFFFF where iconv refuses the byte.
struct SystemTable {
    std::array<char16_t, 256> characters{};
    // Empty while the table can be used; a later failure overwrites an earlier one.
    QString error;
};

SystemTable systemTable()
{
    SystemTable table;
    iconv_t cd = iconv_open("UTF-16LE", "CP1252");
    if (cd == iconv_t(-1)) {
        table.error = QStringLiteral("iconv cannot convert from CP1252");
        return table;
    }
    // Each byte is converted by a call of its own, so one refusal does not stop the rest.
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        unsigned char out[8] = {};
        char *inPtr = &in;
        char *outPtr = reinterpret_cast<char *>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // Puts the converter back in its initial state, so that a refused byte cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // EILSEQ is the refusal the table records; another errno means that iconv itself failed,
        // which ends up in error.
        if (done == size_t(-1)) {
            if (errno != EILSEQ)
                table.error = QStringLiteral("iconv failed on byte 0x%1").arg(hex(b, 2));
            table.characters[b] = 0xFFFF;
        } else if (sizeof out - outLeft != 2) {
            table.error = QStringLiteral("iconv gave more than one character for byte 0x%1").arg(hex(b, 2));
        } else {
            // UTF-16LE puts the low byte first: byte 0x80 gives AC 20, which is put together as
            // 0x20AC.
            table.characters[b] = char16_t(out[0] | (out[1] << 8));
        }
    }
    iconv_close(cd);
    return table;
}

} // namespace

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyByteReadsAsWindows1252();
    void everyCharacterOfTheCodePageWritesAsItsByte();
    void everyOtherCharacterIsRefusedWhereItStands();

private:
    // The character the program must read for each byte.
    std::array<char16_t, 256> m_expected{};
};

void TestCodePage::initTestCase()
{
    const SystemTable table = systemTable();
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    QStringList refused;
    for (int b = 0; b < 256; ++b) {
        if (table.characters[b] == 0xFFFF) {
            refused.append(hex(b, 2));
            // For example, byte 0x81 is expected as U+0081.
            m_expected[b] = char16_t(b);
        } else {
            m_expected[b] = table.characters[b];
        }
    }
    // iconv leaves exactly the five bytes Windows-1252 does not define without a character; the
    // program reads each of them as the character of the same value.
    QCOMPARE(refused, QStringList({"81", "8D", "8F", "90", "9D"}));
}

void TestCodePage::everyByteReadsAsWindows1252()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));

    QStringList wrong;
    for (int b = 0; b < 256; ++b) {
        const QString alone = decodeCodePage(all.mid(b, 1));
        if (alone != QString(QChar(m_expected[b])))
            wrong.append(QStringLiteral("0x%1 alone: U+%2").arg(hex(b, 2), hex(alone.at(0).unicode(), 4)));
    }
    // A long run goes sixteen bytes at a time; shifted by three, no chunk starts at 0x80.
    for (int shift : {0, 3}) {
        // With a shift of 3, byte 0x80 stands at index 131, which is 8 * 16 + 3, in the middle of
        // a chunk.
        const QString run = decodeCodePage(QByteArray(shift, 'a') + all);
        QCOMPARE(run.size(), shift + 256);
        for (int b = 0; b < 256; ++b) {
            if (run.at(shift + b).unicode() != m_expected[b])
                wrong.append(QStringLiteral("0x%1 in a run: U+%2").arg(hex(b, 2), hex(run.at(shift + b).unicode(), 4)));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void TestCodePage::everyCharacterOfTheCodePageWritesAsItsByte()
{
    QString all;
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        all.append(QChar(m_expected[b]));
        bytes.append(char(b));
    }

    QStringList wrong;
    for (int b = 0; b < 256; ++b) {
        QByteArray out;
        if (!encodeCodePage(all.mid(b, 1), &out) || out != bytes.mid(b, 1))
            wrong.append(QStringLiteral("U+%1 alone: %2").arg(hex(m_expected[b], 4), QString::fromLatin1(out.toHex())));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));

    for (int shift : {0, 3}) {
        const QString text = QString(shift, QLatin1Char('a')) + all;
        QByteArray out;
        qsizetype bad = -1;
        QVERIFY(encodeCodePage(text, &out, &bad));
        QCOMPARE(out, QByteArray(shift, 'a') + bytes);

        QString storage = text;
        QCOMPARE(encodeCodePageInPlace(storage, "\r\n", &bad), QByteArray(shift, 'a') + bytes + "\r\n");
    }
}

void TestCodePage::everyOtherCharacterIsRefusedWhereItStands()
{
    // One flag for each 16-bit value. The five bytes iconv refused count as held through
    // m_expected, so U+0081 is not expected to be refused. That leaves 65536 - 256 = 65280
    // characters to try, lone surrogates among them.
    std::vector<bool> held(0x10000, false);
    for (char16_t c : m_expected)
        held[c] = true;

    QStringList wrong;
    const QString before(20, QLatin1Char('a'));
    for (int c = 0; c < 0x10000; ++c) {
        if (held[c])
            continue;
        const QChar character = QChar(char16_t(c));
        QByteArray out;
        qsizetype bad = -1;
        // The reported position must be 0, the only character there is; bad starts at -1 so that a
        // call that leaves it alone is noticed.
        if (encodeCodePage(QString(character), &out, &bad) || bad != 0)
            wrong.append(QStringLiteral("U+%1 alone").arg(hex(c, 4)));
        // Within a run long enough to go sixteen characters at a time.
        bad = -1;
        // The position must be 20, and out must be empty even though twenty good characters come
        // before the bad one.
        if (encodeCodePage(before + character + before, &out, &bad) || bad != before.size() || !out.isEmpty())
            wrong.append(QStringLiteral("U+%1 in a run").arg(hex(c, 4)));
        // Keeps the failure message readable when a whole range goes wrong.
        if (wrong.size() > 20)
            break;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));

    // The in-place encoding names the same place and hands back no bytes.
    QString text = before + QChar(0x20AC) + QChar(0x2603) + before;
    // The euro sign at index 20 is in the code page, as byte 0x80, and the snowman at 21 is not.
    // The expected position is therefore 21, not that of the first character outside ASCII.
    qsizetype bad = -1;
    QVERIFY(encodeCodePageInPlace(text, "\r\n", &bad).isNull());
    QCOMPARE(bad, before.size() + 1);
}

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
