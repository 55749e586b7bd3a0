// The fonts page's preview keeps every kanji picture inked after "+1" and
// "Apply": the pictures drawn from the glyph sheets (black and in colour)
// and those drawn from the fonts, in the started window at both window
// sizes and in both interface languages.

#include "common/FreshStart.h"
#include "common/FullDatabase.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/FontsColoursElements.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

using namespace fac;

namespace {

class FontsColoursKanjiInk : public testsupport::FreshStartTest {
protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        QDir().mkpath(userEditionDir());
    }
};

// Pixels of the box that stand apart from its most common colour (the
// ground the picture is drawn on).
int inkIn(const QImage& shot, const QRect& box) {
    std::map<QRgb, int> counts;
    const QRect r = box.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (const auto& [c, n] : counts)
        if (n > most) most = n, ground = c;
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            ink += std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) +
                       std::abs(qBlue(c) - qBlue(ground)) >
                   60;
        }
    return ink;
}

struct KanjiPicture {
    Tab tab;
    int number;  // as the mock-up answers for it: negative for a picture beside its label
    const char* what;
};
const KanjiPicture kPictures[] = {
    {EntryTab, -1, "the entry's kanji"},
    {EntryTab, -2, "the silver reference"},
    {EntryTab, -3, "the big reference"},
    {EntryTab, -4, "the small reference"},
    {EntryTab, -10, "the kun reading's kanji"},
    {EntryTab, 13, "the less important reading's kanji"},
    {OthersTab, -66, "the radical page's kanji"},
};

// Every kanji picture of the tab's mock-up, as it stands on the screen now,
// has ink over a good part of its box (字 covers about a fifth of it).
// A text of the tab, selected so that it alone blinks (the tour would take
// the pictures off in turn).
int textOf(Tab tab) { return tab == EntryTab ? 12 : 42; }

void expectInkedPictures(TFACForm& page, Tab tab, const std::string& when) {
    TFacMockup* mock = page.Mockup(tab);
    ASSERT_TRUE(mock->Off() == 0 || mock->Off() == textOf(tab)) << mock->Off();
    const QImage shot = mock->grab().toImage();
    for (const KanjiPicture& k : kPictures) {
        if (k.tab != tab) continue;
        SCOPED_TRACE(std::string(k.what) + ", " + when);
        ASSERT_TRUE(mock->ElementTexts(k.number).contains(QStringLiteral("字")));
        const QRect box = mock->ElementRect(k.number);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GT(inkIn(shot, box), box.width() * box.height() / 20) << "box " << box.x() << "," << box.y() << " "
                                                                      << box.width() << "x" << box.height();
    }
}

TEST_F(FontsColoursKanjiInk, EveryKanjiPictureKeepsItsInkAfterStepsAndApply) {
    QString why;
    const QString full = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"), &why);
    if (full.isEmpty()) GTEST_SKIP() << "no full database: " << qPrintable(why);
    const struct {
        QSize window;
        int language;
        const char* digits;  // kanji pictures from the sheets (5) or from the fonts (0)
    } cases[] = {
        {{1600, 1000}, LangRussian, "5555555555"},
        {{1600, 1000}, LangEnglish, "5555555555"},
        {{800, 600}, LangRussian, "5555555555"},
        {{1600, 1000}, LangRussian, "0000000000"},
        {{800, 600}, LangEnglish, "0000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()) + " language " +
                     std::to_string(c.language) + " digits " + c.digits);
        // Each case a first start in fresh folders.
        nextRun();
        QDir(UserAppDataFolder()).removeRecursively();
        QDir().mkpath(userEditionDir());
        ASSERT_TRUE(QFile::copy(full, QDir(userEditionDir()).filePath(QStringLiteral("zorvane.db"))));
        InterfaceLanguage = c.language;
        TLookUp form;
        ASSERT_TRUE(startWindow(form));
        form.resize(c.window);
        form.Settings.BmpOrFontSettingsString = QString::fromLatin1(c.digits);
        ShowOptionsPage(form);
        TOptsFrame* opts = OptionsPageOf(form);
        ASSERT_NE(opts, nullptr);
        QTest::mouseClick(opts->PageButton(OptionsSubPage::Fonts), Qt::LeftButton);
        auto* page = qobject_cast<TFACForm*>(opts->SubPage(OptionsSubPage::Fonts));
        ASSERT_NE(page, nullptr);
        page->SetCurrentTab(EntryTab);
        QApplication::processEvents();
        page->SelectElement(textOf(EntryTab));
        expectInkedPictures(*page, EntryTab, "before any step");
        // Each step applied at once, up to +3, then the other tab's pictures.
        for (int step = 1; step <= 3 && page->IncButton->isEnabled(); ++step) {
            QTest::mouseClick(page->IncButton, Qt::LeftButton);
            ASSERT_TRUE(page->OKButton->isEnabled());
            QTest::mouseClick(page->OKButton, Qt::LeftButton);
            QApplication::processEvents();
            expectInkedPictures(*page, EntryTab, "after Apply at +" + std::to_string(step));
        }
        // Two steps, then Apply: the case users met.
        QTest::mouseClick(page->IncButton, Qt::LeftButton);
        QTest::mouseClick(page->IncButton, Qt::LeftButton);
        QTest::mouseClick(page->OKButton, Qt::LeftButton);
        QApplication::processEvents();
        expectInkedPictures(*page, EntryTab, "after two steps and Apply");
        page->SetCurrentTab(OthersTab);
        QApplication::processEvents();
        page->SelectElement(textOf(OthersTab));
        QTest::mouseClick(page->IncButton, Qt::LeftButton);
        QTest::mouseClick(page->IncButton, Qt::LeftButton);
        QTest::mouseClick(page->OKButton, Qt::LeftButton);
        QApplication::processEvents();
        expectInkedPictures(*page, OthersTab, "the other tab after two steps and Apply");
        form.hide();
    }
}

}  // namespace
