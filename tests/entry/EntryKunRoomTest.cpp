// How a one-column entry of the full databases shares its height between the
// kun readings and the compounds: kuns and meaning lines are taken together
// while they fit, the kun box ends where a whole kun ends (all of them when
// they fit with the compounds), scrolls only when it does not show them
// all, and the compounds' box is left empty only when the kuns leave no
// room for its first line; no box passes the frame.
#include "common/FullDatabase.h"
#include "common/ProgramGlobals.h"
#include "common/TestSupport.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryColumns.h"
#include "entry/EntryComposer.h"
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

TEST_P(KunRoom, KunBoxEndsAtAWholeKunAndTheCompoundsShow) {
    const QString path = testsupport::FullDefaultDatabase(u(GetParam()));
    if (path.isEmpty()) GTEST_SKIP() << "kanjidic-xml or edict is not installed";
    EditionGuard edition(QByteArray(GetParam()) == "velmora");
    db::Connection conn({u("Database=") + path});
    conn.connect();
    FormKanjiArray(conn, false);

    // The width is the entry's column in an 800×600 window.
    constexpr int width = 415;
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
        const QList<EntryLine>& lines = entry.kunLines();
        ASSERT_FALSE(bottoms.isEmpty());
        const int kunH = entry.kunImage().height();
        // Where whole kuns end: before the next kun's header, and the picture's end.
        QList<int> kunEnds{kunH};
        for (qsizetype i = 0; i + 1 < lines.size() && i < bottoms.size(); ++i)
            if (lines[i + 1].LineKind == EntryLine::Header) kunEnds << bottoms[i];
        const int row = rowHeight(bottoms);
        // A kun taller than the room ends at a line, inside the room.
        const bool wholeKuns = kunEnds.contains(kuns->height());
        EXPECT_TRUE(wholeKuns || bottoms.contains(kuns->height()) || kuns->height() + row >= kunH)
            << "kun box " << kuns->height() << " of " << kunH;
        // A scroll bar only when the kuns do not fit.
        const bool scrolls = kuns->verticalScrollBar()->maximum() > 0;
        EXPECT_EQ(scrolls, kuns->height() < kunH) << "kun box " << kuns->height() << " of " << kunH;
        // The compounds show whenever the kun box leaves room for their
        // first line (in a short frame the kuns may take it all), and
        // nothing passes the frame.
        const int compounds = entry.meaningImage().height();
        const int firstCompoundLine = entry.meaningPaint().LineBottoms.value(0, compounds);
        if (meanings->y() + firstCompoundLine <= entry.sectionsLimit()) {
            EXPECT_GT(meanings->height(), 0) << "compounds of " << compounds;
        }
        EXPECT_LE(entry.sectionsLimit(), entry.height());
        EXPECT_LE(meanings->y() + meanings->height(), entry.sectionsLimit());
        EXPECT_LE(kuns->y() + kuns->height(), meanings->y());
        // Room to spare under everything: the kuns were not cut for nothing.
        const int room = entry.sectionsLimit() - (meanings->y() + meanings->height());
        if (compounds <= meanings->height() && room > kunH - kuns->height()) {
            EXPECT_FALSE(scrolls) << "kun box " << kuns->height() << " of " << kunH;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, KunRoom, ::testing::Values("zorvane", "velmora"), testsupport::ParamText());

}  // namespace
