// How a one-column entry of the full databases shares its height between the
// kun readings and the compounds: on a short column the kun box still shows
// several lines (all of them when they are few) and scrolls only when they do
// not fit (their lines wrap, so rows of text are counted), and the
// compounds' box is not left one line high over blank room; on a tall column
// the compounds keep at least half of the room.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryColumns.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct EditionGuard {
    bool russianData = RussianData;
    bool russianEdition = RussianEdition;
    int language = InterfaceLanguage;
    explicit EditionGuard(bool velmora) {
        RussianData = RussianEdition = velmora;
        InterfaceLanguage = velmora ? LangRussian : LangEnglish;
    }
    ~EditionGuard() {
        RussianData = russianData;
        RussianEdition = russianEdition;
        InterfaceLanguage = language;
    }
};

int kanjiNumber(db::Connection& conn, int code) {
    db::Cursor c(conn, u("Select Nomer from Kanji where Uncd=?"), {qint64(code)});
    return c.isEmpty() ? 0 : int(c.field(0).asInteger());
}

// The height of one row of text: the smallest step between line bottoms (a
// kun line with a long translation wraps over several rows).
int rowHeight(const QList<int>& lineBottoms) {
    int row = lineBottoms.value(0, 1);
    for (qsizetype i = 1; i < lineBottoms.size(); ++i) row = std::min(row, lineBottoms[i] - lineBottoms[i - 1]);
    return std::max(1, row);
}

class KunRoom : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
    }
    void TearDown() override {
        ResetProgramState();
        ClearKanjiArrays();
    }
};

TEST_P(KunRoom, KunBoxShowsSeveralLinesAndLeavesTheCompoundsHalf) {
    const QString path = testsupport::FullDefaultDatabase(u(GetParam()));
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    EditionGuard edition(QByteArray(GetParam()) == "velmora");
    db::Connection conn({u("Database=") + path});
    conn.connect();
    FormKanjiArray(conn, false);

    // The width is the entry's column in an 800×600 window.
    constexpr int width = 415;
    constexpr int minRows = 3;
    struct Case {
        int code;
        int height;
    };
    // 生 has many kun readings, 上 several, 水 one; the heights run from a
    // short 800×600 column to a tall one.
    const Case cases[] = {
        {0x751F, 300}, {0x751F, 340}, {0x751F, 354}, {0x751F, 410}, {0x751F, 520}, {0x751F, 900},
        {0x4E0A, 300}, {0x4E0A, 410}, {0x4E0A, 900},
        {0x6C34, 300}, {0x6C34, 410}, {0x6C34, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("U+%1 at height %2").arg(c.code, 0, 16).arg(c.height).toStdString());
        const int nomer = kanjiNumber(conn, c.code);
        ASSERT_GT(nomer, 0);
        TEntry entry;
        entry.resize(width, c.height);
        entry.setConnection(&conn);
        entry.show();
        entry.InsertEntry(nomer);
        ASSERT_EQ(entry.CurrentKanji, nomer);
        const ColumnLayout& L = entry.columnLayout();
        ASSERT_EQ(L.Columns, 1);
        QScrollArea* kuns = entry.sectionBox('K', 0);
        QScrollArea* meanings = entry.sectionBox('M', 0);
        ASSERT_TRUE(kuns && meanings);
        const QList<int>& bottoms = entry.kunPaint().LineBottoms;
        ASSERT_FALSE(bottoms.isEmpty());
        const int row = rowHeight(bottoms);
        const int kunH = entry.kunImage().height();
        EXPECT_GE(kuns->height() / row, std::min(kunH / row, minRows)) << "kun box " << kuns->height() << " of " << kunH;
        // A scroll bar only when the kuns do not fit, and then one long enough to use.
        const bool scrolls = kuns->verticalScrollBar()->maximum() > 0;
        EXPECT_EQ(scrolls, kuns->height() < kunH);
        // The room under the header, shared by the kuns, the heading and the compounds.
        const int room = entry.height() - kuns->y();
        const int compounds = entry.meaningImage().height();
        if (compounds > meanings->height()) {
            EXPECT_GE(entry.height() - (kuns->y() + kuns->height()), room / 2)
                << "compounds " << meanings->height() << " of " << compounds << ", kuns " << kuns->height();
        }
        // The compounds' box is not left mostly blank under one line; the
        // names box under it (生) keeps its own room.
        const int names = entry.NPanelScrollBox->isVisibleTo(&entry) ? TEntry::NamesAllowance : 0;
        EXPECT_GE(meanings->height(), std::min(compounds, (entry.height() - meanings->y() - names) / 2))
            << "compounds " << meanings->height() << " of " << compounds;
        // Kuns that fit in half of the room are shown whole.
        if (kunH <= room / 2) {
            EXPECT_FALSE(scrolls);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, KunRoom, ::testing::Values("zorvane", "velmora"), testsupport::ParamText());

}  // namespace
