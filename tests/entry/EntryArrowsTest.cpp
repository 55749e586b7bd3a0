// Link arrows of a folded entry: drawn after the text a folded compound
// leaves out, recorded for the mouse, and a click on one opens its word.
#include "EntryFixture.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/widgets/FloatingHint.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr int kWater = 1500;

class EntryArrows : public ::testing::Test {
protected:
    void SetUp() override {
        saved = CurrentEntryOptions;
        ResetProgramState();
        ClearKanjiArrays();
        KanjiArray[kWater].Nick = u("water*");
        KanjiCodePoints[kWater] = 0x6C34;
        CurrentTranscriptionSettings = TranscriptionSettings{};
        InterfaceLanguage = LangEnglish;
        CurrentEntryOptions.ShortenBox = true;
    }
    void TearDown() override {
        CurrentEntryOptions = saved;
        ResetProgramState();
        ClearKanjiArrays();
    }
    // Words: 100 three sub-meanings, 101 a hidden second reading, 102 a
    // meaning far wider than the entry (folded: cut where it fits); 103 and
    // 104 short ones, which an entry needs to be folded at all.
    static void addWords(KanjiFixture& f, const char* compounds) {
        f.addRow(kWater, {{"Nick", "water*"},
                          {"Onyomi", "*SUI*"},
                          {"Kunyomi", "0*mizu*"},
                          {"Meanings", "water|aqueous"},
                          {"Compounds", compounds},
                          {"Str", "4"},
                          {"Utility", "1"},
                          {"Uncd", QString::number(0x6C34)}});
        db::Connection& c = f.connection();
        c.exec(u("Create table Tango (Nomer integer primary key, Section integer default 1, Anchor integer "
                 "default 0, K1 integer default 0, K2 integer default 0, K3 integer default 0, K4 integer "
                 "default 0, Kana, Reading, Meaning, Hyphens, Yo, MN integer default 0, Utility integer "
                 "default 10, UC, MurmurHash bigint)"));
        c.exec(u("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values "
                 "(100,1500,'1ka','mizuka','&first meaning&second meaning&third meaning'),"
                 "(101,1500,'','sui*mizu**','water'),"
                 "(102,1500,'','suiiki','#n# waters within a long stretch of coast where ships of every flag may "
                 "anchor without asking any port authority for leave to do so at all'),"
                 "(103,1500,'','suichuu','under water'),(104,1500,'','suido:','water supply')"));
    }
    EntryOptions saved;
};

struct ArrowHit {
    ClickableKanjiRecord record;
    QScrollArea* box = nullptr;
    QPoint at;
};

// The arrows recorded in the meaning pictures, with where to click them.
QList<ArrowHit> arrowsOf(TEntry& entry) {
    QList<ArrowHit> out;
    for (const ClickableKanjiRecord& r : entry.meaningPaint().Records.Kanji) {
        if (r.Code >= 0) continue;
        const int y = r.Y + r.Size / 2;
        ColumnBox holder;
        for (const ColumnBox& b : entry.columnLayout().Boxes)
            if (b.Section == 'M' && b.From <= y && y < b.To) holder = b;
        ArrowHit h;
        h.record = r;
        h.box = entry.sectionBox('M', holder.Column);
        h.at = QPoint(r.X + r.Size / 2, y - holder.From);
        out << h;
    }
    return out;
}

TEST_F(EntryArrows, FoldedCompoundsEndInArrowsThatOpenTheirWord) {
    KanjiFixture f;
    addWords(f, "1:103,1:100,1:101");
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    QList<QPair<int, QPoint>> cards;
    entry.services.ShowWordCard = [&](int word, QPoint at) { cards << qMakePair(word, at); };
    entry.show();
    entry.InsertEntry(kWater);
    ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();

    // The copy: the first two sub-meanings and the arrow; the first reading and the arrow.
    EXPECT_TRUE(entry.PlainTextLines.contains(u("\u3000水か mizuka 1) first meaning; 2) second meaning ⇨")))
        << entry.PlainTextLines.join(u("\n")).toStdString();
    EXPECT_TRUE(entry.PlainTextLines.contains(u("\u3000水 sui water ⇨")))
        << entry.PlainTextLines.join(u("\n")).toStdString();

    const QList<ArrowHit> arrows = arrowsOf(entry);
    ASSERT_EQ(arrows.size(), 2);
    EXPECT_EQ(arrows[0].record.Code, -100);
    EXPECT_EQ(arrows[0].record.Kind, QLatin1Char('B'));
    EXPECT_EQ(arrows[1].record.Code, -101);
    EXPECT_EQ(arrows[1].record.Kind, QLatin1Char('T'));
    // The arrow is drawn where it is recorded: grey ink inside its square.
    const QImage& picture = entry.meaningImage();
    const QRect square(arrows[0].record.X, arrows[0].record.Y, arrows[0].record.Size, arrows[0].record.Size);
    int ink = 0;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 200) ++ink;
    EXPECT_GT(ink, 8);

    // A click on each arrow opens its word on the word card.
    for (const ArrowHit& a : arrows) {
        ASSERT_NE(a.box, nullptr);
        QWidget* panel = a.box->widget();
        QTest::mouseMove(panel, a.at);
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, a.at);
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, a.at);
    }
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0].first, 100);
    EXPECT_EQ(cards[1].first, 101);

    // Over an arrow its hint tells what it opens, unless every part of the kanji hint is off.
    const auto hover = [&](const ArrowHit& a) {
        QToolTip::hideText();
        QTest::mouseMove(a.box->widget(), a.at + QPoint(1, 0));
        QTest::mouseMove(a.box->widget(), a.at);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(arrows[1]), u("all readings"));
    EXPECT_EQ(hover(arrows[0]), u("all meanings"));
    entry.services.KanjiHintsOn = [] { return false; };
    QToolTip::showText(QPoint(5, 5), u("before"), &entry);
    QTest::mouseMove(arrows[0].box->widget(), arrows[0].at + QPoint(1, 0));
    QTest::mouseMove(arrows[0].box->widget(), arrows[0].at);
    EXPECT_NE(QToolTip::text(), u("all meanings"));
    entry.services.KanjiHintsOn = nullptr;
    // In a window with the program's floating hint the arrow's hint is that
    // common hint, not the platform's tooltip, and leaving the picture ends it.
    {
        auto* windowHint = new TFloatingHint(entry.window());
        QToolTip::hideText();
        QTest::mouseMove(arrows[0].box->widget(), arrows[0].at + QPoint(1, 0));
        QTest::mouseMove(arrows[0].box->widget(), arrows[0].at);
        EXPECT_TRUE(windowHint->isVisible());
        ASSERT_FALSE(windowHint->HintLabel.isEmpty());
        EXPECT_EQ(windowHint->HintLabel[0]->text(), u("all meanings"));
        EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == u("all meanings"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(arrows[0].box->widget(), &leave);
        EXPECT_FALSE(windowHint->isVisible());
        delete windowHint;
    }

    // However narrow the entry, an arrow is never drawn past the picture's edge.
    for (int width : {260, 300, 340, 380}) {
        entry.resize(width, 600);
        entry.InsertEntry(kWater);
        const QList<ArrowHit> narrow = arrowsOf(entry);
        EXPECT_FALSE(narrow.isEmpty()) << width;
        for (const ArrowHit& a : narrow)
            EXPECT_LE(a.record.X + a.record.Size, entry.meaningImage().width()) << width;
    }
    entry.resize(420, 600);

    // Unfolded: every sub-meaning and reading, no arrow.
    CurrentEntryOptions.ShortenBox = false;
    entry.InsertEntry(kWater);
    EXPECT_TRUE(arrowsOf(entry).isEmpty());
    EXPECT_TRUE(entry.PlainTextLines.join(u("\n")).contains(u("3) third meaning")));
    EXPECT_FALSE(entry.PlainTextLines.join(u("\n")).contains(QChar(0x21E8)));
}

// With fewer than three compounds there is room: "shorten" cuts nothing,
// in the main entry as in an extra one whose axe asks for it.
TEST_F(EntryArrows, FewCompoundsAreNotFolded) {
    for (const char* compounds : {"1:100", "1:100,2:102", "1:100,3:102,4:103"}) {
        KanjiFixture f;
        addWords(f, compounds);
        for (int tag : {0, 1}) {
            TEntry entry(nullptr, tag);
            entry.FoldedTranslations = true;
            entry.resize(420, 600);
            entry.setConnection(&f.connection());
            entry.show();
            entry.InsertEntry(kWater);
            ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
            EXPECT_FALSE(entry.translationsFolded()) << compounds << " " << tag;
            EXPECT_TRUE(arrowsOf(entry).isEmpty()) << compounds << " " << tag;
            EXPECT_TRUE(entry.PlainTextLines.join(u("\n")).contains(u("3) third meaning"))) << compounds << " " << tag;
        }
    }
    // A third compound in the first two meanings folds the entry.
    KanjiFixture f;
    addWords(f, "1:100,2:102,2:103");
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.show();
    entry.InsertEntry(kWater);
    EXPECT_TRUE(entry.translationsFolded());
    EXPECT_FALSE(arrowsOf(entry).isEmpty());
    // Widened, it shows the translations whole; the next kanji shown is folded again.
    entry.SetUnfoldingLevel(3);
    EXPECT_TRUE(arrowsOf(entry).isEmpty());
    EXPECT_TRUE(entry.PlainTextLines.join(u("\n")).contains(u("3) third meaning")));
    entry.InsertEntry(kWater);
    EXPECT_FALSE(arrowsOf(entry).isEmpty());
    // Narrowed, nothing changes in what is folded.
    entry.SetUnfoldingLevel(2);
    EXPECT_FALSE(arrowsOf(entry).isEmpty());
}

// Folded, a meaning wider than the entry is not broken: it is cut where it
// fits and a "full definition" arrow follows on the same row.
TEST_F(EntryArrows, FoldedLongMeaningIsCutBeforeAnArrow) {
    KanjiFixture f;
    addWords(f, "1:103,1:104,1:102");
    TEntry entry;
    entry.resize(420, 600);
    entry.setConnection(&f.connection());
    entry.show();
    entry.InsertEntry(kWater);
    const QList<ArrowHit> arrows = arrowsOf(entry);
    ASSERT_EQ(arrows.size(), 1);
    EXPECT_EQ(arrows[0].record.Code, -102);
    EXPECT_EQ(arrows[0].record.Kind, QLatin1Char('G'));
    EXPECT_LE(arrows[0].record.X + arrows[0].record.Size, entry.meaningImage().width());
    // The text is cut where it fits, not left out: its first words are drawn.
    bool drawn = false;
    for (const EntryPicture::PlacedText& t : entry.meaningPicture()->placedTexts())
        drawn = drawn || t.text.contains(u("waters within"));
    EXPECT_TRUE(drawn);
    // The compound takes one line of text.
    const QList<int>& bottoms = entry.meaningPaint().LineBottoms;
    ASSERT_FALSE(bottoms.isEmpty());
    const int lineHeight = bottoms.size() >= 2 ? bottoms.last() - bottoms[bottoms.size() - 2] : bottoms.last();
    EXPECT_LT(lineHeight, 40);
    // The copy holds what is drawn, then the arrow; the text left out is not in it.
    const auto copyOfWord = [&entry] {
        for (const QString& l : entry.PlainTextLines)
            if (l.contains(u("suiiki"))) return l;
        return QString();
    };
    const auto drawnText = [&entry] {
        QString kept;
        for (const EntryPicture::PlacedText& t : entry.meaningPicture()->placedTexts())
            if (t.text.contains(u("waters"))) kept = t.text;
        return kept.trimmed();
    };
    QString copy = copyOfWord();
    EXPECT_TRUE(copy.endsWith(drawnText() + u(" ⇨"))) << copy.toStdString();
    EXPECT_FALSE(copy.contains(u("at all"))) << copy.toStdString();
    // A wider entry cuts later: the copy follows the new cut, once.
    entry.resize(560, 600);
    QCoreApplication::processEvents();
    const QString wider = copyOfWord();
    EXPECT_TRUE(wider.endsWith(drawnText() + u(" ⇨"))) << wider.toStdString();
    EXPECT_GT(wider.size(), copy.size());
    EXPECT_EQ(wider.count(QChar(0x21E8)), 1);

    // Unfolded the whole text wraps: the compound takes more than the one
    // row it took folded.
    CurrentEntryOptions.ShortenBox = false;
    entry.InsertEntry(kWater);
    EXPECT_TRUE(arrowsOf(entry).isEmpty());
    const QList<int>& all = entry.meaningPaint().LineBottoms;
    EXPECT_GT(all.last() - all[all.size() - 2], lineHeight + 10);
    EXPECT_TRUE(copyOfWord().contains(u("at all"))) << copyOfWord().toStdString();
}

// Folded, a part whose text fills its row up to a ";" ends in an arrow that
// keeps the room the compounds leave for the scroll bar, at every width:
// an arrow drawn past it would stand under the bar.
TEST_F(EntryArrows, ArrowAfterAFullRowKeepsTheBarsRoom) {
    KanjiFixture f;
    addWords(f, "1:103,1:104,1:105");
    f.connection().exec(u("Insert into Tango (Nomer,K1,Kana,Reading,Meaning) values (105,1500,'','suijou',"
                          "'#n# listing (on the stock exchange, etc.); taking a company public')"));
    TEntry entry;
    entry.resize(300, 600);
    entry.setConnection(&f.connection());
    entry.show();
    int checked = 0;
    for (int width = 300; width <= 560; ++width) {
        entry.resize(width, 600);
        entry.InsertEntry(kWater);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        const int right = entry.meaningImage().width() - entry.ProbableBarWidth;
        for (const ArrowHit& a : arrowsOf(entry)) {
            if (a.record.Code != -105) continue;
            ++checked;
            EXPECT_LE(a.record.X + a.record.Size, right) << "entry " << width << " wide, arrow at " << a.record.X;
        }
    }
    EXPECT_GT(checked, 0) << "the word's line is folded";
}

// Folded text is cut at the latest ";" or "," outside brackets, else before a
// bracket, else at a blank; "|" marks where it overflows.
TEST(FoldedBreak, PrefersSemicolonCommaBracketThenBlank) {
    const char* cases[][2] = {
        {"water in the|pond", "water in"},
        {"water, lake in|pond", "water,"},
        {"water; lake, sea in|pond", "water;"},
        {"water; lake sea in|pond", "water;"},
        {"water (a, b; c)|pond", "water"},
        {"water lake (a, b)|pond", "water lake"},
        {"waterlakesea|pond", ""},
        {" water|pond", ""},
        {"water lake|", "water lake"},
    };
    for (const auto& c : cases) {
        QString text = u(c[0]);
        const qsizetype overflow = text.indexOf(QLatin1Char('|'));
        text.remove(overflow, 1);
        EXPECT_EQ(text.left(FoldedBreak(text, overflow)).trimmed().toStdString(), c[1]) << c[0];
    }
    // In a long text a ";" far back gives way to a nearer blank.
    const QString longText = u("first; ") + QString(80, QLatin1Char('x')).replace(40, 1, QLatin1Char(' '));
    EXPECT_EQ(FoldedBreak(longText, 60), 47);
}

}  // namespace
