#include "editor/WordKey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// The published MurmurHash64B, written out the way its author did (pointer
// walk over 32-bit words, fall-through tail), as an independent reference.
uint64_t ReferenceMurmurHash64B(const void* key, int len, uint64_t seed) {
    const uint32_t m = 0x5bd1e995;
    const int r = 24;
    uint32_t h1 = uint32_t(seed) ^ uint32_t(len);
    uint32_t h2 = uint32_t(seed >> 32);
    const unsigned char* data = static_cast<const unsigned char*>(key);
    auto word = [](const unsigned char* p) {
        uint32_t k;
        std::memcpy(&k, p, 4);  // the test machine is little-endian, as the data format is
        return k;
    };
    while (len >= 8) {
        uint32_t k1 = word(data);
        data += 4;
        k1 *= m; k1 ^= k1 >> r; k1 *= m;
        h1 *= m; h1 ^= k1;
        len -= 4;
        uint32_t k2 = word(data);
        data += 4;
        k2 *= m; k2 ^= k2 >> r; k2 *= m;
        h2 *= m; h2 ^= k2;
        len -= 4;
    }
    if (len >= 4) {
        uint32_t k1 = word(data);
        data += 4;
        k1 *= m; k1 ^= k1 >> r; k1 *= m;
        h1 *= m; h1 ^= k1;
        len -= 4;
    }
    switch (len) {
    case 3: h2 ^= uint32_t(data[2]) << 16; [[fallthrough]];
    case 2: h2 ^= uint32_t(data[1]) << 8; [[fallthrough]];
    case 1: h2 ^= data[0]; h2 *= m;
    }
    h1 ^= h2 >> 18; h1 *= m;
    h2 ^= h1 >> 22; h2 *= m;
    h1 ^= h2 >> 17; h1 *= m;
    h2 ^= h1 >> 19; h2 *= m;
    return (uint64_t(h1) << 32) | h2;
}

qint64 reference(const QByteArray& b) {
    const uint64_t h = ReferenceMurmurHash64B(b.constData(), int(b.size()), 0);
    qint64 s;
    std::memcpy(&s, &h, 8);
    return s;
}

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(MurmurHash64B, MatchesThePublishedAlgorithmForEveryTailLength) {
    // Lengths 0..19 cover every combination of 8-byte blocks, a 4-byte word
    // and a 1-3 byte tail; bytes above 0x7F check that the tail is unsigned.
    QByteArray data;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(MurmurHash64B(data.constData(), int(data.size()), 0), reference(data)) << "length " << i;
        data += char(0x41 + i * 11);
    }
    const QByteArray high("\xe8\xff\x80\x7f\x01", 5);
    EXPECT_EQ(MurmurHash64B(high.constData(), 5, 0), reference(high));
    // A seed enters the lower half only.
    EXPECT_EQ(MurmurHash64B("abc", 3, 77), qint64(ReferenceMurmurHash64B("abc", 3, 77)));
}

TEST(MurmurHash64B, PinnedValuesStoredAsSignedNumbers) {
    // Computed by a third, separate implementation; a result with the top bit
    // set is stored negative.
    const struct {
        const char* text;
        qint64 hash;
    } cases[] = {
        {"", 0},
        {"a", 8173542820694788997LL},
        {"abc", -6481451369594332771LL},
        {"abcdefgh", -4942610345378154091LL},
        {"abcdefghi", -4039418827911376586LL},
        {"123|456|0|0|ki1ru|kiru", 9161844428574590932LL},
        {"409|0|0|0|1|kan", 5356745816088198501LL},
    };
    for (const auto& c : cases) EXPECT_EQ(MurmurHash64B(c.text, int(std::strlen(c.text)), 0), c.hash) << c.text;
}

TEST(WordKey, KeyTextFollowsTheFieldsOfTheWordRow) {
    const struct {
        int k1, k2, k3, k4;
        const char* kana;
        const char* reading;
        const char* meaning;
        const char* key;
    } cases[] = {
        {123, 456, 0, 0, "1", "kanji*kanzi", "x", "123|456|0|0|1|kanji"},  // only the first variant
        {123, 456, 0, 0, "1", "kanji*other", "y", "123|456|0|0|1|kanji"},  // same key
        {5, 0, 0, 0, "1", "kan", "", "5|0|0|0|1|kan"},
        {0, 0, 0, 0, "kana", "", "", "0|0|0|0|kana|"},                       // empty reading ends with "|"
        {7, 0, 0, 0, "1", "a", "  >Tokyo", "7|0|0|0|1|a|>"},                 // a name
        {7, 0, 0, 0, "1", "a", ">>see", "7|0|0|0|1|a"},                      // ">>" adds nothing
        {9, 0, 0, 0, "1su", "sasu", "to be pointed", "9|0|0|0|1su|sasu|1"},
        {9, 0, 0, 0, "1su", "sasu*x", "to be pointed", "9|0|0|0|1su|sasu"},  // the whole reading must match
        {9, 0, 0, 0, "1", "tsu:jiru", "непереходный глагол", "9|0|0|0|1|tsu:jiru|1"},
        {9, 0, 0, 0, "1", "tsu:jiru", ">be through", "9|0|0|0|1|tsu:jiru|>|1"},  // "|>" first
        {9, 0, 0, 0, "1", "sasu", "maybe", "9|0|0|0|1|sasu"},                // "be" without the blank
        {1, 2, 3, -1, "^a", "a", "", "1|2|3|-1|^a|a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordKeyText(c.k1, c.k2, c.k3, c.k4, u(c.kana), u(c.reading), u(c.meaning)), u(c.key)) << c.key;
        EXPECT_EQ(WordKey(c.k1, c.k2, c.k3, c.k4, u(c.kana), u(c.reading), u(c.meaning)),
                  reference(u(c.key).toLatin1()))
            << c.key;
    }
}

TEST(WordKey, TheCodePageIsFixed) {
    // Plain ASCII keys are the same on every machine; the rest is pinned to
    // Windows-1251, unmappable characters becoming "?".
    EXPECT_EQ(WordKeyBytes(u("409|0|0|0|1|kan")), QByteArray("409|0|0|0|1|kan"));
    EXPECT_EQ(WordKeyBytes(u("иЙёЁ№")), QByteArray("\xe8\xc9\xb8\xa8\xb9"));
    EXPECT_EQ(WordKeyBytes(u("漢é😀")), QByteArray("???"));
    EXPECT_EQ(WordKey(0, 0, 0, 0, u("и"), QString(), QString()), -6017227998595943167LL);
}

}  // namespace
