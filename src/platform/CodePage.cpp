#include "platform/CodePage.h"

#include <QtAlgorithms>

#include <array>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define BP_CODEPAGE_SSE2
#include <emmintrin.h>
#endif

namespace bp {

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined five map to themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t characterForByte(unsigned char b)
{
    return (b & 0xE0) == 0x80 ? kHighControls[b & 0x1F] : char16_t(b);
}

// The byte of a character, or -1 when the code page cannot hold it.
int byteForCharacter(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    switch (c) {
    case 0x0081: case 0x008D: case 0x008F: case 0x0090: case 0x009D: return c;
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return -1;
    }
}

} // namespace

// Both directions take sixteen characters at a time where they can: plain copies, with the
// few characters that the code page moves (0x80 to 0x9F, and beyond 0xFF) mended one by one.
QString decodeCodePage(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#ifdef BP_CODEPAGE_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i topThree = _mm_set1_epi8(char(0xE0));
    const __m128i controls = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topThree), controls)));
        while (mask) {
            const int k = int(qCountTrailingZeroBits(mask));
            out[i + k] = characterForByte(in[i + k]);
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i)
        out[i] = characterForByte(in[i]);
    return text;
}

namespace {

// Encodes n characters into dst, which may be the very storage of src: every byte is stored
// only after the characters it overwrites were read. Returns the offset of the first character
// the code page cannot hold, or -1.
qsizetype encodeInto(const char16_t *src, qsizetype n, unsigned char *dst)
{
    qsizetype i = 0;
#ifdef BP_CODEPAGE_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i topThree = _mm_set1_epi8(char(0xE0));
    const __m128i controls = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + 8));
        // Characters beyond 0xFF saturate to 0xFF here; their high bytes mark them.
        const __m128i low = _mm_packus_epi16(a, b);
        const __m128i high = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
        const unsigned wide = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) ^ 0xFFFFu;
        const unsigned moved =
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(low, topThree), controls)));
        unsigned mask = wide | moved;
        if (!mask) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), low);
            continue;
        }
        alignas(16) unsigned char chunk[16];
        _mm_store_si128(reinterpret_cast<__m128i *>(chunk), low);
        while (mask) {
            const int k = int(qCountTrailingZeroBits(mask));
            const int byte = byteForCharacter(src[i + k]);
            if (byte < 0)
                return i + k;
            chunk[k] = static_cast<unsigned char>(byte);
            mask &= mask - 1;
        }
        std::memcpy(dst + i, chunk, 16);
    }
#endif
    for (; i < n; ++i) {
        const int byte = byteForCharacter(src[i]);
        if (byte < 0)
            return i;
        dst[i] = static_cast<unsigned char>(byte);
    }
    return -1;
}

} // namespace

bool encodeCodePage(const QString &text, QByteArray *out, qsizetype *badOffset)
{
    out->resize(text.size());
    const qsizetype bad = encodeInto(reinterpret_cast<const char16_t *>(text.constData()), text.size(),
                                     reinterpret_cast<unsigned char *>(out->data()));
    if (bad < 0)
        return true;
    if (badOffset)
        *badOffset = bad;
    out->clear();
    return false;
}

QByteArray encodeCodePageInPlace(QString &text, const QByteArray &suffix, qsizetype *badOffset)
{
    const qsizetype n = text.size();
    // The bytes and the suffix must fit in the characters' storage.
    if (2 * n < n + suffix.size())
        text.reserve(n + suffix.size());
    unsigned char *bytes = reinterpret_cast<unsigned char *>(text.data());
    const qsizetype bad = encodeInto(reinterpret_cast<const char16_t *>(bytes), n, bytes);
    if (bad >= 0) {
        if (badOffset)
            *badOffset = bad;
        return QByteArray();
    }
    std::memcpy(bytes + n, suffix.constData(), size_t(suffix.size()));
    return QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), n + suffix.size());
}

} // namespace bp
