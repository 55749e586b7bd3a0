// The Russian data's English stand-ins (a kanji without a Russian name, a
// word without a Russian meaning) carry the mark "англ." wherever a view
// shows them, as the entry's meanings do; Russian texts, the user's own
// names and the English/Italian data stay unmarked.
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/GroupTileTexts.h"
#include "drills/GroupWords.h"
#include "entry/EntryImages.h"
#include "entry/EntryText.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "radicals/RadicalPage.h"
#include "settings/HintText.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/HintMarkup.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The example kanji row of a radical page whose one example is named `name`.
QString radicalPageExample(const QString& name) {
    radpage::PageInput in;
    in.info = u("08000a\\г0U11*0004");
    in.lang = radpage::Lang::Rus;
    in.strokes = 5;
    in.kanjiMeaning = [name](int) { return name; };
    for (const radpage::Row& r : radpage::BuildPage(in).rows)
        for (const radpage::Segment& s : r.segments)
            if (s.kind == radpage::Segment::Text && s.text.startsWith(u(" ("))) return s.text;
    return {};
}

// The kanji hint of a kanji named `nick`, from a small kanji array.
QString kanjiHintName(const QString& nick) {
    KanjiArray.assign(3, TKanjiArrayElement{});
    KanjiArray[2].Nick = nick;
    KanjiArray[2].Utility = u("5");
    return KanjiHintItem(2, HintChoices::FromStrings(u("1111"), u("1111"))).first;
}

// The texts a drill card's image draws for a name (no image: texts only).
QString drawnName(const QString& nick) {
    int L = 0;
    QStringList texts;
    for (const DrawnText& t : ShowNickOf(nick, nullptr, L, 0)) texts << t.Text;
    return texts.join(u'|');
}

class EnglishStandIns : public ::testing::Test {
protected:
    std::vector<TKanjiArrayElement> savedArray = KanjiArray;
    void SetUp() override { RussianData = true; }
    void TearDown() override {
        RussianData = false;
        KanjiArray = savedArray;
    }
};

TEST_F(EnglishStandIns, EveryPlaceMarksAnEnglishStandInAndOnlyThat) {
    struct Place {
        const char* name;
        std::function<QString(const QString&)> shown;
    };
    const Place places[] = {
        {"the entry's name box", [](const QString& nick) { return SplitNick(nick).Parts.value(0).Text; }},
        {"a kanji row of a group", [](const QString& nick) {
             return drills::KanjiRowTextsOf(nick, u("5"), u("*kou*"), u("")).meaning;
         }},
        {"a word row, tile or drill plate", [](const QString& meaning) {
             bool italic = false;
             return drills::RefinedText(meaning, italic);
         }},
        {"an example on a radical page", [](const QString& nick) { return radicalPageExample(nick); }},
        {"the floating kanji hint", [](const QString& nick) { return kanjiHintName(nick); }},
        {"a name drawn on a drill card", [](const QString& nick) { return drawnName(nick); }},
        {"a word's hint (history, results, tiles)", [](const QString& meaning) {
             const hints::WordHintMeaning m = hints::WordHintMeaningLines(meaning);
             return m.first + u' ' + m.second;
         }},
    };
    struct Text {
        const char* stored;
        const char* shown;  // what the place shows contains this
        bool marked;
    };
    const Text texts[] = {
        {"canopy", "Canopy", true},            // 幌: no Russian text at all
        {"Japanese laurel", "Japanese laurel", true},
        {"exam", "exam", true},
        {"лес", "лес", false},                 // a Russian name
        {"ёлка 2", "ёлка 2", false},
    };
    for (const Place& p : places)
        for (const Text& t : texts) {
            SCOPED_TRACE(testing::Message() << p.name << ": " << t.stored);
            const QString shown = p.shown(u(t.stored));
            EXPECT_TRUE(shown.contains(u(t.shown), Qt::CaseInsensitive)) << shown.toStdString();
            EXPECT_EQ(shown.contains(EnglishMark()), t.marked) << shown.toStdString();
            EXPECT_LE(shown.count(EnglishMark()), 1) << shown.toStdString();
            // The English/Italian edition's data are English: nothing is marked there.
            RussianData = false;
            EXPECT_FALSE(p.shown(u(t.stored)).contains(EnglishMark())) << p.shown(u(t.stored)).toStdString();
            RussianData = true;
        }
}

TEST_F(EnglishStandIns, TheMarkStandsBeforeTheTextAndNeverOnTheUsersOwnNames) {
    // Before the capitalised name, not capitalised itself.
    EXPECT_EQ(SplitNick(u("oneself")).Parts.value(0).Text, u("англ. Oneself"));
    // Split names: once, in the first box.
    const NickParts split = SplitNick(u("horse*pony"));
    ASSERT_EQ(split.Parts.size(), 2);
    EXPECT_EQ(split.Parts[0].Text, u("англ. Horse"));
    EXPECT_EQ(split.Parts[1].Text, u("Pony"));
    // The user's own name is the user's, whatever its letters.
    EXPECT_EQ(SplitNick(u("canopy@"), u("my canopy")).Parts.value(0).Text, u("My canopy"));
    EXPECT_EQ(drills::KanjiRowTextsOf(u("my name@"), u("5"), u("*kou*"), u("")).meaning, u("My name"));
    // A radical page: outside the quotes.
    EXPECT_EQ(radicalPageExample(u("exam")), u(" (англ. «exam»)"));
    // A long running gloss keeps its italics and gets the mark; a kind of name is no stand-in.
    bool italic = false;
    EXPECT_EQ(drills::RefinedText(u("|a Japanese laurel"), italic), u("англ. a Japanese laurel"));
    EXPECT_TRUE(italic);
    italic = false;
    EXPECT_FALSE(drills::RefinedText(u(">3"), italic).contains(EnglishMark()));
    // A word hint broken in two lines: the mark once, on the first.
    const hints::WordHintMeaning two =
        hints::WordHintMeaningLines(u("|blackback butterflyfish (Chaetodon melannotus, species found in the Indo-Pacific)"));
    EXPECT_TRUE(two.first.startsWith(u("англ. Blackback"))) << two.first.toStdString();
    EXPECT_FALSE(two.second.isEmpty());
    EXPECT_FALSE(two.second.contains(EnglishMark()));
    EXPECT_TRUE(two.italic);
    // A drawn name in parts: the mark before the first part only.
    const QString parts = drawnName(u("*horse*pony*"));
    EXPECT_TRUE(parts.startsWith(u("англ. Horse"))) << parts.toStdString();
    EXPECT_EQ(parts.count(EnglishMark()), 1);
    // The kanji hint: the user's own name stays unmarked.
    KanjiArray.assign(3, TKanjiArrayElement{});
    KanjiArray[2].Nick = u("canopy@");
    KanjiArray[2].Utility = u("5");
    EXPECT_FALSE(KanjiHintItem(2, HintChoices::FromStrings(u("1111"), u("1111"))).first.contains(EnglishMark()));
}

TEST(RadicalHintName, TheOtherEditionsPlaceholderNeverShows) {
    // Velmora's radical strings hold "X" in the English half, Zorvane's "г"
    // in the Russian one: the other half stands in, in either interface.
    struct Case {
        const char* body;
        bool russianInterface;
        const char* name;
        bool unnamed;
    };
    const Case cases[] = {
        {"X\\овца (сверху)@hitsuji", false, "Овца (сверху)", false},
        {"X\\овца (сверху)@hitsuji", true, "Овца (сверху)", false},
        {"x\\дерево@ki", false, "Дерево", false},
        {"white\\г@shiro", true, "White", false},
        {"white\\г@shiro", false, "White", false},
        {"water\\вода@mizu", false, "Water", false},
        {"water\\вода@mizu", true, "Вода", false},
        {"X\\г@mizu", false, "", true},
    };
    const HintChoices all = HintChoices::FromStrings(QStringLiteral("1111"), QStringLiteral("1111"));
    for (const Case& c : cases) {
        const RadicalHintParts p = ComposeRadicalHint(u(c.body), 4, all, c.russianInterface, 10, 0);
        EXPECT_EQ(p.name, u(c.name)) << c.body << " " << c.russianInterface;
        EXPECT_EQ(p.unnamed, c.unnamed) << c.body;
    }
}

}  // namespace
