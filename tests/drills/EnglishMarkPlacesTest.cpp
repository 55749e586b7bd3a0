// The Russian data's English stand-ins (a kanji without a Russian name, a
// word without a Russian meaning) carry the mark "англ." wherever a view
// shows them, as the entry's meanings do; Russian texts, the user's own
// names and the English/Italian data stay unmarked.
#include "DrillTestSupport.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/FlashcardGroups.h"
#include "drills/GroupTileTexts.h"
#include "drills/GroupWords.h"
#include "editor/EditionSchema.h"
#include "entry/EntryImages.h"
#include "entry/EntryText.h"
#include "entry/widgets/CalligraphyView.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "platform/db/Database.h"
#include "radicals/RadicalPage.h"
#include "radicals/widgets/DecompFrame.h"
#include "search/UnfoldedList.h"
#include "settings/HintText.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/HintMarkup.h"
#include "toolkit/RadInfoString.h"

#include <QTemporaryDir>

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

// Kanji 2 named `nick` in a small kanji array (the other rows empty).
void nameKanji2(const QString& nick) {
    KanjiArray.assign(3, TKanjiArrayElement{});
    KanjiArray[2].Nick = nick;
    KanjiArray[2].Utility = u("5");
}

// The node names of kanji 100's decomposition tree, whose one part is an
// element drawn as kanji 2 with no name of its own: the tree the
// decomposition frame builds, with the frame's own services.
QString decompositionNodeName(const QString& nick) {
    nameKanji2(nick);
    QTemporaryDir dir;
    db::Connection conn;
    conn.setDatabasePath(dir.filePath(u("tree.db")));
    conn.connect(true);
    conn.exec(editor::KanjiTableSql(true));
    conn.exec(editor::ElementsTableSql(true));
    conn.exec(editor::StructureTableSql());
    conn.exec(u("Insert into Kanji (Nomer,Bushu,Utility,Str) values (100,'',1,5)"));
    conn.exec(u("Insert into Structure (KNomer,R1,R2,R3,R4,R5,R6,R7,R8,R9,Altern,Substitute) values "
                "(100,7001,0,0,0,0,0,0,0,0,0,'')"));
    conn.exec(u("Insert into Elements (Radical,R1,R2,R3,R4,R5,R6,R7,R8,Decomp,Glyph,Altern,Str,Rus,Jap,Info,KNomer) "
                "values (7001,7001,0,0,0,0,0,0,0,0,2,0,5,'','','',0)"));
    TDecompForm form(nullptr, false);
    radinfo::DecompositionTree tree = form.Tree;
    tree.Decompose(conn, 100, false);
    QStringList names;
    for (const radinfo::DecRad& n : tree.DR)
        if (n.Code == 7001) names << n.Name;
    return names.join(u'|');
}

// The basic meaning in a line of the unfolded list's plain text.
QString unfoldedPlainText(const QString& nick) {
    nameKanji2(nick);
    const search::UnfoldedRow row = search::MakeUnfoldedRow(2, u("字"), KanjiArray[2], true);
    return search::UnfoldedPlainTextLine(row, search::UnfoldedOptions::fromString(u("0100")), 1);
}

// The name boxes of the calligraphy view, fed as the program feeds it.
QString calligraphyNames(const QString& nick) {
    nameKanji2(nick);
    TClgrFrame v;
    v.resize(420, 560);
    v.NickOf = CalligraphyNickOf;
    v.show();
    v.StartingOperations(QString(), QString(), u("01110"));
    v.DrawAll(2);
    return v.NickTexts().join(u'|');
}

// The meaning plates of a kanji drill over four kanji, one named `nick` and
// three with Russian names, the drill reading the kanji array as it does in
// the program.
QString drillMeanings(const QString& nick) {
    KanjiArray.assign(5, TKanjiArrayElement{});
    const QString names[] = {nick, u("дерево"), u("вода"), u("огонь")};
    for (int k = 1; k <= 4; ++k) {
        KanjiArray[size_t(k)].Nick = names[k - 1];
        KanjiArray[size_t(k)].Utility = u("5");
    }
    drills::GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = u("g");
    for (int k : {1, 2, 3, 4}) groups.DG[0].Items.push_back(drills::DGItem::OfKanji(k));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    drills::DrillSettings s;
    s.mode = drills::ModeMultipleChoice;
    s.scope = drills::ScopeGroup;
    s.guess = drills::GuessMeaning;
    drilltest::OpenAndAsk(f, s, false);
    QStringList shown;
    for (QPushButton* p : f.Plates)
        if (p->isVisibleTo(&f)) shown << p->text();
    return shown.join(u'|');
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
        {"a node of the decomposition tree", [](const QString& nick) { return decompositionNodeName(nick); }},
        {"the unfolded list's plain text", [](const QString& nick) { return unfoldedPlainText(nick); }},
        {"the calligraphy view's name boxes", [](const QString& nick) { return calligraphyNames(nick); }},
        {"the meaning plates of a kanji drill", [](const QString& nick) { return drillMeanings(nick); }},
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

// An element without a name of its own is named in its hint after the kanji
// it is drawn as (its information string made from that kanji's name, "x\\"
// before it in the Russian edition): an English stand-in is marked there too.
TEST_F(EnglishStandIns, AnElementNamedAfterItsKanjiMarksAnEnglishName) {
    const auto savedQuestion = DatabaseInUseQuestion;
    {
        TLookUp form;
        const HintChoices all = HintChoices::FromStrings(u("1111"), u("1111"));
        const struct {
            const char* nick;
            bool russianData;
            const char* shown;
        } cases[] = {
            {"canopy", true, "англ. Canopy"},
            {"Japanese laurel", true, "англ. Japanese laurel"},
            {"лес", true, "Лес"},
            {"canopy", false, "Canopy"},  // the English/Italian data
        };
        for (const auto& c : cases) {
            RussianData = c.russianData;
            const QString info = u("00002x\\") + InfoStringName(u(c.nick)) + u("1U");
            EXPECT_EQ(RadicalHintItem(form, 7001, 5, info, all, 12, false).first, u(c.shown)) << c.nick;
        }
    }
    DatabaseInUseQuestion = savedQuestion;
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
