// The floating hints' markup and placement.
#include "toolkit/HintMarkup.h"
#include "toolkit/DictionaryLabels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using hints::HintPiece;

QString u(const char* s) { return QString::fromUtf8(s); }

struct P {
    const char* text;
    bool italic, key, newLine;
};

TEST(HintMarkup, PiecesOfAHint) {
    const struct {
        const char* hint;
        std::vector<P> pieces;
    } cases[] = {
        {"Back<k>Backspace", {{"Back", false, false, false}, {"Backspace", false, true, true}}},
        {"Table of 634 radicals<br>(kanji elements)<k>Ctrl-T,  F6",
         {{"Table of 634 radicals", false, false, false}, {"(kanji elements)", false, false, true}, {"Ctrl-T,  F6", false, true, true}}},
        // Italics stay on the same line.
        {"a <i>word</i> here", {{"a ", false, false, false}, {"word", true, false, false}, {" here", false, false, false}}},
        // A last "<" is the key itself.
        {"Less<k><", {{"Less", false, false, false}, {"<", false, true, true}}},
        // Other tags are skipped and the line goes on.
        {"x<b>y", {{"x", false, false, false}, {"y", false, false, false}}},
        {"Плоский текст", {{"Плоский текст", false, false, false}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const std::vector<HintPiece> got = hints::ParseHintMarkup(u(c.hint));
        ASSERT_EQ(got.size(), c.pieces.size()) << c.hint;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, u(c.pieces[i].text)) << c.hint << " " << i;
            EXPECT_EQ(got[i].italic, c.pieces[i].italic) << c.hint << " " << i;
            EXPECT_EQ(got[i].key, c.pieces[i].key) << c.hint << " " << i;
            EXPECT_EQ(got[i].newLine, c.pieces[i].newLine) << c.hint << " " << i;
        }
    }
}

TEST(HintMarkup, WhichTextsTheHintDraws) {
    EXPECT_TRUE(hints::IsHintMarkup(u("Refresh<k>Ctrl+R")));
    EXPECT_TRUE(hints::IsHintMarkup(u("plain")));
    EXPECT_TRUE(hints::IsHintMarkup(u("a<br>b <i>c</i>")));
    EXPECT_TRUE(hints::IsHintMarkup(u("Less<k><")));
    EXPECT_FALSE(hints::IsHintMarkup(u("<span style=\"color:red\">x</span>")));
    EXPECT_FALSE(hints::IsHintMarkup(u("a&nbsp;b")));
    EXPECT_FALSE(hints::IsHintMarkup(u("a&#160;b")));
    // A lone "&" is text, not an entity.
    EXPECT_TRUE(hints::IsHintMarkup(u("Keys, codes & indices<k>Ctrl+Shift+K")));
}

TEST(HintMarkup, PlacementKeepsTheHintInTheWindow) {
    const struct {
        int x, y, w, h;
        bool text;
        int px, py;
    } cases[] = {
        {100, 100, 50, 20, true, 100, 100},   // fits
        {980, 100, 50, 20, true, 930, 100},   // ends 20 before the right edge
        {100, 770, 50, 20, false, 100, 740},  // lifted to end 40 above the bottom
        {100, 770, 50, 20, true, 46, 740},    // a text hint also goes left of the point
        {20, 770, 50, 20, true, 1, 740},      // ... but not out of the window
    };
    for (const auto& c : cases) {
        const QPoint p = hints::PlaceHint(c.x, c.y, c.w, c.h, 1000, 800, c.text);
        EXPECT_EQ(p, QPoint(c.px, c.py)) << c.x << "," << c.y;
    }
}

}  // namespace

TEST(HintMarkup, MeaningLinesOfAWordHint) {
    struct Case {
        const char* meaning;
        const char* first;
        const char* second;
        bool italic;
    };
    const Case cases[] = {
        {"water; fluid", "Water; fluid", "", false},
        {">1", "", "", true},  // the name type's label, checked below
        {" |a note", "A note", "", true},
        // Long italic text: split at the blank nearest the middle.
        {"|this is a rather long note about usage", "This is a rather", "long note about usage", true},
        {"|nospacesinthisverylongnotehereatall", "Nospacesinthisverylongnotehereatall", "", true},
        // A plain meaning is broken the same way, and stays regular.
        {"to go out of one's way to help a friend", "To go out of one's", "way to help a friend", false},
        {"exactly twenty-eight letters", "Exactly twenty-eight letters", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        const hints::WordHintMeaning m = hints::WordHintMeaningLines(QString::fromUtf8(c.meaning));
        if (QByteArray(c.meaning).startsWith('>'))
            EXPECT_TRUE(!m.first.isEmpty() && m.first == NameTypeLabel(1));
        else
            EXPECT_EQ(m.first, QString::fromUtf8(c.first));
        EXPECT_EQ(m.second, QString::fromUtf8(c.second));
        EXPECT_EQ(m.italic, c.italic);
    }
}

TEST(HintMarkup, TranscriptionHintTexts) {
    EXPECT_EQ(hints::TranscriptionHintText(QString(), false), QString());
    // Stars are dropped, "_" separates; the bracketed form brackets each part.
    const QString plain = hints::TranscriptionHintText(QStringLiteral("mi*zu"), false);
    EXPECT_EQ(plain, hints::TranscriptionHintText(QStringLiteral("mizu"), false));
    EXPECT_FALSE(plain.contains(u'*'));
    EXPECT_TRUE(hints::TranscriptionHintText(QStringLiteral("mizu_yu"), false).contains(QStringLiteral(", ")));
    const QString both = hints::TranscriptionHintText(QStringLiteral("mizu_yu/"), false);
    EXPECT_TRUE(both.startsWith(u'[') && both.endsWith(u']')) << both.toStdString();
    EXPECT_TRUE(both.contains(QStringLiteral("], ["))) << both.toStdString();
    EXPECT_EQ(hints::TranscriptionHintText(QStringLiteral("mizu,"), false), plain);
    // A star-separator-star run closes one bracket and opens the next.
    EXPECT_TRUE(hints::TranscriptionHintText(QStringLiteral("a*;*i"), false).contains(QStringLiteral("]; ["))) ;
    // The edition's Cyrillic leaves no Latin letters.
    const QString cyr = hints::TranscriptionHintText(QStringLiteral("mizu"), true);
    EXPECT_FALSE(cyr.contains(u'm')) << cyr.toStdString();
    // A leading "^" turns the speaker's kana hint into katakana.
    EXPECT_EQ(hints::SpeakerKanaHintText(QStringLiteral("kou/"), false), QStringLiteral("[こう]"));
    EXPECT_EQ(hints::SpeakerKanaHintText(QStringLiteral("^kou/"), false), QStringLiteral("[コウ]"));
}
