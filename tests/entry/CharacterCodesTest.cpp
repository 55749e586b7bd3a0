// Codes of a kanji number in the JIS-based encodings: the fixed cases at the
// level and row boundaries, and every JIS X 0208 kanji of the full database
// against KANJIDIC2 (JIS row-cell and code point) and the C library's own
// Shift-JIS and EUC-JP converters.
#include "entry/CharacterCodes.h"
#include "platform/db/Database.h"

#include "common/FullDatabase.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Expected texts are compared exactly, letter case included: the JIS hex digits are lower case
// ("4f53"), those of Shift-JIS and EUC upper case. The decimal forms are the two bytes joined by
// "-", and row and cell are padded to two digits each.
struct CodeCase {
    int n;
    const char* jisHex;
    const char* jisDec;
    const char* kuten;
    const char* sjisHex;
    const char* sjisDec;
    const char* eucHex;
    const char* eucDec;
};

// Numbers run through 94 cells a row from row 16, so 95 is 17-01 (94 + 1). The run breaks once:
// 2965 is 47-51, yet 2966 starts row 48 at cell 1, leaving the rest of row 47 without numbers.
// From there 6355 is 3389 places on, 36 full rows and 5 cells, which gives 84-06.
TEST(CharacterCodes, BoundariesOfRowsAndLevels) {
    const CodeCase cases[] = {
        {1, "3021", "48-33", "16-01", "889F", "136-159", "B0A1", "176-161"},
        {94, "307e", "48-126", "16-94", "88FC", "136-252", "B0FE", "176-254"},
        {95, "3121", "49-33", "17-01", "8940", "137-64", "B1A1", "177-161"},
        // An odd row's trail byte jumps over 0x7F at cell 64.
        {95 + 63, "3160", "49-96", "17-64", "8980", "137-128", "B1E0", "177-224"},
        {2965, "4f53", "79-83", "47-51", "9872", "152-114", "CFD3", "207-211"},
        {2966, "5021", "80-33", "48-01", "989F", "152-159", "D0A1", "208-161"},
        {6355, "7426", "116-38", "84-06", "EAA4", "234-164", "F4A6", "244-166"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(NomerToJIS(c.n, true), u(c.jisHex));
        EXPECT_EQ(NomerToJIS(c.n, false), u(c.jisDec));
        EXPECT_EQ(NomerToKuten(c.n), u(c.kuten));
        EXPECT_EQ(NomerToShiftJIS(c.n, true), u(c.sjisHex));
        EXPECT_EQ(NomerToShiftJIS(c.n, false), u(c.sjisDec));
        EXPECT_EQ(NomerToEUC(c.n, true), u(c.eucHex));
        EXPECT_EQ(NomerToEUC(c.n, false), u(c.eucDec));
    }
}

TEST(CharacterCodes, NumbersOutsideTheSetHaveNoCode) {
    // 0 and 6356 lie just outside the valid range 1..6355; the answer must be an empty string, not
    // the code of a neighbouring cell.
    for (int n : {0, -1, 6356, 13108}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(NomerToJIS(n, true).isEmpty());
        EXPECT_TRUE(NomerToKuten(n).isEmpty());
        EXPECT_TRUE(NomerToShiftJIS(n, false).isEmpty());
        EXPECT_TRUE(NomerToEUC(n, true).isEmpty());
    }
    // UnicodeText takes a code point, not a kanji number, so the range above doesn't apply. Hex is
    // padded to at least four digits (00FF) but grows to five when needed (20B9F).
    EXPECT_EQ(UnicodeText(0x4E00, true), u("4E00"));
    EXPECT_EQ(UnicodeText(0x3400, false), u("13312"));
    EXPECT_EQ(UnicodeText(0x20B9F, true), u("20B9F"));
    EXPECT_EQ(UnicodeText(0xFF, true), u("00FF"));
}

TEST(CharacterCodes, HexDigitsBothWays) {
    for (int v = 0; v < 16; ++v) EXPECT_EQ(FromHexa(Hexa(v)), v);
    EXPECT_EQ(Hexa(10), u("a"));
    EXPECT_TRUE(Hexa(16).isEmpty());
    EXPECT_TRUE(Hexa(-1).isEmpty());
    EXPECT_EQ(FromHexa(u("F")), 15);
    // A bad or missing digit reads as 0, so the result alone can't tell it from a real "0".
    EXPECT_EQ(FromHexa(u("g")), 0);
    EXPECT_EQ(FromHexa(QString()), 0);
}

// The bytes the C library's converter gives for one character, as "B0A1".
QString iconvHex(iconv_t cd, const QString& ch) {
    QByteArray in = ch.toUtf8();
    char out[16];
    char* ip = in.data();
    size_t il = size_t(in.size());
    char* op = out;
    size_t ol = sizeof out;
    // One descriptor serves all rows; this call puts it back in its initial state so nothing
    // carries over from the previous character.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A character the target encoding lacks gives an empty string, which can't match a real code
    // and so counts as a mismatch.
    if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) return QString();
    // iconv has moved op past the last byte written, so op - out is the length of the result.
    return QByteArray(out, int(op - out)).toHex().toUpper();
}

TEST(CharacterCodes, EveryJis0208KanjiAgreesWithKanjidic2) {
    const QString xml = u("/usr/share/edict/kanjidic2.xml.gz");
    if (!QFile::exists(xml)) GTEST_SKIP() << "kanjidic-xml is not installed";
    const QString path = testsupport::FullDefaultDatabase(u("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "the full database could not be made";

    QProcess gunzip;
    gunzip.start(u("gzip"), {u("-dc"), xml});
    ASSERT_TRUE(gunzip.waitForFinished(120000));
    const QString text = QString::fromUtf8(gunzip.readAllStandardOutput());
    // Code point -> "row-cell" of JIS X 0208 ("1-16-01" in the file).
    QHash<int, QString> kuten;
    // A record spans several lines, so the dot must match newlines too; the lazy group stops at
    // the first closing tag instead of swallowing the following records.
    const QRegularExpression character(u("<character>(.*?)</character>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression ucs(u("<cp_value cp_type=\"ucs\">([0-9A-Fa-f]+)</cp_value>"));
    const QRegularExpression jis(u("<cp_value cp_type=\"jis208\">1-(\\d+)-(\\d+)</cp_value>"));
    for (auto it = character.globalMatch(text); it.hasNext();) {
        const QString body = it.next().captured(1);
        const auto j = jis.match(body);
        const auto c = ucs.match(body);
        // Records without a JIS X 0208 position are left out.
        if (j.hasMatch() && c.hasMatch())
            kuten.insert(c.captured(1).toInt(nullptr, 16),
                         QStringLiteral("%1-%2").arg(j.captured(1).toInt(), 2, 10, QLatin1Char('0'))
                             .arg(j.captured(2).toInt(), 2, 10, QLatin1Char('0')));
    }
    // Stops here if unpacking or parsing yielded too little, rather than reporting thousands of
    // false mismatches below.
    ASSERT_GT(kuten.size(), 6000);

    iconv_t toSjis = iconv_open("SHIFT_JIS", "UTF-8");
    iconv_t toEuc = iconv_open("EUC-JP", "UTF-8");
    // iconv_open reports failure as -1 cast to iconv_t, not as null.
    ASSERT_NE(toSjis, iconv_t(-1));
    ASSERT_NE(toEuc, iconv_t(-1));

    db::Connection conn({u("Database=") + path});
    conn.connect();
    db::Statement rows(conn, u("SELECT Nomer, Uncd FROM Kanji WHERE Nomer <= ?1 ORDER BY Nomer"));
    rows.bind(1, Jis0208KanjiCount);
    int checked = 0, mismatches = 0;
    while (rows.step()) {
        const int n = rows.columnInt(0);
        const int cp = rows.columnInt(1);
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        const QString expectedKuten = kuten.value(cp);
        // JIS bytes are the row and cell + 0x20; EUC sets the high bit of both.
        int r = 0, c = 0;
        NomerToJISBytes(n, r, c);
        // A code point missing from the KANJIDIC2 table fails at once. For "16-01" the JIS bytes
        // are 16 + 32 = 0x30 and 1 + 32 = 0x21, hence "3021"; left(2) and mid(3) rely on the
        // two-digit padding done when the table was filled.
        const bool ok = !expectedKuten.isEmpty() && NomerToKuten(n) == expectedKuten &&
                        NomerToJIS(n, true).toUpper() == QStringLiteral("%1%2")
                                                             .arg(expectedKuten.left(2).toInt() + 32, 2, 16)
                                                             .arg(expectedKuten.mid(3).toInt() + 32, 2, 16)
                                                             .toUpper() &&
                        NomerToShiftJIS(n, true) == iconvHex(toSjis, ch) && NomerToEUC(n, true) == iconvHex(toEuc, ch) &&
                        UnicodeText(cp, true) == QStringLiteral("%1").arg(cp, 4, 16, QLatin1Char('0')).toUpper();
        // Only the first ten mismatches are printed, but all are counted.
        if (!ok && ++mismatches <= 10)
            ADD_FAILURE() << "kanji " << n << " U+" << QString::number(cp, 16).toStdString() << " kanjidic2 "
                          << expectedKuten.toStdString() << " ours " << NomerToKuten(n).toStdString() << " "
                          << NomerToShiftJIS(n, true).toStdString() << " " << NomerToEUC(n, true).toStdString();
        ++checked;
    }
    iconv_close(toSjis);
    iconv_close(toEuc);
    // Without this count, missing rows or an empty query result would pass with no mismatches.
    EXPECT_EQ(checked, Jis0208KanjiCount);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
