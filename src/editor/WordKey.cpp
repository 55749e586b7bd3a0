/*
 * Turns a word row into a 64-bit number in three steps: the fields are joined into one text, the
 * text is squeezed to one byte per character, and the bytes are hashed. WordKey runs the three in
 * that order with seed 0. No step keeps state or asks the system for its locale, so equal fields
 * give equal numbers on each machine.
 */
#include "editor/WordKey.h"

#include <QList>

#include <cstring>

namespace {

// Windows-1251, bytes 0x80-0xBF (0x98 is unassigned); 0xC0-0xFF are U+0410-U+044F.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char toCp1251(char32_t u) {
    if (u < 0x80) return char(u);
    if (u >= 0x0410 && u <= 0x044F) return char(0xC0 + (u - 0x0410));
    // A linear search is enough for key texts this short. The zero entry stands for the unassigned
    // byte and is skipped, so no character maps to 0x98.
    for (int i = 0; i < 64; ++i)
        if (kCp1251High[i] != 0 && kCp1251High[i] == u) return char(0x80 + i);
    return '?';
}

// Built byte by byte, so the value does not depend on the host's byte order and the pointer needs
// no alignment.
quint32 readLE32(const unsigned char* p) {
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

}  // namespace

qint64 MurmurHash64B(const void* s, int len, quint32 seed) {
    const quint32 m = 0x5bd1e995;
    const int r = 24;
    if (len < 0) len = 0;
    quint32 h1 = seed ^ quint32(len);
    quint32 h2 = 0;
    const auto* data = static_cast<const unsigned char*>(s);

    auto mix = [&](quint32 k) {
        k *= m;
        k ^= k >> r;
        k *= m;
        return k;
    };

    while (len >= 8) {
        h1 = (h1 * m) ^ mix(readLE32(data));
        h2 = (h2 * m) ^ mix(readLE32(data + 4));
        data += 8;
        len -= 8;
    }
    // What is left after the eight-byte rounds: four bytes go to h1, the last one to three to h2.
    // With len 13 that is one full round, four bytes into h1 and one byte into h2.
    if (len >= 4) {
        h1 = (h1 * m) ^ mix(readLE32(data));
        data += 4;
        len -= 4;
    }
    if (len > 0) {
        if (len >= 3) h2 ^= quint32(data[2]) << 16;
        if (len >= 2) h2 ^= quint32(data[1]) << 8;
        h2 ^= quint32(data[0]);
        h2 *= m;
    }

    h1 ^= h2 >> 18;
    h1 *= m;
    h2 ^= h1 >> 22;
    h2 *= m;
    h1 ^= h2 >> 17;
    h1 *= m;
    h2 ^= h1 >> 19;
    h2 *= m;

    const quint64 h = (quint64(h1) << 32) | h2;
    qint64 out;
    std::memcpy(&out, &h, sizeof out);  // two's complement reinterpretation
    return out;
}

QString WordKeyText(int k1, int k2, int k3, int k4, const QString& kana, const QString& writtenReading,
                    const QString& writtenMeaning) {
    const QChar bar = QLatin1Char('|');
    const int star = writtenReading.indexOf(QLatin1Char('*'));
    // Numbers 12, 34, 0, 0, no kana, the reading "kaku*kaki" and the meaning " >x" give
    // "12|34|0|0||kaku|>".
    const QString firstVariant = star < 0 ? writtenReading : writtenReading.left(star);
    QString key = QString::number(k1) + bar + QString::number(k2) + bar + QString::number(k3) + bar +
                  QString::number(k4) + bar + kana + bar + firstVariant;

    int lead = 0;
    while (lead < writtenMeaning.size() && writtenMeaning[lead] == QLatin1Char(' ')) ++lead;
    const QStringView meaning = QStringView(writtenMeaning).mid(lead);
    // Leading spaces are passed over first; a doubled ">>" adds nothing.
    if (meaning.startsWith(QLatin1Char('>')) && !meaning.startsWith(QLatin1String(">>")))
        key += QLatin1String("|>");

    // The whole reading is compared here, not its first variant, so "sasu*x" gets no "|1".
    if ((writtenReading == QLatin1String("sasu") || writtenReading == QLatin1String("tsu:jiru")) &&
        (writtenMeaning.contains(QStringLiteral("непереходный")) || writtenMeaning.contains(QLatin1String("be "))))
        key += QLatin1String("|1");
    return key;
}

QByteArray WordKeyBytes(const QString& keyText) {
    QByteArray out;
    out.reserve(keyText.size());
    // Going through UCS-4 makes a surrogate pair one "?" instead of two.
    for (const char32_t u : keyText.toUcs4()) out += toCp1251(u);
    return out;
}

qint64 WordKey(int k1, int k2, int k3, int k4, const QString& kana, const QString& writtenReading,
               const QString& writtenMeaning) {
    const QByteArray bytes = WordKeyBytes(WordKeyText(k1, k2, k3, k4, kana, writtenReading, writtenMeaning));
    return MurmurHash64B(bytes.constData(), int(bytes.size()), 0);
}
