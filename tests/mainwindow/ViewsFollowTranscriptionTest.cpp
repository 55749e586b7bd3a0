// A change on the transcription page reaches every view that holds readings
// at once: the unfolded list and the radical page, whether on view or behind
// the options page, show the new script without being opened again.
#include "common/FullDatabaseWindow.h"
#include "common/TestSupport.h"
#include "entry/EntryPainter.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableGeometry.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/TranscriptionPage.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ViewsFollowTranscription : public testsupport::FullDatabaseWindowTest {
protected:
    // The transcription page, opened as the user opens it.
    TTranscriptionForm* transcriptionPage() {
        QTest::mouseClick(form->LeftToolBarButtons[3], Qt::LeftButton);
        TOptsFrame* page = OptionsPageOf(*form);
        if (!page) return nullptr;
        QTest::mouseClick(page->PageButton(OptionsSubPage::Transcription), Qt::LeftButton);
        return qobject_cast<TTranscriptionForm*>(page->SubPage(OptionsSubPage::Transcription));
    }
    // The radical page of 水 (water), the first panel's.
    TRadInfo* waterPage() {
        auto* panels = qobject_cast<RadInfoPanels*>(form->RInf);
        if (!panels) return nullptr;
        TRadInfo* f = panels->NewRInf(0);
        for (int h = 1; h <= radtable::ColumnCount; ++h)
            for (int v = 1; v <= radtable::RowCount; ++v)
                if (radtable::CellCode(h, v) != 0 && CellGlyphNumber(h, v) == waterKanji()) {
                    f->GiveInfo(h, v, QString(), false);
                    return f;
                }
        return nullptr;
    }
    static int waterKanji() { return KanjiNumberOfCharacter(U'\u6C34'); }
    static bool hasKana(const QString& s) {
        static const QRegularExpression kana(QStringLiteral("[\\x{3041}-\\x{30FF}]"));
        return s.contains(kana);
    }
};

// The radical page's Japanese name and the unfolded list's readings (its
// plain text, written once when drawn) are those of the script chosen, with
// no other step; Cancel brings the first script back to both.
TEST_F(ViewsFollowTranscription, TheUnfoldedListAndTheRadicalPageTakeANewScriptAtOnce) {
    TRadInfo* radical = waterPage();
    ASSERT_NE(radical, nullptr);
    auto* list = qobject_cast<TUnfoldedRes*>(form->UnR);
    ASSERT_NE(list, nullptr);
    radical->FindUnfoldedButton->click();  // every kanji with 水, in the unfolded list
    ASSERT_FALSE(list->ShownRows.empty());

    TTranscriptionForm* tr = transcriptionPage();
    ASSERT_NE(tr, nullptr);
    tr->SystemButtons[0]->click();  // romaji to begin with
    ASSERT_FALSE(radical->Page->page().japaneseKana);
    const QString romajiName = radical->Page->page().japaneseNick;
    ASSERT_FALSE(romajiName.isEmpty());
    ASSERT_FALSE(hasKana(romajiName));

    struct Case {
        const char* what;
        QAbstractButton* button;
        bool kana;
    } cases[] = {
        {"hiragana", tr->SystemButtons[2], true},
        {"back to romaji by Cancel", tr->TrCancelButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list as plain text: its memo's lines carry the readings.
        list->TButton->click();
        ASSERT_TRUE(list->PlainTextMode);
        QTest::mouseClick(c.button, Qt::LeftButton);
        const QString text = list->PTRE->toPlainText();
        EXPECT_EQ(hasKana(text), c.kana) << text.left(300).toStdString();
        EXPECT_EQ(text, list->PlainTextLines().join(QLatin1Char('\n'))) << "the memo shows the old script";
        EXPECT_EQ(radical->Page->page().japaneseKana, c.kana);
        EXPECT_EQ(hasKana(radical->Page->page().japaneseNick), c.kana)
            << radical->Page->page().japaneseNick.toStdString();
        // Back to pictures for the next case.
        list->TButton->click();
        ASSERT_FALSE(list->PlainTextMode);
    }

    tr->TrCancelButton->click();
}

// The list keeps its place: a change of script scrolled down the list leaves
// it where it was, as a change of the window's look would.
TEST_F(ViewsFollowTranscription, TheUnfoldedListKeepsItsPlace) {
    TRadInfo* radical = waterPage();
    ASSERT_NE(radical, nullptr);
    auto* list = qobject_cast<TUnfoldedRes*>(form->UnR);
    radical->FindUnfoldedButton->click();
    ASSERT_FALSE(list->ShownRows.empty());
    TTranscriptionForm* tr = transcriptionPage();
    ASSERT_NE(tr, nullptr);
    QScrollBar* bar = list->ScrollB->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list fits without scrolling";
    bar->setValue(bar->maximum() / 2);
    const int at = bar->value();
    tr->SystemButtons[2]->click();
    EXPECT_EQ(bar->value(), at);
    tr->TrCancelButton->click();
}

}  // namespace
