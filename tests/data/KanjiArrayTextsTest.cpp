// The kanji array's texts as read from table Kanji: repeated texts share one
// copy, and a table with more different texts than the sharing keeps track
// of still gives every kanji its own. The texts lie together in a few large
// blocks: each stays whole and apart from its neighbours when changed, and
// outlives the array it came from.
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

class KanjiArrayTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn.connect(true);
        conn.exec(QStringLiteral("Create table Kanji (Nomer INTEGER, Nick TEXT, Onyomi TEXT, Kunyomi TEXT, "
                                 "Compounds TEXT, Str INTEGER, Utility INTEGER, Uncd INTEGER, Concise TEXT)"));
    }
    void TearDown() override { ClearKanjiArrays(); }

    // Kanji 1..count, each row's texts made by `text` from its number.
    void Fill(int count, const std::function<QString(int n, int column)>& text)
    {
        conn.beginTransaction();
        db::Statement st(conn, QStringLiteral("Insert into Kanji (Nomer,Nick,Onyomi,Kunyomi,Compounds,Str,Utility,"
                                              "Uncd,Concise) values (?,?,?,?,?,?,?,?,'')"));
        for (int n = 1; n <= count; ++n) {
            st.reset();
            st.bind(1, n);
            for (int c = 0; c < 6; ++c)
                st.bind(2 + c, text(n, c));
            st.bind(8, 0x4E00 + n);
            st.step();
        }
        conn.commit();
    }

    QTemporaryDir dir;
    db::Connection conn{QStringList{QStringLiteral("Database=") + QDir(dir.path()).filePath(QStringLiteral("k.db"))}};
};

TEST_F(KanjiArrayTexts, RepeatedTextsShareOneCopy)
{
    // Every kanji: the same on reading, stroke count and utility; its own nick.
    Fill(50, [](int n, int c) {
        const QString same[] = {QString(), QStringLiteral("*kou*"), QStringLiteral("x*ta*"), QString(),
                                QStringLiteral("12"), QStringLiteral("3")};
        return c == 0 ? QStringLiteral("nick %1").arg(n) : same[c];
    });
    ASSERT_TRUE(FormKanjiArray(conn, false));
    for (int n = 2; n <= 50; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(KanjiArray[n].Onyomi.constData(), KanjiArray[1].Onyomi.constData());
        EXPECT_EQ(KanjiArray[n].KunText.constData(), KanjiArray[1].KunText.constData());
        EXPECT_EQ(KanjiArray[n].Str.text().constData(), KanjiArray[1].Str.text().constData());
        EXPECT_EQ(KanjiArray[n].Utility.text().constData(), KanjiArray[1].Utility.text().constData());
        EXPECT_EQ(KanjiArray[n].Nick, QStringLiteral("nick %1").arg(n));
    }
    EXPECT_EQ(KanjiArray[50].Onyomi, QStringLiteral("*kou*"));
    EXPECT_EQ(KanjiArray[50].KunText, QStringLiteral("ta"));
    // A change to one copy leaves the others as they were.
    KanjiArray[7].Onyomi[1] = QLatin1Char('g');
    EXPECT_EQ(KanjiArray[7].Onyomi, QStringLiteral("*gou*"));
    EXPECT_EQ(KanjiArray[8].Onyomi, QStringLiteral("*kou*"));
}

TEST_F(KanjiArrayTexts, TextsStayApartAndOutliveTheArray)
{
    Fill(KanjiArrayCapacity, [](int n, int c) {
        switch (c) {
        case 0: return QStringLiteral("nick %1").arg(n);
        case 2: return QStringLiteral("x*kun%1*").arg(n);
        case 4: return QString::number(n % 30);
        default: return QString();
        }
    });
    ASSERT_TRUE(FormKanjiArray(conn, false));
    // Every text ends in a 0, as callers of utf16() expect.
    for (int n : {1, 2, 4000, KanjiArrayCapacity}) {
        const TKanjiArrayElement& e = KanjiArray[size_t(n)];
        for (const QString* t : {&e.Nick, &e.KunText, &e.Kunyomi, &e.Str.text()})
            EXPECT_EQ(t->utf16()[t->size()], 0) << n << " " << t->toStdString();
    }
    // Some 40000 texts in a handful of blocks, not a heap block each: the
    // next kanji's nick is nearly always in the same block.
    int newBlocks = 0;
    for (int n = 2; n <= KanjiArrayCapacity; ++n)
        newBlocks += !KanjiArray[size_t(n)].Nick.isSharedWith(KanjiArray[size_t(n) - 1].Nick);
    EXPECT_LT(newBlocks, KanjiArrayCapacity / 100);
    // A changed or grown text leaves its neighbours as they were.
    KanjiArray[7].Nick[0] = QLatin1Char('N');
    KanjiArray[8].Nick.append(QStringLiteral(" and more"));
    KanjiArray[9].Kunyomi.truncate(2);
    EXPECT_EQ(KanjiArray[6].Nick, QStringLiteral("nick 6"));
    EXPECT_EQ(KanjiArray[7].Nick, QStringLiteral("Nick 7"));
    EXPECT_EQ(KanjiArray[8].Nick, QStringLiteral("nick 8 and more"));
    EXPECT_EQ(KanjiArray[9].Nick, QStringLiteral("nick 9"));
    EXPECT_EQ(KanjiArray[9].Kunyomi, QStringLiteral("x*"));
    EXPECT_EQ(KanjiArray[10].Kunyomi, QStringLiteral("x*kun10*"));
    // Copies outlive the array, and the last one left may still grow.
    QString nick = KanjiArray[100].Nick;
    const QString kun = KanjiArray[13000].KunText;
    ClearKanjiArrays();
    EXPECT_EQ(nick, QStringLiteral("nick 100"));
    EXPECT_EQ(kun, QStringLiteral("kun13000"));
    nick.append(QStringLiteral(", kept"));
    EXPECT_EQ(nick, QStringLiteral("nick 100, kept"));
    EXPECT_EQ(kun, QStringLiteral("kun13000"));
}

TEST_F(KanjiArrayTexts, EveryKanjiKeepsItsTextsWhenNoneRepeat)
{
    // Four shared columns of all-different texts in every row of the array:
    // far more than the sharing holds.
    Fill(KanjiArrayCapacity, [](int n, int c) {
        switch (c) {
        case 1: return QStringLiteral("*on%1*").arg(n);
        case 2: return QStringLiteral("x*kun%1*").arg(n);
        case 4: return QString::number(n);
        case 5: return QString::number(100000 + n);
        default: return QString();
        }
    });
    ASSERT_TRUE(FormKanjiArray(conn, false));
    for (int n = 1; n <= KanjiArrayCapacity; ++n) {
        const TKanjiArrayElement& e = KanjiArray[n];
        const QString kun = n == 2494 ? QStringLiteral("kata") : QStringLiteral("kun%1").arg(n);  // always "kata"
        if (e.Onyomi != QStringLiteral("*on%1*").arg(n) || e.KunText != kun ||
            e.Str != QString::number(n) || e.Utility != QString::number(100000 + n))
            FAIL() << "kanji " << n << ": " << e.Onyomi.toStdString() << " " << e.KunText.toStdString() << " "
                   << e.Str.toStdString() << " " << e.Utility.toStdString();
    }
}

// Read again once the program runs (an editor's build), the array shows the
// busy cursor while it is read and puts the cursor back after; at the start
// (the splash shows) it leaves the cursor alone.
TEST_F(KanjiArrayTexts, ReadAfterTheStartShowsTheBusyCursor)
{
    Fill(200, [](int n, int c) { return c == 0 ? QStringLiteral("nick %1").arg(n) : QStringLiteral("%1").arg(c); });
    struct Seen {
        bool busy = false;
    } seen;
    sqlite3_progress_handler(
        conn.handle(), 10,
        [](void* p) {
            if (TSmartCursor::current() == Qt::WaitCursor) static_cast<Seen*>(p)->busy = true;
            return 0;
        },
        &seen);
    const bool saved = StartUpDone;
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "after the start" : "at the start");
        seen.busy = false;
        StartUpDone = started;
        ASSERT_TRUE(FormKanjiArray(conn, false));
        EXPECT_EQ(seen.busy, started);
        EXPECT_EQ(TSmartCursor::current(), Qt::ArrowCursor);
        EXPECT_EQ(KanjiArray[200].Nick, QStringLiteral("nick 200"));
    }
    StartUpDone = saved;
    sqlite3_progress_handler(conn.handle(), 0, nullptr, nullptr);
}

}  // namespace
