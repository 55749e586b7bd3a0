/*
 * Checks the headings for lists of kanji, which CaptionsFor builds in English, Russian and Italian
 * at once from a count, a list type, two flags and a CaptionExtras. The type picks the wording,
 * and the extras carry what only some types use, such as a group name or a grade. The last test
 * covers NickForHint, which turns a stored, star-separated string into readable text. One test
 * changes the shared quote marks and has to put them back.
 */
#include "search/ResultCaptions.h"

#include "data/ProgramState.h"

#include <gtest/gtest.h>

using namespace search;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(ResultCaptions, SearchResultsCountedInThreeLanguages) {
    struct Case {
        int n;
        const char *en, *ru, *it;
    };
    // Russian picks its form by the last digits: 21 goes with 1 and 22 with 2, while 11, 12 and
    // 111 take the same form as 25 and 0. English and Italian use the singular for 1 alone.
    const Case cases[] = {
        {1, "1 character found", "1 найденный иероглиф", "1 carattere trovato"},
        {2, "2 characters found", "2 найденных иероглифа", "2 caratteri trovati"},
        {11, "11 characters found", "11 найденных иероглифов", "11 caratteri trovati"},
        {12, "12 characters found", "12 найденных иероглифов", "12 caratteri trovati"},
        {21, "21 characters found", "21 найденный иероглиф", "21 caratteri trovati"},
        {22, "22 characters found", "22 найденных иероглифа", "22 caratteri trovati"},
        {25, "25 characters found", "25 найденных иероглифов", "25 caratteri trovati"},
        {111, "111 characters found", "111 найденных иероглифов", "111 caratteri trovati"},
        {0, "0 characters found", "0 найденных иероглифов", "0 caratteri trovati"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const ResultCaptions r = CaptionsFor(c.n, 1);
        EXPECT_EQ(r.english, u(c.en));
        EXPECT_EQ(r.russian, u(c.ru));
        EXPECT_EQ(r.italian, u(c.it));
    }
}

TEST(ResultCaptions, OutsideTheScopeOnlyWhereThereIsRoom) {
    CaptionExtras x;
    x.outsideScope = true;
    EXPECT_EQ(CaptionsFor(3, 1, true, false, x).english, u("3 characters found"));  // narrow
    // The third argument was already true in the call above, so it is this separate flag that lets
    // the scope note in.
    x.wideForScope = true;
    const ResultCaptions r = CaptionsFor(3, 1, true, false, x);
    EXPECT_EQ(r.english, u("3 characters found (outside search scope)"));
    EXPECT_EQ(r.russian, u("3 найденных иероглифа (вне поля поиска)"));
    EXPECT_EQ(r.italian, u("3 caratteri trovati (al di fuori dell'ambito di ricerca)"));
    // Only search results say it.
    EXPECT_FALSE(CaptionsFor(3, 2, true, false, x).english.contains(u("outside")));
}

TEST(ResultCaptions, ListsOtherThanSearchResults) {
    struct Case {
        int n, type;
        bool wide, shortRussian;
        const char *en, *ru, *it;
    };
    // Type 5 gives its count only when wide, and the short Russian form then replaces иероглифа
    // with кандзи. The type 7 row expects no count, so its 9 must not appear.
    const Case cases[] = {
        {4, 2, false, false, "Kanji from the clipboard  (4)", "Иероглифы из буфера  (4)", "Kanji dagli appunti  (4)"},
        {5, 4, false, false, "5 kanji from the unfolded list", "5 иероглифов из списка",
         "5 kanji contenuto nell'elenco visualizzato"},
        {3, 5, false, false, "Session history", "История сеанса", "Cronologia della sessione"},
        {3, 5, true, false, "Session history  (3 kanji)", "История сеанса  (3 иероглифа)",
         "Cronologia della sessione  (3 kanji)"},
        {3, 5, true, true, "Session history  (3 kanji)", "История сеанса  (3 кандзи)",
         "Cronologia della sessione  (3 kanji)"},
        {9, 7, false, false, "Fresh dictionary data", "Новые словарные данные", "Dati recenti del dizionario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        const ResultCaptions r = CaptionsFor(c.n, c.type, c.wide, c.shortRussian);
        EXPECT_EQ(r.english, u(c.en));
        EXPECT_EQ(r.russian, u(c.ru));
        EXPECT_EQ(r.italian, u(c.it));
    }
}

TEST(ResultCaptions, UtilityGroups) {
    CaptionExtras one;
    one.grade = 12;
    one.gradeCaption = u("++");
    // With a single group the caption shows gradeCaption, not the number 12, and the 255 kanji are
    // not mentioned.
    const ResultCaptions a = CaptionsFor(255, 6, false, false, one);
    EXPECT_EQ(a.english, u("Utility group ++"));
    EXPECT_EQ(a.russian, u("Группа употребимости ++"));
    EXPECT_EQ(a.italian, u("Gruppo d'utilità ++"));
    CaptionExtras many;
    many.checkedGroups = 3;
    // Here the 3 comes from checkedGroups, and the 700 is left out.
    const ResultCaptions b = CaptionsFor(700, 6, false, false, many);
    EXPECT_EQ(b.english, u("Kanji from 3 utility groups"));
    EXPECT_EQ(b.russian, u("Кандзи из 3 групп употребимости"));
    EXPECT_EQ(b.italian, u("3 gruppi d'utilità"));
}

TEST(ResultCaptions, FlashcardGroupIsNamedQuotedWhenPlain) {
    struct Case {
        const char* name;
        bool wide;
        bool russianInterface;
        const char* shown;  // nullptr: the name between the interface's quotes
    };
    // Whatever the shared quote marks were left at, the interface language
    // chooses the quotes, the same in all three captions.
    const QString keptOpen = QuoteOpen, keptClose = QuoteClose;
    // Neither interface uses this pair, so a quoted caption built from these globals would open
    // with „ and fail the comparison.
    QuoteOpen = u("„");
    QuoteClose = u("“");
    const Case cases[] = {
        {"Grade 1", false, false, nullptr},  // a plain name: quoted
        {"Grade 1", true, false, nullptr},
        {"Grade 1", false, true, nullptr},
        {"(mine)", false, true, "(mine)"},  // not a letter first: as it is
        {"JLPT 4", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.russianInterface ? ", Russian interface" : ""));
        CaptionExtras x;
        x.groupName = u(c.name);
        x.russianInterface = c.russianInterface;
        const ResultCaptions r = CaptionsFor(80, 3, c.wide, false, x);
        // The interface flag alone picks the quotes, so with the Russian interface even the
        // English caption reads «Grade 1».
        const QString name = c.shown                ? u(c.shown)
                             : c.russianInterface ? u("«") + u(c.name) + u("»")
                                                  : u("“") + u(c.name) + u("”");
        EXPECT_EQ(r.english, name + (c.wide ? u("  (flashcard group)") : QString()));
        EXPECT_EQ(r.russian, name + (c.wide ? u("  (учебная группа)") : QString()));
        EXPECT_EQ(r.italian, name + (c.wide ? u("  (gruppo di flashcard)") : QString()));
    }
    // The loop uses EXPECT, which carries on after a failure, so these lines are still reached and
    // later tests find the marks unchanged.
    QuoteOpen = keptOpen;
    QuoteClose = keptClose;
}

TEST(ResultCaptions, NickForHint) {
    // Leading and doubled stars leave no empty part. The number after "!" is a letter position
    // counted from 1, and the combining acute U+0301 goes right after that letter: in сторона, 5
    // is the second о. The 12 lies beyond the seven letters of переход, so no mark is added.
    const struct {
        const char* stored;
        const char* hinted;
    } cases[] = {
        {"", "---"},
        {"*a*b*", "a / b"},
        {"**water*river*", "water / river"},
        {"*sun_x*day*", "sun / day"},             // "_" drops itself and the next character
        {"вода*!2", "во\u0301да"},                 // stress on the second letter
        {"переход*!12", "переход"},                // a position past the word adds nothing
        {"сторона*!5", "сторо\u0301на"},
        {"heart", "heart"},
    };
    for (const auto& c : cases) EXPECT_EQ(NickForHint(u(c.stored)), u(c.hinted)) << c.stored;
}
