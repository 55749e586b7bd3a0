// The Kanji => Words box in radical mode on the full database, in the real
// main window: it searches at the depth and with the non-standard switch
// chosen in the radical panel's menus, as the radical table does.
#include "common/FullDatabaseWindow.h"
#include "data/CodeBook.h"
#include "data/DataModule.h"
#include "mainwindow/widgets/LookUp.h"
#include "platform/db/Database.h"
#include "search/widgets/SearchInputBoxes.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordSearchBox.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

int codeOf(const char* shape) {
    for (const CodeBookEntry* e : ShippedCodeBook().byShape(QString::fromUtf8(shape)))
        if (e->column > 0) return e->code;
    return 0;
}

class WordBoxRadicalDepth : public testsupport::FullDatabaseWindowTest {
protected:
    words::TPhonDict* phd() const { return qobject_cast<words::TPhonDict*>(form->PhD); }

    // The panel's menus as a user picks them.
    void choose(int depth, bool withNonStandard) {
        form->SearchBoxes->DepthItems[size_t(depth)]->trigger();
        (withNonStandard ? form->SearchBoxes->WithNS : form->SearchBoxes->WithoutNS)->trigger();
    }

    // One-kanji words whose kanji holds the radical, found by the box.
    std::vector<words::WQType> boxSearch(int radical) {
        words::TPhonDict* pd = phd();
        if (!pd->isVisible()) form->LeftToolBarButtons[0]->click();
        pd->Reading->clear();
        pd->Meaning->clear();
        words::TWordSearch* box = pd->SbyKR;
        box->ClearAll();
        box->SwitchToRadicalMode();
        box->SetRadical(radical);
        box->OnlyButtonClick();
        using K = words::WordSearchOutcome::Kind;
        pd->LastOutcome.kind = K::Cancelled;
        QTest::mouseClick(pd->SearchButton, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pd->LastOutcome.kind != K::Cancelled; }, 60000));
        EXPECT_EQ(pd->LastOutcome.kind, K::Found) << pd->LastOutcome.message.toStdString();
        return pd->Found.WQ;
    }

    // The kanji whose decompositions at the depth hold the radical, read
    // from the database apart from the search.
    std::set<int> kanjiWith(int radical, int depth, bool withNonStandard) {
        QStringList ors;
        for (int k = 1; k <= 12; ++k) ors << QStringLiteral("R%1=?").arg(k);
        QVariantList params(12, radical);
        params << depth;
        db::Cursor c(TheDataModule->FDConnection,
                     QStringLiteral("Select distinct KNomer from Unfolded where (") + ors.join(QStringLiteral(" or ")) +
                         QStringLiteral(") and DLevel>?") + (withNonStandard ? QString() : QStringLiteral(" and Altern=0")),
                     params);
        std::set<int> out;
        for (c.first(); !c.eof(); c.next()) out.insert(c.field(0).asInteger());
        return out;
    }
};

TEST_F(WordBoxRadicalDepth, BoxTakesThePanelsDepthAndNonStandardSwitch) {
    const int tree = codeOf("木");
    ASSERT_GT(tree, 0);
    const struct {
        int depth;
        bool withNonStandard;
    } choices[] = {{2, false}, {4, false}, {2, true}};
    std::vector<std::set<int>> firstKanji;
    for (const auto& ch : choices) {
        SCOPED_TRACE(testing::Message() << "depth " << ch.depth << (ch.withNonStandard ? ", non-standard" : ""));
        choose(ch.depth, ch.withNonStandard);
        const std::set<int> allowed = kanjiWith(tree, ch.depth, ch.withNonStandard);
        std::set<int> found;
        for (const words::WQType& w : boxSearch(tree)) {
            EXPECT_TRUE(allowed.count(w.K[0])) << "word " << w.Nomer << " starts with kanji " << w.K[0];
            EXPECT_EQ(w.K[1], 0) << w.Nomer;
            found.insert(w.K[0]);
        }
        firstKanji.push_back(found);
    }
    // Each choice changes what is found: the zero depth keeps fewer kanji,
    // the non-standard decompositions add some (木 has both on this data).
    EXPECT_LT(firstKanji[1].size(), firstKanji[0].size());
    EXPECT_GT(firstKanji[2].size(), firstKanji[0].size());
}

}  // namespace
