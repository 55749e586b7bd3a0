#include "mainwindow/InterfaceTexts.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Which language the interface speaks: Italian only with the Italian
// database; Russian only in the Russian edition with Russian chosen.
TEST(InterfaceTexts, ChosenLanguage) {
    struct Case { bool italianDb, russianEdition, russianChosen; int language; } cases[] = {
        {true, false, false, 3}, {true, true, true, 3},  {false, true, true, 2},
        {false, true, false, 1}, {false, false, true, 1}, {false, false, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uitexts::ChooseLanguage(c.italianDb, c.russianEdition, c.russianChosen), c.language)
            << c.italianDb << c.russianEdition << c.russianChosen;
}

// The application title follows the language in the Russian edition; the
// other edition keeps its name, and the Italian master leaves it alone.
TEST(InterfaceTexts, ApplicationTitle) {
    struct Case { int language; bool russianEdition, italianDb; const char* title; } cases[] = {
        {2, true, false, "ВЕЛМОРА"}, {1, true, false, "VELMORA"}, {1, false, false, "Zorvane"},
        {3, false, true, "as it was"}, {3, true, true, "as it was"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uitexts::ApplicationTitleFor(c.language, c.russianEdition, c.italianDb, QStringLiteral("as it was")),
                  QString::fromUtf8(c.title))
            << c.language << c.russianEdition << c.italianDb;
}

// The window caption by edition and language, with the trailing blank a
// focused reading box adds.
TEST(InterfaceTexts, WindowCaption) {
    struct Case { int language; bool russianEdition, blank; const char* caption; } cases[] = {
        {2, true, false, "  ВЕЛМОРА 8.4  —  словарь иероглифов"},
        {1, true, false, "  VELMORA 8.4  —  kanji dictionary"},
        {1, false, false, "  Zorvane 8.4  —  kanji dictionary"},
        {3, false, false, "  Zorvane 8.4  —  dizionario di kanji"},
        {1, false, true, "  Zorvane 8.4  —  kanji dictionary "},
        {2, true, true, "  ВЕЛМОРА 8.4  —  словарь иероглифов "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uitexts::WindowCaption(c.language, c.russianEdition, c.blank), u(c.caption)) << c.caption;
}

// Short captions with 16-px glyphs, a scale above 1 or a single panel.
TEST(InterfaceTexts, NarrowToolbarCaptions) {
    struct Case { int glyph; double scale; int panels; bool narrow; } cases[] = {
        {16, 1.0, 3, true}, {24, 1.25, 3, true}, {48, 1.0, 1, true}, {24, 1.0, 3, false}, {48, 1.0, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uitexts::ButtonsAreNarrow(c.glyph, c.scale, c.panels), c.narrow) << c.glyph << " " << c.scale << " " << c.panels;
    struct Text { int language; bool narrow; const char *table, *groups; } texts[] = {
        {1, true, "Table", "Groups"},
        {1, false, "Table of radicals", "Flashcard groups"},
        {2, true, "Таблица", "Группы"},
        {2, false, "Таблица радикалов", "Учебные группы"},
        {3, true, "Tavola", "Gruppi"},
        {3, false, "Tavola di radicali", "Gruppi di flashcard"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(uitexts::TableButtonText(t.language, t.narrow), u(t.table));
        EXPECT_EQ(uitexts::GroupsButtonText(t.language, t.narrow), u(t.groups));
    }
}

// With two panels the middle column's buttons speak of the left panel.
TEST(InterfaceTexts, MiddleLayoutButtonHints) {
    struct Case { int language, panels; const char *hide, *show; } cases[] = {
        {1, 2, "Hide the left panel", "Open the left panel"},
        {1, 3, "Hide the middle panel", "Open the middle panel"},
        {1, 1, "Hide the middle panel", "Open the middle panel"},
        {2, 2, "Убрать левую панель", "Открыть левую панель"},
        {2, 3, "Убрать среднюю панель", "Открыть среднюю панель"},
        {3, 2, "Nascondi il pannello di sinistra", "Apri il pannello di sinistra"},
        {3, 3, "Nascondi il pannello centrale", "Apri il pannello centrale"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uitexts::MidHideHint(c.language, c.panels), u(c.hide)) << c.language << " " << c.panels;
        EXPECT_EQ(uitexts::MidShowHint(c.language, c.panels), u(c.show)) << c.language << " " << c.panels;
    }
}

// The words button: the Japanese-Russian dictionary in the Russian
// edition's English, the Japanese-English one elsewhere (Italian too).
TEST(InterfaceTexts, WordsButtonHint) {
    EXPECT_EQ(uitexts::WordsButtonHint(1, true), u("Japanese-Russian phonetic dictionary<k>Ctrl-W,  F5"));
    EXPECT_EQ(uitexts::WordsButtonHint(1, false), u("Japanese-English phonetic dictionary<k>Ctrl-W,  F5"));
    EXPECT_EQ(uitexts::WordsButtonHint(2, true), u("Японско-русский фонетический словарь<k>Ctrl-W,  F5"));
    EXPECT_EQ(uitexts::WordsButtonHint(3, false), u("Japanese-English phonetic dictionary<k>Ctrl-W,  F5"));
}

}  // namespace
