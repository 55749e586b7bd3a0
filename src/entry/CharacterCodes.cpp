/*
 * Turns a kanji number into its JIS, kuten, Shift JIS, EUC and Unicode texts by arithmetic alone,
 * with no lookup table. JIS, kuten and Shift JIS start from the row and cell bytes of
 * NomerToJISBytes; EUC works out its own linear position. The byte pairs then pass through one
 * helper that writes them as hex or as two decimals.
 */
#include "entry/CharacterCodes.h"

bool NomerToJISBytes(int N, int& rowByte, int& cellByte) {
    if (N < 1 || N > Jis0208KanjiCount) return false;
    const bool level1 = N <= Jis0208Level1Count;
    const int n = level1 ? N : N - Jis0208Level1Count;  // counted from the start of its level
    // Level 1 ends inside row 47 (2965 = 31 * 94 + 51), so each level is counted from its own
    // first row: 2966 becomes n = 1 and gives 0x50, 0x21.
    rowByte = (level1 ? 0x30 : 0x50) + (n - 1) / 94;
    cellByte = 0x20 + (n - 1) % 94 + 1;
    return true;
}

QString Hexa(int dec) {
    if (dec < 0 || dec > 15) return QString();
    return QString(QChar(dec < 10 ? '0' + dec : 'a' + dec - 10));
}

int FromHexa(const QString& H) {
    if (H.isEmpty()) return 0;
    const QChar c = H[0];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return 0;
}

namespace {

QString hexByte(int b, bool upper) {
    const QString s = Hexa(b / 16) + Hexa(b % 16);
    return upper ? s.toUpper() : s;
}

QString pair(int a, int b, bool hex, bool upper) {
    return hex ? hexByte(a, upper) + hexByte(b, upper) : QStringLiteral("%1-%2").arg(a).arg(b);
}

}  // namespace

QString NomerToJIS(int N, bool HexFormat) {
    int r = 0, c = 0;
    if (!NomerToJISBytes(N, r, c)) return QString();
    return pair(r, c, HexFormat, false);
}

QString NomerToKuten(int N) {
    int r = 0, c = 0;
    if (!NomerToJISBytes(N, r, c)) return QString();
    return QStringLiteral("%1-%2").arg(r - 32, 2, 10, QLatin1Char('0')).arg(c - 32, 2, 10, QLatin1Char('0'));
}

QString NomerToShiftJIS(int N, bool HexFormat) {
    int j1 = 0, j2 = 0;
    if (!NomerToJISBytes(N, j1, j2)) return QString();
    // Two JIS rows share one lead byte. The second offset jumps over 0xA0..0xDF: row byte 94 gives
    // 0x9F, 95 gives 0xE0.
    const int lead = (j1 + 1) / 2 + (j1 <= 94 ? 112 : 176);
    int trail;
    // Odd rows take the lower trail bytes; the extra 1 from cell byte 96 on skips 0x7F.
    if (j1 % 2 == 1) trail = j2 < 96 ? j2 + 31 : j2 + 32;
    else trail = j2 + 126;
    return pair(lead, trail, HexFormat, true);
}

QString NomerToEUC(int N, bool HexFormat) {
    if (N < 1 || N > Jis0208KanjiCount) return QString();
    // The 43 empty cells at the end of row 47 are skipped.
    const int k = N <= Jis0208Level1Count ? N - 1 : N + 42;
    // 2966 gives k = 3008 = 32 * 94, hence 208-161.
    return pair(k / 94 + 176, k % 94 + 161, HexFormat, true);
}

QString UnicodeText(int codePoint, bool HexFormat) {
    if (codePoint <= 0) return QString();
    return HexFormat ? QStringLiteral("%1").arg(codePoint, 4, 16, QLatin1Char('0')).toUpper() : QString::number(codePoint);
}
