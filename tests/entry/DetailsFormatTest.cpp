// The details tab's format string, its JIS-set line, the codes in the chosen
// notations and the reference-book rows read from column Dicts.
#include "entry/DetailsFormat.h"

#include <gtest/gtest.h>

namespace {

// Decodes as UTF-8 because several expected texts below are Cyrillic. An expected "" also matches
// a null QString, since Qt compares null and empty strings as equal.
QString u(const char* s) { return QString::fromUtf8(s); }

// The string has 24 characters, one per setting, so position decides meaning and reordering would
// misread stored settings.
TEST(DetailsFormat, SettingsStringRoundTripsAndKeepsDesignChoices) {
    EXPECT_EQ(ComposeSettingString(DetailsFormat{}, true), u("111111111000011111111111"));
    // The last character is written as 0 outside the Russian edition, even though the design value
    // is 1.
    EXPECT_EQ(ComposeSettingString(DetailsFormat{}, false), u("111111111000011111111110"));
    // An empty or short string leaves the rest as designed.
    EXPECT_EQ(ComposeSettingString(DetailsFormatFromString(QString(), true), true), u("111111111000011111111111"));
    // Four characters fill JISset, JLPT, FrOfUse and Unicode in that order. EUC comes fifth,
    // beyond the end, and so keeps its design value of 1.
    const DetailsFormat shortOne = DetailsFormatFromString(u("0102"), true);
    EXPECT_FALSE(shortOne.JISset);
    EXPECT_TRUE(shortOne.JLPT);
    EXPECT_FALSE(shortOne.FrOfUse);
    EXPECT_EQ(shortOne.Unicode, 2);
    EXPECT_EQ(shortOne.EUC, 1);
    struct Case {
        const char* stored;
        bool russian;
        const char* composed;
    };
    // The permitted range differs by position. In the last case a 3 is refused at position 4,
    // which falls back to 1, but kept at position 6; the 9s at positions 10 to 13 fall back to 0.
    const Case cases[] = {
        {"001023202432201010101010", true, "001023202432201010101010"},
        {"110012110101000000000001", true, "110012110101000000000001"},
        // Position 24 counts only in the Russian edition.
        {"110012110101000000000001", false, "110012110101000000000000"},
        // Out-of-range characters keep the design choice of their position.
        {"9x1393919999911111111111", true, "111113111000011111111111"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeSettingString(DetailsFormatFromString(u(c.stored), c.russian), c.russian), u(c.composed))
            << c.stored;
}

TEST(DetailsFormat, JisSetLineByNumberAndUtility) {
    struct Case {
        int n, utility, language;
        const char* text;
    };
    // Up to 6355 the number alone picks the level, with the boundary between 2965 and 2966. From
    // 6356 on the utility decides: 61 names both sets, 62 and 63 one each, and 20 gives no line.
    const Case cases[] = {
        {1, 1, 1, "JIS X 0208,  Level 1"},      {2965, 10, 1, "JIS X 0208,  Level 1"},
        {2966, 20, 1, "JIS X 0208,  Level 2"},  {6355, 20, 2, "JIS X 0208,  уровень 2"},
        {6356, 61, 1, "JIS X 0212  &  JIS X 0213"}, {7000, 62, 1, "JIS X 0213"},
        {9000, 63, 3, "JIS X 0212"},            {9000, 20, 1, ""},
    };
    for (const Case& c : cases) {
        // A fresh hint per case keeps text left by an earlier case from hiding a missing one.
        QString hint;
        EXPECT_EQ(JisSetText(c.n, c.utility, c.language, &hint), u(c.text)) << c.n;
        // The hint must be empty exactly when the line is.
        EXPECT_EQ(hint.isEmpty(), *c.text == 0) << c.n;
    }
    QString hint;
    // 3000 lies between 2966 and 6355, so the Russian hint has to speak of the second half.
    JisSetText(3000, 0, 2, &hint);
    EXPECT_TRUE(hint.startsWith(u("Иероглиф входит во вторую половину")));
}

TEST(DetailsFormat, CodesInTheChosenNotation) {
    DetailsFormat hex;
    DetailsFormat dec;
    // 0 selects decimal, with the multi-byte codes written byte by byte: EUC B0A1 becomes 176-161.
    dec.Unicode = dec.EUC = dec.JIS = dec.ShiftJIS = 0;
    DetailsFormat kuten;
    kuten.JIS = 2;
    DetailsFormat none;
    // 2 hides these three codes, but for JIS 2 means kuten, so hiding it takes 3.
    none.Unicode = none.EUC = none.ShiftJIS = 2;
    none.JIS = 3;
    struct Case {
        int n, cp;
        DetailsFormat f;
        const char *unicode, *euc, *jis, *sjis;
    };
    // Kuten subtracts 0x20 from each JIS byte: EUC D0A1 is JIS 5021, which gives 48-01 with the
    // cell padded to two digits.
    const Case cases[] = {
        {1, 0x4E9C, hex, "4E9C", "B0A1", "3021", "889F"},
        {1, 0x4E9C, dec, "20124", "176-161", "48-33", "136-159"},
        {2966, 0x5F0C, kuten, "5F0C", "D0A1", "48-01", "989F"},
        {1, 0x4E9C, none, "", "", "", ""},
        // Beyond JIS X 0208 only the Unicode code.
        {6356, 0x4E02, hex, "4E02", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const DetailsCodes codes = ComputeDetailsCodes(c.n, c.cp, c.f);
        EXPECT_EQ(codes.Unicode, u(c.unicode));
        EXPECT_EQ(codes.EUC, u(c.euc));
        EXPECT_EQ(codes.JIS, u(c.jis));
        EXPECT_EQ(codes.ShiftJIS, u(c.sjis));
    }
}

TEST(DetailsFormat, BookRowsFollowTheChosenEditions) {
    // Each capital letter is a key and its value runs to the next key. Lower-case letters belong
    // to the value, so Pab1 is key P with ab1, shown as AB1.
    const QString dicts = u("#2J5M1234/3,567A12B34D100T200U300V400C5K6L7F8N9G10I11S22W33O44Pab1E55Y66X77Zb2.3Q88R99H3*17");
    DetailsFormat f;
    QList<BookRow> rows = BookRows(dicts, f, 1);
    ASSERT_EQ(rows.size(), 16);
    // Captures rows by reference, so after each reassignment the same lambda searches the new
    // list. An unknown name yields a default BookRow.
    auto row = [&](const char* name) {
        for (const BookRow& r : rows)
            if (r.Name == u(name)) return r;
        return BookRow{};
    };
    EXPECT_EQ(row("GreatDict").Value, u("1234"));
    EXPECT_EQ(row("GreatDict").Extra, u("(vol. 3, page 567)"));
    EXPECT_EQ(row("ClassicDict").Value, u("34"));  // the new edition by design
    EXPECT_TRUE(row("ClassicDict").Hint.contains(u("switch to the classical edition")));
    EXPECT_EQ(row("CharDict").Value, u("100"));
    EXPECT_EQ(row("PairDict").Value, u("5"));
    EXPECT_EQ(row("MnemonicBook").Value, u("8"));
    EXPECT_EQ(row("GuideBook").Value, u("10"));
    EXPECT_EQ(row("NamesBook").Value, u("AB1"));
    EXPECT_EQ(row("BusyPeople").Value, u("B2.3"));
    EXPECT_EQ(row("KanjiCards").Value, u("99"));
    // Each number picks another key for the same row: ClassicDict moves from B34 to A12, CharDict
    // from D100 to V400, PairDict from C5 to L7 and MnemonicBook from F8 to N9. GuideBook at 2 is
    // hidden instead.
    f.ClassicDict = 0;
    f.CharDict = 3;
    f.PairDict = 2;
    f.MnemonicBook = 1;
    f.GuideBook = 2;
    f.GreatDict = false;
    // Books[0] governs ReadingGuide alone here; PictureBook must stay shown.
    f.Books[0] = false;
    rows = BookRows(dicts, f, 1);
    EXPECT_EQ(row("ClassicDict").Value, u("12"));
    EXPECT_EQ(row("CharDict").Value, u("400"));
    EXPECT_EQ(row("PairDict").Value, u("7"));
    EXPECT_EQ(row("MnemonicBook").Value, u("9"));
    EXPECT_FALSE(row("GuideBook").Shown);
    EXPECT_FALSE(row("GreatDict").Shown);
    EXPECT_FALSE(row("ReadingGuide").Shown);
    EXPECT_TRUE(row("PictureBook").Shown);
    // A missing key, or one standing last with nothing after it, is empty.
    rows = BookRows(u("A12R"), DetailsFormat{}, 1);
    // R ends the string with no value, while M, the key behind GreatDict, is absent altogether.
    EXPECT_TRUE(row("KanjiCards").Value.isEmpty());
    EXPECT_TRUE(row("GreatDict").Value.isEmpty());
    EXPECT_TRUE(row("GreatDict").Extra.isEmpty());
}

TEST(DetailsFormat, VolumeAndPageOfTheGreatDictionary) {
    struct Case {
        const char* value;
        int language;
        const char* text;
    };
    // The volume follows the slash and the page follows the comma. An empty part is dropped along
    // with its label, so "1234/3," gives just the volume.
    const Case cases[] = {
        {"1234", 1, ""},
        {"1234/3", 1, "(vol. 3)"},
        {"1234/3,567", 1, "(vol. 3, page 567)"},
        {"1234/3,567", 2, "(том 3, стр. 567)"},
        {"1234/", 1, ""},
        {"1234/3,", 1, "(vol. 3)"},
    };
    for (const Case& c : cases) EXPECT_EQ(GreatDictPage(u(c.value), c.language), u(c.text)) << c.value;
    // Code 1 yields the note that the character is absent from the dictionary; 0 and 5 yield no
    // note.
    EXPECT_EQ(RussianDictNote(1), u("Отсутствует в словаре Сиверан."));
    EXPECT_TRUE(RussianDictNote(0).isEmpty());
    EXPECT_TRUE(RussianDictNote(5).isEmpty());
}

}  // namespace
