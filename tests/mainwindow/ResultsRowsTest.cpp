// The results panel of a started window makes its rows as results need
// them: a result of many rows after the start's small group draws every
// row, and a small one after it shows one row again.
#include "common/FullDatabaseWindow.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/LookUpRes.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

class ResultsRows : public testsupport::FullDatabaseWindowTest {};

TEST_F(ResultsRows, EveryRowOfAResultIsDrawnWhateverTheStartShowed) {
    if (!started()) return;
    TLookUpRes* lur = form->LUR;
    const int shownAtStart = lur->rowImageCount();
    for (const int count : {600, 3, 1500}) {
        SCOPED_TRACE(std::to_string(count) + " kanji");
        std::vector<int> kanji(static_cast<size_t>(count));
        std::iota(kanji.begin(), kanji.end(), 1);
        lur->ShowKanji(kanji, TLookUpRes::ModeSearch, true);
        ASSERT_GT(lur->rowWidth(), 0);
        const int rows = std::min(TLookUpRes::MaxRowImages, (lur->Chislo + lur->rowWidth() - 1) / lur->rowWidth());
        ASSERT_EQ(lur->rowImageCount(), rows);
        if (count > 100) {
            EXPECT_GT(rows, shownAtStart);
        }
        for (int r = 0; r < rows; ++r) {
            const QImage row = lur->rowImage(r);
            ASSERT_FALSE(row.isNull()) << "row " << r;
            EXPECT_GT(row.width(), 0) << "row " << r;
        }
    }
}

}  // namespace
