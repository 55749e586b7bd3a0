// The entry header on fixture rows (offscreen): the On labels with their gaps,
// line and hints, the kokuji mark, the Mandarin reading beside them, the nick
// frames beside the list badges, the kana readings' transcription hint.
#include "EntryFixture.h"
#include "common/ProgramGlobals.h"
#include "entry/widgets/Entry.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using entrytest::FreshEntryState;
using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kOnHint = "On-yomi, <i>on</i> reading,<br>Chinese reading of the character";
const char* const kRare = "Rarely used <i>on</i> reading";
const char* const kLess = "Less commonly used <i>on</i> reading";

class EntryHeader : public FreshEntryState {
protected:
    void TearDown() override {
        FreshEntryState::TearDown();
        CurrentTranscriptionSettings = TranscriptionSettings{};
        CurrentEntryOptions = EntryOptions{};
    }
    static void addKanji(KanjiFixture& f, int nomer, const QString& onyomi, const QString& nick = u("eat*"),
                         const QString& utility = u("2"), const QString& pinyin = QString()) {
        f.addRow(nomer, {{"Nick", nick},
                         {"Onyomi", onyomi},
                         {"Kunyomi", "0*taberu*"},
                         {"Meanings", "eat"},
                         {"Str", "9"},
                         {"Utility", utility},
                         {"Uncd", QString::number(0x98DF)},
                         {"Pinyin", pinyin}});
    }
    static QLabel* child(const TEntry& e, const QString& name) { return e.findChild<QLabel*>(name); }
    static QList<QLabel*> shownOnLabels(const TEntry& e) {
        QList<QLabel*> out;
        for (int i = 1; i <= 8; ++i)
            if (QLabel* l = child(e, QStringLiteral("OnLabel%1").arg(i)); l && l->isVisible()) out << l;
        return out;
    }
    static int bottom(const QWidget* w) { return w->y() + w->height(); }
    static int right(const QWidget* w) { return w->x() + w->width(); }
};

// One entry shows the kanji in turn, so a label keeps nothing (a hint above
// all) of the kanji before.
TEST_F(EntryHeader, OnLabelsTakeTheirGapsLineAndHints) {
    struct Case {
        const char* onyomi;
        QStringList texts;
        QList<int> gaps;     // from the right of each label to the next one
        QList<int> lines;    // y below the kanji panel's bottom
        QStringList hints;
    } cases[] = {
        {"*SHOKU**,*JIKI*", {u("SHOKU"), u(","), u("JIKI")}, {2, 5}, {3, 3, 3}, {u(kRare), u(kRare), u(kRare)}},
        {"*SHOKU*,*JIKI**", {u("SHOKU"), u(","), u("JIKI")}, {2, 5}, {3, 3, 3}, {u(kOnHint), QString(), u(kLess)}},
        {"*SHOKU*,*JIKI*", {u("SHOKU"), u(","), u("JIKI")}, {2, 5}, {3, 3, 3}, {u(kOnHint), QString(), u(kOnHint)}},
        {"*KOKU*(*GOKU*)", {u("KOKU"), u("("), u("GOKU"), u(")")}, {8, 2, 2}, {3, 2, 3, 2},
         {u(kOnHint), QString(), u(kOnHint), QString()}},
    };
    KanjiFixture f;
    int nomer = 10;
    for (const Case& c : cases) addKanji(f, nomer++, u(c.onyomi), u("eat*"), u("2"), u("shi2"));
    CurrentEntryOptions.ChineseBox = true;
    TEntry entry;
    entry.resize(480, 600);
    entry.setConnection(&f.connection());
    entry.show();
    QLabel* panel = entry.bigKanji();
    QLabel* strokes = child(entry, u("StrokesLabel"));
    QLabel* mandarin = child(entry, u("ChineseLabel"));
    ASSERT_TRUE(strokes && mandarin);
    nomer = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onyomi);
        entry.InsertEntry(nomer++);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        const QList<QLabel*> on = shownOnLabels(entry);
        ASSERT_EQ(on.size(), c.texts.size());
        int w = 0;
        for (int i = 0; i < on.size(); ++i) {
            EXPECT_EQ(on[i]->text(), c.texts[i]);
            EXPECT_EQ(on[i]->y(), bottom(panel) + c.lines[i]) << i;
            EXPECT_EQ(on[i]->toolTip(), c.hints[i]) << i;
            if (i + 1 < on.size()) {
                EXPECT_EQ(on[i + 1]->x() - right(on[i]), c.gaps[i]) << i;
            }
            w += on[i]->width();
            if (c.texts[i] == u(",")) w += 5;
            if (c.texts[i] == u("(")) w += 8;
        }
        // Centred under the panel by the labels and the wider gaps alone, or
        // from its left edge when wider than it.
        const int first = panel->width() < w ? panel->x() : panel->x() + (panel->width() - w) / 2;
        EXPECT_EQ(on.first()->x(), first);
        // The Mandarin reading: bottoms aligned with the first label, after the last one.
        ASSERT_TRUE(mandarin->isVisible());
        EXPECT_EQ(bottom(mandarin), bottom(on.first()));
        EXPECT_EQ(mandarin->x(), std::max(strokes->x() + 1, right(on.last()) + 14));
    }
}

// The On readings follow the transcription choice like every other reading:
// in Cyrillic, long vowels included, in capitals of the Cyrillic alphabet.
TEST_F(EntryHeader, OnReadingsInCyrillicTranscription) {
    const bool russian = RussianData;
    RussianData = true;
    CurrentTranscriptionSettings.Script = TranscriptionScript::Cyrillic;
    struct Case {
        const char* onyomi;
        const char* shown;
    } cases[] = {{"*ji*", "ДЗИ"}, {"*ko:*", "КО\u0304"}, {"*ko:**", "КО\u0304"}};
    KanjiFixture f(true);
    int nomer = 10;
    for (const Case& c : cases)
        f.addRow(nomer++, {{"RusNick", "мыс*"}, {"Onyomi", c.onyomi}, {"Kunyomi", "0*misaki*"}, {"Russian", "мыс"},
                           {"Str", "8"}, {"Utility", "2"}, {"Uncd", QString::number(0x5CAC)}});
    TEntry entry;
    entry.resize(480, 600);
    entry.setConnection(&f.connection());
    entry.show();
    nomer = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onyomi);
        entry.InsertEntry(nomer++);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        const QList<QLabel*> on = shownOnLabels(entry);
        ASSERT_EQ(on.size(), 1);
        EXPECT_EQ(on[0]->text(), u(c.shown));
        for (QChar ch : on[0]->text()) EXPECT_FALSE(ch.unicode() < 0x80) << on[0]->text().toStdString();
    }
    RussianData = russian;
}

TEST_F(EntryHeader, KokujiMarkBesideTheOnLineOrAloneUnderThePanel) {
    constexpr int kWithReading = 20, kWithout = 21;
    KanjiFixture f;
    addKanji(f, kWithReading, u("-*KOKU*"), u("eat*"), u("2"), u("guo2"));
    addKanji(f, kWithout, u("-"), u("eat*"), u("2"), u("guo2"));
    CurrentEntryOptions.ChineseBox = true;
    TEntry entry;
    entry.resize(480, 600);
    entry.setConnection(&f.connection());
    entry.show();
    QLabel* panel = entry.bigKanji();
    QLabel* kokuji = child(entry, u("KokujiLabel"));
    QLabel* strokes = child(entry, u("StrokesLabel"));
    QLabel* mandarin = child(entry, u("ChineseLabel"));
    ASSERT_TRUE(kokuji && strokes && mandarin);

    entry.InsertEntry(kWithReading);
    const QList<QLabel*> on = shownOnLabels(entry);
    ASSERT_EQ(on.size(), 1);
    ASSERT_TRUE(kokuji->isVisible());
    EXPECT_EQ(kokuji->text(), u("<Kokuji>"));
    EXPECT_EQ(kokuji->x(), std::max(2, strokes->x() - 6));
    EXPECT_EQ(kokuji->y(), on[0]->y() + on[0]->height() / 2 - kokuji->height() / 2);
    EXPECT_FALSE(mandarin->isVisible());  // no Mandarin reading for a character made in Japan

    entry.InsertEntry(kWithout);
    EXPECT_TRUE(shownOnLabels(entry).isEmpty());
    ASSERT_TRUE(kokuji->isVisible());
    EXPECT_EQ(kokuji->x(), std::max(2, panel->x() + (panel->width() - kokuji->width()) / 2));
    EXPECT_EQ(kokuji->y(), bottom(panel) + 5);
    EXPECT_FALSE(mandarin->isVisible());
}

TEST_F(EntryHeader, NickFramesClearTheListBadges) {
    constexpr int kShort = 30, kLong = 31, kJoined = 32;
    KanjiFixture f;
    addKanji(f, kShort, u("*SHOKU*"), u("eat*"), u("4"));
    addKanji(f, kLong, u("*SHOKU*"), u("a rather long basic meaning*"), u("4"));
    addKanji(f, kJoined, u("*SHOKU*"), u("eat*_*drink*food*"), u("4"));
    TEntry entry;
    entry.resize(480, 600);
    entry.setConnection(&f.connection());
    bool badge = false;
    entry.services.KanjiListFlags = [&badge](int) { return badge ? TEntry::KanjiListNewJoyo : 0; };
    entry.show();
    QLabel* panel = entry.bigKanji();
    QLabel* newJoyo = child(entry, u("NewJoyoImage"));
    QLabel* nick0 = child(entry, u("NickLabel0"));
    QLabel* nick1 = child(entry, u("NickLabel1"));
    QLabel* nick2 = child(entry, u("NickLabel2"));
    ASSERT_TRUE(newJoyo && nick0 && nick1 && nick2);

    // Without a badge: about x 140, never nearer than 30 to the panel.
    entry.InsertEntry(kShort);
    ASSERT_TRUE(nick0->isVisible());
    const QFontMetrics fm(nick0->font());
    EXPECT_EQ(nick0->width(), fm.horizontalAdvance(nick0->text()) + 12);
    EXPECT_EQ(nick0->height(), fm.height() + 2);
    EXPECT_EQ(nick0->y(), 2);
    EXPECT_EQ(nick0->x(), std::max(140 - (nick0->width() + 1) / 2, right(panel) + 30));
    entry.InsertEntry(kLong);
    EXPECT_EQ(nick0->x(), right(panel) + 30);

    // A long nick beside the badge starts 30 right of it.
    badge = true;
    entry.InsertEntry(kLong);
    ASSERT_TRUE(newJoyo->isVisible());
    EXPECT_GT(right(newJoyo) + 30, right(panel) + 30);
    EXPECT_EQ(nick0->x(), right(newJoyo) + 30);

    // "_" joins two parts on one line; the next part starts a new line.
    badge = false;
    entry.InsertEntry(kJoined);
    ASSERT_TRUE(nick1->isVisible() && nick2->isVisible());
    EXPECT_EQ(nick1->y(), nick0->y());
    EXPECT_EQ(nick1->x(), right(nick0) + 10);
    EXPECT_EQ(nick2->x(), nick0->x());
    EXPECT_EQ(nick2->y(), bottom(nick0) + 5);
}

// The Russian data may name a kanji by its English name: the frame shows
// it with its first letter made capital after the mark "англ.".
TEST_F(EntryHeader, AnEnglishNickInTheRussianDataCarriesTheEnglishMark) {
    const bool russian = RussianData;
    RussianData = true;
    KanjiFixture f(true);
    for (const auto& [nomer, rusNick] : {std::pair{30, "canopy*"}, std::pair{31, "есть*"}})
        f.addRow(nomer, {{"RusNick", u(rusNick)},
                         {"Onyomi", "*ko:*"},
                         {"Kunyomi", "0*horo*"},
                         {"Russian", "canopy"},
                         {"Str", "13"},
                         {"Utility", "30"},
                         {"Uncd", QString::number(0x5E4C)}});
    TEntry entry;
    entry.resize(480, 600);
    entry.setConnection(&f.connection());
    entry.show();
    QLabel* nick = child(entry, u("NickLabel0"));
    ASSERT_NE(nick, nullptr);
    // English standing in for a Russian name is marked so, as the meanings are.
    entry.InsertEntry(30);
    EXPECT_EQ(nick->text(), u("англ. Canopy"));
    entry.InsertEntry(31);
    EXPECT_EQ(nick->text(), u("Есть"));
    RussianData = russian;
}

// In kana the On labels show, with transcription hints on, their stored
// reading under them in brackets instead of the text hint.
TEST_F(EntryHeader, KanaOnReadingsShowTheirReadingAsTranscriptionHint) {
    KanjiFixture f;
    addKanji(f, 40, u("*SHOKU*,*JIKI*"));
    CurrentTranscriptionSettings.Script = TranscriptionScript::Hiragana;
    for (const bool hintsOn : {true, false}) {
        SCOPED_TRACE(hintsOn);
        CurrentTranscriptionSettings.TranscriptionHintCheckBox = hintsOn;
        TEntry entry;
        entry.resize(480, 600);
        entry.setConnection(&f.connection());
        QStringList hinted;
        QPoint left;
        entry.services.ShowTranscriptionHint = [&](const QString& reading, QPoint l, QPoint, bool onSpeaker) {
            EXPECT_FALSE(onSpeaker);
            hinted << reading;
            left = l;
        };
        entry.show();
        entry.InsertEntry(40);
        const QList<QLabel*> on = shownOnLabels(entry);
        ASSERT_EQ(on.size(), 3);
        EXPECT_NE(on[0]->text(), u("SHOKU"));  // kana
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(on[2], &enter);
        QCoreApplication::sendEvent(on[1], &enter);  // the comma has no reading
        if (hintsOn) {
            EXPECT_EQ(hinted, QStringList{u("jiki/")});
            EXPECT_EQ(left, on[2]->mapToGlobal(QPoint(0, on[2]->height())));
            EXPECT_TRUE(on[2]->toolTip().isEmpty());
        } else {
            EXPECT_TRUE(hinted.isEmpty());
            EXPECT_EQ(on[2]->toolTip(), u(kOnHint));
        }
    }
}

// Rows of the picture holding a pixel darker than the background: the height
// of the drawn glyph.
int inkHeight(const QImage& picture) {
    int top = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The big kanji's panel is as high as the main-kanji font's line with a
// margin of 2 each way, or the sheets' 48-pixel glyph in 60 when the large
// images come from the sheets (a kanji the sheets lack keeps the font's
// size). The grade, the stroke count and the On line follow the panel.
TEST_F(EntryHeader, KanjiPanelFollowsTheMainKanjiFontOrTheSheets) {
    testsupport::ProgramGlobalsScope globals;
    const FontScale scale;
    SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
    RadicalButtonSize = 24;
    WorkScale = 1;
    struct Case {
        double fontSize;
        int source;  // where the entry's large images come from
        int kanji;
        int panel;
    } cases[] = {
        {60, GlyphSourceFont, 10, 64},
        {90, GlyphSourceFont, 10, 94},
        {18, GlyphSourceFont, 10, 23},  // a small size measures one more
        {90, GlyphSourceSheets, 10, 60},
        {90, GlyphSourceSheets, 7000, 94},  // past the sheets: from the font
    };
    KanjiFixture f;
    addKanji(f, 10, u("*SHOKU*"));
    addKanji(f, 7000, u("*SHOKU*"), u("rare*"));
    TEntry entry;
    entry.resize(480, 600);
    entry.setConnection(&f.connection());
    entry.show();
    QLabel* panel = entry.bigKanji();
    QLabel* strokes = child(entry, u("StrokesLabel"));
    QLabel* grade = child(entry, u("GradeImage"));
    ASSERT_TRUE(strokes && grade);
    int inkAt60 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontSize << " " << c.source << " " << c.kanji);
        DisplayFontsAndColors.Fonts[dfKanji48Font].Font.Size = c.fontSize;
        BoF[0] = c.source;
        entry.InsertEntry(c.kanji);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        EXPECT_EQ(panel->width(), c.panel);
        EXPECT_EQ(panel->height(), c.panel);
        // The picture fills the panel inside its border.
        const QImage picture = panel->pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(c.panel - 2, c.panel - 2));
        EXPECT_EQ(strokes->x(), right(panel) + 6);
        EXPECT_EQ(bottom(strokes), bottom(panel) + 2);
        ASSERT_FALSE(shownOnLabels(entry).isEmpty());
        EXPECT_EQ(shownOnLabels(entry).first()->y(), bottom(panel) + 3);
        if (grade->isVisible()) {
            EXPECT_EQ(grade->x(), std::max(1, panel->x() + (panel->width() - grade->width()) / 2));
        }
        if (c.source == GlyphSourceFont && c.fontSize == 60) inkAt60 = inkHeight(picture);
        if (c.source == GlyphSourceFont && c.fontSize == 90) {
            EXPECT_GT(inkAt60, 0);
            EXPECT_GT(inkHeight(picture), inkAt60 + 20);  // the glyph grows with the font
        }
    }
}

}  // namespace
