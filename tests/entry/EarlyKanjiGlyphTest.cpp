// The big kanji drawn ahead on a worker thread: the picture the entry then
// shows is the one it would draw itself, and a picture drawn for anything
// else (another kanji, size, colour or font) is never shown.

#include "EntryFixture.h"
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "settings/FontsAndColours.h"
#include "toolkit/Syllables.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>

namespace {

const QString kWaterGlyph = QString(QChar(0x6C34));  // 水
const QString kFireGlyph = QString(QChar(0x706B));   // 火
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

class EarlyKanji : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // The display records as the main window sets them, so that a test can change one.
    static void useDisplayRecords() {
        const FontScale scale;
        SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
    }
};

TEST_F(EarlyKanji, PictureIsTheOneDrawnOnTheSpot) {
    useDisplayRecords();
    struct Case { QString glyph; int side; QRgb color; QRgb background; };
    const Case cases[] = {{kWaterGlyph, 56, kBlack, kWhite}, {kFireGlyph, 40, 0xFF8B0000, 0xFFFFFFF0}};
    for (const Case& c : cases) {
        EarlyKanjiGlyph early;
        early.start(c.glyph, c.side, c.color, c.background);
        EXPECT_TRUE(early.pending());
        const QImage picture = early.take(c.glyph, c.side, c.color, c.background);
        EXPECT_FALSE(early.pending());
        ASSERT_FALSE(picture.isNull()) << c.side;
        EXPECT_EQ(picture, PaintKanjiGlyph(c.glyph, c.side, c.color, c.background)) << c.side;
    }
}

TEST_F(EarlyKanji, PictureForSomethingElseIsDropped) {
    useDisplayRecords();
    struct Case {
        const char* name;
        QString glyph;
        int side;
        QRgb color;
        QRgb background;
        bool boldRecord;  // the display record changed after the start
    };
    const Case cases[] = {
        {"another kanji", kFireGlyph, 56, kBlack, kWhite, false},
        {"another size", kWaterGlyph, 48, kBlack, kWhite, false},
        {"another colour", kWaterGlyph, 56, 0xFF0000FF, kWhite, false},
        {"another background", kWaterGlyph, 56, kBlack, 0xFFEEEEEE, false},
        {"another font", kWaterGlyph, 56, kBlack, kWhite, true},
    };
    for (const Case& c : cases) {
        useDisplayRecords();
        EarlyKanjiGlyph early;
        early.start(kWaterGlyph, 56, kBlack, kWhite);
        if (c.boldRecord) DisplayFontsAndColors.Fonts[dfKanji48Font].Font.Bold = true;
        EXPECT_TRUE(early.take(c.glyph, c.side, c.color, c.background).isNull()) << c.name;
        EXPECT_FALSE(early.pending()) << c.name;  // used up either way
    }
    EarlyKanjiGlyph never;
    EXPECT_TRUE(never.take(kWaterGlyph, 56, kBlack, kWhite).isNull());
}

TEST_F(EarlyKanji, EntryShowsTheKanjiItInserts) {
    ClearKanjiArrays();
    entrytest::KanjiFixture f;
    f.addRow(1, {{"Nick", "water*"}, {"Onyomi", "*SUI*"}, {"Str", "4"}, {"Utility", "1"},
                 {"Uncd", QString::number(0x6C34)}});
    f.addRow(2, {{"Nick", "fire*"}, {"Onyomi", "*KA*"}, {"Str", "4"}, {"Utility", "1"},
                 {"Uncd", QString::number(0x706B)}});
    ASSERT_TRUE(FormKanjiArray(f.connection(), false));
    ASSERT_EQ(CodeToText(1), kWaterGlyph);  // the picture drawn ahead is the kanji's own
    const auto shown = [&](int kanji, const std::function<void(TEntry&)>& before) {
        TEntry entry;
        entry.setConnection(&f.connection());
        entry.resize(500, 600);
        before(entry);
        entry.InsertEntry(kanji);
        return entry.bigKanji()->pixmap().toImage();
    };
    const QImage water = shown(1, [](TEntry&) {});
    ASSERT_FALSE(water.isNull());
    ASSERT_NE(shown(2, [](TEntry&) {}), water);  // so the cases below tell the two apart
    // Drawn ahead for this kanji, ahead for another, or ahead twice.
    EXPECT_EQ(shown(1, [](TEntry& e) { e.PrepareBigKanji(1); }), water);
    EXPECT_EQ(shown(1, [](TEntry& e) { e.PrepareBigKanji(2); }), water);
    EXPECT_EQ(shown(1, [](TEntry& e) { e.PrepareBigKanji(2); e.PrepareBigKanji(1); }), water);
    ClearKanjiArrays();
}

}  // namespace
