// The coded columns of a Kanji row, decoded into the entry's working arrays.

#include "common/TestSupport.h"
#include "entry/KanjiRowDecoder.h"
#include "settings/TranscriptionSettings.h"
#include "data/ProgramState.h"
#include "toolkit/Transcription.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Decodes small hand-written rows and compares single slots of the result with the text expected
// there. The helpers kun and decode build a row and run InitialDecoding on it; tables of cases
// drive the compounds, kunyomi and translation suites, while the last test calls the concise
// predicates directly. Decoding depends on program state and transcription settings outside the
// row, so a test that decodes creates the guard first, and its destructor restores both even when
// an assertion leaves the test early. Slots of kuns and meanings count from 1.
struct ProgramStateGuard {
    ProgramStateGuard() { ResetProgramState(); }
    ~ProgramStateGuard() {
        ResetProgramState();
        CurrentTranscriptionSettings = TranscriptionSettings{};
    }
};

DecodedKanji decode(const KanjiRowColumns& row, const DecodeOptions& o = {}) { return InitialDecoding(row, o); }

// The remaining columns stay empty, so a result can come only from the two texts given. A test
// that needs Concise, UC or Nick sets them on the returned row.
KanjiRowColumns kun(const QString& kunyomi, const QString& meanings = QString()) {
    KanjiRowColumns r;
    r.Kunyomi = kunyomi;
    r.MeaningsColumn = meanings;
    return r;
}

// ----------------------------------------------------------------- Compounds

struct CompoundCase {
    const char* compounds;
    // A text that is not empty also switches the concise format on; see the test body.
    const char* concise;
    // The number of the meaning the compounds belong to, or 32 for the names group written with
    // "N".
    int slot;
    const char* expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const CompoundCase& c, std::ostream* os) {
    *os << "compounds \"" << c.compounds << "\", concise \"" << c.concise << "\", slot " << c.slot << " -> \""
        << c.expected << '"';
}

class CompoundsColumn : public ::testing::TestWithParam<CompoundCase> {};

TEST_P(CompoundsColumn, FillsTheSlotOfItsMeaning) {
    ProgramStateGuard guard;
    const CompoundCase c = GetParam();
    KanjiRowColumns r;
    r.Compounds = QString::fromUtf8(c.compounds);
    r.Concise = QString::fromUtf8(c.concise);
    DecodeOptions o;
    // The option follows from the column, so a case with an empty Concise text tests the full
    // entry and needs no flag of its own.
    o.ConciseFormatIsSet = !r.Concise.isEmpty();
    const DecodedKanji d = decode(r, o);
    EXPECT_FALSE(d.DataError) << d.ErrorText.toStdString();
    EXPECT_EQ(d.CompoundArray[c.slot], QString::fromUtf8(c.expected)) << c.compounds << " slot " << c.slot;
}

// Moving to another slot does not rewrite the item: with "13|2" meaning 2 is the only one kept and
// lands in slot 1, yet its text is still "2:20". In "2[13]" the bracket counts the compounds of
// meaning 2 from 1, so 2:20 and 2:22 stay and 2:21 goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompoundsColumn,
    ::testing::Values(CompoundCase{"=1:5", "", 1, ""},                       // "=" means no compounds
                      CompoundCase{"#1:10,1:11,2:12", "", 1, "1:10,1:11"},   // "#" is skipped
                      CompoundCase{"#1:10,1:11,2:12", "", 2, "2:12"},
                      CompoundCase{"12:345", "", 12, "2:345"},               // copied from the index's last digit
                      CompoundCase{"1:5,N:77,N:78", "", 32, "N:77,N:78"},    // names group
                      CompoundCase{"1:5,N:77", "1|1", 32, ""},               // concise: names dropped...
                      CompoundCase{"1:5,N:77", "1|1||1", 32, "N:77"},        // ...unless "||" lists them
                      CompoundCase{"1:10,2:20,3:30", "13|2", 1, "2:20"},     // meaning 2 moves to slot 1
                      CompoundCase{"1:10,2:20,3:30", "13|2", 2, ""},
                      CompoundCase{"2:20,2:21,2:22", "1|2[13]", 2, "2:20,2:22"},  // ordinals of meaning 2
                      CompoundCase{"1:5,40:6", "", 1, "1:5"}),               // an index beyond the slots is no item
    [](const ::testing::TestParamInfo<CompoundCase>& info) {
        const CompoundCase& c = info.param;
        // Test names must be unique within a suite. Several rows share the same compounds text and
        // differ in the Concise text or in the slot, so both go into the name.
        const std::string concise = *c.concise ? std::string(" concise ") + c.concise : std::string();
        return testsupport::CaseName(c.compounds + concise + " slot " + std::to_string(c.slot));
    });

TEST(CompoundsColumnFlags, SingleMeaningFlagComesFromThisRowOnly) {
    ProgramStateGuard guard;
    KanjiRowColumns withHash;
    // The leading "#" sets the flag. Both decodes run under one guard with no reset between them,
    // so a flag kept in program state would show in the second.
    withHash.Compounds = QStringLiteral("#1:10");
    EXPECT_TRUE(decode(withHash).AllCompoundsWithSingleMeaning);
    // A row without compounds must not keep the flag of the kanji before.
    EXPECT_FALSE(decode(KanjiRowColumns{}).AllCompoundsWithSingleMeaning);
}

// A malformed item is left out; the compounds around it stay and the entry goes on.
TEST(CompoundsColumnFlags, MalformedItemIsLeftOut) {
    ProgramStateGuard guard;
    struct Case {
        const char* column;
        const char* slot1;
        const char* slot2;
    } cases[] = {
        {"1:5,x:6,2:7", "1:5", "2:7"},
        {"1:5,1,,2:7", "1:5", "2:7"},      // a bare index the word renumbering left
        {"1:5,1:,2:7", "1:5", "2:7"},      // an index without a reference
        {"1,1:5,2:7,2", "1:5", "2:7"},
    };
    // In "1,1:5,2:7,2" the bare indexes at both ends are dropped, which leaves 1:5 for slot 1 and
    // 2:7 for slot 2.
    for (const Case& c : cases) {
        KanjiRowColumns r;
        r.Compounds = QString::fromUtf8(c.column);
        const DecodedKanji d = decode(r);
        // Leaving an item out is not an error here, unlike a bad count or a bad insertion in the
        // kunyomi column, which do set DataError.
        EXPECT_FALSE(d.DataError) << c.column;
        EXPECT_EQ(d.CompoundArray[1], QString::fromUtf8(c.slot1)) << c.column;
        EXPECT_EQ(d.CompoundArray[2], QString::fromUtf8(c.slot2)) << c.column;
    }
}

// ----------------------------------------------------------------- Kunyomi

struct KunCase {
    const char* kunyomi;
    // Counts the kuns of the column from 1. Tags such as "Vt" or "!*" belong to the kun before
    // them and take no slot.
    int slot;
    const char* expected;
};
void PrintTo(const KunCase& c, std::ostream* os) {
    *os << "kunyomi \"" << c.kunyomi << "\", slot " << c.slot << " -> \"" << c.expected << '"';
}

class KunyomiColumn : public ::testing::TestWithParam<KunCase> {};

// Runs with the default options: no editor, no Russian edition, no Q and L marks. The tags that
// depend on those options have their own tests below.
TEST_P(KunyomiColumn, ComposesTheKunText) {
    ProgramStateGuard guard;
    const KunCase c = GetParam();
    const DecodedKanji d = decode(kun(QString::fromUtf8(c.kunyomi)));
    EXPECT_FALSE(d.DataError) << d.ErrorText.toStdString();
    EXPECT_EQ(d.KunArray[c.slot], QString::fromUtf8(c.expected)) << c.kunyomi;
}

// The header before the first "*" holds one mark for each kun: "2_" gives the first a stem of two
// letters, "ta.beru", and the second the "_" form. In "^1" the caret adds ten, so the point falls
// after the 11 letters of "kotobatsuka". Insertions count letters only: "]3" on "ka.ta" passes k,
// a and t but not the point, and gives "ka.t]a". In the pattern "k-t-" the dashes stand at the
// vowels to be doubled, so "kata" becomes "kaataa".
INSTANTIATE_TEST_SUITE_P(
    Cases, KunyomiColumn,
    ::testing::Values(KunCase{"2_*taberu*kashi*", 1, "ta.beru"},       // stem of two letters
                      KunCase{"2_*taberu*kashi*", 2, "_kashi"},        // "_": no stem mark
                      KunCase{"^1*kotobatsukaiwa*", 1, "kotobatsuka.iwa"},  // "^1" is a stem of 11
                      KunCase{"2* ta beru *", 1, "ta. beru"},          // blanks next to "*" are skipped
                      KunCase{"0*kata*-2", 1, "ka-ta"},
                      KunCase{"0*kata*[0", 1, "[kata"},
                      KunCase{"0*kata*+2", 1, "+ka+ta"},
                      KunCase{"2*kata*]3*", 1, "ka.t]a"},               // "." and marks are no letters
                      KunCase{"0*kata*-9*", 1, "kata-"},                // past the last letter: at the end
                      KunCase{"0*kata*=xk-t-*", 1, "kaataa"},           // doubling pattern
                      KunCase{"0*kata*/xkatu*", 1, "kata/katu"},        // alternative form
                      KunCase{"0*kata*&x123*yama*", 1, "kata"},         // "&" is consumed silently
                      KunCase{"0*kata*&x123*yama*", 2, "yama"},
                      KunCase{"0*kata*#NI*", 1, "kata#ni"},             // suffix, lower case
                      KunCase{"0*kata*$212345*", 1, "kata$212345"},     // word of several kanji
                      KunCase{"0*kata*^012345*", 1, "kata^012345"},     // reference
                      KunCase{"0*kaku*Vt*", 1, "kaku_vt"},              // verb class
                      KunCase{"0*kata*!**", 1, "!kata"},
                      // The "*" after "!*" closes the tag: the kuns after it stay.
                      KunCase{"000*nama*!**kaku*Vt*yama*", 1, "!nama"},
                      KunCase{"000*nama*!**kaku*Vt*yama*", 2, "kaku_vt"},
                      KunCase{"000*nama*!**kaku*Vt*yama*", 3, "yama"},
                      KunCase{"00*nama*!$x*kaku*", 2, "kaku"},
                      KunCase{"00*nama*!!x*kaku*", 2, "kaku"},
                      KunCase{"0*kata*!$x*", 1, "kata$"},
                      KunCase{"0*kata*!!x*", 1, "!!kata"},
                      KunCase{"0*kata*!Rx*", 1, "kata"},                // "!!" only in the Russian edition
                      KunCase{"0*kata*Q1*", 1, "kata"},                 // Q/L skipped without Cyrillic
                      KunCase{"0*kata*>1", 1, "k>ata"},                 // ">" outside the editor inserts
                      KunCase{"00*kata*yama*", 2, "yama"},
                      KunCase{"|ka/ki|", 1, ""}),                      // no kun readings
    [](const ::testing::TestParamInfo<KunCase>& info) {
        // Marks that differ only in their signs ("-2", "+2") make the same
        // words: the row's number tells them apart.
        return testsupport::CaseName(std::string(info.param.kunyomi) + " slot " + std::to_string(info.param.slot)) +
               "_" + std::to_string(info.index);
    });

// A single digit between the exclamation marks limits the kuns, a second digit the meanings, and a
// digit followed by "?" the compounds. A limit that is not given comes out as 100.
TEST(KunyomiVisibility, PrefixCounts) {
    ProgramStateGuard guard;
    struct {
        const char* text;
        int kuns, meanings, compounds;
    } cases[] = {
        {"!2!00*ka*ki*", 2, 100, 100},
        {"!3?00*ka*ki*", 100, 100, 3},
        {"!23!00*ka*ki*", 2, 3, 100},
        {"00*ka*ki*", 100, 100, 100},
    };
    for (const auto& c : cases) {
        const DecodedKanji d = decode(kun(QString::fromUtf8(c.text)));
        EXPECT_EQ(d.NumberOfVisibleKuns, c.kuns) << c.text;
        EXPECT_EQ(d.NumberOfVisibleMeanings, c.meanings) << c.text;
        EXPECT_EQ(d.NumberOfVisibleCompounds, c.compounds) << c.text;
        // The second kun is found only if the prefix was consumed exactly: one character too many
        // or too few would shift the header "00" and with it the stem marks.
        EXPECT_EQ(d.KunArray[2], QStringLiteral("ki")) << c.text;
    }
}

TEST(KunyomiVisibility, CountThatIsNoDigitIsADataError) {
    ProgramStateGuard guard;
    // Three ways to miss a digit: a letter in its place, a column that ends before it, and an
    // insertion mark followed by a letter.
    EXPECT_TRUE(decode(kun(QStringLiteral("!x!0*ka*"))).DataError);
    EXPECT_TRUE(decode(kun(QStringLiteral("!"))).DataError);
    EXPECT_TRUE(decode(kun(QStringLiteral("0*kata*-x"))).DataError);  // insertion without its number
}

TEST(KunyomiTags, EditorModeKeepsBuildMarksOnlyWhileBuilding) {
    ProgramStateGuard guard;
    DecodeOptions o;
    o.EditorModeOn = true;
    // In the editor the ">" tag is taken off together with its text, whereas outside it ">1"
    // inserts the sign after the first letter.
    EXPECT_EQ(decode(kun(QStringLiteral("0*kata*>abc*")), o).KunArray[1], QStringLiteral("kata"));
    o.EditionBuildRunning = true;
    // While an edition is being built the tag stays on the kun as written, closing "*" included.
    EXPECT_EQ(decode(kun(QStringLiteral("0*kata*>abc*")), o).KunArray[1], QStringLiteral("kata>abc*"));
}

TEST(KunyomiTags, QAndLMarks) {
    ProgramStateGuard guard;
    DecodeOptions o;
    o.WithQL = true;
    // With WithQL set the mark is kept as text behind the kun and no letter is changed.
    EXPECT_EQ(decode(kun(QStringLiteral("0*kami*Q1*")), o).KunArray[1], QStringLiteral("kami*Q1"));
    DecodeOptions ru;
    ru.RussianEdition = true;
    ru.CyrillicTranscription = true;
    // The number counts the letters i, not all letters: the second i of "kaini" is its last
    // letter, so L2 gives "kainй". Q puts "и" where L puts "й".
    EXPECT_EQ(decode(kun(QStringLiteral("0*kaini*L2*")), ru).KunArray[1], QStringLiteral("kainй"));
    // L2 still finds the last letter after Q1 has turned the first i into "и", so the replaced
    // letter must go on being counted.
    EXPECT_EQ(decode(kun(QStringLiteral("0*kaini*Q1L2*")), ru).KunArray[1], QStringLiteral("kaиnй"));
    EXPECT_EQ(decode(kun(QStringLiteral("0*kata*!Rx*")), ru).KunArray[1], QStringLiteral("!!kata"));
}

// One column with all its sections in order: kuns, a "|", on-reading groups split by "/", another
// "|", then name groups. Index 0 of ReadingsInCompounds holds the kuns themselves; the on-reading
// groups start at 1.
TEST(KunyomiGroups, OnReadingGroupsAndNames) {
    ProgramStateGuard guard;
    const DecodedKanji d = decode(kun(QStringLiteral("2*taberu*^123*|KA,+ki/sho,sa|na$mi$||ko$-$zzz$")));
    EXPECT_EQ(d.KunArray[1], QStringLiteral("ta.beru^123"));
    EXPECT_EQ(d.ReadingsInCompounds[0], QStringLiteral("(\"ta.beru\")"));  // up to the first "^"
    // Capitals are lowered, and a "+" moves in front of the quoted reading and takes the place of
    // the blank that otherwise follows the comma, as the next group shows.
    EXPECT_EQ(d.ReadingsInCompounds[1], QStringLiteral("(\"ka\",+\"ki\")"));
    EXPECT_EQ(d.ReadingsInCompounds[2], QStringLiteral("(\"sho\", \"sa\")"));
    // The expected text is built with TranscribeReading, so it follows the transcription in force
    // instead of fixing one spelling. Name readings are joined by a comma without a blank.
    EXPECT_EQ(d.ReadingsInNames[1], TranscribeReading(u"na", 0) + QLatin1Char(',') + TranscribeReading(u"mi", 0));
    EXPECT_TRUE(d.ReadingsInNames[2].isEmpty());                           // "||" skips group 2
    EXPECT_EQ(d.ReadingsInNames[3], TranscribeReading(u"ko", 0));          // "-$" ends the section
}

TEST(KunyomiGroups, QGroupMarksThePreviousGroupWithRussianDataOnly) {
    ProgramStateGuard guard;
    DecodeOptions o;
    // Without Russian data the "Q1" part is dropped and leaves no mark on the reading.
    EXPECT_EQ(decode(kun(QStringLiteral("|kai/Q1|")), o).ReadingsInCompounds[1], QStringLiteral("(\"kai\")"));
    o.RussianData = true;
    EXPECT_EQ(decode(kun(QStringLiteral("|kai/Q1|")), o).ReadingsInCompounds[1], QStringLiteral("(\"kaи\")"));
    // The Q part changes the group before it and must not become a group itself, or the references
    // to later groups by number would shift.
    EXPECT_TRUE(decode(kun(QStringLiteral("|kai/Q1|")), o).ReadingsInCompounds[2].isEmpty());
}

TEST(KunyomiGroups, NoGroupsAfterDoubleBar) {
    ProgramStateGuard guard;
    // The "||" straight after the kuns closes an empty on-reading section, so "na" is read as a
    // name and not as group 1. Group 0 is still filled, because it comes from the kuns.
    const DecodedKanji d = decode(kun(QStringLiteral("0*ka*||na$")));
    EXPECT_EQ(d.ReadingsInCompounds[0], QStringLiteral("(\"ka\")"));
    EXPECT_TRUE(d.ReadingsInCompounds[1].isEmpty());
    EXPECT_EQ(d.ReadingsInNames[1], TranscribeReading(u"na", 0));
}

// ----------------------------------------------------------------- meanings column

TEST(MeaningsColumn, KunTranslationsComeFirstThenNumberedMeanings) {
    // The part before "|" is shared out to the kuns in their order, and the meanings after it are
    // numbered afresh from 1. The blank in front of "paper" is dropped.
    ProgramStateGuard guard;
    const DecodedKanji d =
        decode(kun(QStringLiteral("00*kata*kami*"), QStringLiteral("shoulder/ paper|first meaning/second")));
    EXPECT_EQ(d.KunTranslationArray[1], QStringLiteral("shoulder"));
    EXPECT_EQ(d.KunTranslationArray[2], QStringLiteral("paper"));
    EXPECT_EQ(d.MeaningArray[1], QStringLiteral("first meaning"));
    EXPECT_EQ(d.MeaningArray[2], QStringLiteral("second"));
    EXPECT_EQ(d.meaningCount(), 2);
}

TEST(MeaningsColumn, WithoutKunsEveryPartIsAMeaning) {
    ProgramStateGuard guard;
    // With no kun in the row nothing has to be split off, so the column needs no "|" and its first
    // part is already meaning 1.
    const DecodedKanji d = decode(kun(QString(), QStringLiteral("one/two")));
    EXPECT_TRUE(d.KunTranslationArray[1].isEmpty());
    EXPECT_EQ(d.MeaningArray[1], QStringLiteral("one"));
    EXPECT_EQ(d.MeaningArray[2], QStringLiteral("two"));
}

// One row of the link table. The three link texts are what slot 1 of each kind must hold: "*"
// makes a silver link, "$" a big blue one and "^" a blue one. An empty text means that no link of
// that kind was found.
struct LinkCase {
    const char* meanings;
    const char* silver;
    const char* bigBlue;
    const char* blue;
    const char* firstMeaning;
};

TEST(MeaningsColumn, Links) {
    ProgramStateGuard guard;
    const LinkCase cases[] = {
        {"water*01234/x", "01234", "", "", "water"},
        {"water*012345/x", "012345", "", "", "water"},  // a sixth digit belongs to the link
        {"water*01234x/y", "01234", "", "", "water"},
        {"water/$11111/^22222", "", "11111", "22222", "water"},
        {"water*0123", "", "", "", "water"},            // too short: no link, the "*" is text
    };
    // The digits are compared as text, which keeps the leading zero of "01234".
    for (const LinkCase& c : cases) {
        const DecodedKanji d = decode(kun(QString(), QString::fromUtf8(c.meanings)));
        EXPECT_EQ(d.SilverLinks[1], QString::fromUtf8(c.silver)) << c.meanings;
        EXPECT_EQ(d.BigBlueLinks[1], QString::fromUtf8(c.bigBlue)) << c.meanings;
        EXPECT_EQ(d.BlueLinks[1], QString::fromUtf8(c.blue)) << c.meanings;
        EXPECT_EQ(d.MeaningArray[1], QString::fromUtf8(c.firstMeaning)) << c.meanings;
    }
    // A link in the middle of the text ends the meaning as "/" does: the "x" behind the five
    // digits becomes meaning 2 and is not joined to "water".
    const DecodedKanji d = decode(kun(QString(), QStringLiteral("water*01234x/y")));
    EXPECT_EQ(d.MeaningArray[2], QStringLiteral("x"));
}

TEST(MeaningsColumn, SeventhLinkOfAKindIsDropped) {
    ProgramStateGuard guard;
    QString m = QStringLiteral("w");
    // Writes eight links, 10000 to 10007. The sixth, 10005, fills the last slot; the other two
    // must neither overwrite it nor turn up in the text of the meaning.
    for (int i = 0; i < 8; ++i) m += QStringLiteral("*1000%1").arg(i);
    const DecodedKanji d = decode(kun(QString(), m));
    EXPECT_EQ(d.SilverLinks[6], QStringLiteral("10005"));
    EXPECT_EQ(d.MeaningArray[1], QStringLiteral("w"));
}

TEST(MeaningsColumn, CommentBlocks) {
    ProgramStateGuard guard;
    // The digit after "{=" chooses the slot, so a missing number leaves a gap: slot 2 stays empty
    // and the third note is not moved up. Number 7 has no slot; its text is dropped and must not
    // stay in the meaning.
    const DecodedKanji d = decode(kun(QString(), QStringLiteral("river{=1first note}{=3third note}{=7lost note}")));
    EXPECT_EQ(d.MeaningArray[1], QStringLiteral("river"));
    EXPECT_EQ(d.CommentBlockArray[1], QStringLiteral("first note"));
    EXPECT_TRUE(d.CommentBlockArray[2].isEmpty());
    EXPECT_EQ(d.CommentBlockArray[3], QStringLiteral("third note"));
    // A truncated block keeps its text to the end.
    EXPECT_EQ(decode(kun(QString(), QStringLiteral("x{=2open text"))).CommentBlockArray[2], QStringLiteral("open text"));
}

TEST(MeaningsColumn, CapitalsAndYoAreRestored) {
    ProgramStateGuard guard;
    KanjiRowColumns r = kun(QString(), QStringLiteral("water/tokyo"));
    // Positions count from 1 over the whole column, separators included: "water" takes 1 to 5, "/"
    // is 6, so 7 is the "t" of "tokyo".
    r.UC = QStringLiteral("1*7*");
    EXPECT_EQ(decode(r).MeaningArray[1], QStringLiteral("Water"));
    EXPECT_EQ(decode(r).MeaningArray[2], QStringLiteral("Tokyo"));

    KanjiRowColumns ru = kun(QString(), QStringLiteral("елка/еж"));
    // These numbers count the letters "е", not positions: the first is in "елка", the second in
    // "еж". As a position, 2 would be the "л".
    ru.Yo = QStringLiteral("1,2");
    ru.UC = QStringLiteral("1*");
    // It remains set for the last decode of this test, which runs with default options; that is
    // why "Елка" still has its capital there although Yo is ignored.
    RussianData = true;  // Cyrillic capitals are the Russian data's
    DecodeOptions o;
    o.RussianEdition = true;
    o.RussianData = true;
    const DecodedKanji d = decode(ru, o);
    EXPECT_EQ(d.MeaningArray[1], QStringLiteral("Ёлка"));
    EXPECT_EQ(d.MeaningArray[2], QStringLiteral("ёж"));
    // Yo is ignored outside the Russian edition.
    EXPECT_EQ(decode(ru).MeaningArray[1], QStringLiteral("Елка"));
}

TEST(MeaningsColumn, BadCapitalPositionsAreADataError) {
    ProgramStateGuard guard;
    KanjiRowColumns r = kun(QString(), QStringLiteral("water"));
    // A position that is no number is an error, while a number past the end of the text is merely
    // without effect.
    r.UC = QStringLiteral("x*");
    EXPECT_TRUE(decode(r).DataError);
    r.UC = QStringLiteral("99*");  // beyond the text: nothing to capitalise
    EXPECT_EQ(decode(r).MeaningArray[1], QStringLiteral("water"));
}

// One translation with the two display boxes and an optional Concise text. The defaults hide Latin
// names and minor meanings, so a case that expects them to show has to set its flag.
struct TranslationCase {
    const char* translation;
    bool latinNames;
    bool minorMeanings;
    const char* concise;
    const char* expected;
};
void PrintTo(const TranslationCase& c, std::ostream* os) {
    *os << "translation \"" << c.translation << "\"" << (c.latinNames ? ", Latin names" : "")
        << (c.minorMeanings ? ", minor meanings" : "") << ", concise \"" << c.concise << "\" -> \"" << c.expected
        << '"';
}

class KunTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(KunTranslation, FollowsTheTranslationRules) {
    ProgramStateGuard guard;
    const TranslationCase c = GetParam();
    // The header "0" announces a single kun, so the whole text is its translation and ends up in
    // slot 1.
    KanjiRowColumns r = kun(QStringLiteral("0*kata*"), QString::fromUtf8(c.translation));
    r.Concise = QString::fromUtf8(c.concise);
    DecodeOptions o;
    o.LatinNamesBox = c.latinNames;
    o.MinorMeaningsBox = c.minorMeanings;
    o.ConciseFormatIsSet = !r.Concise.isEmpty();
    EXPECT_EQ(decode(r, o).KunTranslationArray[1], QString::fromUtf8(c.expected)) << c.translation;
}

// A hidden Latin name takes its comma along and ends at the ";", so "plum,+=Prunus;x" becomes
// "plum; x". With "1[2]" only the second "&" part of kun 1 stays, hence "&drink". A blank is added
// after a comma, semicolon or point, but not inside the numbers "1,5" and "2.5" nor in "e.g.".
INSTANTIATE_TEST_SUITE_P(
    Cases, KunTranslation,
    ::testing::Values(
        TranslationCase{"plum,=Prunus mume", false, false, "", "plum"},      // Latin name hidden
        TranslationCase{"plum,+=Prunus;x", false, false, "", "plum; x"},
        TranslationCase{"plum,=Prunus", true, false, "", "plum, =Prunus"},
        TranslationCase{"&eat&&feed", false, false, "", "&eat&"},           // minor meaning hidden
        TranslationCase{"&eat&&feed", false, true, "", "&eat&&feed"},
        TranslationCase{"&eat&drink&sip", false, false, "1[2]", "&drink"},   // sub-meanings of the concise entry
        TranslationCase{"&eat+&drink/", false, false, "1[2]", "&drink"},
        TranslationCase{"&eat&drink+", false, false, "1[1]", "&eat+"},        // a dropped "+" end stays
        TranslationCase{"word(note)", false, false, "", "word (note)"},
        TranslationCase{"word (note)", false, false, "", "word (note)"},
        TranslationCase{"a(!2)", false, false, "", "a(!2)"},
        TranslationCase{"a,b;c.d", false, false, "", "a, b; c. d"},
        TranslationCase{"1,5 and 2.5", false, false, "", "1,5 and 2.5"},
        TranslationCase{"e.g. x", false, false, "", "e.g. x"},
        TranslationCase{"#x", false, false, "", "#x"},                        // "#" alone takes no blank
        TranslationCase{"x @2y", false, false, "", "x #fig. #y"}),          // style mark
    [](const ::testing::TestParamInfo<TranslationCase>& info) {
        // The index is needed for unique names: "&eat&&feed" appears twice and differs only in the
        // box for minor meanings.
        return testsupport::CaseName(info.param.translation) + "_" + std::to_string(info.index);
    });

// Numbered meanings have spacing rules of their own: "a;b" gets two blanks after the semicolon
// here, where a kun translation gets one.
TEST(MeaningsColumn, MeaningRules) {
    ProgramStateGuard guard;
    struct {
        const char* meanings;
        const char* expected;
    } cases[] = {
        {"a;b", "a;  b"},          // blank after ";" and one more
        {"a,b", "a, b"},
        {"1.5", "1.5"},
        {"10,000", "10,000"},      // a "," between digits is part of the number
        {"2,a", "2, a"},           // ...but not one before a letter
        {"a,2", "a, 2"},
        {"x(y)", "x (y)"},
        {"#x(y)", "#x (y)"},
        {".x", ".x"},              // the first mark of the column takes no blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(kun(QString(), QString::fromUtf8(c.meanings))).MeaningArray[1], QString::fromUtf8(c.expected))
            << c.meanings;
}

TEST(MeaningsColumn, ReadingGroupReferencesAreExpanded) {
    ProgramStateGuard guard;
    // "(1)" and "(2)" name the on-reading groups of the same row, so the kunyomi column has to be
    // decoded before the meanings. Group 7 was never filled, and its reference disappears together
    // with the parentheses.
    const DecodedKanji d = decode(kun(QStringLiteral("|ka,ki/sho|"), QStringLiteral("to add(1)/light(2);x(7)")));
    EXPECT_EQ(d.MeaningArray[1], QStringLiteral("to add(\"ka\", \"ki\")"));
    EXPECT_EQ(d.MeaningArray[2], QStringLiteral("light(\"sho\");  x")); // an unfilled group is empty
}

TEST(MeaningsColumn, ConciseFormatKeepsListedKunsAndMeanings) {
    ProgramStateGuard guard;
    KanjiRowColumns r = kun(QStringLiteral("000*ka*ki*ku*"), QStringLiteral("A/B/C|one/two/three"));
    // Keeps kuns 1 and 3 and meaning 2. What is kept moves up without gaps: "ku" goes from slot 3
    // to slot 2 and its translation "C" goes with it, while "two" becomes meaning 1.
    r.Concise = QStringLiteral("13|2");
    r.KunUtility = QStringLiteral("120");
    DecodeOptions o;
    o.ConciseFormatIsSet = true;
    const DecodedKanji d = decode(r, o);
    EXPECT_TRUE(d.ConciseFormat);
    EXPECT_EQ(d.KunArray[1], QStringLiteral("ka"));
    EXPECT_EQ(d.KunArray[2], QStringLiteral("ku"));
    EXPECT_TRUE(d.KunArray[3].isEmpty());
    EXPECT_EQ(d.KunTranslationArray[1], QStringLiteral("A"));
    EXPECT_EQ(d.KunTranslationArray[2], QStringLiteral("C"));
    EXPECT_EQ(d.MeaningArray[1], QStringLiteral("two"));
    EXPECT_TRUE(d.MeaningArray[2].isEmpty());
    // The digits follow their kuns: from "120" those of kuns 1 and 3 remain, "10", and zeros fill
    // the string up to its 32 characters.
    EXPECT_EQ(d.KunUtilityString.left(3), QStringLiteral("100"));
    EXPECT_EQ(d.KunUtilityString.size(), 32);
    // Switched off, the Concise column changes nothing.
    const DecodedKanji full = decode(r);
    EXPECT_TRUE(full.Reduction.isEmpty());
    EXPECT_EQ(full.KunArray[3], QStringLiteral("ku"));
    EXPECT_EQ(full.MeaningArray[3], QStringLiteral("three"));
}

TEST(MeaningsColumn, ConciseBasicMeaningStandsForSeeAbove) {
    ProgramStateGuard guard;
    KanjiRowColumns r = kun(QString(), QStringLiteral("@6"));
    // No kun is kept and meaning 1 is. Its text is only the mark "@6", which refers to something
    // the short entry does not show, so the Nick text takes its place.
    r.Concise = QStringLiteral("0|1");
    r.Nick = QStringLiteral("tree");
    DecodeOptions o;
    o.ConciseFormatIsSet = true;
    EXPECT_EQ(decode(r, o).MeaningArray[1], QStringLiteral("tree"));
}

TEST(MeaningsColumn, EmptyColumnStillTakesThisRowsKunUtility) {
    ProgramStateGuard guard;
    KanjiRowColumns r = kun(QStringLiteral("0*ka*"));
    r.KunUtility = QStringLiteral("1");
    const DecodedKanji d = decode(r);
    // One digit from the row and 31 zeros make the fixed length of 32. An early exit on the empty
    // meanings column must not skip this step.
    EXPECT_EQ(d.KunUtilityString, QStringLiteral("1") + QString(31, QLatin1Char('0')));
    EXPECT_TRUE(d.MeaningArray[1].isEmpty());
}

// ----------------------------------------------------------------- concise predicates

TEST(ConcisePredicates, ReadTheirPartOfTheReduction) {
    // An empty reduction means that nothing is left out, so the predicates can be asked without
    // checking for the concise format first.
    EXPECT_TRUE(KeepThisKun(QString(), 5));
    // Nothing stands before the "|", so there is no list of kuns and the kun stays.
    EXPECT_TRUE(KeepThisKun(QStringLiteral("|1"), 3));
    EXPECT_TRUE(KeepThisKun(QStringLiteral("13|2"), 1));
    EXPECT_FALSE(KeepThisKun(QStringLiteral("13|2"), 2));
    EXPECT_TRUE(KeepThisKun(QStringLiteral("13|2"), 3));
    // "^2" is read as one number, 12. The next line makes sure that its digit is not taken for kun
    // 2 as well.
    EXPECT_TRUE(KeepThisKun(QStringLiteral("^2|"), 12));
    EXPECT_FALSE(KeepThisKun(QStringLiteral("^2|"), 2));
    EXPECT_FALSE(KeepThisKun(QStringLiteral("1[3]|"), 3));  // bracket groups are no kuns

    EXPECT_TRUE(KeepThisMeaning(QStringLiteral("13|2"), 2));
    EXPECT_FALSE(KeepThisMeaning(QStringLiteral("13|2"), 1));
    // Slot 32 is kept without being listed, since it holds the names and is no numbered meaning.
    EXPECT_TRUE(KeepThisMeaning(QStringLiteral("13|2"), 32));
    EXPECT_FALSE(KeepThisMeaning(QStringLiteral("13||5"), 1));  // "||" after the kuns drops every meaning
    EXPECT_TRUE(KeepThisMeaning(QStringLiteral("13|"), 1));     // no "|" before the last character

    // The arguments are the reduction, the index of the meaning as text and the ordinal of the
    // compound within that meaning. "2[13]" keeps the first and third compounds of meaning 2.
    EXPECT_TRUE(KeepThisCompound(QStringLiteral("1|2[13]"), QStringLiteral("2"), 1));
    EXPECT_FALSE(KeepThisCompound(QStringLiteral("1|2[13]"), QStringLiteral("2"), 2));
    EXPECT_TRUE(KeepThisCompound(QStringLiteral("1|2[13]"), QStringLiteral("1"), 5));  // no group: all stay
    // The digits after "||" are ordinals of the names group, so here the second name stays and the
    // first goes.
    EXPECT_TRUE(KeepThisCompound(QStringLiteral("1|2||2"), QStringLiteral("N"), 2));
    EXPECT_FALSE(KeepThisCompound(QStringLiteral("1|2||2"), QStringLiteral("N"), 1));
    // Without a "||" part this predicate keeps a name, yet the decoding of "1:5,N:77" with "1|1"
    // leaves slot 32 empty. Dropping the whole group is therefore decided elsewhere, not here.
    EXPECT_TRUE(KeepThisCompound(QStringLiteral("1|2"), QStringLiteral("N"), 9));
    EXPECT_TRUE(KeepThisCompound(QStringLiteral("1|^2[1]"), QStringLiteral("12"), 1));
    EXPECT_FALSE(KeepThisCompound(QStringLiteral("1|^2[1]"), QStringLiteral("12"), 2));
    // The group of meaning 12 is not the group of meaning 2.
    EXPECT_TRUE(KeepThisCompound(QStringLiteral("1|^2[1]"), QStringLiteral("2"), 2));

    // The second argument is the kun and the third its sub-meaning. Kun 1 has the bracket "[2]"
    // and keeps only that one; kun 3 has no bracket and keeps them all, number 5 included.
    EXPECT_TRUE(KeepThisNumber(QStringLiteral("1[2]3|"), 1, 2));
    EXPECT_FALSE(KeepThisNumber(QStringLiteral("1[2]3|"), 1, 1));
    EXPECT_TRUE(KeepThisNumber(QStringLiteral("1[2]3|"), 3, 5));
    // The caret adds ten inside the bracket as well as outside it: kun 11, sub-meaning 13. A plain
    // 3 must therefore not match "^3".
    EXPECT_TRUE(KeepThisNumber(QStringLiteral("^1[^3]|"), 11, 13));
    EXPECT_FALSE(KeepThisNumber(QStringLiteral("^1[^3]|"), 11, 3));
}

}  // namespace
