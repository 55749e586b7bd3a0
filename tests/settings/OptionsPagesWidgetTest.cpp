// The options frame and its settings-layer pages, driven through their real
// widgets offscreen.

#include "settings/widgets/EntryFormatPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/StatisticsPage.h"
#include "settings/widgets/TranscriptionPage.h"
#include "data/ProgramState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

TEST(OptionsFrameWidget, FirstOpeningTakesTheSavedPageLaterOnesTheLastUsed) {
    InterfaceLanguage = LangEnglish;
    for (const int ot : {7, 0, 9, -3}) {
        TOptsFrame frame;
        frame.resize(500, 700);
        int stored = -1;
        frame.SubPageChanged = [&](OptionsSubPage p) { stored = OptionsSubPageSetting(p); };
        int prepared = 0;
        frame.SetSubPage(OptionsSubPage::Statistics, new QLabel(QStringLiteral("s")), [&] { ++prepared; });
        frame.OpenFromMainWindow(ot);
        const OptionsSubPage want = OptionsSubPageFromSetting(ot);
        EXPECT_EQ(frame.CurrentSubPage(), want) << ot;
        EXPECT_TRUE(frame.PageButton(want)->isChecked());
        EXPECT_EQ(frame.Heading(), OptionsPageHeading(want, LangEnglish));
        // A click on Statistics, then the main window opens the page again: it stays.
        QTest::mouseClick(frame.PageButton(OptionsSubPage::Statistics), Qt::LeftButton);
        EXPECT_EQ(stored, 8);
        frame.OpenFromMainWindow(ot);
        EXPECT_EQ(frame.CurrentSubPage(), OptionsSubPage::Statistics);
        // Opened again, the page is shown as it was left; only its button
        // prepares it again.
        EXPECT_EQ(prepared, 1);
        QTest::mouseClick(frame.PageButton(OptionsSubPage::Statistics), Qt::LeftButton);
        EXPECT_EQ(prepared, 2);
        EXPECT_FALSE(frame.PageButton(OptionsSubPage::General)->isChecked());
    }
}

TEST(OptionsFrameWidget, RussianUtilityGroupsCaptionFollowsTheButtonWidth) {
    InterfaceLanguage = LangRussian;
    TOptsFrame frame;
    frame.resize(400, 600);  // buttons (400-40)/3 = 120 wide
    frame.SetSizes();
    EXPECT_EQ(frame.PageButton(OptionsSubPage::UtilityGroups)->text(), QStringLiteral("Употребимость"));
    frame.resize(600, 600);
    frame.SetSizes();
    EXPECT_EQ(frame.PageButton(OptionsSubPage::UtilityGroups)->text(), QStringLiteral("Группы употребимости"));
    InterfaceLanguage = LangEnglish;
}

TEST(TranscriptionPageWidget, PresetsSaveAndCancel) {
    InterfaceLanguage = LangEnglish;
    QString stored = TranscriptionSettings::DefaultString();
    CurrentTranscriptionSettings = TranscriptionSettings::FromString(stored);
    TTranscriptionForm page(&stored);
    int renders = 0;
    page.SettingsChanged = [&] { ++renders; };
    page.show();
    page.JustBeforeFrameShow();
    EXPECT_EQ(page.TrCommonLabel->text(), TranscriptionVerdictText(12, LangEnglish));
    EXPECT_FALSE(page.TrOKButton->isEnabled());

    QTest::mouseClick(page.KunreiButton, Qt::LeftButton);
    EXPECT_EQ(CurrentTranscriptionSettings.Verdict(), 8);  // live at once
    EXPECT_FALSE(page.KunreiButton->isEnabled());
    EXPECT_TRUE(page.TrOKButton->isEnabled());
    EXPECT_EQ(stored, TranscriptionSettings::DefaultString());  // not saved yet
    EXPECT_GT(renders, 0);
    // Shown again with the choice unsaved, the page puts the saved settings
    // back in force.
    renders = 0;
    page.JustBeforeFrameShow();
    EXPECT_EQ(CurrentTranscriptionSettings.ToString(), stored);
    EXPECT_EQ(page.TrCommonLabel->text(), TranscriptionVerdictText(12, LangEnglish));
    EXPECT_TRUE(page.KunreiButton->isEnabled());
    EXPECT_FALSE(page.TrOKButton->isEnabled());
    EXPECT_GT(renders, 0);  // the entry is drawn in them again

    QTest::mouseClick(page.KunreiButton, Qt::LeftButton);
    QTest::mouseClick(page.TrOKButton, Qt::LeftButton);
    EXPECT_EQ(stored, QStringLiteral("1111111111111100110"));
    EXPECT_FALSE(page.TrOKButton->isEnabled());

    QTest::mouseClick(page.HepburnButton, Qt::LeftButton);
    EXPECT_EQ(CurrentTranscriptionSettings.Verdict(), 12);
    QTest::mouseClick(page.TrCancelButton, Qt::LeftButton);
    EXPECT_EQ(CurrentTranscriptionSettings.ToString(), stored);

    // Katakana keeps the stored romaji choices for when romaji comes back.
    page.SystemButtons[3]->setChecked(true);
    EXPECT_EQ(CurrentTranscriptionSettings.Verdict(), 11);
    EXPECT_TRUE(CurrentTranscriptionSettings.B_si);
    for (QRadioButton* r : page.findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral(" ")) {
            EXPECT_TRUE(r->isChecked());  // each kana section's one button
        }
    page.SystemButtons[0]->setChecked(true);
    EXPECT_EQ(CurrentTranscriptionSettings.ToString(), stored);  // the stored romaji choices are back

    // Katakana saved over the Kunrei forms: each section shows its one first
    // form, which differs from the stored second form, so "Save" is offered
    // (and focused) as soon as the page is shown; saving keeps those forms
    // and writes the long vowel katakana leaves checked, "ō".
    page.SystemButtons[3]->setChecked(true);
    QTest::mouseClick(page.TrOKButton, Qt::LeftButton);
    EXPECT_EQ(stored, QStringLiteral("1111111111111030110"));
    page.JustBeforeFrameShow();
    EXPECT_TRUE(page.TrOKButton->isEnabled());
    EXPECT_EQ(page.focusWidget(), page.TrOKButton);
    EXPECT_EQ(CurrentTranscriptionSettings.ToString(), stored);
    // With the Hepburn forms stored the katakana page matches them.
    stored = QStringLiteral("0000000000000030110");
    page.JustBeforeFrameShow();
    EXPECT_FALSE(page.TrOKButton->isEnabled());
    CurrentTranscriptionSettings = TranscriptionSettings();
}

// Another script leaves "ō" checked (or an "o:" already chosen): "Save"
// writes the long vowel the buttons show, the stored romaji forms stay, and
// romaji starts from what was saved. Shown again, the page matches it.
TEST(TranscriptionPageWidget, SavingAnotherScriptWritesTheLongVowelOfTheButtons) {
    InterfaceLanguage = LangEnglish;
    const struct {
        const char* stored;
        int script;  // romaji, Cyrillic, hiragana, katakana
        const char* saved;
    } cases[] = {
        {"0000000000000100110", 2, "0000000000000020110"},  // "ô", hiragana
        {"1111111111111100110", 3, "1111111111111030110"},  // Kunrei, katakana
        {"0000000000000200110", 3, "0000000000000230110"},  // "o:" stays, hidden
        {"0000000000000300110", 1, "0000000000000010110"},  // "ou", Cyrillic
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QString stored = QString::fromLatin1(c.stored);
        CurrentTranscriptionSettings = TranscriptionSettings::FromString(stored);
        TTranscriptionForm page(&stored);
        page.show();
        page.JustBeforeFrameShow();
        ASSERT_FALSE(page.TrOKButton->isEnabled());
        page.SystemButtons[size_t(c.script)]->setChecked(true);
        EXPECT_EQ(CurrentTranscriptionSettings.ToString(), QString::fromLatin1(c.saved));  // in force at once
        ASSERT_TRUE(page.TrOKButton->isEnabled());
        QTest::mouseClick(page.TrOKButton, Qt::LeftButton);
        EXPECT_EQ(stored, QString::fromLatin1(c.saved));
        EXPECT_FALSE(page.TrOKButton->isEnabled());
        EXPECT_TRUE(page.TrCancelButton->isEnabled());  // keeps its state
        page.JustBeforeFrameShow();
        EXPECT_EQ(CurrentTranscriptionSettings.ToString(), stored);
        // Stored second romaji forms differ from the one form a kana page
        // shows; "Cancel" then leaves nothing to save.
        const bool secondForms = stored.left(13).contains(QLatin1Char('1'));
        EXPECT_EQ(page.TrOKButton->isEnabled(), secondForms);
        if (secondForms) {
            QTest::mouseClick(page.TrCancelButton, Qt::LeftButton);
            EXPECT_FALSE(page.TrOKButton->isEnabled());
        }
        page.SystemButtons[0]->setChecked(true);
        EXPECT_EQ(int(CurrentTranscriptionSettings.LongVowel), c.saved[13] - '0');
    }
    // A kana string stored with "ô" shows it (hidden) and matches it; "ō"
    // chosen then is a change that "Save" writes.
    QString stored = QStringLiteral("0000000000000120110");
    CurrentTranscriptionSettings = TranscriptionSettings::FromString(stored);
    TTranscriptionForm page(&stored);
    page.show();
    page.JustBeforeFrameShow();
    EXPECT_FALSE(page.TrOKButton->isEnabled());
    EXPECT_EQ(CurrentTranscriptionSettings.LongVowel, LongVowelStyle::Cap);
    QRadioButton* macron = nullptr;
    for (QRadioButton* r : page.findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("ō")) macron = r;
    ASSERT_NE(macron, nullptr);
    ASSERT_TRUE(macron->isVisible());
    macron->click();
    EXPECT_TRUE(page.TrOKButton->isEnabled());
    QTest::mouseClick(page.TrOKButton, Qt::LeftButton);
    EXPECT_EQ(stored, QStringLiteral("0000000000000020110"));
    CurrentTranscriptionSettings = TranscriptionSettings();
}

// The kana sample is a picture as wide as its line. In the options frame on
// a narrow column it is drawn smaller inside the view (not cut at both ends
// by a page wider than the view), and whole again on a wide one.
TEST(TranscriptionPageWidget, KanaSampleFitsTheWidthOfTheView) {
    InterfaceLanguage = LangRussian;
    QString stored = TranscriptionSettings::DefaultString();
    CurrentTranscriptionSettings = TranscriptionSettings::FromString(stored);
    TOptsFrame frame;
    auto* page = new TTranscriptionForm(&stored);
    page->SampleText = [] { return QStringLiteral("tōkyō ni sumimasu. shimbun wa chotto tsuzuku"); };
    page->SamplePicture = [] {
        if (!CurrentTranscriptionSettings.B_hiragana() && !CurrentTranscriptionSettings.B_katakana()) return QPixmap();
        QPixmap p(460, 28);
        p.fill(Qt::darkRed);
        return p;
    };
    frame.SetSubPage(OptionsSubPage::Transcription, page, [page] { page->JustBeforeFrameShow(); });
    frame.resize(380, 600);
    frame.show();
    frame.OpenFromMainWindow(1);
    page->SystemButtons[2]->setChecked(true);
    auto* view = frame.findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
    ASSERT_NE(view, nullptr);
    const struct {
        int width;
        bool whole;  // the picture at its own size
    } cases[] = {{380, false}, {640, true}, {380, false}};
    for (const auto& c : cases) {
        frame.resize(c.width, 600);
        frame.SetSizes();
        QCoreApplication::processEvents();
        QLabel* sample = page->SampleLabel;
        const QPixmap shown = sample->pixmap();
        ASSERT_FALSE(shown.isNull()) << c.width;
        EXPECT_EQ(shown.width() == 460, c.whole) << c.width;
        EXPECT_GT(shown.height(), 10) << c.width;
        // Inside the label, and the label inside the view's width.
        EXPECT_LE(shown.width(), sample->contentsRect().width()) << c.width;
        EXPECT_GE(sample->contentsRect().height(), shown.height()) << c.width;
        const QRect inView(sample->mapTo(view->viewport(), QPoint(0, 0)), sample->size());
        EXPECT_GE(inView.left(), 0) << c.width;
        EXPECT_LE(inView.right(), view->viewport()->width()) << c.width;
    }
    // Back to romaji: the sample is text again.
    page->SystemButtons[0]->setChecked(true);
    EXPECT_TRUE(page->SampleLabel->pixmap().isNull());
    EXPECT_EQ(page->SampleLabel->text(), page->SampleText());
    CurrentTranscriptionSettings = TranscriptionSettings();
    InterfaceLanguage = LangEnglish;
}

TEST(EntryFormatPageWidget, ReferencesFollowRefBoxAndSaveWritesTheString) {
    InterfaceLanguage = LangEnglish;
    QString stored = EntryFormatSettings::DefaultString();
    TEFForm page(&stored);
    EntryFormatSettings live;
    page.LiveChanged = [&](const EntryFormatSettings& f) { live = f; };
    page.show();
    page.FormatInitialSetting();
    EXPECT_FALSE(page.FormatDefaultButton->isEnabled());
    EXPECT_FALSE(page.FormatOKButton->isEnabled());

    page.Boxes[5]->click();  // RefBox off
    EXPECT_FALSE(page.Boxes[6]->isChecked());
    EXPECT_FALSE(page.Boxes[6]->isEnabled());
    EXPECT_FALSE(page.Boxes[7]->isChecked());
    EXPECT_FALSE(live.RefBox);
    EXPECT_TRUE(page.FormatOKButton->isEnabled());
    page.Boxes[9]->click();  // compound words off: their sub-boxes kept, unavailable
    EXPECT_FALSE(page.Boxes[10]->isEnabled());
    EXPECT_TRUE(page.Boxes[10]->isChecked());

    QTest::mouseClick(page.FormatOKButton, Qt::LeftButton);
    EXPECT_EQ(stored, QStringLiteral("111110001011130"));
    page.Boxes[0]->click();
    QTest::mouseClick(page.FormatCancelButton, Qt::LeftButton);
    EXPECT_TRUE(page.Boxes[0]->isChecked());
    QTest::mouseClick(page.FormatDefaultButton, Qt::LeftButton);
    EXPECT_TRUE(page.Boxes[6]->isChecked());
    EXPECT_EQ(stored, QStringLiteral("111110001011130"));  // "Default" does not save
}

// Choosing another script, or the hints, leaves every button of the page
// where it was: the next click lands where the user aims (Save stays Save,
// not "Kunrei romaji settings").
TEST(TranscriptionPageWidget, ButtonsStayPutWhenTheScriptChanges) {
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian ? "velmora" : "zorvane");
        const bool savedEdition = RussianEdition;
        RussianEdition = russian;
        InterfaceLanguage = russian ? LangRussian : LangEnglish;
        QString stored = TranscriptionSettings::DefaultString();
        CurrentTranscriptionSettings = TranscriptionSettings::FromString(stored);
        TOptsFrame frame;
        auto* page = new TTranscriptionForm(&stored);
        page->SampleText = [] { return QStringLiteral("tōkyō ni sumimasu. shimbun wa chotto tsuzuku"); };
        page->SamplePicture = [] {
            if (!CurrentTranscriptionSettings.B_hiragana() && !CurrentTranscriptionSettings.B_katakana()) return QPixmap();
            QPixmap p(300, 28);
            p.fill(Qt::darkRed);
            return p;
        };
        frame.SetSubPage(OptionsSubPage::Transcription, page, [page] { page->JustBeforeFrameShow(); });
        frame.resize(560, 1000);  // no scroll bar to come and go
        frame.show();
        frame.OpenFromMainWindow(1);
        QCoreApplication::processEvents();
        const auto places = [&] {
            QCoreApplication::processEvents();
            std::vector<QRect> r;
            for (QWidget* w : {static_cast<QWidget*>(page->TrOKButton), static_cast<QWidget*>(page->TrCancelButton),
                               static_cast<QWidget*>(page->KunreiButton), static_cast<QWidget*>(page->HepburnButton)})
                r.emplace_back(w->mapTo(&frame, QPoint(0, 0)), w->size());
            for (QRadioButton* b : page->SystemButtons)
                if (!b->isHidden()) r.emplace_back(b->mapTo(&frame, QPoint(0, 0)), b->size());
            return r;
        };
        const std::vector<QRect> first = places();
        const auto moved = [&first](const std::vector<QRect>& now) {
            QString said;
            for (size_t i = 0; i < now.size() && i < first.size(); ++i)
                if (!now[i].contains(first[i].center()))  // a click where it was misses it
                    said += QStringLiteral(" #%1 (%2,%3 %4x%5) -> (%6,%7 %8x%9)")
                                .arg(i).arg(first[i].x()).arg(first[i].y()).arg(first[i].width()).arg(first[i].height())
                                .arg(now[i].x()).arg(now[i].y()).arg(now[i].width()).arg(now[i].height());
            if (now.size() != first.size()) said += QStringLiteral(" a button more or less");
            return said.toStdString();
        };
        std::vector<int> order = {2, 0, 3, 2};
        if (russian) order.insert(order.end(), {1, 3, 1, 0});
        for (int k : order) {
            QRadioButton* b = page->SystemButtons[size_t(k)];
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));  // on its circle
            EXPECT_TRUE(page->SystemButtons[size_t(k)]->isChecked());
            EXPECT_EQ(moved(places()), "") << "after choosing script " << k;
            if (k == 2) {
                // The hint box the kana scripts offer moves nothing either.
                for (QCheckBox* c : page->findChildren<QCheckBox*>())
                    if (c->isVisible() && c->text().contains(russian ? QStringLiteral("подсказки") : QStringLiteral("hints"))) {
                        c->click();
                        EXPECT_EQ(moved(places()), "") << "after the hint box";
                        c->click();
                    }
            }
        }
        RussianEdition = savedEdition;
    }
    InterfaceLanguage = LangEnglish;
    CurrentTranscriptionSettings = TranscriptionSettings();
}

// Each script captions the fourteen sections its own way: romaji by both
// variants, Cyrillic by its one form, the kana scripts by one button with the
// section's kana beside it, in the chosen script.
TEST(TranscriptionPageWidget, EachScriptCaptionsTheSectionsItsOwnWay) {
    const struct {
        bool russian;
        int script;  // romaji, Cyrillic, hiragana, katakana
        QStringList shi, ou;  // the section's buttons shown, by caption
        QString kanaShi, kanaWo, kanaDes, kanaO;  // empty: no kana shown
    } cases[] = {
        {false, 0, {"shi", "si"}, {"ō", "ô", "o:", "ou"}, {}, {}, {}, {}},
        {true, 1, {"си "}, {"ō", "o:"}, {}, {}, {}, {}},
        {false, 2, {" "}, {"ō"}, "し", "を", "です", "おう"},
        {true, 3, {" "}, {"ō"}, "シ", "ヲ", "デス", "オー"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const bool savedEdition = RussianEdition;
        RussianEdition = c.russian;
        // Romaji stored: the script is chosen on the page, as the user does.
        QString stored = TranscriptionSettings::DefaultString();
        CurrentTranscriptionSettings = TranscriptionSettings::FromString(stored);
        TTranscriptionForm page(&stored);
        page.resize(520, 700);
        page.show();
        page.JustBeforeFrameShow();
        QTest::mouseClick(page.SystemButtons[size_t(c.script)], Qt::LeftButton, {},
                          QPoint(8, page.SystemButtons[size_t(c.script)]->height() / 2));
        ASSERT_TRUE(page.SystemButtons[size_t(c.script)]->isChecked());
        QCoreApplication::processEvents();
        const auto shown = [](QWidget* box) {
            QStringList r;
            for (QRadioButton* b : box->findChildren<QRadioButton*>())
                if (b->isVisible()) r << b->text();
            return r;
        };
        const QString names[] = {"Kana_shi", "Kana_wo", "Kana_des", "Kana_o"};
        const QString kana[] = {c.kanaShi, c.kanaWo, c.kanaDes, c.kanaO};
        for (int k = 0; k < 4; ++k) {
            auto* label = page.findChild<QLabel*>(names[k]);
            ASSERT_NE(label, nullptr) << names[k].toStdString();
            EXPECT_EQ(label->isVisible(), !kana[k].isEmpty()) << names[k].toStdString();
            if (kana[k].isEmpty()) continue;
            EXPECT_EQ(label->text(), kana[k]) << names[k].toStdString();
            // Beside its button, on its line, and whole inside the section.
            QWidget* box = label->parentWidget();
            QRadioButton* button = nullptr;
            for (QRadioButton* b : box->findChildren<QRadioButton*>())
                if (b->isVisible()) button = b;
            ASSERT_NE(button, nullptr);
            EXPECT_GE(label->x(), button->geometry().right()) << names[k].toStdString();
            EXPECT_TRUE(label->geometry().contains(QPoint(label->x() + 1, button->geometry().center().y())))
                << names[k].toStdString();
            EXPECT_TRUE(box->rect().contains(label->geometry())) << names[k].toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << names[k].toStdString();
        }
        EXPECT_EQ(shown(page.findChild<QLabel*>("Kana_shi")->parentWidget()), c.shi);
        EXPECT_EQ(shown(page.findChild<QLabel*>("Kana_o")->parentWidget()), c.ou);
        RussianEdition = savedEdition;
    }
    CurrentTranscriptionSettings = TranscriptionSettings();
    InterfaceLanguage = LangEnglish;
}

// The statistics memo is the frame's width less 40, centred in it, and the
// scroll box's height less 20, at any size of the options column.
TEST(StatisticsPageWidget, MemoFollowsTheFrameAndItsScrollBox) {
    InterfaceLanguage = LangEnglish;
    const struct {
        int width, height;
    } sizes[] = {{480, 560}, {620, 900}, {400, 480}};
    for (const auto& s : sizes) {
        TOptsFrame frame;
        auto* page = new TStatisticsPage;
        frame.SetSubPage(OptionsSubPage::Statistics, page, [] {});
        frame.resize(s.width, s.height);
        frame.show();
        frame.OpenFromMainWindow(8);
        QApplication::processEvents();
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        auto* box = frame.findChild<QScrollArea*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(page->StatMemo->width(), s.width - 40);
        EXPECT_NEAR(page->StatMemo->mapTo(&frame, QPoint(0, 0)).x(), 20, 1);
        EXPECT_EQ(page->StatMemo->height(), box->height() - 20);
        // A taller column makes the memo taller with it.
        frame.resize(s.width, s.height + 100);
        QApplication::processEvents();
        EXPECT_EQ(page->StatMemo->height(), box->height() - 20);
    }
}

// The memo's text is 12 points beside 16-pixel radical buttons, 14 beside larger ones.
TEST(StatisticsPageWidget, MemoFontFollowsTheRadicalButtonSize) {
    const struct {
        bool large;
        int points;
    } cases[] = {{false, 12}, {true, 14}};
    for (const auto& c : cases) {
        TStatisticsPage page;
        page.LargeButtons = c.large;
        page.ShowStatistics(nullptr);
        EXPECT_EQ(page.StatMemo->font().pointSize(), c.points) << c.large;
    }
}
