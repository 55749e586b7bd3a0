// The entry frame on fixture rows (offscreen platform): header, kun
// readings, meanings and their plain-text copy; the entry of a kanji not yet
// edited in the three interface languages.

#include "EntryFixture.h"
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "settings/FontsAndColours.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <random>

namespace {

using entrytest::KanjiFixture;
using entrytest::KanjiRowValues;

// Row numbers given to the fixture rows, and so the numbers handed to InsertEntry. Later tests
// also write 1 literally in the K1 column of table Tango to mean this kanji, so renumbering it
// would break their expected compound lines.
constexpr int kWater = 1;     // 水
constexpr int kEat = 2;       // 食
constexpr int kNotEdited = 3; // 氷

// Puts each test on the same program-wide ground. The globals member is built before SetUp runs
// and destroyed after TearDown, so both resets happen inside its scope. Tests change settings,
// options and languages freely and rely on the next SetUp to put the common values back.
class EntryView : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        SessionHistory.clear();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        // Set outright after the default construction because the expected copies carry the
        // reading in brackets, as in 水 [mizu].
        CurrentTranscriptionSettings.NoSquareBrackets = false;
        CurrentEntryOptions = EntryOptions{};
        // Headings and notices are compared as literal English text unless a test chooses another
        // language, so the language must be fixed before an entry is filled.
        InterfaceLanguage = LangEnglish;
    }
    void TearDown() override {
        ResetProgramState();
        ClearKanjiArrays();
        CurrentTranscriptionSettings = TranscriptionSettings{};
    }

    // The row notation, as the first test bears out: a star closes each nick, so "water*" is one
    // name. The bar in Meanings parts what goes with the kun readings from what goes under "In
    // compounds:", and the slash parts one meaning from the next. Uncd holds the code point in
    // decimal, here 27700 for 0x6C34. The tone digit of "shui3" comes out as the mark in shuǐ.
    static void addWater(KanjiFixture& f) {
        f.addRow(kWater, {{"Nick", "water*"},
                          {"Onyomi", "*SUI*"},
                          {"Kunyomi", "0*mizu*"},
                          {"Meanings", "water (liquid)|water/aqueous"},
                          {"Compounds", "1:100,2:101"},
                          {"Str", "4"},
                          {"Utility", "1"},
                          {"Uncd", QString::number(0x6C34)},
                          {"Pinyin", "shui3"}});
    }
    // The digit that opens Kunyomi counts the letters of the stem: 2 splits "taberu" into ta and
    // beru, which gives 食べる with the reading [ta.beru]. An ampersand opens a numbered sub-meaning.
    // There is no Pinyin here, and the header then leaves that field out instead of showing an
    // empty one.
    static void addEat(KanjiFixture& f) {
        f.addRow(kEat, {{"Nick", "eat*food*"},
                        {"Onyomi", "*SHOKU*,*JIKI**"},
                        {"Kunyomi", "2*taberu*Vt*"},
                        {"Meanings", "&eat&drink|meal"},
                        {"Str", "9"},
                        {"Utility", "2"},
                        {"Uncd", QString::number(0x98DF)}});
    }
    // A row without Nick, whose Utility picks the wording of the notice. The colon after a vowel
    // marks it long, so "HYO:" is shown as HYŌ, and "koori" likewise becomes kōri.
    static void addNotEdited(KanjiFixture& f, const QString& utility) {
        f.addRow(kNotEdited, {{"Onyomi", "*HYO:*"},
                              {"Kunyomi", "0*koori*"},
                              {"Meanings", "icicle; ice"},
                              {"Str", "5"},
                              {"Utility", utility},
                              {"Uncd", QString::number(0x6C37)}});
    }
};

// Follows one edited row through the widgets, the copy and the two service callbacks. The row
// names compounds 100 and 101, but this test creates no table Tango, and the expected copy has no
// compound lines.
TEST_F(EntryView, EditedKanjiHeaderKunsAndMeaningsInOrder) {
    KanjiFixture f;
    addWater(f);
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    QStringList memo;
    int captionFor = 0;
    // Both callbacks must be in place before InsertEntry, since the copy and the caption are
    // delivered while the entry is being filled.
    entry.services.ShowPlainTextCopy = [&](const QStringList& lines) { memo = lines; };
    entry.services.ShowEntryCaption = [&](int nomer, int) { captionFor = nomer; };
    entry.InsertEntry(kWater);

    EXPECT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    EXPECT_EQ(entry.CurrentKanji, kWater);
    EXPECT_FALSE(entry.NotInTheDatabase);
    EXPECT_EQ(entry.gradeCaption(), QStringLiteral("1 class"));  // no style chosen: the first one
    EXPECT_EQ(entry.strokesText(), QStringLiteral("4"));
    EXPECT_EQ(entry.nickTexts(), QStringList{QStringLiteral("Water")});
    EXPECT_EQ(entry.onTexts(), QStringList{QStringLiteral("SUI")});
    EXPECT_TRUE(entry.inCompoundsVisible());
    EXPECT_EQ(entry.inCompoundsText(), QStringLiteral("In compounds:"));
    EXPECT_FALSE(entry.notInDBVisible());
    EXPECT_FALSE(entry.kunImage().isNull());
    EXPECT_FALSE(entry.meaningImage().isNull());

    // The copy in full, so an extra or missing blank line fails the test too. "water
    // (liquid)|water/aqueous" shows both sides of the bar: the left part stands on the kun line,
    // the right part is split at the slash and numbered 1) and 2).
    const QStringList expected = {
        QStringLiteral("水　“Water” | SUI | shuǐ | 4 strokes | 1 class"),
        QString(),  // the empty line that opens the kun column
        QStringLiteral("水 [mizu] water (liquid)"),
        QString(),
        QStringLiteral("    == In compounds: =="),
        QString(),
        QStringLiteral("1) water"),
        QStringLiteral("2) aqueous"),
    };
    EXPECT_EQ(entry.PlainTextLines, expected);
    EXPECT_EQ(memo, expected);
    EXPECT_EQ(captionFor, kWater);
    // The main entry records what it has shown in the shared history, which SetUp empties so that
    // an earlier test cannot satisfy this check.
    EXPECT_TRUE(SessionHistory.contains(kWater));
}

TEST_F(EntryView, OkuriganaSubMeaningsAndVerbMark) {
    KanjiFixture f;
    addEat(f);
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kEat);
    // An ASSERT and not an EXPECT, because the lines below index the list up to 2 and must not be
    // reached when it is shorter.
    ASSERT_GE(entry.PlainTextLines.size(), 3);
    EXPECT_EQ(entry.PlainTextLines[0], QStringLiteral("食　“Eat”, “Food” | SHOKU, JIKI | 9 strokes | 2 class"));
    // Traced from "2*taberu*Vt*" and "&eat&drink": two letters of stem give ta.beru, the Vt item
    // becomes the mark vt, and the two ampersands become 1) and 2) joined by a semicolon on one
    // line.
    EXPECT_EQ(entry.PlainTextLines[2], QStringLiteral("食べる [ta.beru] vt 1) eat; 2) drink"));
    // A single meaning has no number and starts with a capital.
    EXPECT_EQ(entry.PlainTextLines.last(), QStringLiteral("Meal"));
    // The comma between two On readings is a piece of its own, so two readings make three texts.
    EXPECT_EQ(entry.onTexts(), (QStringList{QStringLiteral("SHOKU"), QStringLiteral(","), QStringLiteral("JIKI")}));
    // The drawn kun block: the header line, then the second sub-meaning on a line of its own.
    ASSERT_EQ(entry.kunLines().size(), 2);
    // The drawn block numbers its sub-meanings "1." where the copy writes "1)", so the two forms
    // cannot be checked against the same string.
    EXPECT_TRUE(entry.kunLines()[0].text().contains(QStringLiteral("1. eat")));
    EXPECT_EQ(entry.kunLines()[1].text(), QStringLiteral("2. drink"));
}

TEST_F(EntryView, KanaTranscriptionInTheCopy) {
    KanjiFixture f;
    addEat(f);
    // The script has to be chosen before InsertEntry, which reads the settings while it builds the
    // lines.
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    CurrentTranscriptionSettings.NoSquareBrackets = false;
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.InsertEntry(kEat);
    ASSERT_GE(entry.PlainTextLines.size(), 3);
    // The check stops at the opening bracket: it is enough to tell the kana form 〘 from the square
    // bracket used for romaji.
    EXPECT_TRUE(entry.PlainTextLines[2].startsWith(QStringLiteral("食べる〘")));
}

// 休's kun readings in each script of the transcription settings: the
// headword keeps its okurigana in hiragana; the transcription writes the
// whole reading, stem and okurigana, in the chosen script.
TEST_F(EntryView, KunReadingsInEveryScript) {
    constexpr int kRest = 4;  // 休
    KanjiFixture f;
    // One digit for each reading: 444 gives yasu as the stem of all three, hence yasu.mu,
    // yasu.maru and yasu.meru. The three meanings before the bar are dealt out in the same order,
    // one to each reading.
    f.addRow(kRest, {{"Nick", "rest*"},
                     {"Onyomi", "*KYU:*"},
                     {"Kunyomi", "444*yasumu*yasumaru*yasumeru*"},
                     {"Meanings", "to rest/to be rested/to give a rest|rest"},
                     {"Str", "6"},
                     {"Utility", "1"},
                     {"Uncd", QString::number(0x4F11)}});
    // The texts are UTF-16 literals so that QString::fromUtf16 can take them directly. The two
    // romaji cases expect the same lines, since none of the syllables ya, su, mu, ma, ru and me is
    // spelt differently in Kunrei; they show that the switch leaves such readings alone.
    const struct {
        TranscriptionScript script;
        bool kunrei;
        const char16_t* lines[3];
    } cases[] = {
        {TranscriptionScript::Romaji, false,
         {u"休む [yasu.mu] to rest", u"休まる [yasu.maru] to be rested", u"休める [yasu.meru] to give a rest"}},
        {TranscriptionScript::Romaji, true,
         {u"休む [yasu.mu] to rest", u"休まる [yasu.maru] to be rested", u"休める [yasu.meru] to give a rest"}},
        {TranscriptionScript::Cyrillic, false,
         {u"休む [ясу.му] to rest", u"休まる [ясу.мару] to be rested", u"休める [ясу.мэру] to give a rest"}},
        {TranscriptionScript::Hiragana, false,
         {u"休む〘やすむ〙 to rest", u"休まる〘やすまる〙 to be rested", u"休める〘やすめる〙 to give a rest"}},
        {TranscriptionScript::Katakana, false,
         {u"休む〘ヤスム〙 to rest", u"休まる〘ヤスマル〙 to be rested", u"休める〘ヤスメル〙 to give a rest"}},
    };
    for (const auto& c : cases) {
        CurrentTranscriptionSettings = TranscriptionSettings{};
        // Applied before the script is set, so that the script of the case stands whatever
        // ApplyKunrei changes.
        if (c.kunrei) CurrentTranscriptionSettings.ApplyKunrei();
        CurrentTranscriptionSettings.Script = c.script;
        // Needed again here, as the settings were replaced by fresh defaults at the top of the
        // loop and SetUp's value went with them.
        CurrentTranscriptionSettings.NoSquareBrackets = false;
        TEntry entry;
        entry.resize(420, 600);
        entry.setConnection(&f.connection());
        entry.InsertEntry(kRest);
        // Five lines at least: the header, the blank line that opens the kun column, and the three
        // readings at indexes 2 to 4.
        ASSERT_GE(entry.PlainTextLines.size(), 5) << int(c.script);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(entry.PlainTextLines[2 + i], QString::fromUtf16(c.lines[i])) << int(c.script) << " kunrei " << c.kunrei;
    }
}

// However narrow the main window squeezes it, an entry is laid out: long
// words and meanings without a blank are broken where they must be.
TEST_F(EntryView, LaidOutAtAnyWidth) {
    KanjiFixture f;
    addWater(f);
    addEat(f);
    // A reading and a first meaning with no blank to break at, then a meaning that offers hyphens
    // and a braced group instead, so that several ways of breaking a line are tried.
    f.addRow(4, {{"Nick", "unbroken*"},
                 {"Onyomi", "*SHOU*"},
                 {"Kunyomi", "0*kyoudaiyamaaruikiwatoomonoga*"},
                 {"Meanings", "Donaudampfschifffahrtsgesellschaftskapitaensmuetze|"
                              "long-winded-and-hyphenated-beyond-any-row-there-is {^2160 with ^\"mizu\"}"},
                 {"Str", "3"},
                 {"Utility", "2"},
                 {"Uncd", QString::number(0x5C0F)}});
    // Three unfolding levels by three widths make nine entries, and each shows three kanji. Width
    // 1 is narrower than a letter, so the line breaking has to move on even when nothing fits.
    for (int level : {2, 3, 4})
        for (int width : {100, 60, 1}) {
            SCOPED_TRACE(std::to_string(level) + " " + std::to_string(width));
            TEntry entry;
            entry.UnfoldingLevel = level;
            entry.resize(width, 600);
            entry.setConnection(&f.connection());
            entry.show();
            for (int kanji : {kWater, kEat, 4}) {
                entry.InsertEntry(kanji);
                EXPECT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
                EXPECT_EQ(entry.CurrentKanji, kanji);
                EXPECT_FALSE(entry.meaningImage().isNull());
            }
        }
}

// Without kuns the "In compounds" heading and the meanings under it stand
// 12 higher than they would under an empty kun box.
TEST_F(EntryView, WithoutKunsTheMeaningsMoveUp) {
    KanjiFixture f;
    // The two rows differ in Kunyomi alone, so a difference in where the meanings stand can come
    // from the missing kun readings and nothing else.
    for (int nomer : {5, 6})
        f.addRow(nomer, {{"Nick", "sun*"},
                         {"Onyomi", "*NICHI*"},
                         {"Kunyomi", nomer == 5 ? "0*hi*" : ""},
                         {"Meanings", "sun|day"},
                         {"Str", "4"},
                         {"Utility", "1"},
                         {"Uncd", QString::number(0x65E5)}});
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.show();
    entry.InsertEntry(5);
    QScrollArea* kuns = entry.sectionBox('K', 0);
    QScrollArea* meanings = entry.sectionBox('M', 0);
    ASSERT_TRUE(kuns && meanings);
    // Where the meanings would begin if the kun box were there with no height. It has to be worked
    // out before kanji 6 is inserted, because it reads the geometry that belongs to kanji 5.
    const int withKuns = meanings->y() - kuns->height();
    entry.InsertEntry(6);
    // Asked for again after the second InsertEntry instead of going on with the pointer obtained
    // for kanji 5.
    meanings = entry.sectionBox('M', 0);
    ASSERT_NE(meanings, nullptr);
    EXPECT_EQ(meanings->y(), withKuns - 12);
}

// The interface language and the Utility value together choose the notice: 60 gives two texts, 61
// to 63 add what became of the kanji in the two later sets, while 64 and 0 say in one text that it
// entered neither. The rest of the entry must come out the same in all these cases.
TEST_F(EntryView, NotEditedKanjiShowsNoticeAndProvisionalLists) {
    struct Case {
        const char* utility;
        int language;
        QStringList notice;
    };
    const QList<Case> cases = {
        {"60", LangEnglish, {"Entry not yet edited.", "Provisional data taken from\nKANJIDIC dictionary file."}},
        {"60", LangRussian, {"Статья не отредактирована.", "Черновые данные взяты\nиз словарного файла KANJIDIC."}},
        {"60", LangItalian, {"Voce non ancora modificata.", "Dati provvisori presi\ndel dizionario KANJIDIC."}},
        {"61", LangEnglish,
         {"This kanji is not included\nin JIS X 0208 character set.",
          "Provisional data taken from\nKANJIDIC2 dictionary file.",
          "It was included in JIS X 0212\nsupplementary set  (1990).", "Included now in JIS X 0213\nextension set."}},
        {"62", LangRussian,
         {"Иероглиф не входит в\nкомпьютерный стандарт JIS X 0208.",
          "Черновые данные взяты\nиз словарного файла KANJIDIC2.",
          "Не включался в дополнительный\nстандарт JIS X 0212  (1990),",
          "но сегодня включен в стандарт\nрасширения JIS X 0213."}},
        {"63", LangItalian,
         {"Questo kanji non è incluso\nnella lista di caratteri JIS X 0208.", "Dati provvisori presi\ndel dizionario KANJIDIC2.",
          "È stato incluso nella lista\nsupplementare dei JIS X 0212  (1990)",
          "Ma ora non è incluso nella\nlista estesa dei JIS X 0213."}},
        {"64", LangEnglish,
         {"This kanji is not included\nin JIS X 0208 character set.",
          "Provisional data taken from\nKANJIDIC2 dictionary file.",
          "It was never included in\nany extension set either."}},
        {"0", LangItalian,
         {"Questo kanji non è incluso\nnella lista di caratteri JIS X 0208.", "Dati provvisori presi\ndel dizionario KANJIDIC2.",
          "Non è mai stato incluso\nin nessuna lista."}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since the same kanji number is added again with another
        // Utility.
        KanjiFixture f;
        addNotEdited(f, QString::fromUtf8(c.utility));
        // Set before the entry is built, so that texts made in its constructor and those made by
        // InsertEntry are both in the language of the case.
        InterfaceLanguage = c.language;
        TEntry entry;
        entry.resize(420, 600);
        entry.setConnection(&f.connection());
        entry.InsertEntry(kNotEdited);
        EXPECT_TRUE(entry.NotInTheDatabase) << c.utility;
        EXPECT_EQ(entry.noticeTexts(), c.notice) << c.utility << " language " << c.language;
        EXPECT_EQ(entry.strokesText(), QStringLiteral("5"));
        EXPECT_TRUE(entry.nickTexts().isEmpty());
        EXPECT_TRUE(entry.onTexts().isEmpty());  // the On readings go to the provisional list
        // The list headings follow the data language, not the interface.
        const QStringList lists = {QStringLiteral("Provisional list of meanings:"), QStringLiteral("Icicle; ice"),
                                   QStringLiteral("Provisional list of Kun readings:"), QStringLiteral("[ko\u0304ri]"),
                                   QStringLiteral("Provisional list of On readings"), QStringLiteral("HYO\u0304")};
        // The long vowels are written as a letter followed by the combining macron U+0304. QString
        // compares code units, so a single precomposed ō in the expected text would not match
        // although it looks the same.
        EXPECT_EQ(entry.provisionalTexts(), lists) << c.utility;
        ASSERT_FALSE(entry.PlainTextLines.isEmpty());
        // With no nick and no grade to show, the header goes from the kanji to the On reading and
        // the stroke count.
        EXPECT_EQ(entry.PlainTextLines.first(), QStringLiteral("氷　 | HYO\u0304   5 strokes"));
        // The copy after its header is exactly the provisional lists, which also proves that the
        // notice is not copied.
        EXPECT_EQ(entry.PlainTextLines.mid(1), lists);
    }
}

// The provisional lists: the meanings 27 under their heading, each later
// heading 10 under the list above it (whose lines are 20 apart), the picture
// ending 27 under the On heading. In kana the kun readings are kana
// pictures at the size of the kun kana font.
TEST_F(EntryView, NotEditedListsSpacingAndKanaKunReadings) {
    const FontAndColorSet savedFonts = DisplayFontsAndColors;
    FontScale scale;
    // Default fonts and colours make the grey looked for below, and the sizes behind the expected
    // positions, independent of what ran before.
    SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
    const auto savedBoF = BoF;
    BoF[BoFCount - 1] = GlyphSourceFont;  // kana from the font, at its size
    // Counts the picture rows from "from" up to but not including "to" that hold at least one
    // pixel accepted by inked. The break counts a row once however much is drawn in it, and the
    // lower bound is cut to the image height so that pixel is not asked outside the picture.
    const auto rowsWith = [](const QImage& image, int from, int to, auto inked) {
        int rows = 0;
        for (int y = from; y < std::min(to, image.height()); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (inked(image.pixel(x, y))) {
                    ++rows;
                    break;
                }
        return rows;
    };
    // The mask drops the alpha byte, so the heading grey is recognised by its colour alone.
    const auto grey = [](QRgb c) { return (c & 0xFFFFFF) == 0x808080; };
    struct Case {
        const char* what;
        TranscriptionScript script;
        int kanaSize;
    } cases[] = {{"romaji", TranscriptionScript::Romaji, 12},
                 {"hiragana, small kana", TranscriptionScript::Hiragana, 12},
                 {"hiragana, large kana", TranscriptionScript::Hiragana, 30}};
    int kunInk[3] = {};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentTranscriptionSettings.Script = c.script;
        // Size 12 appears with both scripts, so the 30 case differs from the one before it in the
        // kana size alone.
        DisplayFontsAndColors.Fonts[dfKunKanaFont].Font.Size = c.kanaSize;
        KanjiFixture f;
        addNotEdited(f, QStringLiteral("60"));
        TEntry entry;
        entry.resize(420, 600);
        entry.setConnection(&f.connection());
        entry.InsertEntry(kNotEdited);
        ASSERT_TRUE(entry.meaningPicture());
        // The sum for one line in each list: heading at 5, its text 27 lower at 32, the list ends
        // 20 further at 52, and the next heading comes 10 below at 62. The same steps give 89, 109
        // and 119, and the picture ends at 119 + 27 = 146, also with kana of size 30.
        const QImage image = entry.meaningPicture()->image();
        // Headings at 5, 62 and 119; meaning at 32, kun reading at 89.
        EXPECT_EQ(image.height(), 119 + 27);
        EXPECT_GT(rowsWith(image, 5, 32, grey), 0);
        // The bands between the headings must be free of grey. Together with the checks for grey
        // inside the heading bands this fixes where each heading stands, which the total height
        // alone would not show.
        EXPECT_EQ(rowsWith(image, 40, 62, grey), 0);
        EXPECT_GT(rowsWith(image, 62, 89, grey), 0);
        EXPECT_EQ(rowsWith(image, 89, 119, grey), 0);
        EXPECT_GT(rowsWith(image, 119, 146, grey), 0);
        // The bottom right corner lies beyond the short texts, so its colour is taken as the
        // background. The kun band is then searched for anything that differs from it, because the
        // reading is not drawn in the heading grey.
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        kunInk[i++] = rowsWith(image, 89, 119, [background](QRgb c) { return c != background; });
    }
    EXPECT_GT(kunInk[0], 0);
    EXPECT_GT(kunInk[1], 0);
    // The margin of more than three rows keeps a stray smoothed edge from passing as growth.
    EXPECT_GT(kunInk[2], kunInk[1] + 3);  // the kana follow the kun kana font's size
    DisplayFontsAndColors = savedFonts;
    BoF = savedBoF;
}

// The notice frame stands right of the kanji panel: for a kanji of the
// basic set under the nick (60 in from a wide panel, 30 from a narrow one),
// 68 high; for the others at the top, centred in the room a wide panel
// leaves (300 wide), 50 in from a middling one, 25 from a narrow one, with
// the extension-set lines centred in it and 42 under the last of them.
TEST_F(EntryView, NotEditedNoticeFrameStandsByTheKanjiPanel) {
    // The offset runs from the right edge of the kanji panel to the frame, the margin from the
    // frame to the right edge of the entry. The pair 419 and 420 stands on both sides of the width
    // where the basic-set frame changes from its narrow to its wide placing.
    struct Case {
        const char* utility;
        int width;
        int offset, margin;
    };
    const Case cases[] = {
        {"60", 419, 30, 10}, {"60", 420, 60, 60}, {"61", 419, 25, 5},
        {"61", 460, 50, 50}, {"62", 900, -1, -1},  // -1: centred, 300 wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.utility) + " " + std::to_string(c.width));
        KanjiFixture f;
        addNotEdited(f, QString::fromUtf8(c.utility));
        TEntry entry;
        entry.resize(c.width, 600);
        entry.setConnection(&f.connection());
        entry.show();
        entry.InsertEntry(kNotEdited);
        // Found by object name, so these names are part of what the tests depend on; renaming a
        // widget in the entry makes findChild return null and stops the test at the ASSERT.
        auto* frame = entry.findChild<QWidget*>(QStringLiteral("NotInDBRectangle"));
        auto* panel = entry.findChild<QWidget*>(QStringLiteral("KanjiPanel"));
        ASSERT_TRUE(frame && panel);
        const int panelRight = panel->x() + panel->width();
        const int room = c.width - panelRight;
        // Centres a frame 300 wide in the room beside the panel. With a room of 700 the offset is
        // 200, the margin the same, and 300 remains for the frame. An odd room of 701 rounds to
        // 201 on both sides and leaves 299.
        const int offset = c.offset >= 0 ? c.offset : int(std::lround((room - 300) / 2.0));
        const int margin = c.margin >= 0 ? c.margin : offset;
        EXPECT_EQ(frame->x(), panelRight + offset);
        EXPECT_EQ(frame->width(), c.width - frame->x() - margin);
        if (QString::fromUtf8(c.utility) == QStringLiteral("60")) {
            EXPECT_EQ(frame->y(), panel->y());  // no nick shown
            EXPECT_EQ(frame->height(), 68);
        } else {
            EXPECT_EQ(frame->y(), 6);
            auto* second = entry.findChild<QWidget*>(QStringLiteral("JIS0213Label"));
            auto* first = entry.findChild<QWidget*>(QStringLiteral("JIS0212Label"));
            ASSERT_TRUE(first && second);
            EXPECT_EQ(frame->height(), second->y() + second->height() + 42);
            // Twice the left position plus the width, less the frame's width, is the difference
            // between the left and right gaps. One pixel is allowed because an odd remainder
            // cannot be halved evenly.
            for (QWidget* l : {first, second}) EXPECT_LE(std::abs(l->x() * 2 + l->width() - frame->width()), 1);
        }
        auto* taken = entry.findChild<QWidget*>(QStringLiteral("DataTakenLabel"));
        ASSERT_TRUE(taken);
        // The gap under the label is 7 for "60" and 5 for the rest. The second character decides,
        // so a Utility added to the cases must have at least two characters.
        EXPECT_EQ(frame->height() - taken->y() - taken->height(), c.utility[1] == '0' ? 7 : 5);
    }
}

// The interface stays English here while the data flags are Russian, so Russian headings show that
// these follow the data. The row has no Kunyomi, and its heading is left out with it: four texts
// where the full row gives six.
TEST_F(EntryView, NotEditedWithRussianDataUsesRussianHeadings) {
    KanjiFixture f(true);
    f.addRow(kNotEdited, {{"Onyomi", "*HYO:*"}, {"Russian", "лед"}, {"Str", "5"}, {"Utility", "60"},
                          {"Uncd", QString::number(0x6C37)}});
    // Both flags are set before the entry is created and filled; the reset in TearDown is what
    // keeps them from the next test.
    RussianData = true;
    RussianEdition = true;
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.InsertEntry(kNotEdited);
    EXPECT_EQ(entry.provisionalTexts(),
              (QStringList{QStringLiteral("Черновой список значений:"), QStringLiteral("Лед"),
                           QStringLiteral("Черновой список онъёми:"), QStringLiteral("HYO\u0304")}));
    EXPECT_EQ(entry.PlainTextLines.first(), QStringLiteral("氷　 | HYO\u0304   5 штрихов"));
}

// The concise switch cuts references down to "0", "4" and "5" only for a
// kanji that has a concise form; the others keep every kind.
TEST_F(EntryView, ConciseSwitchLimitsReferencesOnlyWhereTheKanjiHasAConciseForm) {
    KanjiFixture f;
    // A kind-0 ("see") blue link, then a kind-1 ("cmp.") one and kun reference.
    const KanjiRowValues row = {{"Nick", "rest*"},
                                {"Onyomi", "*KYU*"},
                                {"Kunyomi", "0*yasumu*^10002*"},
                                {"Meanings", "^00002/^10001/rest"},
                                {"Str", "6"},
                                {"Utility", "1"},
                                {"Uncd", QString::number(0x4F11)}};
    // A copy of the whole row with just the Concise column added, so the two kanji can differ in
    // nothing but having a concise form.
    KanjiRowValues concise = row;
    concise["Concise"] = QStringLiteral("1");
    f.addRow(5, row);
    f.addRow(6, concise);
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    // Counts a label over the whole copy, line ends included. Case is ignored because a label that
    // opens a meaning may be written with a capital.
    const auto count = [&entry](const char* label) {
        return int(entry.PlainTextLines.join(u'\n').count(QString::fromUtf8(label), Qt::CaseInsensitive));
    };
    // Only the last case, a kanji with a concise form while the switch is on, loses both "cmp."
    // references. The other three pin down that neither condition is enough by itself.
    const struct {
        int kanji;
        bool switchOn;
        int cmp;  // the link and the kun reference
    } cases[] = {{5, false, 2}, {5, true, 2}, {6, false, 2}, {6, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kanji " << c.kanji << " switch " << c.switchOn);
        // Changed between insertions into the same entry, so the option must be read anew by each
        // InsertEntry and not kept from the first.
        CurrentEntryOptions.ConciseFormatIsSet = c.switchOn;
        entry.InsertEntry(c.kanji);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        EXPECT_EQ(count("cmp."), c.cmp) << entry.PlainTextLines.join(u'\n').toStdString();
        EXPECT_GE(count("see"), 1) << "kind 0 stays in every format";
    }
}

// An entry is reused from kanji to kanji, so a row that cannot be decoded, or has hardly any
// fields, must still clear what the last one left. Row 9 holds broken notation, row 10 nothing but
// a nick, strokes and a code.
TEST_F(EntryView, MalformedRowNeverShowsThePreviousKanji) {
    KanjiFixture f;
    addWater(f);
    f.addRow(9, {{"Nick", "broken"},
                 {"Kunyomi", "!x^*|||$$$"},
                 {"Meanings", "{=9{=|*12"},
                 {"Compounds", "q:1,,::"},
                 {"UC", "zz*"},
                 {"Str", "3"},
                 {"Uncd", QString::number(0x4E00)}});
    f.addRow(10, {{"Nick", "empty"}, {"Str", "1"}, {"Uncd", QString::number(0x4E59)}});
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.InsertEntry(kWater);
    // Makes sure the marker word is really there first; without this its absence below would prove
    // nothing.
    ASSERT_TRUE(entry.PlainTextLines.join(QLatin1Char('\n')).contains(QStringLiteral("aqueous")));
    for (int nomer : {9, 10}) {
        entry.InsertEntry(nomer);
        const QString copy = entry.PlainTextLines.join(QLatin1Char('\n'));
        EXPECT_FALSE(copy.contains(QStringLiteral("aqueous"))) << nomer;
        EXPECT_FALSE(copy.contains(QStringLiteral("mizu"))) << nomer;
        // Water had compounds, so its first slot would still be filled here if the decoded arrays
        // were not emptied before the new row is read.
        EXPECT_TRUE(entry.decoded().CompoundArray[1].isEmpty()) << nomer;
        EXPECT_EQ(entry.KAI, nomer);
    }
    // After the loop the decoded data belong to row 10. Either outcome is accepted: an error was
    // noted, or there is no first meaning.
    EXPECT_TRUE(entry.decoded().DataError || entry.decoded().MeaningArray[1].isEmpty());
}

// A number without a row must fail before anything shown is touched: the error is set, while the
// current kanji and the copy stay those of the last good entry.
TEST_F(EntryView, MissingKanjiLeavesTheEntryAsItWas) {
    KanjiFixture f;
    addWater(f);
    TEntry entry;
    entry.setConnection(&f.connection());
    entry.InsertEntry(kWater);
    const QStringList before = entry.PlainTextLines;
    entry.InsertEntry(4444);
    EXPECT_FALSE(entry.LastError.isEmpty());
    EXPECT_EQ(entry.CurrentKanji, kWater);
    EXPECT_EQ(entry.PlainTextLines, before);
    EXPECT_TRUE(StartUpDone);
    // Without any connection nothing is shown either.
    TEntry lonely;
    // Same request on an entry that never got a connection: the failure is reported through
    // LastError, not by a crash on the missing pointer.
    lonely.InsertEntry(kWater);
    EXPECT_FALSE(lonely.LastError.isEmpty());
}

TEST_F(EntryView, ExtraEntryHistoryAndMemo) {
    KanjiFixture f;
    addWater(f);
    addEat(f);
    // The second argument makes this the extra entry, which keeps a history of its own and leaves
    // the main entry's services and current kanji alone.
    TEntry extra(nullptr, 1);
    extra.setConnection(&f.connection());
    bool memoTouched = false;
    extra.services.ShowPlainTextCopy = [&](const QStringList&) { memoTouched = true; };
    extra.InsertEntry(kWater);
    extra.InsertEntry(kWater);
    extra.InsertEntry(kEat);
    // The history opens with a 0 in its first place, and showing water twice in a row adds it
    // once. The pointer is then the index of the last item, 2.
    EXPECT_EQ(extra.KanjiRow, (QList<int>{0, kWater, kEat}));
    EXPECT_EQ(extra.KanjiRowPointer, 2);
    EXPECT_EQ(extra.CurrentKanji, 0);  // only the main entry changes the current kanji
    EXPECT_FALSE(memoTouched);
}

}  // namespace

namespace {

// Random rows through the whole frame: header, panels, notice and copy.
TEST(EntryViewFuzz, RandomRowsAreShownWithoutHarm) {
    // This test has no fixture class behind it, so it clears the shared state itself, here and
    // again at the end.
    ResetProgramState();
    ClearKanjiArrays();
    // A fixed seed with plain remainders, since the sequence of mt19937 is set by the standard
    // while the library distributions may differ between platforms. A failing row number therefore
    // means the same row on the next run. Adding or moving a random column changes all values
    // drawn after it.
    std::mt19937 rng(7);
    // Mostly the marks the row notation itself uses, such as the star, bar, slash, caret and
    // ampersand, so that random text often looks like the beginning of valid data. Latin and
    // Cyrillic letters are mixed in.
    const QString alphabet = QStringLiteral("0123456789^_*|/!?#$&+-=>LQV[]~.,;:(){}@\" abikmnostuАи");
    auto text = [&](int maxLength) {
        QString s;
        // The length runs from 0 to maxLength inclusive, so empty fields turn up as well.
        const int n = int(rng() % (maxLength + 1));
        for (int i = 0; i < n; ++i) s += alphabet[int(rng() % alphabet.size())];
        return s;
    };
    entrytest::KanjiFixture f;
    for (int k = 1; k <= 150; ++k) {
        // Nick is left out in about one row of three. Utility runs from 0 to 69, which takes in
        // the values 60 to 64 that bring up the notice, and Uncd stays a real kanji code so that
        // the header has a character to draw.
        f.addRow(k, {{"Nick", rng() % 3 ? text(8) : QString()},
                     {"Onyomi", text(12)},
                     {"Kunyomi", text(50)},
                     {"Meanings", text(60)},
                     {"Compounds", text(20)},
                     {"Concise", rng() % 2 ? text(6) : QString()},
                     {"UC", rng() % 3 ? QString() : text(4)},
                     {"Pinyin", text(8)},
                     {"KunUtility", text(6)},
                     {"Str", QString::number(rng() % 30)},
                     {"Utility", QString::number(rng() % 70)},
                     {"Uncd", QString::number(0x4E00 + k)}});
    }
    TEntry entry;
    entry.resize(400, 500);
    entry.setConnection(&f.connection());
    // With the switch on, rows that received a Concise value go through the shortened format and
    // the others through the full one.
    CurrentEntryOptions.ConciseFormatIsSet = true;
    for (int k = 1; k <= 150; ++k) {
        // One entry takes all 150 rows in turn, so whatever a bad row leaves behind meets the next
        // one. KAI and a copy that is not empty show that each insertion went through to the end.
        entry.InsertEntry(k);
        ASSERT_EQ(entry.KAI, k);
        ASSERT_FALSE(entry.PlainTextLines.isEmpty());
    }
    CurrentEntryOptions = EntryOptions{};
    ClearKanjiArrays();
    ResetProgramState();
}

}  // namespace

namespace {

// Starts each test with water shown under two names and no custom names kept. The entry holds a
// pointer to the fixture's connection, so f is declared before it: members are destroyed in
// reverse order, and the connection outlives the entry.
class Renaming : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        NewKanNames.clear();
        NamesCustomized = false;
        // Set here because the header is compared with the curly quotes written out.
        QuoteOpen = QStringLiteral("“");
        QuoteClose = QStringLiteral("”");
        f.addRow(kWater, {{"Nick", "water*stream*"}, {"Onyomi", "*SUI*"}, {"Meanings", "water"}, {"Str", "4"},
                          {"Utility", "1"}, {"Uncd", QString::number(0x6C34)}});
        entry.resize(420, 600);
        entry.setConnection(&f.connection());
        // The panel works on the kanji that is shown, so an entry must be filled before
        // RenameKanji is called.
        entry.InsertEntry(kWater);
    }
    void TearDown() override {
        NewKanNames.clear();
        NamesCustomized = false;
        ClearKanjiArrays();
        ResetProgramState();
    }
    // Goes through the panel as a user would. RenameKanji comes first because it fills the edits
    // and would overwrite texts set earlier. The ASSERT inside leaves this helper, not the test
    // that called it.
    void save(const QString& a, const QString& b, const QString& c) {
        entry.RenameKanji();
        ASSERT_TRUE(entry.renamingPanelVisible());
        entry.renamingEdit(0)->setText(a);
        entry.renamingEdit(1)->setText(b);
        entry.renamingEdit(2)->setText(c);
        entry.RenamingButtonClick();
    }
    KanjiFixture f;
    TEntry entry;
};

TEST_F(Renaming, EditsStartWithTheVariants) {
    entry.RenameKanji();
    // The label stands centred over the first box, whatever the panel's width.
    const QLabel* label = entry.findChild<QLabel*>(QStringLiteral("RenamingLabel"));
    ASSERT_NE(label, nullptr);
    const QRect box = entry.renamingEdit(0)->geometry();
    // One pixel either way for the rounding of the two centres. Both geometries are relative to
    // the parent, so the comparison needs the label and the box in the same panel.
    EXPECT_NEAR(label->geometry().center().x(), box.center().x(), 1);
    EXPECT_EQ(entry.renamingEdit(0)->text(), QStringLiteral("water"));
    EXPECT_EQ(entry.renamingEdit(1)->text(), QStringLiteral("stream"));
    EXPECT_EQ(entry.renamingEdit(2)->text(), QString());
    entry.renamingEdit(0)->setText(QString());
    // An empty first name cannot be saved, whatever the other boxes hold, as "stream" is still in
    // the second one here.
    EXPECT_FALSE(entry.renamingButton()->isEnabled());
    entry.RenamingCancelButtonClick();
    EXPECT_FALSE(entry.renamingPanelVisible());
    // The first box had been changed before the cancel, so this shows that edits reach the kept
    // names through the saving button alone.
    EXPECT_TRUE(NewKanNames.isEmpty());
}

TEST_F(Renaming, NewNameIsShownAndKept) {
    save(QStringLiteral("liquid"), QString(), QStringLiteral("ignored"));  // the third counts only with the second
    ASSERT_EQ(NewKanNames.size(), 1);
    EXPECT_EQ(NewKanNames[0].Code, kWater);
    EXPECT_EQ(NewKanNames[0].Eng, QStringLiteral("liquid"));
    EXPECT_TRUE(NamesCustomized);
    // In memory the custom name replaces the variants and is marked by the closing @, while the
    // kept record holds the bare word.
    EXPECT_EQ(KanjiArray[kWater].Nick, QStringLiteral("liquid@"));
    EXPECT_EQ(entry.nickTexts(), QStringList{QStringLiteral("Liquid")});
    EXPECT_TRUE(entry.PlainTextLines.value(0).startsWith(QStringLiteral("水　“Liquid” | SUI")));
    EXPECT_FALSE(entry.renamingPanelVisible());

    // Saving the untouched edits removes the name and brings the stored meaning back.
    save(QStringLiteral("liquid"), QString(), QString());
    // value(0) yields a default item when the list is empty, so this accepts both a removed record
    // and one left with an empty name.
    EXPECT_EQ(NewKanNames.value(0).Eng, QString());
    EXPECT_EQ(KanjiArray[kWater].Nick, QStringLiteral("water*stream*"));
    EXPECT_EQ(entry.nickTexts(), (QStringList{QStringLiteral("Water"), QStringLiteral("Stream")}));
}

TEST_F(Renaming, TwoAndThreeVariants) {
    save(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    // Several names are kept with a star after each, as in the stored Nick, while a single one is
    // kept without a star.
    EXPECT_EQ(NewKanNames.value(0).Eng, QStringLiteral("a*b*c*"));
    EXPECT_EQ(entry.nickTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(Renaming, NameFromThePreviousRunIsRemovedByAnUnchangedSave) {
    // Builds by hand the state after a start with a saved name: the record in the list, and the
    // stored variants still in Nick with the mark behind them, "water*stream*@".
    NewKanNames.append({kWater, QStringLiteral("my water")});
    KanjiArray[kWater].Nick += QLatin1Char('@');  // as the start-up reading of NewNames.txt marks it
    entry.InsertEntry(kWater);
    EXPECT_EQ(entry.nickTexts(), QStringList{QStringLiteral("My water")});
    // The edits hold the stored meaning the name was read onto.
    entry.RenameKanji();
    EXPECT_EQ(entry.renamingEdit(0)->text(), QStringLiteral("water"));
    EXPECT_EQ(entry.renamingEdit(1)->text(), QStringLiteral("stream"));
    entry.RenamingCancelButtonClick();
    // These are the stored variants, not the custom name, and saving them means giving the name
    // up: the record's text goes empty and the @ disappears from Nick.
    save(QStringLiteral("water"), QStringLiteral("stream"), QString());
    EXPECT_EQ(NewKanNames.value(0).Eng, QString());
    EXPECT_EQ(KanjiArray[kWater].Nick, QStringLiteral("water*stream*"));
}

}  // namespace

// The real frame reads the words of table Tango: a compound line per word it
// finds, nothing for a number the table lacks, name words under "In names:".
TEST_F(EntryView, CompoundLinesComeFromTheWordsTable) {
    KanjiFixture f;
    // Each Compounds item tries something different: 100 with a caret, 999 which has no word, a
    // bare 1 without a number, 101 with no mark, and 102 in group N with an @ behind it.
    f.addRow(kWater, {{"Nick", "water*"},
                      {"Onyomi", "*SUI*"},
                      {"Kunyomi", "0*mizu*"},
                      {"Meanings", "water|aqueous"},
                      {"Compounds", "1:100^,1:999,1,1:101,N:102@"},
                      {"Str", "4"},
                      {"Utility", "1"},
                      {"Uncd", QString::number(0x6C34)}});
    db::Connection& c = f.connection();
    // The inserts below name five columns and leave the others to these defaults, so a default
    // changed here changes the words themselves.
    c.exec(QStringLiteral("Create table Tango (Nomer integer primary key, Section integer default 1, Anchor integer "
                          "default 0, K1 integer default 0, K2 integer default 0, K3 integer default 0, K4 integer "
                          "default 0, Kana, Reading, Meaning, Hyphens, Yo, MN integer default 0, Utility integer "
                          "default 10, UC, MurmurHash bigint)"));
    // K1 is 1, the number of water, and the 1 in '1ka' stands for that kanji, which gives 水か. In
    // the first meaning the backslashes vanish and leave "(n) water; aqua". The ampersands number
    // the parts of the second, and ">3" comes out as "surname".
    c.exec(QStringLiteral("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values "
                          "(100,1,'','sui','(\\n\\)\\ water\\;\\ aqua'),"
                          "(101,1,'1ka','mizuka','&first&second'),"
                          "(102,1,'','mizuno','>3Mizuno')"));
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&c);
    entry.InsertEntry(kWater);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    const QString water = QStringLiteral("水");
    const QStringList expected = {
        QStringLiteral("△") + water + QStringLiteral(" sui (n) water; aqua"),
        QStringLiteral("\u3000") + water + QStringLiteral("か mizuka 1) first; 2) second"),
        QStringLiteral("    == In names: =="),
        QStringLiteral("① ") + water + QStringLiteral(" mizuno surname Mizuno"),
    };
    // Each search begins one past the last find, so the lines must come in this order, though
    // others may stand between them.
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = entry.PlainTextLines.indexOf(line, at);
        ASSERT_GE(found, 0) << line.toStdString() << "\n" << entry.PlainTextLines.join(QStringLiteral("\n")).toStdString();
        at = found + 1;
    }
    // The missing word 999 and the bare item "1" draw no line of their own.
    int compoundLines = 0;
    // A compound line is known by its opening mark: △ for the caret, an ideographic space for no
    // mark, ① for the @. Three in all means that the two faulty items left nothing, not even an
    // empty line.
    for (const QString& line : entry.PlainTextLines)
        if (line.startsWith(QStringLiteral("△")) || line.startsWith(QChar(0x3000)) || line.startsWith(QStringLiteral("①")))
            ++compoundLines;
    EXPECT_EQ(compoundLines, 3);
}

namespace {

// The heading's decorations: "In compounds:" between two short lines; a
// usage note in its place stands without them, its reading group drawn
// beside it (under it when too wide for the frame).
class EntryHeading : public EntryView {};

TEST_F(EntryHeading, LinesBesideTheHeadingAndTheUsageNotesReadings) {
    constexpr int kNote = 4;  // 雫
    KanjiFixture f;
    addWater(f);
    // After the bar, "@5" calls for a usage note in place of the heading, and the bracketed
    // readings behind it are the group drawn as a picture.
    f.addRow(kNote, {{"Nick", "drop*"},
                     {"Onyomi", "*DA*"},
                     {"Kunyomi", "0*shizuku*"},
                     {"Meanings", "drop|@5 (\"shizuku\"_\"shizu\")"},
                     {"Compounds", "1:100"},
                     {"Str", "11"},
                     {"Utility", "1"},
                     {"Uncd", QString::number(0x96EB)}});
    db::Connection& c = f.connection();
    c.exec(QStringLiteral("Create table Tango (Nomer integer primary key, Section integer default 1, Anchor integer "
                          "default 0, K1 integer default 0, K2 integer default 0, K3 integer default 0, K4 integer "
                          "default 0, Kana, Reading, Meaning, Hyphens, Yo, MN integer default 0, Utility integer "
                          "default 10, UC, MurmurHash bigint)"));
    c.exec(QStringLiteral("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values (100,4,'','shizuku','drop')"));
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    QStringList memo;
    entry.services.ShowPlainTextCopy = [&](const QStringList& lines) { memo = lines; };
    // isVisible is true just when the parents are shown as well, so without this call the
    // visibility checks would fail for any layout.
    entry.show();
    // Looked up once and used through all the insertions below, so the entry must go on using the
    // same widgets from kanji to kanji.
    auto* label = entry.findChild<QLabel*>(QStringLiteral("InCompoundsLabel"));
    auto* bevel1 = entry.findChild<QFrame*>(QStringLiteral("InCompoundsBevel1"));
    auto* bevel2 = entry.findChild<QFrame*>(QStringLiteral("InCompoundsBevel2"));
    auto* readings = entry.findChild<QLabel*>(QStringLiteral("CompoundReadingImage"));
    ASSERT_TRUE(label && bevel1 && bevel2 && readings);

    entry.InsertEntry(kWater);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    ASSERT_TRUE(label->isVisible());
    EXPECT_TRUE(bevel1->isVisible());
    EXPECT_TRUE(bevel2->isVisible());
    EXPECT_FALSE(readings->isVisible());
    // The height of the two lines beside the heading, in whole pixels: a label at 100 that is 17
    // high gives 100 + 8 - 1 = 107.
    const int middle = label->y() + label->height() / 2 - 1;
    EXPECT_EQ(bevel1->y(), middle);
    EXPECT_EQ(bevel2->y(), middle);
    EXPECT_LT(bevel1->x() + bevel1->width(), label->x());
    EXPECT_EQ(bevel2->x(), label->x() + label->width() + 5);

    entry.InsertEntry(kNote);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
    ASSERT_TRUE(label->isVisible());
    EXPECT_NE(label->text(), QStringLiteral("In compounds:"));
    EXPECT_FALSE(bevel1->isVisible());
    EXPECT_FALSE(bevel2->isVisible());
    ASSERT_TRUE(readings->isVisible());
    ASSERT_FALSE(readings->pixmap().isNull());
    const QRect beside = readings->geometry();
    EXPECT_EQ(beside.x(), label->x() + label->width() + 8);
    EXPECT_NEAR(beside.center().y(), label->geometry().center().y(), 2);
    // Something is drawn: not all of the picture is one colour.
    const QImage drawn = readings->pixmap().toImage();
    bool inked = false;
    // The top left pixel is taken as the background, and the search ends at the first pixel that
    // differs.
    for (int y = 0; y < drawn.height() && !inked; ++y)
        for (int x = 0; x < drawn.width() && !inked; ++x) inked = drawn.pixel(x, y) != drawn.pixel(0, 0);
    EXPECT_TRUE(inked);
    EXPECT_TRUE(memo.join(QLatin1Char('\n')).contains(label->text())) << memo.join(QLatin1Char('\n')).toStdString();

    // The pointer over the group: its raw reading as the transcription hint
    // under it, only while transcription hints are on and the group is
    // written in kana (in romaji or Cyrillic it already reads so).
    QStringList hinted;
    QPoint hintLeft;
    // Keeps the reading and the left point of each hint. The list is counted later, so a hint
    // given twice would be noticed.
    entry.services.ShowTranscriptionHint = [&](const QString& reading, const QPoint& left, const QPoint&, bool) {
        hinted << reading;
        hintLeft = left;
    };
    // Put back after the loop, because the narrow-frame check that follows must run in the script
    // the test began with.
    const TranscriptionSettings savedTranscription = CurrentTranscriptionSettings;
    struct HintCase {
        TranscriptionScript script;
        bool hintsOn;
        bool shown;
    };
    for (const HintCase c : {HintCase{TranscriptionScript::Hiragana, true, true},
                             HintCase{TranscriptionScript::Hiragana, false, false},
                             HintCase{TranscriptionScript::Romaji, true, false},
                             HintCase{TranscriptionScript::Cyrillic, true, false}}) {
        SCOPED_TRACE(testing::Message() << "script " << int(c.script) << ", hints " << c.hintsOn);
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.TranscriptionHintCheckBox = c.hintsOn;
        entry.InsertEntry(kNote);  // as after the settings' change: the group drawn in the chosen script
        ASSERT_TRUE(readings->isVisible());
        // Emptied after the insertion, so that what is counted comes from the pointer event alone.
        hinted.clear();
        QEvent enter(QEvent::Enter);
        // sendEvent delivers at once and does not take the event over, so a local event will do
        // and the result can be checked on the next line.
        QCoreApplication::sendEvent(readings, &enter);
        if (c.shown) {
            ASSERT_EQ(hinted.size(), 1);
            EXPECT_TRUE(hinted[0].contains(QStringLiteral("shizuku"))) << hinted[0].toStdString();
            EXPECT_EQ(hintLeft, readings->mapToGlobal(QPoint(0, readings->height())));
        } else {
            EXPECT_TRUE(hinted.isEmpty());
        }
    }
    CurrentTranscriptionSettings = savedTranscription;

    // A frame too narrow for the group beside the note: it goes under it.
    entry.resize(label->x() + label->width() + 30, 600);
    entry.InsertEntry(kNote);
    ASSERT_TRUE(readings->isVisible());
    EXPECT_EQ(readings->x(), 15);
    EXPECT_GE(readings->y(), label->y() + label->height());

    // In kana the group is drawn too; the copy does not take it.
    entry.resize(420, 600);
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    entry.InsertEntry(kNote);
    ASSERT_TRUE(readings->isVisible());
    const QImage kana = readings->pixmap().toImage();
    bool kanaInked = false;
    for (int y = 0; y < kana.height() && !kanaInked; ++y)
        for (int x = 0; x < kana.width() && !kanaInked; ++x) kanaInked = kana.pixel(x, y) != kana.pixel(0, 0);
    EXPECT_TRUE(kanaInked);
    // This can be asked in kana alone: in romaji the kun line of the same row would bring the
    // letters "shizu" into the copy by itself.
    EXPECT_FALSE(memo.join(QLatin1Char('\n')).contains(QStringLiteral("shizu")));
    {
        // The kana are drawn in the kana font but in the letters' colour.
        testsupport::ProgramGlobalsScope globals;
        const FontScale scale{1, 1, 1};
        SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
        // Blue for the letters and green for the kana, far apart in their channels, so that a
        // pixel tells which of the two settings it was drawn with.
        DisplayFontsAndColors.Fonts[dfReadingsInCompoundsFont].Color = 0xFF0000D0;
        DisplayFontsAndColors.Fonts[dfReadingsInCompoundsKanaFont].Color = 0xFF00A000;
        CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
        entry.InsertEntry(kNote);
        ASSERT_TRUE(readings->isVisible());
        const QImage coloured = readings->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        int blue = 0, green = 0;
        for (int y = 0; y < coloured.height(); ++y)
            for (int x = 0; x < coloured.width(); ++x) {
                const QRgb p = coloured.pixel(x, y);
                // Passes over pixels less than half opaque, whose colour says little. The lead of
                // 40 below keeps white, grey and faint edges, where the channels are nearly equal,
                // out of both counts.
                if (qAlpha(p) < 128) continue;
                if (qBlue(p) > qGreen(p) + 40) ++blue;
                if (qGreen(p) > qBlue(p) + 40) ++green;
            }
        EXPECT_GT(blue, 0);
        EXPECT_EQ(green, 0);
    }
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;

    // Back to a kanji without a note: the group is gone.
    entry.InsertEntry(kWater);
    // The same label served the note before, so it must be hidden again when the next kanji has no
    // group.
    EXPECT_FALSE(readings->isVisible());
}

// The usage notes "5" and "@" take the colour of the "In names:" heading,
// the others and "In compounds:" their own; a note stands even when the
// kanji has no compounds under it.
TEST_F(EntryHeading, UsageNoteColourAndNoteWithoutCompounds) {
    KanjiFixture f;
    addWater(f);
    struct Case {
        int kanji;
        const char* meanings;
        const char* compounds;
        bool namesColour;
    } cases[] = {
        {4, "drop|@5", "1:100", true},
        {5, "drop|@@", "", true},   // no compounds: the note still shows
        {6, "drop|@5", "", true},
        {7, "drop|@1", "", false},
    };
    // The rows differ in the note, the compounds and the code. The single word in Tango belongs to
    // kanji 4, the one row that names it.
    for (const Case& k : cases)
        f.addRow(k.kanji, {{"Nick", "drop*"},
                           {"Onyomi", "*DA*"},
                           {"Kunyomi", "0*shizuku*"},
                           {"Meanings", k.meanings},
                           {"Compounds", k.compounds},
                           {"Str", "11"},
                           {"Utility", "1"},
                           {"Uncd", QString::number(0x96EB + k.kanji)}});
    db::Connection& c = f.connection();
    c.exec(QStringLiteral("Create table Tango (Nomer integer primary key, Section integer default 1, Anchor integer "
                          "default 0, K1 integer default 0, K2 integer default 0, K3 integer default 0, K4 integer "
                          "default 0, Kana, Reading, Meaning, Hyphens, Yo, MN integer default 0, Utility integer "
                          "default 10, UC, MurmurHash bigint)"));
    c.exec(QStringLiteral("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values (100,4,'','shizuku','drop')"));
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.show();
    auto* label = entry.findChild<QLabel*>(QStringLiteral("InCompoundsLabel"));
    ASSERT_TRUE(label);
    // Read from the settings in force and not written as numbers, so the test still holds when the
    // default colours change.
    const QColor names = QColor::fromRgba(EntryHeaderFont(dfInNamesLabelFont).Color);
    const QColor own = QColor::fromRgba(EntryHeaderFont(dfInCompoundsLabelFont).Color);
    // If both headings had the same colour, the comparisons below would pass whichever of them the
    // label took.
    ASSERT_NE(names, own);
    for (const Case& k : cases) {
        // The same label passes from note to note, so its text and its colour must both be set on
        // each insertion. The last case needs its own colour back after three in the other.
        entry.InsertEntry(k.kanji);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        EXPECT_TRUE(label->isVisible()) << k.meanings << " " << k.compounds;
        EXPECT_FALSE(label->text().isEmpty()) << k.meanings;
        EXPECT_NE(label->text(), QStringLiteral("In compounds:")) << k.meanings;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), k.namesColour ? names : own) << k.meanings;
    }
    // From a note back to the plain heading: the usual text has to return, not just the colour.
    entry.InsertEntry(kWater);
    EXPECT_EQ(label->text(), QStringLiteral("In compounds:"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), own);
}

}  // namespace
