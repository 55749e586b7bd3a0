// The drill frame end to end, offscreen, with a fixed random seed: a kana
// test read from the marks file, a test over a stock kanji group stopped and
// continued, a typed-answer test over a word group, their scores, the
// results list and a repeat for the mistaken ones.

#include "common/ProgramGlobals.h"
#include "drills/widgets/DrillForm.h"
#include "drills/widgets/DrillFormStyle.h"
#include "DrillTestSupport.h"
#include "toolkit/ControlGeometry.h"
#include "search/widgets/LookUpRes.h"
#include "toolkit/DictionaryLabels.h"
#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/AnswerCheck.h"
#include "drills/GroupFile.h"
#include "drills/GroupWords.h"
#include "toolkit/Transcription.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "platform/db/Database.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/MessageForm.h"

#include "common/FullDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <set>
#include <optional>

using namespace drills;

namespace {

// The word card's stand-in: one label on the panel, shown.
void showStandInCard(QWidget* panel) {
    auto* card = panel->findChild<QLabel*>(QStringLiteral("FullDef"));
    if (!card) {
        card = new QLabel(QStringLiteral("full definition"), panel);
        card->setObjectName(QStringLiteral("FullDef"));
    }
    card->show();
}

// What the card's data side shows: its visible labels in reading order (the
// cursive face's kanji stands alone in the data label).
QString shownData(const TDrillForm& f) {
    if (f.DataSide->isHidden()) return f.DataLabel->isHidden() ? QString() : f.DataLabel->text();
    std::vector<const QLabel*> shown;
    for (const QLabel* l : f.DataSide->findChildren<QLabel*>())
        if (!l->isHidden() && !l->text().isEmpty()) shown.push_back(l);
    std::sort(shown.begin(), shown.end(), [](const QLabel* a, const QLabel* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QStringList texts;
    for (const QLabel* l : shown) texts << l->text();
    return texts.join(QLatin1Char(' '));
}

// Clicks the right plate, or a wrong one, of the current question.
void answer(TDrillForm& f, bool right) {
    const RunNode& n = f.Session.Run.node();
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        const bool isRight = n.MChoice[j] == n.Nomer;
        if (isRight == right && n.MChoice[j] < FillerFewKanji) {
            f.Plates[j]->click();
            return;
        }
    }
    FAIL() << "no such plate";
}

// Marks the first n kana difficult in the data folder and opens a
// multiple-choice test over the difficult ones.
void openDifficultKanaTest(TDrillForm& f, int n, unsigned seed) {
    KanaMarks marks{};
    for (int i = 0; i < n; ++i) marks[size_t(i)] = 2;
    ASSERT_TRUE(WriteKanaMarks(KanaMarksPath(DataDirectory), marks));
    f.resize(560, 760);
    f.Session.Rng.seed(seed);
    DrillSettings s;
    s.mode = ModeMultipleChoice;
    s.scope = ScopeKana;
    s.delayTag = 0;
    s.kanaFilter = 1;  // only difficult ones
    drilltest::OpenAndAsk(f, s, false);
}

QAction* menuAction(TDrillForm& f, int tag) {
    for (QAction* a : f.MChMenu->actions())
        if (a->data().toInt() == tag) return a;
    return nullptr;
}

// One group "g" of these kanji.
GroupSet kanjiGroup(std::initializer_list<int> kanji) {
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : kanji) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    return groups;
}

DrillSettings testSettings(int mode, int scope) {
    DrillSettings s;
    s.mode = mode;
    s.scope = scope;
    s.delayTag = 0;  // on at once, no timer
    return s;
}

// One group "g": the kanji 10, then the word 学校 (7); `ownKanjiRef` gives
// the word the negative kanji reference a word item of a group carries.
GroupSet kanjiThenWordGroup(bool ownKanjiRef) {
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    groups.DG[0].Items.push_back(DGItem::OfKanji(10));
    DGItem word;
    word.TI = 7;
    if (ownKanjiRef) word.Kanji = -7;
    word.TW = QStringLiteral("学校");
    word.TT = QStringLiteral("gakkou");
    word.TM = QStringLiteral("school");
    groups.DG[0].Items.push_back(word);
    return groups;
}

}  // namespace

class DrillForm : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
};

TEST_F(DrillForm, KanaTestOverTheDifficultMarksWithARepeatForTheMistakes) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    // Marks: kana 1-10 difficult, 11 easy.
    KanaMarks marks{};
    for (int i = 0; i < 10; ++i) marks[size_t(i)] = 2;
    marks[10] = 1;
    ASSERT_TRUE(WriteKanaMarks(KanaMarksPath(DataDirectory), marks));

    TDrillForm f;
    f.resize(560, 760);
    f.Session.Rng.seed(42);
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeKana);
    s.kanaFilter = 1;  // only difficult ones
    f.DrillSettingsString = ComposeSettingString(s);
    f.FormShow();
    EXPECT_EQ(f.CurrentSettings(), s);
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    EXPECT_EQ(f.Session.Run.TotalNumber(), 10);
    EXPECT_EQ(f.NumberLabel->text(), QStringLiteral("1 of 10"));
    // Right, wrong, right ...: the counters follow; after the last the results.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(f.ResultsPlate->isVisible());
        answer(f, i % 3 != 1);
    }
    EXPECT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Test completed"));
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("7 out of 10"));
    EXPECT_EQ(f.MChPercentLabel->text(), QStringLiteral("70%"));
    EXPECT_EQ(f.TickCounterLabel->text(), QStringLiteral("✔ 7"));
    EXPECT_EQ(f.BatsuCounterLabel->text(), QStringLiteral("✘ 3"));
    EXPECT_EQ(f.ResultList->Chislo, 3);  // the wrong ones (listed as wrong and as failed)
    // The time of the test, rounded to seconds, up to the showing.
    ASSERT_GT(f.FinishingTime, 0);
    EXPECT_FALSE(menuAction(f, TDrillForm::RepeatLastRunTag)->isVisible());  // not a repeated run
    const qint64 now = f.FinishingTime;
    f.TickCount = [now] { return now; };
    const struct {
        qint64 ms;
        const char* shown;
    } times[] = {{59600, "1 min"}, {125000, "2 min, 5 s"}, {21000, "21 seconds"}, {400, ""}};
    for (const auto& t : times) {
        f.StartingTime = now - t.ms;
        f.ShowMChResults();
        EXPECT_EQ(f.TimeLabel->text(), QString::fromUtf8(t.shown)) << t.ms;
    }
    // One attempt allowed: a wrong answer has no failed-attempt icon.
    EXPECT_TRUE(f.ResultList->AttemptIcons.empty());
    // Repeat for the mistaken ones: a new test over those three only.
    QAction* repeat = menuAction(f, 1);
    ASSERT_NE(repeat, nullptr);
    EXPECT_TRUE(repeat->isEnabled());
    EXPECT_FALSE(menuAction(f, 3)->isEnabled());  // nothing skipped
    repeat->trigger();
    ASSERT_EQ(f.Session.Run.TotalNumber(), 3);
    EXPECT_TRUE(f.Session.RunWasRepeated);
    std::set<int> repeated;
    for (int i = 0; i < 3; ++i) {
        repeated.insert(f.Session.Run.node().Nomer);
        answer(f, true);
    }
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("3 out of 3"));
    EXPECT_EQ(f.MChPercentLabel->text(), QStringLiteral("100%"));
    // The repeated run can be run again, over the same three.
    QAction* again = menuAction(f, TDrillForm::RepeatLastRunTag);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->text(), QStringLiteral("Repeat the last run"));
    again->trigger();
    ASSERT_EQ(f.Session.Run.TotalNumber(), 3);
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Stop"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(repeated.count(f.Session.Run.node().Nomer));
        answer(f, i != 0);
    }
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("2 out of 3"));
    EXPECT_TRUE(menuAction(f, TDrillForm::RepeatLastRunTag)->isVisible());

    // A mark set in the drill reaches the marks the main window writes.
    f.ContinueMenuItemClick(0);  // the whole test again
    ASSERT_TRUE(f.Session.running());
    EXPECT_EQ(f.Session.Run.TotalNumber(), 10);
    const int kana = f.Session.Items[size_t(f.Session.Run.node().Nomer)].N;
    f.MarkCurrent(2);
    EXPECT_EQ(f.CurrentKanaMarks()[size_t(kana - 1)], 1);
}

// Kana plates read in the romaji or Cyrillic of the transcription settings,
// with its own choices (づ as "zu" or "du"), never as the stored notation.
TEST_F(DrillForm, KanaPlatesReadInTheChosenTranscription) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Cyrillic;
    TDrillForm f;
    f.resize(560, 760);
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeKana);
    s.withVoiced = true;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    // The plates of the question asked: Cyrillic, hiragana in the On colour.
    const RunNode& n = f.Session.Run.node();
    ASSERT_FALSE(n.MChoice.empty());
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        const QString text = f.Plates[j]->property("optionText").toString();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << text.toStdString();
        // The text drawn in the On colour (teal): ink whose red stays well below its green and blue.
        ASSERT_EQ(QColor::fromRgba(drillform::drillColor(dcFlashcardOnColor)), QColor(0, 128, 128));
        QImage image(f.Plates[j]->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        f.Plates[j]->render(&image);
        int teal = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                teal += c.green() - c.red() > 40 && c.blue() - c.red() > 40;
            }
        EXPECT_GT(teal, 10) << text.toStdString();
    }
    const auto itemOf = [&f](const char* kana) {
        for (int i = 0; i < int(f.Session.Items.size()); ++i)
            if (f.Session.Card(i).glyph == QString::fromUtf8(kana)) return i;
        return -1;
    };
    const struct {
        TranscriptionScript script;
        bool du;
        const char *kana, *plate;
    } cases[] = {
        {TranscriptionScript::Romaji, false, "づ", "zu"},
        {TranscriptionScript::Romaji, true, "づ", "du"},
        {TranscriptionScript::Romaji, false, "し", "shi"},
        {TranscriptionScript::Cyrillic, false, "ざ", "дза"},
        {TranscriptionScript::Cyrillic, false, "ひ", "хи"},
        // Kana chosen for readings: the plates keep to romaji.
        {TranscriptionScript::Hiragana, false, "の", "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plate);
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.B_du = c.du;
        const int item = itemOf(c.kana);
        ASSERT_GE(item, 0);
        EXPECT_EQ(f.PlateText(item), QString::fromUtf8(c.plate));
    }
}

// A word's reading on its plate, and as the right answer of a typed question,
// is written as the card writes it: the long vowel with its mark. A right
// typed answer has the tick by the box; a wrong one the cross there and the
// tick by the right answer on its plate.
TEST_F(DrillForm, TypedWordAnswersShowTheRightOneWithTheTick) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    CurrentTranscriptionSettings.LongVowel = LongVowelStyle::Macron;
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("w");
    const struct {
        const char *writing, *reading, *meaning;
    } words[] = {{"十字", "ju:ji", "cross"}, {"人口", "jinko:", "population"}, {"三十", "sanju:", "thirty"}};
    int ti = 1;
    for (const auto& w : words) {
        DGItem it;
        it.TI = ti++;
        it.TW = QString::fromUtf8(w.writing);
        it.TT = QString::fromUtf8(w.reading);
        it.TM = QString::fromUtf8(w.meaning);
        it.Kanji = 1000 + it.TI;
        groups.DG[0].Items.push_back(it);
    }
    const QString juji = QStringLiteral("ju\u0304ji");
    const struct {
        const char* name;
        int direction, wordInput, guess;
        const char* typed;
        bool right;
        QString shown;  // the right answer under the box
        int colour;     // its text colour
    } cases[] = {
        {"reading asked, wrong", 0, WimQuilloKanji, GuessKun, "zz", false, juji, dcFlashcardKunColor},
        {"meaning asked, right", 0, WimQuilloKanji, GuessMeaning, "cross", true, QStringLiteral("cross"), dcFlashcardMeaningColor},
        {"reading and meaning, wrong: the meaning first", 0, WimQuilloKanji, GuessOn, "zz", false,
         QStringLiteral("cross\n") + juji, dcFlashcardMeaningColor},
        {"reading typed for the word shown, wrong", 1, WimTypingRM, GuessOn, "zz", false, juji, dcFlashcardMeaningColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.direction = c.direction;
        s.wordInput = c.wordInput;
        s.guess = c.guess;
        s.randomOrder = false;
        s.randomizeEachRound = false;
        s.delayTag = 9;  // the answer stays until Next
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        ASSERT_EQ(f.Session.Items[size_t(f.Session.Run.node().Nomer)].TT, QStringLiteral("ju:ji"));
        f.ManualInputEdit->setText(QString::fromUtf8(c.typed));
        f.ManualInputButton->click();
        ASSERT_EQ(f.Session.Run.node().Chosen, c.right ? TypedRight : TypedWrong);
        EXPECT_FALSE(f.CorrectWordLabel->isHidden());
        EXPECT_EQ(f.CorrectWordLabel->text(), c.shown);
        EXPECT_TRUE(f.CorrectWordLabel->styleSheet().contains(QStringLiteral("color: ") + QColor::fromRgba(drillform::drillColor(c.colour)).name()))
            << f.CorrectWordLabel->styleSheet().toStdString();
        EXPECT_FALSE(f.TickGlyph->isHidden());
        EXPECT_EQ(f.BatsuGlyph->isHidden(), c.right);
        if (c.right) {
            EXPECT_EQ(f.TickGlyph->pos(), QPoint(7, 7));
        } else {
            EXPECT_EQ(f.BatsuGlyph->pos(), QPoint(7, 7));
            EXPECT_EQ(f.TickGlyph->pos(), QPoint(7, f.CorrectWordLabel->y() + 7));
        }
    }
    // The plates of multiple choice write the readings the same way.
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
    s.guess = GuessKun;
    s.choices = 3;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    QStringList plates;
    for (size_t j = 0; j < 3; ++j) plates << f.Plates[j]->property("optionText").toString();
    plates.sort();
    EXPECT_EQ(plates, (QStringList{QStringLiteral("jinko\u0304"), juji, QStringLiteral("sanju\u0304")}));
}

// The answer box writes in the colour of what is asked, On readings and kana
// in capitals; a word typed in Japanese gets the large box; a long text
// shrinks the font; emptying the box takes the hint's removal away.
TEST_F(DrillForm, TheAnswerBoxFollowsTheQuestion) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({1});
    DGItem word;
    word.TI = 5;
    word.Kanji = -5;
    word.TW = QStringLiteral("学校");
    word.TT = QStringLiteral("gakkou");
    word.TM = QStringLiteral("school");
    GroupSet words;
    words.DG.resize(1);
    words.DG[0].Name = QStringLiteral("w");
    words.DG[0].Items.push_back(word);
    const struct {
        const char* name;
        GroupSet* set;
        int scope, direction, wordInput, guess;
        int colour;
        bool upper;
        int height, fontPx;
    } cases[] = {
        {"kanji meaning", &groups, ScopeGroup, 0, WimQuilloKanji, GuessMeaning, dcFlashcardMeaningColor, false, 36, 18},
        {"kanji kun", &groups, ScopeGroup, 0, WimQuilloKanji, GuessKun, dcFlashcardKunColor, false, 36, 18},
        {"kanji On", &groups, ScopeGroup, 0, WimQuilloKanji, GuessOn, dcFlashcardOnColor, true, 36, 18},
        {"kanji On and kun", &groups, ScopeGroup, 0, WimQuilloKanji, GuessOnKun, dcFlashcardMeaningColor, false, 36, 18},
        {"kana", nullptr, ScopeKana, 0, WimQuilloKanji, GuessMeaning, dcFlashcardOnColor, true, 36, 18},
        {"word reading", &words, ScopeGroup, 0, WimQuilloKanji, GuessKun, dcFlashcardMeaningColor, false, 36, 18},
        {"word typed in Japanese", &words, ScopeGroup, 1, WimTyping, GuessMeaning, dcFlashcardMeaningColor, false, 56, 42},
        {"word's meaning typed", &words, ScopeGroup, 1, WimTypingRM, GuessKun, dcFlashcardMeaningColor, false, 36, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = c.set;
        f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("一"), QStringLiteral("one"), QStringLiteral("*ichi*"), {}, {}}; };
        DrillSettings s = testSettings(ModeManualInput, c.scope);
        s.direction = c.direction;
        s.wordInput = c.wordInput;
        s.guess = c.guess;
        s.withVoiced = false;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        ASSERT_FALSE(f.ManualInputEdit->isHidden());
        EXPECT_TRUE(f.ManualInputEdit->styleSheet().contains(QColor::fromRgba(drillform::drillColor(c.colour)).name()))
            << f.ManualInputEdit->styleSheet().toStdString();
        EXPECT_EQ(f.ManualInputEdit->font().capitalization() == QFont::AllUppercase, c.upper);
        EXPECT_EQ(f.ManualInputEdit->height(), c.height);
        EXPECT_EQ(f.ManualInputEdit->font().pixelSize(), c.fontPx);
        EXPECT_GE(f.ManualInputButton->y(), f.ManualInputEdit->geometry().bottom() + 10);
        // A reading may be sent at once; a meaning waits for its first letter.
        EXPECT_FALSE(f.ManualInputButton->isHidden());
        EXPECT_EQ(f.ManualInputButton->isEnabled(), c.guess > GuessMeaning);
        // The grey caption stands 10 px over the box, at its left, whole.
        const QLabel* caption = f.CaptionLabel;
        ASSERT_FALSE(caption->isHidden());
        EXPECT_EQ(caption->font().pixelSize(), 14);
        EXPECT_FALSE(caption->font().bold() || caption->font().italic());
        EXPECT_EQ(caption->x(), f.ManualInputEdit->x());
        EXPECT_EQ(caption->y() + caption->height() + 10, f.ManualInputEdit->y());
        EXPECT_GE(caption->height(), caption->fontMetrics().height());
        // Twenty-four characters: two steps smaller; the font comes back with a short text.
        f.ManualInputEdit->setText(QString(24, QLatin1Char('a')));
        EXPECT_EQ(f.ManualInputEdit->font().pixelSize(), c.fontPx - 2);
        f.ManualInputEdit->setText(QStringLiteral("a"));
        EXPECT_EQ(f.ManualInputEdit->font().pixelSize(), c.fontPx);
    }
    // A hinted box emptied by hand: nothing left to remove.
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("一"), QStringLiteral("one"), QStringLiteral("*ichi*"), {}, {}}; };
    drilltest::OpenAndAsk(f, testSettings(ModeManualInput, ScopeGroup), false);
    f.HintButton->click();
    ASSERT_FALSE(f.RemoveHintButton->isHidden());
    f.ManualInputEdit->clear();
    EXPECT_TRUE(f.RemoveHintButton->isHidden());
}

// Several answers in one entry: the message, and the entry costs an attempt;
// the last attempt closes the question as wrong.
// After an answer Next waits for the delays one sees (1, 2, 3 s and until
// Next), and after a wrong one with "Infinite after a wrong answer"; the
// short delays move on by themselves.
TEST_F(DrillForm, NextAfterAnAnswerFollowsTheDelay) {
    GroupSet groups = kanjiGroup({1, 2});
    struct Case {
        int delay;
        bool infiniteAfterWrong;
        const char* typed;
        bool next;
    };
    for (Case c : {Case{1, false, "one", true}, Case{2, false, "one", true}, Case{3, false, "one", true}, Case{9, false, "x", true},
                   Case{4, false, "one", false}, Case{5, false, "x", false}, Case{4, true, "x", true}, Case{5, true, "one", false}}) {
        SCOPED_TRACE(testing::Message() << c.delay << " " << c.infiniteAfterWrong << " " << c.typed);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("一"), QStringLiteral("one"), QStringLiteral("*ichi*"), {}, {}}; };
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.attempts = 1;
        s.delayTag = c.delay;
        s.infiniteAfterWrong = c.infiniteAfterWrong;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        f.ManualInputEdit->setText(QString::fromLatin1(c.typed));
        f.ManualInputButton->click();
        ASSERT_GE(f.Session.Run.node().Chosen, 0);
        EXPECT_EQ(f.NextButton->isEnabled(), c.next);
        f.MChoiceTimer->stop();
    }
}

TEST_F(DrillForm, SeveralAnswersCountAsAWrongAttempt) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    InterfaceLanguage = LangEnglish;
    GroupSet groups = kanjiGroup({1, 2});
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("一"), QStringLiteral("one"), QStringLiteral("*ichi*"), {}, {}}; };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.attempts = 2;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.delayTag = 9;
    f.move(400, 20);  // room on the screen for the box centred there
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        f.ManualInputEdit->setText(QStringLiteral("one, two"));
        SetNextMessageAnswer(MessageAnswer::OK);
        f.ManualInputButton->click();
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QStringLiteral("Please do not enter several meanings or readings. One is enough."));
        EXPECT_EQ(LastMessageForm()->windowTitle(), QStringLiteral("Error"));
        // Centred 4 pixels left of the lower panel, 10 below its top.
        const QPoint at = f.LowerPanel->mapToGlobal(QPoint(-4, 10));
        const QRect box = LastMessageForm()->frameGeometry();
        EXPECT_EQ(box.top(), at.y());
        EXPECT_NEAR(box.left() + box.width() / 2.0, at.x(), 1.0);
        EXPECT_EQ(f.Session.Run.node().Attempts, entry);
        if (entry == 1) {
            EXPECT_TRUE(f.WrongAttemptIndication);
            EXPECT_LT(f.Session.Run.node().Chosen, 0);
            f.MChoiceTimerTimer();
        }
    }
    EXPECT_EQ(f.Session.Run.node().Chosen, TypedWrong);
    EXPECT_FALSE(f.CorrectWordLabel->isHidden());
}

// Once a question is answered its plates open what they hold: a kanji its
// entry, a word its card, a kana nothing; the middle button on the question's
// panel opens the item asked for, and a click on the word written on the card
// its word card.
TEST_F(DrillForm, AnsweredPlatesOpenTheirItems) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet kanji = kanjiGroup({11, 12, 13, 14});
    GroupSet words;
    words.DG.resize(1);
    words.DG[0].Name = QStringLiteral("w");
    for (int i = 0; i < 4; ++i) {
        DGItem w;
        w.TI = 50 + i;
        w.Kanji = -(50 + i);
        w.TW = QString(QChar(0x4E00 + i)) + QChar(0x4E01 + i);
        w.TT = QStringLiteral("reading%1").arg(i);
        w.TM = QStringLiteral("meaning%1").arg(i);
        words.DG[0].Items.push_back(w);
    }
    const struct {
        const char* name;
        GroupSet* set;
        int scope, direction;
        bool word;
    } cases[] = {
        {"kanji plates", &kanji, ScopeGroup, 1, false},
        {"data plates of kanji", &kanji, ScopeGroup, 0, false},
        {"word plates", &words, ScopeGroup, 1, true},
        {"kana plates", nullptr, ScopeKana, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = c.set;
        f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), QStringLiteral("m%1").arg(k), QStringLiteral("*on*"), {}, {}}; };
        std::vector<int> entries, cards;
        f.OpenEntry = [&](int k, int) { entries.push_back(k); };
        f.OpenWordCard = [&](int ti, std::optional<QPoint>) { cards.push_back(ti); };
        DrillSettings s = testSettings(ModeMultipleChoice, c.scope);
        s.direction = c.direction;
        s.delayTag = 9;  // the answer stays until Next
        s.withVoiced = false;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        // Before the answer a click is an answer, not a link.
        answer(f, false);
        ASSERT_GE(f.Session.Run.node().Chosen, 0);
        EXPECT_TRUE(entries.empty() && cards.empty());
        const RunNode& n = f.Session.Run.node();
        const size_t j = size_t(std::find(n.MChoice.begin(), n.MChoice.end(), n.Nomer) - n.MChoice.begin());
        f.Plates[j]->click();
        if (c.scope == ScopeKana) {
            EXPECT_TRUE(entries.empty() && cards.empty());
        } else if (c.word) {
            EXPECT_EQ(cards, (std::vector<int>{f.Session.Items[size_t(n.Nomer)].TI}));
            EXPECT_TRUE(entries.empty());
        } else {
            EXPECT_EQ(entries, (std::vector<int>{f.Session.kanjiOf(n.Nomer)}));
            EXPECT_TRUE(cards.empty());
        }
        if (c.direction == 1 && c.scope != ScopeKana) {
            // The middle button on the question's panel opens the item asked for.
            entries.clear();
            cards.clear();
            QTest::mouseClick(f.UpperPanel, Qt::MiddleButton, {}, QPoint(5, 5));
            EXPECT_EQ(c.word ? cards.size() : entries.size(), 1u);
        }
    }
    // The word written on a Words -> Data card opens its word card.
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &words;
    std::vector<int> cards;
    f.OpenWordCard = [&](int ti, std::optional<QPoint> at) {
        cards.push_back(ti);
        EXPECT_FALSE(at.has_value());  // at the entry's heading
    };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s, false);
    QTest::mouseClick(f.KanjiLabel, Qt::LeftButton);
    EXPECT_EQ(cards, (std::vector<int>{50}));
}

TEST_F(DrillForm, GroupTestsOnTheFullDatabase) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    // The stock files makedb wrote for the shared database.
    const QString samples = testsupport::FullDatabaseStockGroupFile(QStringLiteral("zorvane"), QStringLiteral("samples.kdg"));
    const QString kotoba = testsupport::FullDatabaseStockGroupFile(QStringLiteral("zorvane"), QStringLiteral("kotoba.kdg"));
    if (samples.isEmpty() || kotoba.isEmpty()) GTEST_SKIP() << "no stock group files";
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    db::Connection conn(QStringList{QStringLiteral("Database=") + path});
    conn.connect();
    ASSERT_TRUE(FormKanjiArray(conn, false));

    // A stock kanji group, multiple choice, stopped after four answers and continued.
    GroupSet kanjiGroups;
    ASSERT_FALSE(ReadGroupsFile(samples, {}, kanjiGroups.DG).bad());
    {
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &kanjiGroups;
        f.Session.Rng.seed(7);
        f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
        f.FormShow();
        EXPECT_EQ(f.GroupsBox->count(), kanjiGroups.DGN() + 1);  // and "All groups in the file"
        EXPECT_TRUE(f.GroupInfoLabel->text().startsWith(QStringLiteral("Group contains %1 kanji").arg(kanjiGroups.DG[0].N())));
        f.NextButton->click();
        ASSERT_EQ(f.Session.Run.TotalNumber(), kanjiGroups.DG[0].N());
        // Every plate of a kanji question shows a meaning, and they all differ.
        const RunNode& first = f.Session.Run.node();
        QStringList texts;
        for (size_t j = 0; j < first.MChoice.size(); ++j) texts << f.Plates[j]->text();
        EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
        answer(f, true);
        answer(f, false);
        f.NextButtonClick(3);  // skip
        answer(f, true);
        f.ClearButton->click();  // Stop
        EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Test interrupted"));
        EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("2 out of 3"));
        EXPECT_EQ(f.MChSkipLabel->text(), QStringLiteral("1 skipped"));
        EXPECT_EQ(f.NextTag, 2);
        f.NextButton->click();  // Continue at the first open question
        EXPECT_TRUE(f.ResultsPlate->isHidden());
        EXPECT_LT(f.Session.Run.node().Chosen, 0);
        answer(f, true);
        EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, 3);
    }

    // A word group, typed answers (meaning), two attempts allowed.
    GroupSet wordGroups;
    TangoWords words(conn);
    ASSERT_FALSE(ReadGroupsFile(kotoba, words.lookup(), wordGroups.DG).bad());
    ASSERT_GT(wordGroups.DGN(), 0);
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &wordGroups;
    f.Session.Rng.seed(3);
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.attempts = 2;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    const int total = f.Session.Run.TotalNumber();
    ASSERT_EQ(total, wordGroups.DG[0].N());
    int right = 0;
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        const DrillItem& it = f.Session.Items[size_t(f.Session.Run.node().Nomer)];
        ASSERT_TRUE(it.isWord());
        if (i == 1) {
            f.NextButtonClick(3);
            continue;
        }
        // A meaning with a separator inside would be taken for several answers.
        if (i % 4 == 2 || SeveralAnswers(PrepareTypedAnswer(it.TM), false) || it.TM.isEmpty()) {
            // Wrong twice: the second closes the question.
            f.ManualInputEdit->setText(QStringLiteral("nonsense"));
            f.ManualInputButton->click();
            EXPECT_TRUE(f.WrongAttemptIndication);
            f.MChoiceTimerTimer();
            f.ManualInputEdit->setText(QStringLiteral("still nonsense"));
            f.ManualInputButton->click();
            continue;
        }
        // The meaning typed in capitals with extra blanks is right.
        f.ManualInputEdit->setText(QStringLiteral("  ") + it.TM.toUpper() + QStringLiteral(" "));
        f.ManualInputButton->click();
        ++right;
    }
    EXPECT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, right);
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("%1 out of %2").arg(right).arg(total - 1));
    EXPECT_EQ(f.MChSkipLabel->text(), QStringLiteral("1 skipped"));
    EXPECT_TRUE(menuAction(f, 4)->isEnabled());
    // Skipped and mistaken again; the right ones are left out.
    menuAction(f, 4)->trigger();
    EXPECT_EQ(f.Session.Run.TotalNumber(), total - right);
}

namespace {

QAction* actionNamed(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

TEST_F(DrillForm, TheActionsMenuMarksDeletesAndHidesItemsOfAGroupRun) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(2);
    groups.DG[0].Name = QStringLiteral("a");
    groups.DG[1].Name = QStringLiteral("b");
    for (int k : {10, 20, 30}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    groups.DG[0].Items[1].Difficult = true;
    groups.DG[1].Items.push_back(DGItem::OfKanji(40));
    int changed = 0;
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.GroupsChanged = [&changed] { ++changed; };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_EQ(f.Session.Run.TotalNumber(), 3);

    // 10: deleted from its group; the card says so.
    f.PencilButtonClick();
    // The menu opens 32 below the button, reaching 80 left of it (at a working scale of 1).
    ASSERT_EQ(WorkScale, 1.0);
    EXPECT_EQ(f.PencilMenu->pos(), f.PencilButton->mapToGlobal(QPoint(-80, f.PencilButton->height() + 32)));
    QAction* del = actionNamed(f.PencilMenu, QStringLiteral("Delete from the group"));
    ASSERT_NE(del, nullptr);
    del->trigger();
    f.PencilMenu->hide();
    EXPECT_EQ(groups.DG[0].N(), 2);
    EXPECT_FALSE(f.DeletedFromGroupLabel->isHidden());
    EXPECT_GT(changed, 0);
    // The menu opened again offers the deletion again; it finds nothing more to delete.
    f.PencilButtonClick();
    del = actionNamed(f.PencilMenu, QStringLiteral("Delete from the group"));
    ASSERT_NE(del, nullptr);
    EXPECT_TRUE(del->isEnabled());
    del->trigger();
    f.PencilMenu->hide();
    EXPECT_EQ(groups.DG[0].N(), 2);
    EXPECT_FALSE(f.DeletedFromGroupLabel->isHidden());
    // 20, now first in its group: marked easy where it stands now.
    f.NextButton->click();
    f.PencilButtonClick();
    EXPECT_NE(actionNamed(f.PencilMenu, QStringLiteral("Unmark")), nullptr);  // it is difficult
    actionNamed(f.PencilMenu, QStringLiteral("Mark as easy"))->trigger();
    f.PencilMenu->hide();
    EXPECT_TRUE(groups.DG[0].Items[0].Easy);
    EXPECT_FALSE(groups.DG[0].Items[0].Difficult);
    EXPECT_EQ(groups.DG[0].Items[0].Kanji, 20);
    // 30: hidden at the next round; a plain run steps on into round 2 with 20 alone.
    f.NextButton->click();
    f.PencilButtonClick();
    actionNamed(f.PencilMenu, QStringLiteral("Hide at the next round"))->trigger();
    f.PencilMenu->hide();
    EXPECT_EQ(f.Session.Run.RoundNumber, 2);
    EXPECT_EQ(f.Session.Run.TotalNumber(), 1);
    EXPECT_EQ(f.RoundNumberLabel->text(), QStringLiteral("2nd round"));
    EXPECT_EQ(f.Session.Items[size_t(f.Session.Run.node().Nomer)].Kanji, 20);
    // Ctrl+Alt+D marks the item difficult again.
    QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(groups.DG[0].Items[0].Difficult);
    EXPECT_FALSE(groups.DG[0].Items[0].Easy);
}

// A plain run names no round until its second begins; Back from there into the
// first says "1st round", and a new run starts without the label again.
TEST_F(DrillForm, ThePlainRunShowsItsRoundFromTheSecondOn) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("a");
    for (int k : {10, 20}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s);
    EXPECT_TRUE(f.RoundNumberLabel->isHidden());
    f.NextButton->click();
    EXPECT_TRUE(f.RoundNumberLabel->isHidden());
    f.NextButton->click();
    EXPECT_FALSE(f.RoundNumberLabel->isHidden());
    EXPECT_EQ(f.RoundNumberLabel->text(), QStringLiteral("2nd round"));
    f.BackButton->click();
    EXPECT_FALSE(f.RoundNumberLabel->isHidden());
    EXPECT_EQ(f.RoundNumberLabel->text(), QStringLiteral("1st round"));
    f.ClearButton->click();
    f.NextButton->click();
    EXPECT_TRUE(f.Session.running());
    EXPECT_TRUE(f.RoundNumberLabel->isHidden());
}

TEST_F(DrillForm, HintsTakeAWrongPlateAwayAndAreCounted) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Rng.seed(5);
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeKana);
    s.withVoiced = false;
    s.choices = 3;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_EQ(f.Session.Run.TotalNumber(), 46);
    auto enabledPlates = [&f] {  // plates showing an option
        int n = 0;
        for (size_t j = 0; j < 3; ++j) n += !f.Plates[j]->text().isEmpty();
        return n;
    };
    EXPECT_EQ(enabledPlates(), 3);
    f.HintButton->click();
    EXPECT_EQ(enabledPlates(), 2);
    f.HintButton->click();
    EXPECT_EQ(enabledPlates(), 1);
    EXPECT_FALSE(f.HintButton->isEnabled());  // only the right plate is left
    f.HintButtonClick();
    EXPECT_EQ(f.Session.Run.node().Hints, 2);
    // A click on a plate taken away shows it again; it answers nothing.
    int away = -1;
    for (int j = 0; j < 3; ++j)
        if (f.Plates[size_t(j)]->text().isEmpty()) away = j;
    ASSERT_GE(away, 0);
    f.Plates[size_t(away)]->click();
    EXPECT_EQ(enabledPlates(), 2);
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    f.Plates[size_t(away)]->click();
    EXPECT_EQ(enabledPlates(), 1);
    answer(f, true);
    f.ClearButton->click();  // Stop
    EXPECT_EQ(f.MChHintLabel->text(), QStringLiteral("2 hints"));
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("1 out of 1"));
    // Right, but with hints: listed, and repeated as inconfident.
    EXPECT_EQ(f.ResultList->Chislo, 1);
    EXPECT_TRUE(menuAction(f, 2)->isEnabled());
}

// The Actions button comes with the results only when its menu has something
// to repeat or mark (or leads to a list kept back): not for a test stopped
// with every answer right at once.
TEST_F(DrillForm, TheActionsButtonShowsOnlyWhenThereIsSomethingToDo) {
    enum Step { Right, Wrong, Skip, HintedRight };
    const struct {
        const char* name;
        std::vector<Step> steps;  // then Stop
        bool listOnRequest;
        bool actions;
    } cases[] = {
        {"all right", {Right, Right}, false, false},
        {"one wrong", {Right, Wrong}, false, true},
        {"one skipped", {Right, Skip}, false, true},
        {"one hinted", {HintedRight, Right}, false, true},
        {"list on request", {Right, Right}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        QTemporaryDir dir;
        DataDirectory = dir.path();
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Rng.seed(5);
        DrillSettings s = testSettings(ModeMultipleChoice, ScopeKana);
        s.listOnlyOnRequest = c.listOnRequest;
        f.DrillSettingsString = ComposeSettingString(s);
        f.FormShow();
        f.show();
        f.NextButton->click();
        ASSERT_TRUE(f.Session.running());
        for (Step st : c.steps) {
            if (st == Skip) {
                f.SkipButton->click();
                continue;
            }
            if (st == HintedRight) f.HintButton->click();
            answer(f, st != Wrong);
        }
        f.ClearButton->click();  // Stop
        ASSERT_FALSE(f.ResultsPlate->isHidden());
        EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Test interrupted"));
        EXPECT_EQ(f.MChActionsButton->isVisible(), c.actions);
    }
}

// A test ends at its results, whether every question was answered or Stop was
// pressed part-way: the button then reads "Clear" and leaves the drill.
TEST_F(DrillForm, ATestAtItsResultsIsLeftByClear) {
    const struct {
        int answers;  // before Stop; 5 answers the whole test
        const char* heading;
        int nextTag;
    } cases[] = {{5, "Test completed", 1}, {3, "Test interrupted", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        ResetProgramState();
        QTemporaryDir dir;
        DataDirectory = dir.path();
        TDrillForm f;
        openDifficultKanaTest(f, 5, 11);
        ASSERT_EQ(f.Session.Run.TotalNumber(), 5);
        EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Stop"));
        for (int i = 0; i < c.answers; ++i) answer(f, i != 1);
        if (c.answers < 5) f.ClearButton->click();  // Stop part-way
        ASSERT_FALSE(f.ResultsPlate->isHidden());
        EXPECT_EQ(f.MChHeadingLabel->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(f.NextTag, c.nextTag);
        EXPECT_FALSE(f.HintButton->isEnabled()) << "a hint for an answered question";
        // The results stand: the button that ends the run says so.
        EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Clear"));
        EXPECT_TRUE(f.ClearButton->isEnabled());
        f.ClearButton->click();
        EXPECT_FALSE(f.Session.running());
        EXPECT_TRUE(f.ResultsPlate->isHidden());
        EXPECT_TRUE(f.RoundNumberLabel->isHidden());
        EXPECT_EQ(f.NextButton->text(), QStringLiteral("Start"));
        EXPECT_TRUE(f.NextButton->isEnabled());
        EXPECT_FALSE(f.ClearButton->isEnabled());
        // And a new test starts over.
        f.NextButton->click();
        EXPECT_TRUE(f.Session.running());
        EXPECT_EQ(f.Session.Run.ChosenCounter, 5);
    }
}

// Above the card the wrong answers' counter stands in the right answers'
// place until an answer is right, then moves aside for it; at the answer
// itself (the drill waits for Next) and on the next card alike, in the
// side-column layout and in the rows above the card, wrapped or not.
TEST_F(DrillForm, TheCrossCounterTakesTheTicksPlaceUntilAnAnswerIsRight) {
    for (const int width : {350, 560, 900}) {
        SCOPED_TRACE(width);
        ResetProgramState();
        QTemporaryDir dir;
        DataDirectory = dir.path();
        KanaMarks marks{};
        for (int i = 0; i < 4; ++i) marks[size_t(i)] = 2;
        ASSERT_TRUE(WriteKanaMarks(KanaMarksPath(DataDirectory), marks));
        TDrillForm f;
        f.resize(width, 760);
        f.Session.Rng.seed(5);
        DrillSettings s = testSettings(ModeMultipleChoice, ScopeKana);
        s.kanaFilter = 1;
        s.delayTag = 9;  // the drill waits for Next after each answer
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
        QLabel* tick = f.TickCounterLabel;
        QLabel* cross = f.BatsuCounterLabel;
        const QPoint tickPlace = tick->pos();  // no answer yet
        answer(f, false);
        ASSERT_EQ(cross->text(), QStringLiteral("✘ 1"));
        EXPECT_TRUE(tick->text().isEmpty());
        EXPECT_EQ(cross->pos(), tickPlace) << "at the answer";
        EXPECT_FALSE(cross->geometry().intersects(tick->geometry()));
        f.NextButton->click();
        ASSERT_EQ(f.Session.Run.CurrentNumber, 2);
        EXPECT_EQ(cross->pos(), tickPlace) << "on the next card";
        answer(f, true);
        ASSERT_EQ(tick->text(), QStringLiteral("✔ 1"));
        EXPECT_EQ(tick->pos(), tickPlace);
        EXPECT_EQ(cross->y(), tick->y());
        EXPECT_GT(cross->x(), tick->geometry().right()) << "beside the tick's counter";
        const QPoint both = cross->pos();
        f.NextButton->click();
        EXPECT_EQ(cross->pos(), both);
        EXPECT_EQ(tick->pos(), tickPlace);
    }
}

// Stopped with only a skipped question behind the open one, the results stand
// at the skipped question: it can still be answered, so it still takes a hint.
TEST_F(DrillForm, TheResultsAtASkippedQuestionKeepItsHint) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    openDifficultKanaTest(f, 5, 11);
    ASSERT_EQ(f.Session.Run.TotalNumber(), 5);
    f.SkipButton->click();
    ASSERT_EQ(f.Session.Run.CurrentNumber, 2);
    f.ClearButton->click();  // Stop
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.Session.Run.CurrentNumber, 1);
    EXPECT_TRUE(f.HintButton->isEnabled());
}

// A finished test with a skipped question: answering that question later
// shows the results again, timed to the new showing.
TEST_F(DrillForm, ResultsShownAgainTakeTheTimeOfTheNewShowing) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    openDifficultKanaTest(f, 3, 7);
    ASSERT_EQ(f.Session.Run.TotalNumber(), 3);
    qint64 now = 1000000;
    f.TickCount = [&now] { return now; };
    f.StartingTime = now;
    answer(f, true);
    answer(f, false);
    now += 21000;
    f.SkipButton->click();
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Test completed"));
    EXPECT_EQ(f.TimeLabel->text(), QStringLiteral("21 seconds"));
    ASSERT_EQ(f.Session.Run.node().Chosen, Skipped);
    now += 40000;
    answer(f, true);
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("2 out of 3"));
    EXPECT_EQ(f.FinishingTime, now);
    EXPECT_EQ(f.TimeLabel->text(), QStringLiteral("1 min, 1 s"));
}

// The Russian results: the heading, the nouns that follow their numbers, the
// time, and the actions menu.
TEST_F(DrillForm, RussianResultsTakeTheNounsOfTheirNumbers) {
    ResetProgramState();
    InterfaceLanguage = LangRussian;
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    openDifficultKanaTest(f, 6, 3);
    ASSERT_EQ(f.Session.Run.TotalNumber(), 6);
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Стоп"));
    // A hint on the first, then right, wrong, right; two skipped at the end.
    f.HintButton->click();
    answer(f, true);
    answer(f, false);
    answer(f, true);
    answer(f, true);
    f.NextButtonClick(3);
    f.NextButtonClick(3);
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Тест пройден"));
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("3 из 4"));
    EXPECT_EQ(f.MChSkipLabel->text(), QStringLiteral("2 пропуска"));
    EXPECT_EQ(f.MChHintLabel->text(), QStringLiteral("1 подсказка"));
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Очистить"));
    const struct {
        qint64 ms;
        const char* shown;
    } times[] = {{21000, "21 секунда"}, {3400, "3 секунды"}, {11000, "11 секунд"}, {125000, "2 мин, 5 с"}, {2500, "2 секунды"}};
    const qint64 now = f.FinishingTime;
    f.TickCount = [now] { return now; };
    for (const auto& t : times) {
        f.StartingTime = now - t.ms;
        f.ShowMChResults();
        EXPECT_EQ(f.TimeLabel->text(), QString::fromUtf8(t.shown)) << t.ms;
    }
    QStringList texts;
    for (QAction* a : f.MChMenu->actions())
        if (!a->isSeparator() && a->isVisible()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Повторить целиком"), QStringLiteral("Повторить для ошибочных"),
                                  QStringLiteral("Повторить для ошибочных и отвеченных не сразу"), QStringLiteral("Повторить для пропущенных"),
                                  QStringLiteral("Повторить для пропущенных и ошибочных"),
                                  QStringLiteral("Повторить для пропущенных, ошибочных и отвеченных не сразу"),
                                  QStringLiteral("Повторить для специально отмеченных"), QStringLiteral("Пометить все угаданные как легкие"),
                                  QStringLiteral("Пометить все неугаданные как сложные"), QStringLiteral("Снять метки с угаданных сложных"),
                                  QStringLiteral("Снять метки с неугаданных лёгких"), QStringLiteral("Снять метки со всех сложных"),
                                  QStringLiteral("Снять метки со всех лёгких")}));
    // Pictures: each repeat item its own, and the two marking items the easy
    // and the difficult mark; the other items none.
    std::vector<QImage> pictures;
    for (QAction* a : f.MChMenu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const int tag = a->data().toInt();
        const bool pictured = (tag >= 1 && tag <= 6) || tag == 101 || tag == 102;
        SCOPED_TRACE(a->text().toStdString());
        ASSERT_EQ(!a->icon().isNull(), pictured);
        if (pictured) pictures.push_back(a->icon().pixmap(20, 20).toImage());
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
    // Shown again from another question, the results keep the question
    // where they were first shown.
    const int at = f.ResultsShownAt;
    EXPECT_EQ(at, f.Session.Run.node().Nomer);
    ASSERT_TRUE(f.Session.Run.Back());
    ASSERT_NE(f.Session.Run.node().Nomer, at);
    f.ShowMChResults();
    EXPECT_EQ(f.ResultsShownAt, at);
}

// A group too small for four options fills the rest with a note on its size,
// its noun following the count in each language.
TEST_F(DrillForm, FillerPlatesNameTheGroupsSize) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    auto word = [](int ti, const char* w) {
        DGItem it;
        it.Kanji = 1000 + ti;  // the word's key
        it.TI = ti;
        it.TW = QString::fromUtf8(w);
        it.TT = QStringLiteral("yomi");
        it.TM = QStringLiteral("meaning %1").arg(ti);
        return it;
    };
    const struct {
        int words, kanji, language;
        const char* note;
    } cases[] = {
        {1, 0, LangEnglish, "(just 1 word in the group)"},
        {2, 0, LangEnglish, "(just 2 words in the group)"},
        {1, 0, LangRussian, "(в группе только 1 слово)"},
        {2, 0, LangRussian, "(в группе только 2 слова)"},
        {0, 2, LangEnglish, "(just 2 kanji in the group)"},
        {0, 3, LangRussian, "(в группе только 3 кандзи)"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        GroupSet groups = kanjiGroup({});
        for (int i = 0; i < c.words; ++i) groups.DG[0].Items.push_back(word(i + 1, i ? "学校" : "先生"));
        for (int i = 0; i < c.kanji; ++i) groups.DG[0].Items.push_back(DGItem::OfKanji(10 + i));
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
        drilltest::OpenAndAsk(f, testSettings(ModeMultipleChoice, ScopeGroup), false);
        ASSERT_TRUE(f.Session.running()) << c.note;
        std::set<QString> notes;
        for (const QPushButton* p : f.Plates)
            if (p->property("optionText").toString().startsWith(QLatin1Char('('))) notes.insert(p->property("optionText").toString());
        EXPECT_EQ(notes, std::set<QString>{QString::fromUtf8(c.note)}) << c.note;
    }
    // Kanji plates: a column sets the note apart in an italic serif face, a grid shows a cross.
    InterfaceLanguage = LangEnglish;
    for (const bool column : {true, false}) {
        SCOPED_TRACE(column ? "column" : "grid");
        GroupSet groups = kanjiGroup({});
        for (int i = 0; i < 2; ++i) groups.DG[0].Items.push_back(DGItem::OfKanji(10 + i));
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
        DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
        s.direction = 1;
        s.choices = column ? 3 : 4;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        int fillers = 0;
        for (const QPushButton* p : f.Plates) {
            if (p->isHidden() || !p->property("filler").toBool()) continue;
            ++fillers;
            EXPECT_EQ(p->font().italic(), column);
            if (column) {
                EXPECT_TRUE(p->font().families().contains(QStringLiteral("Times New Roman")));
                EXPECT_TRUE(p->property("optionText").toString().startsWith(QLatin1Char('(')));
            } else {
                EXPECT_EQ(p->text(), QStringLiteral("×"));
            }
        }
        EXPECT_EQ(fillers, column ? 1 : 2);
    }
    TDrillForm f;
    EXPECT_EQ(f.PlateText(FillerLowDiversity), QStringLiteral("(little diversity in data)"));
    InterfaceLanguage = LangRussian;
    EXPECT_EQ(f.PlateText(FillerLowDiversity), QStringLiteral("(не хватает разнообразия данных)"));
}

// Before a group run the card names the file and the chosen group, or says
// that the file is empty; Start waits for a group with items.
// A refused start says why in a box titled by its kind: an empty kanji scope
// is a message, a start without search parameters an error.
TEST_F(DrillForm, RefusedStartsShowTheirMessageKind) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    InterfaceLanguage = LangEnglish;
    const struct {
        int scope;
        const char* text;
        const char* title;
    } cases[] = {
        {ScopeAllKanji, "No kanji were found", "Message"},
        {ScopeSpecified, "Please specify some search parameters\n(reading, meaning, radicals...)", "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.KanjiScope = [](const KanjiScopeInput&, bool* ok, QString*) {
            if (ok) *ok = true;
            return std::vector<int>{};
        };
        f.DrillSettingsString = ComposeSettingString(testSettings(ModePlainRun, c.scope));
        f.FormShow();
        SetNextMessageAnswer(MessageAnswer::OK);
        f.NextButton->click();
        ASSERT_NE(LastMessageForm(), nullptr);
        EXPECT_EQ(LastMessageForm()->Label1->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(LastMessageForm()->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_FALSE(f.Session.running());
    }
}

// Every item dropped by the end of a round: a message, not an error; the run
// has nothing left to go back to, and the next press starts it afresh.
TEST_F(DrillForm, AllItemsDroppedIsAMessageAndTheNextPressStartsAgain) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    InterfaceLanguage = LangEnglish;
    GroupSet groups = kanjiGroup({1, 2});
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), QStringLiteral("m%1").arg(k), QStringLiteral("*on*"), {}, {}}; };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    QTest::keyClick(&f, Qt::Key_Delete);
    SetNextMessageAnswer(MessageAnswer::OK);
    QTest::keyClick(&f, Qt::Key_Delete);  // the round ends with nothing left
    ASSERT_NE(LastMessageForm(), nullptr);
    EXPECT_EQ(LastMessageForm()->Label1->text(), QStringLiteral("All kanji are dropped"));
    EXPECT_EQ(LastMessageForm()->windowTitle(), QStringLiteral("Message"));
    EXPECT_FALSE(f.Session.running());
    EXPECT_FALSE(f.BackButton->isEnabled());
    EXPECT_EQ(f.NextButton->text(), QStringLiteral("Next"));
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    EXPECT_EQ(f.Session.Run.TotalNumber(), 2);
    EXPECT_EQ(f.Session.Run.RoundNumber, 1);
}

TEST_F(DrillForm, GroupInformationNamesTheFileAndTheGroup) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(3);
    groups.DG[0].Name = QStringLiteral("Verbs");
    groups.DG[0].Description = QStringLiteral("first\\nsecond");
    for (int k : {10, 20}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    groups.DG[1].Name = QStringLiteral("Empty");
    groups.DG[2].Name = QStringLiteral("More");
    groups.DG[2].Items.push_back(DGItem::OfKanji(30));
    GroupSet none;
    // Only the last group holds items: all groups can still start.
    GroupSet lateOnly = groups;
    lateOnly.DG[0].Items.clear();
    const struct {
        GroupSet* set;
        int group;  // 3: all groups in the file
        int language;
        const char* second;  // the second line
        bool canStart;
        const char* count;   // the count and description, "" hidden
    } cases[] = {
        {&groups, 0, LangEnglish, "Group:  Verbs", true, "Group contains 2 kanji\n\nfirst\nsecond"},
        {&groups, 1, LangEnglish, "Group:  Empty", false, "The group is empty!"},
        {&groups, 3, LangEnglish, "All groups in the file", true, "Totally 3 kanji"},
        {&lateOnly, 3, LangEnglish, "All groups in the file", true, "Totally 1 kanji"},
        {&groups, 0, LangRussian, "Группа:  Verbs", true, "В группе 2 кандзи\n\nfirst\nsecond"},
        {&groups, 3, LangRussian, "Все группы файла", true, "Всего 3 кандзи"},
        {&none, 0, LangEnglish, "The file is empty!", false, ""},
        {&none, 0, LangRussian, "Файл пуст!", false, ""},
        // The Italian interface reads these lines in English.
        {&groups, 0, LangItalian, "Group:  Verbs", true, "Group contains 2 kanji\n\nfirst\nsecond"},
        {&groups, 3, LangItalian, "All groups in the file", true, "Totally 3 kanji"},
        {&groups, 1, LangItalian, "Group:  Empty", false, "The group is empty!"},
        {&none, 0, LangItalian, "The file is empty!", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        InterfaceLanguage = c.language;
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = c.set;
        f.CurrentGroupFileName = [] { return QStringLiteral("mine"); };
        DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
        s.group = c.group;
        f.DrillSettingsString = ComposeSettingString(s);
        f.FormShow();
        EXPECT_FALSE(f.GroupFileInfoLabel->isHidden());
        const QString lines = f.GroupFileInfoLabel->text();
        EXPECT_TRUE(lines.contains(c.language == LangRussian ? QStringLiteral("Файл:  mine") : QStringLiteral("File:  mine"))) << lines.toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.second))) << lines.toStdString();
        EXPECT_EQ(lines.contains(QStringLiteral("#FF0000")), c.set == &none);  // the empty file in red
        EXPECT_EQ(f.NextButton->isEnabled(), c.canStart);
        EXPECT_EQ(f.GroupInfoLabel->isHidden(), *c.count == 0);
        if (*c.count) {
            EXPECT_EQ(f.GroupInfoLabel->text(), QString::fromUtf8(c.count));
        }
        if (c.canStart) {
            f.NextButton->click();
            EXPECT_TRUE(f.GroupFileInfoLabel->isHidden());
            EXPECT_TRUE(f.GroupInfoLabel->isHidden());
        }
    }
}

// The data box's caption follows the direction and the mode; a file without
// groups says so in the group box, in the language of the moment; the data
// box and the Next button are wide enough for their longest texts.
TEST_F(DrillForm, CaptionsFollowTheSetUpAndFitTheirControls) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet none;
    for (const int language : {LangEnglish, LangRussian}) {
        SCOPED_TRACE(language);
        InterfaceLanguage = language;
        const bool ru = language == LangRussian;
        TDrillForm f;
        f.resize(410, 760);
        f.Session.Groups = &none;
        f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
        f.FormShow();
        EXPECT_EQ(f.GroupsBox->currentText(), ru ? QStringLiteral(" (групп еще нет)") : QStringLiteral("  (no groups yet)"));
        const struct {
            QRadioButton* mode;
            QRadioButton* direction;
            const char* en;
            const char* ru;
        } captions[] = {
            {f.RBMultipleChoice, f.DirectionBoxButton0, "Data to guess", "Данные к проверке"},
            {f.RBManualInput, f.DirectionBoxButton0, "Data to guess", "Данные к проверке"},
            {f.RBManualInput, f.DirectionBoxButton1, "Data to show", "Данные к показу"},
            {f.RBPlainRun, f.DirectionBoxButton0, "Data to show", "Данные к показу"},
        };
        for (const auto& c : captions) {
            c.mode->click();
            c.direction->click();
            EXPECT_EQ(f.GuessCaption->text(), QString::fromUtf8(ru ? c.ru : c.en));
        }
        // The data box shows its choice whole, whichever it is.
        for (int i = 0; i < f.GuessBox->count(); ++i) {
            f.GuessBox->setCurrentIndex(i);
            EXPECT_GE(f.GuessBox->width(), QFontMetrics(f.GuessBox->font()).horizontalAdvance(f.GuessBox->currentText()) + 30)
                << f.GuessBox->currentText().toStdString();
        }
        EXPECT_GE(f.NextButton->width(), QFontMetrics(f.NextButton->font()).horizontalAdvance(ru ? QStringLiteral("Возобновить")
                                                                                                   : QStringLiteral("Continue")) + 16);
    }
    // A switch of language relabels the placeholder.
    TDrillForm f;
    f.Session.Groups = &none;
    InterfaceLanguage = LangRussian;
    f.FormShow();
    InterfaceLanguage = LangEnglish;
    f.InterfaceLanguageChanged();
    EXPECT_EQ(f.GroupsBox->count(), 1);
    EXPECT_EQ(f.GroupsBox->currentText(), QStringLiteral("  (no groups yet)"));
}

// The drill fills the right panel and keeps filling it when the window
// shrinks: its choice plates stay inside the panel.
TEST_F(DrillForm, TheDrillFollowsItsPanelsSize) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12, 13, 14, 15});
    QWidget container;
    container.resize(560, 900);
    container.show();
    auto* f = new TDrillForm;
    f->Session.Groups = &groups;
    f->Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
    f->DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
    ShowDrill(f, &container);
    ShowDrill(f, &container);  // shown again: still one watch on the panel
    f->NextButton->click();
    ASSERT_TRUE(f->Session.running());
    for (const QSize size : {QSize(560, 620), QSize(480, 540), QSize(600, 1000)}) {
        SCOPED_TRACE(size.height());
        container.resize(size);
        EXPECT_EQ(f->geometry(), container.rect());
        EXPECT_LE(f->LowerPanel->geometry().bottom(), f->height());
        for (const QPushButton* p : f->Plates) {
            if (p->isHidden()) continue;
            EXPECT_LE(p->geometry().bottom(), f->LowerPanel->height());
        }
    }
}

// Data -> Kanji puts the kanji (or kana) below the data, in the lower panel;
// a short frame (the 800 x 600 window) leaves that panel lower than the
// upper one, and the character, hidden or shown, must still fit in it whole.
TEST_F(DrillForm, TheCharacterBelowTheDataFitsItsPanel) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12});
    FlashcardKanjiFont.Font.Size = 150;  // the characters as large as their panel allows
    struct Case {
        int scope;
        int mode;
        QSize size;
    };
    for (const Case c : {Case{ScopeKana, ModeSlideshow, QSize(380, 480)}, Case{ScopeKana, ModePlainRun, QSize(380, 520)},
                         Case{ScopeGroup, ModePlainRun, QSize(400, 480)}, Case{ScopeGroup, ModePlainRun, QSize(560, 900)}}) {
        SCOPED_TRACE(c.size.height() * 10 + c.scope);
        TDrillForm f;
        f.resize(c.size);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
        DrillSettings s = testSettings(c.mode, c.scope);
        s.direction = 1;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        ASSERT_EQ(f.KanjiLabel->parentWidget(), f.LowerPanel);
        for (const bool shown : {false, true}) {
            if (shown) f.ShowButton->click();
            SCOPED_TRACE(f.KanjiLabel->text().toStdString());
            EXPECT_FALSE(f.KanjiLabel->isHidden());
            // Where the centred line puts the character's ink.
            const QFontMetrics fm(f.KanjiLabel->font());
            const QRect ink = fm.tightBoundingRect(f.KanjiLabel->text());
            const int baseline = (f.KanjiLabel->height() - fm.height()) / 2 + fm.ascent();
            EXPECT_GE(baseline + ink.top(), 0);
            EXPECT_LE(baseline + ink.bottom(), f.KanjiLabel->height());
            EXPECT_LE(ink.width(), f.KanjiLabel->width());
            EXPECT_LE(f.KanjiLabel->geometry().bottom(), f.LowerPanel->height());
        }
        f.SlideshowTimer->stop();
    }
}

// A word on the card is the flashcard font, as it fits the card, over its
// length: a fourth up to four characters, a seventh for six or seven.
TEST_F(DrillForm, AWordOnTheCardIsTheFlashcardFontOverItsLength) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("words");
    const struct {
        const char* writing;
        int d;
    } cases[] = {{"本", 4}, {"日本語", 4}, {"一二三四五", 5}, {"一二三四五六", 7}, {"一二三四五六七八", 8}};
    for (const auto& c : cases) {
        DGItem w;
        w.TI = int(groups.DG[0].Items.size()) + 1;
        w.Kanji = w.TI;
        w.TW = QString::fromUtf8(c.writing);
        w.TT = QStringLiteral("yomi");
        w.TM = QStringLiteral("meaning");
        groups.DG[0].Items.push_back(w);
    }
    FlashcardKanjiFont.Font.Size = 240;
    TDrillForm f;
    f.resize(900, 1000);
    f.Session.Groups = &groups;
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    ASSERT_GE(f.UpperPanel->width(), 242);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writing);
        ASSERT_EQ(f.KanjiLabel->text(), QString::fromUtf8(c.writing));
        EXPECT_EQ(f.KanjiLabel->font().pixelSize(), qRound(240.0 / c.d));
        f.NextButton->click();
    }
}

// A card narrower than the chosen flashcard font draws it smaller, lowered
// until it fits the upper panel's width; the chosen size stays, so that a
// wider card draws it whole again, and the picker starts from it and sets it.
TEST_F(DrillForm, ANarrowCardLowersTheDrawnFontSizeNotTheChosenOne) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12});
    FlashcardKanjiFont.Font.Size = 500;
    TDrillForm f;
    f.resize(420, 900);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
    drilltest::OpenAndAsk(f, testSettings(ModePlainRun, ScopeGroup));
    ASSERT_TRUE(f.Session.running());
    const int narrow = f.UpperPanel->width();
    ASSERT_LT(narrow, 500);
    EXPECT_EQ(f.SetDrillImageSize(), narrow - 2);
    const int narrowPx = f.KanjiLabel->font().pixelSize();
    f.resize(1600, 1200);
    QApplication::processEvents();
    ASSERT_GT(f.UpperPanel->width(), 502);
    EXPECT_EQ(f.SetDrillImageSize(), 500);
    EXPECT_GT(f.KanjiLabel->font().pixelSize(), narrowPx);
    f.resize(420, 900);
    QApplication::processEvents();
    EXPECT_EQ(FlashcardKanjiFont.Font.Size, 500);
    // The picker is offered the chosen size; the size picked there is kept.
    int offered = 0;
    f.PickFont = [&offered](int, const QFont& now, bool* ok) {
        offered = now.pointSize();
        *ok = true;
        QFont picked = now;
        picked.setPointSize(120);
        return picked;
    };
    f.FontMenuItemClick(0);
    EXPECT_EQ(offered, 500);
    EXPECT_EQ(FlashcardKanjiFont.Font.Size, 120);
    EXPECT_EQ(f.SetDrillImageSize(), std::min(120, f.UpperPanel->width() - 2));
    EXPECT_LT(f.KanjiLabel->font().pixelSize(), narrowPx + 1);
}

// The right answer of a typed question keeps to the lower panel: On, kun and
// meaning (three lines) in a short frame are set smaller, never cut.
TEST_F(DrillForm, TheRightAnswerOfATypedQuestionIsShownWhole) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11});
    for (const int guess : {GuessMeaning, GuessAll}) {
        for (const QSize size : {QSize(380, 560), QSize(380, 640), QSize(560, 900)}) {
            SCOPED_TRACE(size.height() * 10 + guess);
            TDrillForm f;
            f.resize(size);
            f.Session.Groups = &groups;
            f.Session.Kanji = [](int k) {
                return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("tree*wood*timber"),
                                                QStringLiteral("*boku*,*moku*"), QStringLiteral("1*ki*ko*"), QStringLiteral("ki, ko")};
            };
            DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
            s.guess = guess;
            s.delayTag = 9;  // the answer stays until Next
            drilltest::OpenAndAsk(f, s, false);
            ASSERT_TRUE(f.Session.running());
            f.ManualInputEdit->setText(QStringLiteral("zz"));
            f.ManualInputButton->click();
            ASSERT_EQ(f.Session.Run.node().Chosen, TypedWrong);
            const QLabel* a = f.CorrectWordLabel;
            ASSERT_FALSE(a->isHidden());
            // Three variants a line each, or meaning, kun and On a line each.
            EXPECT_EQ(a->text().count(QLatin1Char('\n')), 2) << a->text().toStdString();
            EXPECT_LE(a->geometry().bottom(), f.LowerPanel->height());
            EXPECT_GE(a->y(), f.ManualInputEdit->geometry().bottom());
            const QRect box = a->rect().adjusted(3, 2, -3, -2);
            EXPECT_LE(a->fontMetrics().boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, a->text()).height(), box.height())
                << a->font().pixelSize() << " px in " << box.height();
            EXPECT_GE(a->font().pixelSize(), 9);
            // Only a panel without the room sets the answer smaller.
            if (size.height() == 900) {
                EXPECT_EQ(a->font().pixelSize(), 20);
            }
        }
    }
}

// The filters that name a count take it from the counts the search-scope page
// shows (the database's count row): every edited kanji, and groups 1 to 13.
TEST_F(DrillForm, FilterCountsComeFromTheScopeCounts) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    const QString path = dir.filePath(QStringLiteral("counts.db"));
    {
        db::Connection c(QStringList{QStringLiteral("Database=") + path});
        c.connect(true);
        c.exec(QStringLiteral("Create table Kanji (Nomer integer primary key, Compounds, Utility integer)"));
        // Groups 7-24: 10, 20, ... 180.
        QStringList n;
        for (int g = 7; g <= 24; ++g) n << QString::number((g - 6) * 10);
        c.exec(QStringLiteral("Insert into Kanji values (5526, '=%1,', 0)").arg(n.join(QLatin1Char(','))));
    }
    auto module = std::make_unique<TTheDataModule>();
    module->FDConnection.setDatabasePath(path);
    module->FDConnection.connect(true);
    TheDataModule = module.get();
    // 1026 and groups 7-23 (10 ... 170); the grades (1026) and groups 7-13 (10 ... 70).
    const int edited = 1026 + 1530, joyoPlus = 1026 + 280;
    GroupSet groups = kanjiGroup({10});
    const struct {
        int language, scope, index;
        QString item;
    } cases[] = {
        {LangEnglish, ScopeAllKanji, 0, QStringLiteral("All %1 kanji").arg(edited)},
        {LangRussian, ScopeAllKanji, 0, QStringLiteral("Все %1 кандзи").arg(edited)},
        {LangItalian, ScopeAllKanji, 0, QStringLiteral("Tutti (%1)").arg(edited)},
        {LangEnglish, ScopeAllKanji, 4, QStringLiteral("Joyo Plus (%1)").arg(joyoPlus)},
        {LangRussian, ScopeSpecified, 4, QStringLiteral("Дзёё Плюс (%1)").arg(joyoPlus)},
        {LangEnglish, ScopeGroup, 8, QStringLiteral("Joyo Plus (%1)").arg(joyoPlus)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        InterfaceLanguage = c.language;
        TDrillForm f;
        f.Session.Groups = &groups;
        f.DrillSettingsString = ComposeSettingString(testSettings(ModePlainRun, c.scope));
        f.FormShow();
        ASSERT_GT(f.UtilityBox->count(), c.index);
        EXPECT_EQ(f.UtilityBox->itemText(c.index), c.item);
    }
    // Without the count row the numbers are 0 until the counts are known.
    module->FDConnection.exec(QStringLiteral("Delete from Kanji"));
    InterfaceLanguage = LangEnglish;
    TDrillForm f;
    f.DrillSettingsString = ComposeSettingString(testSettings(ModePlainRun, ScopeAllKanji));
    f.FormShow();
    EXPECT_EQ(f.UtilityBox->itemText(0), QStringLiteral("All 0 kanji"));
    EXPECT_EQ(f.UtilityBox->itemText(4), QStringLiteral("Joyo Plus (0)"));
    TheDataModule = nullptr;
}

// The first scope choice: the long Russian caption where its column has room,
// the short one where it has not (beside the card the kana choice shares its
// row, and with the program's font the long caption does not fit beside it);
// in the kana scope it names the kanji only. Either way it is whole.
TEST_F(DrillForm, TheFirstScopeCaptionFitsItsColumn) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    const struct {
        int language;
        int width;
        int scope;
        const char* caption;
    } cases[] = {
        {LangRussian, 410, ScopeAllKanji, "Все кандзи"},
        {LangRussian, 1200, ScopeAllKanji, "Все кандзи"},    {LangRussian, 1200, ScopeKana, "Кандзи"},
        {LangEnglish, 410, ScopeAllKanji, "All kanji"},      {LangEnglish, 410, ScopeKana, "Kanji"},
        {LangEnglish, 1200, ScopeAllKanji, "All kanji"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        InterfaceLanguage = c.language;
        TDrillForm f;
        f.resize(c.width, 760);
        f.DrillSettingsString = ComposeSettingString(testSettings(ModePlainRun, c.scope));
        f.FormShow();
        EXPECT_EQ(f.AllKanjiRB->text(), QString::fromUtf8(c.caption));
        EXPECT_LE(f.AllKanjiRB->sizeHint().width(), f.AllKanjiRB->width());
        EXPECT_FALSE(f.AllKanjiRB->geometry().intersects(f.KanaRB->geometry()));
    }
}

// The filter box shows its choice whole in a narrow panel, where it may reach
// the frame's edge; in the kana scope it stops short of the kana box.
TEST_F(DrillForm, TheFilterBoxShowsItsChoiceWhole) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12});
    const struct {
        int language;
        int width;
        int scope;
    } cases[] = {
        {LangEnglish, 350, ScopeGroup}, {LangRussian, 350, ScopeGroup}, {LangRussian, 350, ScopeAllKanji},
        {LangEnglish, 560, ScopeGroup}, {LangRussian, 350, ScopeKana},  {LangEnglish, 560, ScopeKana},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.width << " " << c.scope);
        InterfaceLanguage = c.language;
        TDrillForm f;
        f.resize(c.width, 760);
        f.Session.Groups = &groups;
        f.DrillSettingsString = ComposeSettingString(testSettings(ModePlainRun, c.scope));
        f.FormShow();
        const QRect box = f.UtilityBox->geometry();
        EXPECT_LE(box.right(), c.width - 1);
        EXPECT_FALSE(box.intersects(f.UtilityLabel->geometry()));
        if (c.scope == ScopeKana) {
            EXPECT_FALSE(f.KanaBox->isHidden());
            EXPECT_FALSE(box.intersects(f.KanaBox->geometry()));
        } else {
            EXPECT_GE(box.width(), QFontMetrics(f.UtilityBox->font()).horizontalAdvance(f.UtilityBox->currentText()) + 30)
                << f.UtilityBox->currentText().toStdString();
        }
    }
    // Switching the scope to kana and back moves the box's edge with it.
    InterfaceLanguage = LangEnglish;
    TDrillForm f;
    f.resize(350, 760);
    f.Session.Groups = &groups;
    f.DrillSettingsString = ComposeSettingString(testSettings(ModePlainRun, ScopeGroup));
    f.FormShow();
    const int wide = f.UtilityBox->width();
    f.KanaRB->click();
    EXPECT_FALSE(f.UtilityBox->geometry().intersects(f.KanaBox->geometry()));
    f.CustomGroupRB->click();
    EXPECT_EQ(f.UtilityBox->width(), wide);
}

// The set-up in narrow and wide panels, in each interface language, in the
// kana scope and a kanji scope, in a test, a plain run and a slideshow (the seconds box
// beside its choice): every choice shows its whole caption (broken into two
// lines where even the smallest font leaves no room), the voiced-marks box,
// the script choice and the filters show their whole texts, nothing
// overlaps and everything stays in the frame; in the kana scope the filter's
// caption stands before the difficulty filter. Widened again, the captions
// are whole on one line.
TEST_F(DrillForm, SetUpControlsShowTheirTextsWhole) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12});
    for (const int language : {LangEnglish, LangRussian, LangItalian})
        for (const int scope : {ScopeKana, ScopeGroup})
            for (const int mode : {ModeMultipleChoice, ModePlainRun, ModeSlideshow})
                for (const int width : {350, 410, 900}) {
                    SCOPED_TRACE(testing::Message() << language << " " << scope << " " << mode << " " << width);
                    InterfaceLanguage = language;
                    TDrillForm f;
                    f.resize(width, 760);
                    f.Session.Groups = &groups;
                    f.DrillSettingsString = ComposeSettingString(testSettings(mode, ScopeGroup));
                    f.FormShow();
                    f.show();
                    if (scope == ScopeKana) f.KanaRB->click();
                    QCoreApplication::processEvents();
                    const bool kana = scope == ScopeKana;
                    ASSERT_EQ(f.KanaBox->isHidden(), !kana);
                    ASSERT_EQ(f.TentenCheckBox->isHidden(), !kana);
                    QList<QWidget*> shown = {f.DirectionBoxButton0, f.DirectionBoxButton1, f.RBMultipleChoice, f.RBManualInput,
                                             f.RBPlainRun,          f.RBSlideshow,         f.AllKanjiRB,       f.KanaRB,
                                             f.UtilityBox,          f.SettingsButton,      f.UtilityLabel,     f.NextButton};
                    QList<const QComboBox*> boxes = {f.UtilityBox};
                    // The kana scope hides the choices of a kanji scope.
                    if (!kana) shown << f.SpecifiedRB << f.CustomGroupRB;
                    if (kana) {
                        shown << f.TentenCheckBox << f.KanaBox;
                        boxes << f.KanaBox;
                        const QSize tenten = f.TentenCheckBox->sizeHint();
                        EXPECT_LE(tenten.width(), f.TentenCheckBox->width()) << f.TentenCheckBox->text().toStdString();
                        EXPECT_LE(tenten.height(), f.TentenCheckBox->height()) << f.TentenCheckBox->text().toStdString();
                        EXPECT_TRUE(f.TentenCheckBox->text().contains(QStringLiteral("゛")));
                        EXPECT_TRUE(f.TentenCheckBox->text().contains(QStringLiteral("゜")));
                        if (f.SideColumnLayout()) {
                            // Beside the card: the caption above the difficulty filter.
                            EXPECT_LE(f.UtilityLabel->geometry().bottom(), f.KanaBox->y());
                            EXPECT_EQ(f.UtilityLabel->x(), f.KanaBox->x());
                        } else {
                            EXPECT_EQ(f.UtilityLabel->y(), f.KanaBox->y());
                            EXPECT_LT(f.UtilityLabel->x(), f.KanaBox->x());
                        }
                    } else {
                        shown << f.GroupsBox << f.GuessCaption;
                        // The data to show: a list above the card, a column of choices beside it.
                        if (f.SideColumnLayout()) {
                            for (QRadioButton* b : f.GuessBoxButton)
                                if (!b->isHidden()) shown << b;
                            EXPECT_FALSE(f.GuessBoxButton[0]->isHidden());
                        } else {
                            shown << f.GuessBox;
                            boxes << f.GuessBox;
                        }
                        EXPECT_LE(f.GuessCaption->sizeHint().width(), f.GuessCaption->width()) << f.GuessCaption->text().toStdString();
                    }
                    if (mode == ModeSlideshow) shown << f.TimerEditBox << f.SecLabel;
                    for (const QComboBox* box : boxes)
                        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->currentText()) + 30)
                            << box->currentText().toStdString();
                    if (kana) {
                        for (const QComboBox* box : boxes)
                            for (int i = 0; i < box->count(); ++i)
                                EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->itemText(i)) + 30)
                                    << box->itemText(i).toStdString();
                    }
                    for (qsizetype i = 0; i < shown.size(); ++i) {
                        EXPECT_FALSE(shown[i]->isHidden()) << i;
                        EXPECT_LE(shown[i]->geometry().right(), width - 1) << i;
                        for (qsizetype j = i + 1; j < shown.size(); ++j)
                            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry())) << i << " and " << j;
                    }
                    QList<QRadioButton*> choices = {f.DirectionBoxButton0, f.DirectionBoxButton1, f.RBMultipleChoice,
                                                    f.RBManualInput,       f.RBPlainRun,          f.RBSlideshow,
                                                    f.AllKanjiRB,          f.SpecifiedRB,         f.CustomGroupRB,
                                                    f.KanaRB};
                    for (QRadioButton* b : f.GuessBoxButton)
                        if (!b->isHidden()) choices << b;
                    for (const QRadioButton* b : choices) {
                        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
                        EXPECT_LE(b->sizeHint().height(), b->height()) << b->text().toStdString();
                    }
                    f.resize(1200, 760);
                    QCoreApplication::processEvents();
                    for (const QRadioButton* b : choices) EXPECT_FALSE(b->text().contains(QLatin1Char('\n'))) << b->text().toStdString();
                }
}

// A larger text size given to the panel while it shows (the interface's text
// size changed) fits the kana scope's captions again, each whole.
TEST_F(DrillForm, KanaCaptionsFitAgainAfterTheTextSizeChanges) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12});
    for (const int language : {LangEnglish, LangRussian, LangItalian})
        for (const int width : {344, 410}) {
            SCOPED_TRACE(testing::Message() << language << " " << width);
            InterfaceLanguage = language;
            TDrillForm f;
            f.resize(width, 760);
            f.Session.Groups = &groups;
            f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
            f.FormShow();
            f.show();
            f.KanaRB->click();
            QCoreApplication::processEvents();
            QFont larger = f.font();
            larger.setPointSizeF(larger.pointSizeF() + 2);
            f.setFont(larger);
            QCoreApplication::processEvents();
            for (const QWidget* w : std::initializer_list<const QWidget*>{f.TentenCheckBox, f.UtilityLabel, f.KanaRB}) {
                EXPECT_LE(w->sizeHint().width(), w->width()) << w->metaObject()->className();
                EXPECT_LE(w->geometry().right(), width - 1) << w->metaObject()->className();
            }
            EXPECT_LE(f.TentenCheckBox->sizeHint().height(), f.TentenCheckBox->height());
        }
}

// Data -> Kanji in a panel as small as the drill's at 800 by 600: the
// question's panel is so low that the Hint button stands beside the data's
// middle; a long meaning keeps to the button's left instead of running under it.
TEST_F(DrillForm, TheDataOnTopKeepClearOfTheHintButton) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12, 13});
    TDrillForm f;
    f.resize(350, 400);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) {
        return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("Shinto purification rite"), {}, {}, {}};
    };
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
    s.direction = 1;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    ASSERT_FALSE(f.HintButton->isHidden());
    ASSERT_LT(f.UpperPanel->height(), 140);
    const QRect button = f.HintButton->geometry();
    int shown = 0;
    for (QLabel* l : f.DataSide->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&f) || l->text().isEmpty()) continue;
        ++shown;
        const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
        EXPECT_FALSE(r.intersects(button)) << l->text().toStdString() << " " << r.y() << "+" << r.height() << " " << button.y() << " up " << f.UpperPanel->height();
    }
    EXPECT_GT(shown, 0);
}

// The pad's instruction stands whole at the bottom of the answer panel, in a
// panel as short as the drill's at 800 by 600 and in a tall one; the arrow to
// the pad only where the screen is larger than the smallest.
TEST_F(DrillForm, ThePadInstructionStandsWholeAtThePanelBottom) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11});
    const struct {
        int language;
        QSize size;
        int buttonSize;
    } cases[] = {{LangEnglish, QSize(350, 490), 16}, {LangRussian, QSize(350, 490), 16}, {LangEnglish, QSize(700, 900), 24}};
    const int savedSize = RadicalButtonSize;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.size.width() << "x" << c.size.height());
        InterfaceLanguage = c.language;
        RadicalButtonSize = c.buttonSize;
        TDrillForm f;
        f.resize(c.size);
        f.Session.Groups = &groups;
        f.QuilloForDrill = [](bool, bool, bool) {};
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.direction = 1;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        ASSERT_TRUE(f.QuilloInfoLabel->isVisibleTo(&f));
        const QRect label = f.QuilloInfoLabel->geometry();
        EXPECT_TRUE(f.LowerPanel->rect().contains(label));
        EXPECT_GE(label.bottom(), f.LowerPanel->height() - 8);
        const QRect text = f.QuilloInfoLabel->fontMetrics().boundingRect(QRect(0, 0, label.width(), 1000), Qt::TextWordWrap | Qt::AlignHCenter,
                                                                          f.QuilloInfoLabel->text());
        EXPECT_LE(text.height(), label.height()) << f.QuilloInfoLabel->text().toStdString();
        EXPECT_EQ(f.ArrowLabel->isVisibleTo(&f), c.buttonSize > 16);
    }
    RadicalButtonSize = savedSize;
}

// Data -> Kanji by manual input: the pad is lent for each open question, what
// it recognises becomes the drawn answer, a word is drawn character by
// character, and the pad goes back when the drill stops.
TEST_F(DrillForm, DrawnAnswersComeFromThePad) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiThenWordGroup(false);
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("木"), QStringLiteral("tree"), {}, {}, {}}; };
    struct Lend { bool start, byCharacters, wantsKana; };
    std::vector<Lend> lent;
    f.QuilloForDrill = [&](bool start, bool byCharacters, bool wantsKana) { lent.push_back({start, byCharacters, wantsKana}); };
    int nextPressed = 0;
    f.PressPadNext = [&] {
        ++nextPressed;
        f.AddToWordHead();   // what the pad's Next does in the drill
    };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.direction = 1;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.enterWhenCorrect = true;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());

    // The kanji: the pad comes, whole; a wrong drawing waits for Enter, the
    // right one is entered at once.
    ASSERT_EQ(lent.size(), 1u);
    EXPECT_TRUE(lent[0].start);
    EXPECT_FALSE(lent[0].byCharacters);
    EXPECT_FALSE(lent[0].wantsKana);
    EXPECT_EQ(f.QuilloInfoLabel->text(), QStringLiteral("Draw this kanji in Quillo"));
    EXPECT_TRUE(f.QuilloInfoLabel->isVisibleTo(&f));
    f.ShowQuilloResults(QStringLiteral("本"), 11, false);
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("本"));
    EXPECT_FALSE(f.QuilloInfoLabel->isVisibleTo(&f));
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    f.HideQuilloResults();   // the pad's Clear
    EXPECT_TRUE(f.DrawnAnswer().isEmpty());
    EXPECT_TRUE(f.AnswerRect[0]->isHidden());
    EXPECT_TRUE(f.QuilloInfoLabel->isVisibleTo(&f));
    f.ShowQuilloResults(QStringLiteral("木"), 10, false);
    EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, 1);

    // On to the word at once: drawn by characters; a right first character
    // presses Next.
    ASSERT_TRUE(f.Session.Items[size_t(f.Session.Run.node().Nomer)].isWord());
    ASSERT_EQ(lent.size(), 2u);
    EXPECT_TRUE(lent[1].start);
    EXPECT_TRUE(lent[1].byCharacters);
    EXPECT_TRUE(f.QuilloInfoLabel->text().startsWith(QStringLiteral("Draw this word in Quillo,\none kanji after another")));
    f.ShowQuilloResults(QStringLiteral("学"), 1, false);
    EXPECT_EQ(nextPressed, 1);
    EXPECT_EQ(f.WordHead, QStringLiteral("学"));
    f.ShowQuilloResults(QStringLiteral("校"), 2, false);
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("学校"));
    EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, 2);

    // Stopping the drill gives the pad back.
    f.ClearAll(false);
    ASSERT_FALSE(lent.empty());
    EXPECT_FALSE(lent.back().start);
    EXPECT_FALSE(f.QuilloLent);
}

// Once a drawn question is answered its two plates are links, as choice
// plates are: the kanji the pad read and the right one open their entries, a
// drawn word goes to the search of pasted text and the right word opens its
// card. While the question is open they do nothing.
TEST_F(DrillForm, AnsweredDrawnPlatesOpenWhatTheyHold) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiThenWordGroup(false);
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("木"), QStringLiteral("tree"), {}, {}, {}}; };
    f.QuilloForDrill = [](bool, bool, bool) {};
    f.PressPadNext = [&f] { f.AddToWordHead(); };
    QStringList pasted;
    std::vector<int> cards, entries;
    f.SearchPastedText = [&](const QString& t) { pasted << t; };
    f.OpenWordCard = [&](int ti, std::optional<QPoint>) { cards.push_back(ti); };
    f.OpenEntry = [&](int k, int) { entries.push_back(k); };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.direction = 1;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.delayTag = 9;  // each answer stays until Next
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    const auto click = [&f](int j) { QTest::mouseClick(f.AnswerRect[j], Qt::LeftButton, {}, QPoint(5, 5)); };

    f.ShowQuilloResults(QStringLiteral("本"), 11, false);
    click(0);
    EXPECT_TRUE(entries.empty()) << "open: not a link yet";
    f.ManualInputButton->click();
    ASSERT_EQ(f.Session.Run.node().Chosen, TypedWrong);
    ASSERT_TRUE(f.AnswerRect[1]->isVisible());
    click(0);
    click(1);
    EXPECT_EQ(entries, (std::vector<int>{11, 10}));

    f.NextButton->click();
    ASSERT_TRUE(f.Session.Items[size_t(f.Session.Run.node().Nomer)].isWord());
    f.ShowQuilloResults(QStringLiteral("学"), 0, false);
    f.ManualInputButton->click();
    ASSERT_EQ(f.Session.Run.node().Chosen, TypedWrong);
    click(0);
    click(1);
    EXPECT_EQ(pasted, QStringList{QStringLiteral("学")});
    EXPECT_EQ(cards, std::vector<int>{7});
    EXPECT_EQ(entries.size(), 2u);
    // Back on the kanji, the plate still holds the kanji read then.
    f.BackButton->click();
    ASSERT_FALSE(f.Session.Items[size_t(f.Session.Run.node().Nomer)].isWord());
    click(0);
    EXPECT_EQ(entries, (std::vector<int>{11, 10, 11}));
}

// Results of a drawn test: at an answered question the pad goes back and the
// drawn answer stays in view with its mark; at a question left open (the last
// one skipped) the pad stays with it, for the test to go on.
TEST_F(DrillForm, ResultsKeepThePadOnlyForAnOpenDrawnQuestion) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    for (const bool skipLast : {false, true}) {
        SCOPED_TRACE(skipLast ? "last skipped" : "stopped");
        GroupSet groups = kanjiGroup({10, 20, 30});
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) {
            return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("tree"), {}, {}, {}};
        };
        std::vector<bool> lent;
        f.QuilloForDrill = [&](bool start, bool, bool) { lent.push_back(start); };
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.direction = 1;
        s.randomOrder = false;
        s.randomizeEachRound = false;
        s.delayTag = 9;
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
        f.ShowQuilloResults(QString(QChar(0x6728 + 10)), 10, false);
        f.ManualInputButton->click();
        ASSERT_EQ(f.Session.Run.node().Chosen, TypedRight);
        f.NextButton->click();
        if (skipLast) {
            f.ShowQuilloResults(QString(QChar(0x6728 + 20)), 20, false);
            f.ManualInputButton->click();
            f.NextButton->click();
            f.SkipButton->click();  // the last one: all answered or skipped
        } else {
            f.ClearButton->click();  // Stop at the open second question
        }
        ASSERT_FALSE(f.ResultsPlate->isHidden());
        ASSERT_FALSE(lent.empty());
        if (skipLast) {
            EXPECT_LT(f.Session.Run.node().Chosen, 0);
            EXPECT_TRUE(f.QuilloLent);
            EXPECT_TRUE(lent.back());
        } else {
            EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Test interrupted"));
            EXPECT_EQ(f.Session.Run.node().Chosen, TypedRight);
            EXPECT_FALSE(f.QuilloLent);
            EXPECT_FALSE(lent.back());
            EXPECT_EQ(f.DrawnAnswer(), QString(QChar(0x6728 + 10)));
            EXPECT_TRUE(f.TickGlyph->isVisible());
        }
    }
}

// A wrong drawn attempt with attempts left: the plate and the panel turn the
// wrong colour with the cross and Enter goes; afterwards the drawing stays on
// its plate, the pad is not set again, Enter comes back and the attempts
// plate tells how many are left.
TEST_F(DrillForm, AWrongDrawnAttemptKeepsTheDrawing) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 20});
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) {
        return DrillSession::KanjiFacts{k == 10 ? QStringLiteral("木") : QStringLiteral("水"), QStringLiteral("tree"), {}, {}, {}};
    };
    int lent = 0;
    f.QuilloForDrill = [&](bool start, bool, bool) { lent += start; };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.direction = 1;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.attempts = 2;
    s.delayTag = 9;  // the answer stays until Next
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    ASSERT_EQ(lent, 1);
    const auto plateFill = [&f] {
        return f.AnswerRect[0]->styleSheet().section(QStringLiteral("background: "), 1).section(QLatin1Char(';'), 0, 0);
    };
    f.ShowQuilloResults(QStringLiteral("本"), 11, false);
    f.ManualInputButton->click();
    ASSERT_TRUE(f.WrongAttemptIndication);
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    EXPECT_EQ(plateFill(), QColor::fromRgba(drillform::drillColor(dcFlashcardWrongAnswerColor)).name());
    EXPECT_TRUE(f.BatsuGlyph->isVisible());
    EXPECT_EQ(f.BatsuGlyph->pos(), QPoint(7, 7));
    EXPECT_FALSE(f.ManualInputButton->isVisible());
    f.MChoiceTimerTimer();
    EXPECT_FALSE(f.WrongAttemptIndication);
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("本"));
    EXPECT_TRUE(f.AnswerRect[0]->isVisible());
    EXPECT_EQ(plateFill(), QColor::fromRgba(drillform::drillColor(dcFlashcardChoiceOptionColor)).name());
    EXPECT_FALSE(f.BatsuGlyph->isVisible());
    EXPECT_TRUE(f.ManualInputButton->isVisible());
    EXPECT_TRUE(f.AttemptLabel->isVisible());  // over Next, as after a wrong plate
    EXPECT_EQ(f.AttemptLabel->text(), QStringLiteral("1 more trial"));
    EXPECT_EQ(f.AttemptLabel->geometry(), f.NextButton->geometry());
    EXPECT_EQ(lent, 1);
    // The second Enter is the last attempt: the question closes as wrong.
    f.ManualInputButton->click();
    EXPECT_EQ(f.Session.Run.node().Chosen, TypedWrong);
    EXPECT_FALSE(f.AttemptLabel->isVisible());
}

// An entry pushing the pad aside leaves the button that brings it back in
// the answer panel, clear of the instruction's lines at the panel's bottom,
// in tall and short frames alike.
TEST_F(DrillForm, TheButtonThatBringsThePadBackLeavesTheInstructionWhole) {
    for (const QSize size : {QSize(560, 760), QSize(420, 600), QSize(560, 430), QSize(360, 520)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ResetProgramState();
        QTemporaryDir dir;
        DataDirectory = dir.path();
        GroupSet groups = kanjiGroup({10, 20});
        TDrillForm f;
        f.resize(size);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) {
            return DrillSession::KanjiFacts{k == 10 ? QStringLiteral("木") : QStringLiteral("水"), QStringLiteral("tree"), {}, {}, {}};
        };
        f.QuilloForDrill = [](bool, bool, bool) {};
        f.HidePad = [] {};
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.direction = 1;
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.QuilloLent);
        ASSERT_TRUE(f.QuilloInfoLabel->isVisible());
        f.HideQuillo();
        ASSERT_TRUE(f.ShowQuilloButton->isVisible());
        ASSERT_EQ(f.ShowQuilloButton->parentWidget(), f.QuilloInfoLabel->parentWidget());
        // The instruction's lines: bottom-aligned and centred in its label.
        const QLabel* info = f.QuilloInfoLabel;
        const QRect lines = info->fontMetrics().boundingRect(info->contentsRect(), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom,
                                                             info->text());
        const QRect text = lines.translated(info->pos());
        const QRect button = f.ShowQuilloButton->geometry();
        EXPECT_FALSE(button.intersects(text)) << "button " << button.y() << "-" << button.bottom() << ", text from " << text.y();
        EXPECT_TRUE(f.ShowQuilloButton->parentWidget()->rect().contains(button));
    }
}

// Another panel of the right column takes the pad back, or an entry pushes it
// aside, while a question waits for its drawing: coming back to the drill
// brings the pad again, but not for an answered one.
TEST_F(DrillForm, ThePadComesBackWithTheDrillForAnOpenDrawnQuestion) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 20});
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) {
        return DrillSession::KanjiFacts{k == 10 ? QStringLiteral("木") : QStringLiteral("水"), QStringLiteral("tree"), {}, {}, {}};
    };
    std::vector<bool> lent;
    f.QuilloForDrill = [&](bool start, bool, bool) { lent.push_back(start); };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.direction = 1;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.delayTag = 9;  // each answer stays until Next
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    ASSERT_EQ(lent, std::vector<bool>{true});

    // Away and back with the question open: the pad and its instruction return.
    f.hide();
    f.StopQuilloForDrill();
    EXPECT_FALSE(f.QuilloLent);
    f.show();
    f.FormShow();
    EXPECT_EQ(lent, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(f.QuilloLent);
    EXPECT_TRUE(f.QuilloInfoLabel->isVisible());
    EXPECT_EQ(f.Session.Run.CurrentNumber, 1);

    // An entry pushed the pad aside: opening the drill again brings it back.
    bool padShown = true;
    f.HidePad = [&] { padShown = false; };
    f.ShowPadAgain = [&] { padShown = true; };
    f.PadVisible = [&] { return padShown; };
    f.HideQuillo();
    ASSERT_FALSE(padShown);
    EXPECT_TRUE(f.ShowQuilloButton->isVisible());
    f.FormShow();
    padShown = false;  // the panel switch goes on to refresh the entry, which pushes the pad aside
    QCoreApplication::processEvents();
    EXPECT_TRUE(padShown);
    EXPECT_FALSE(f.ShowQuilloButton->isVisible());
    EXPECT_TRUE(f.QuilloLent);

    // Answered: the plates stay as they were and the pad stays away.
    f.ShowQuilloResults(QStringLiteral("木"), 10, false);
    f.ManualInputButton->click();
    ASSERT_EQ(f.Session.Run.CorrectlyChosenCounter, 1);
    f.hide();
    f.StopQuilloForDrill();
    lent.clear();
    f.show();
    f.FormShow();
    EXPECT_TRUE(lent.empty());
    EXPECT_FALSE(f.QuilloLent);
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("木"));
    EXPECT_TRUE(f.AnswerRect[0]->isVisible());
}

// Data -> Kanji by manual input: once answered, the answer plates under the
// pointer show the kanji drawn and the kanji asked for.
TEST_F(DrillForm, AnsweredPlatesOfADrawnAnswerShowTheirKanji) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    groups.DG[0].Items.push_back(DGItem::OfKanji(10));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("木"), QStringLiteral("tree"), {}, {}, {}}; };
    f.QuilloForDrill = [](bool, bool, bool) {};
    std::vector<int> shown;
    int hidden = 0;
    f.ResultList->ShowKanjiHint = [&](int k, QPoint) { shown.push_back(k); };
    f.ResultList->HideKanjiHint = [&] { ++hidden; };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.direction = 1;
    s.attempts = 1;
    s.delayTag = 9;  // until Next
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    f.ShowQuilloResults(QStringLiteral("本"), 11, false);  // drawn wrong, not yet entered
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(f.AnswerRect[0], &enter);
    EXPECT_TRUE(shown.empty());  // the question is open
    QApplication::sendEvent(f.AnswerRect[0], &leave);
    f.ManualInputButton->click();
    ASSERT_GE(f.Session.Run.node().Chosen, 0);
    QApplication::sendEvent(f.AnswerRect[0], &enter);
    QApplication::sendEvent(f.AnswerRect[0], &leave);
    QApplication::sendEvent(f.AnswerRect[1], &enter);
    QApplication::sendEvent(f.AnswerRect[1], &leave);
    EXPECT_EQ(shown, (std::vector<int>{11, 10}));
    EXPECT_EQ(hidden, 2);

    // A kana drawn: its reading, and the script it was drawn in.
    TDrillForm k;
    k.resize(560, 760);
    k.QuilloForDrill = [](bool, bool, bool) {};
    QStringList texts;
    k.ResultList->ShowCommonHint = [&](const QString& t, QPoint) { texts << t; };
    DrillSettings ks = testSettings(ModeManualInput, ScopeKana);
    ks.direction = 1;
    ks.attempts = 1;
    ks.delayTag = 9;
    drilltest::OpenAndAsk(k, ks, false);
    ASSERT_TRUE(k.Session.running());
    k.ShowQuilloResults(QStringLiteral("カ"), 0, false);
    k.ManualInputButton->click();
    ASSERT_GE(k.Session.Run.node().Chosen, 0);
    QApplication::sendEvent(k.AnswerRect[0], &enter);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], TranscribeReading(QStringLiteral("KA"), 1) + QStringLiteral(" (katakana)"));
}

namespace {

enum class By { Typing, Pad };
enum class Expect { Right, PartlyRight, Wrong };

// One manual-input question on a one-word group; the answer is made from the
// word itself, as a learner would type or draw it.
struct AnswerCase {
    const char* name;
    int direction;
    int wordInput;
    int guess;
    By by;
    std::function<QString(const DrillItem&)> answer;
    Expect expect;
};

QString kanaReading(const DrillItem& it) {
    const QString k = WordReadingInKana(it.TW, it.TT);
    return k.isEmpty() ? it.TW : k;
}

}  // namespace

// Typed and drawn answers on the full database are judged by what the mode
// asks: the written word, its reading in kana, or its reading or meaning.
TEST_F(DrillForm, TypedAndDrawnAnswersAreJudgedByTheWordInputMode) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    const QString kotoba = testsupport::FullDatabaseStockGroupFile(QStringLiteral("zorvane"), QStringLiteral("kotoba.kdg"));
    if (kotoba.isEmpty()) GTEST_SKIP() << "no stock group files";
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    db::Connection conn(QStringList{QStringLiteral("Database=") + path});
    conn.connect();
    ASSERT_TRUE(FormKanjiArray(conn, false));
    GroupSet stock;
    TangoWords words(conn);
    ASSERT_FALSE(ReadGroupsFile(kotoba, words.lookup(), stock.DG).bad());
    // A word of two or more characters with kanji in it, one plain meaning and a reading.
    std::optional<DGItem> chosen;
    for (const TDG& g : stock.DG) {
        for (const DGItem& it : g.Items) {
            if (it.TI <= 0 || it.TW.size() < 2 || it.TM.isEmpty() || it.TT.isEmpty() || it.TT.contains(QLatin1Char('*'))) continue;
            if (SeveralAnswers(PrepareTypedAnswer(it.TM), false) || WordReadingInKana(it.TW, it.TT).size() < 2) continue;
            chosen = it;
            break;
        }
        if (chosen) break;
    }
    ASSERT_TRUE(chosen.has_value());
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("one word");
    groups.DG[0].Items.push_back(*chosen);
    SCOPED_TRACE(chosen->TW.toStdString() + " " + chosen->TT.toStdString() + " " + chosen->TM.toStdString());

    auto written = [](const DrillItem& it) { return it.TW; };
    auto head = [](const DrillItem& it) { return it.TW.left(1); };
    auto meaning = [](const DrillItem& it) { return it.TM; };
    auto wrong = [](const DrillItem&) { return QStringLiteral("ぬぬぬ"); };
    const AnswerCase cases[] = {
        {"drawn word", 1, WimQuilloKanji, GuessMeaning, By::Pad, written, Expect::Right},
        {"drawn first character", 1, WimQuilloKanji, GuessMeaning, By::Pad, head, Expect::PartlyRight},
        {"drawn other word", 1, WimQuilloKanji, GuessMeaning, By::Pad, wrong, Expect::Wrong},
        {"drawn reading", 1, WimQuilloTranscription, GuessMeaning, By::Pad, kanaReading, Expect::Right},
        {"drawn reading in katakana", 1, WimQuilloTranscription, GuessMeaning, By::Pad,
         [](const DrillItem& it) {
             QString k = kanaReading(it);
             for (QChar& c : k)
                 if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096) c = QChar(c.unicode() + 0x60);
             return k;
         },
         Expect::Right},
        {"drawn start of the reading", 1, WimQuilloTranscription, GuessMeaning, By::Pad,
         [](const DrillItem& it) { return kanaReading(it).left(1); }, Expect::PartlyRight},
        {"drawn word instead of its reading", 1, WimQuilloTranscription, GuessMeaning, By::Pad, written, Expect::Wrong},
        {"typed word in Japanese", 1, WimTyping, GuessMeaning, By::Typing, written, Expect::Right},
        {"typed first character", 1, WimTyping, GuessMeaning, By::Typing, head, Expect::PartlyRight},
        {"typed meaning asked", 1, WimTypingRM, GuessKun, By::Typing, meaning, Expect::Right},
        {"typed reading in kana", 1, WimTypingRM, GuessMeaning, By::Typing, kanaReading, Expect::Right},
        {"typed reading in romaji", 1, WimTypingRM, GuessMeaning, By::Typing, [](const DrillItem& it) { return it.TT; }, Expect::Right},
        {"typed nonsense", 1, WimTypingRM, GuessMeaning, By::Typing, [](const DrillItem&) { return QStringLiteral("zzqx"); }, Expect::Wrong},
        {"typed meaning, Kanji -> Data", 0, WimQuilloKanji, GuessMeaning, By::Typing, meaning, Expect::Right},
        {"typed reading, Kanji -> Data", 0, WimQuilloKanji, GuessKun, By::Typing, kanaReading, Expect::Right},
        {"typed written word for the reading", 0, WimQuilloKanji, GuessKun, By::Typing, written, Expect::Wrong},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        int lent = 0;
        f.QuilloForDrill = [&](bool start, bool, bool) { lent += start; };
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.direction = c.direction;
        s.wordInput = c.wordInput;
        s.guess = c.guess;
        s.attempts = 1;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        EXPECT_EQ(lent > 0, c.by == By::Pad);  // typed answers never take the pad
        const DrillItem& it = f.Session.Items[size_t(f.Session.Run.node().Nomer)];
        const QString answer = c.answer(it);
        if (c.by == By::Pad) f.ShowQuilloResults(answer, 0, false);
        else f.ManualInputEdit->setText(answer);
        const AnswerCheckResult r = f.Session.CheckCurrent(c.by == By::Pad ? f.DrawnAnswer() : f.ManualInputEdit->text());
        EXPECT_EQ(r.correct, c.expect == Expect::Right);
        EXPECT_EQ(r.partial, c.expect == Expect::PartlyRight);
        ASSERT_TRUE(f.ManualInputButton->isEnabled());
        f.ManualInputButton->click();
        // A right beginning is entered as a wrong answer.
        EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, c.expect == Expect::Right ? 1 : 0);
        EXPECT_EQ(f.Session.Run.WrongCount(), c.expect == Expect::Right ? 0 : 1);
        EXPECT_FALSE(f.ResultsPlate->isHidden());
    }
}

// A gloss that is a group of running text comes with a bar: the card shows
// it in italics, and the bar is no part of the answer a learner types.
TEST_F(DrillForm, AnItalicGlossIsShownInItalicsAndAnsweredWithoutItsBar) {
    ResetProgramState();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("words");
    DGItem w;
    w.TI = 7;
    w.Kanji = -7;
    w.TW = QStringLiteral("欅");
    w.TT = QStringLiteral("keyaki");
    w.TM = ExtractShortMeaning(QStringLiteral("#a kind of tree# (Zelkova serrata); elm"));
    ASSERT_EQ(w.TM, QStringLiteral("|a kind of tree"));
    groups.DG[0].Items.push_back(w);

    TDrillForm card;
    card.resize(560, 760);
    card.Session.Groups = &groups;
    DrillSettings plain = testSettings(ModePlainRun, ScopeGroup);
    plain.guess = GuessMeaning;
    drilltest::OpenAndAsk(card, plain, false);
    card.ShowButton->click();
    EXPECT_FALSE(card.MLabel[0]->isHidden());
    EXPECT_EQ(card.MLabel[0]->text(), QStringLiteral("A kind of tree"));
    EXPECT_TRUE(card.MLabel[0]->font().italic());

    TDrillForm typed;
    typed.resize(560, 760);
    typed.Session.Groups = &groups;
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.direction = 1;
    s.wordInput = WimTypingRM;
    s.guess = GuessKun;  // the reading is shown, the meaning asked
    s.attempts = 1;
    drilltest::OpenAndAsk(typed, s, false);
    ASSERT_TRUE(typed.Session.running());
    EXPECT_EQ(typed.RightAnswerText(0), QStringLiteral("a kind of tree"));
    typed.ManualInputEdit->setText(QStringLiteral("a kind of tree"));
    EXPECT_TRUE(typed.Session.CheckCurrent(typed.ManualInputEdit->text()).correct);
}

// Kana typed in romaji and drawn on the pad, right and wrong.
TEST_F(DrillForm, KanaAnswersTypedOrDrawn) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    struct Case {
        int direction;
        bool right;
    };
    for (const Case c : {Case{0, true}, Case{0, false}, Case{1, true}, Case{1, false}}) {
        SCOPED_TRACE(c.direction * 10 + c.right);
        TDrillForm f;
        f.resize(560, 760);
        f.QuilloForDrill = [](bool, bool, bool) {};
        DrillSettings s = testSettings(ModeManualInput, ScopeKana);
        s.direction = c.direction;
        s.attempts = 1;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        bool katakana = false;
        const int cp = f.Session.kanaCodePoint(f.Session.Run.node().Nomer, &katakana);
        const int hiragana = katakana ? cp - 96 : cp;
        if (c.direction == 0) {
            const QString romaji = NormalizeNotation(KanaToNotation(hiragana));
            f.ManualInputEdit->setText(c.right ? romaji.toUpper() : romaji + QStringLiteral("q"));
        } else {
            f.ShowQuilloResults(c.right ? QString(QChar(cp)) : QString(QChar(cp == 0x3042 ? 0x3044 : 0x3042)), 0, false);
        }
        f.ManualInputButton->click();
        EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, c.right ? 1 : 0);
        EXPECT_EQ(f.Session.Run.WrongCount(), c.right ? 0 : 1);
    }
}

// After a right answer the drill moves on by itself after a delay, or at
// Next: whichever comes first, the other one must not move it again.
TEST_F(DrillForm, OneAnswerMovesOnOnceWhetherTheTimerOrNextComesFirst) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    for (const bool timerFirst : {true, false}) {
        for (const int mode : {ModeMultipleChoice, ModeManualInput}) {
            SCOPED_TRACE(std::to_string(timerFirst) + " " + std::to_string(mode));
            TDrillForm f;
            f.resize(560, 760);
            f.Session.Rng.seed(5);
            DrillSettings s = testSettings(mode, ScopeKana);
            s.delayTag = 2;  // two seconds, then on by itself
            drilltest::OpenAndAsk(f, s, false);
            ASSERT_TRUE(f.Session.running());
            const int total = f.Session.Run.TotalNumber();
            ASSERT_GT(total, 3);
            auto number = [&](int i) { return QStringLiteral("%1 of %2").arg(i).arg(total); };
            EXPECT_EQ(f.NumberLabel->text(), number(1));
            // An open question of a test waits for its answer.
            EXPECT_FALSE(f.NextButton->isEnabled());
            if (mode == ModeMultipleChoice) {
                answer(f, true);
            } else {
                const int cp = f.Session.kanaCodePoint(f.Session.Run.node().Nomer);
                f.ManualInputEdit->setText(NormalizeNotation(KanaToNotation(cp)));
                f.ManualInputButton->click();
            }
            ASSERT_EQ(f.Session.Run.CorrectlyChosenCounter, 1);
            ASSERT_TRUE(f.MChoiceTimer->isActive());
            EXPECT_TRUE(f.NextButton->isEnabled());
            if (timerFirst) {
                f.MChoiceTimerTimer();  // what the timer runs when it fires
                EXPECT_EQ(f.NumberLabel->text(), number(2));
                f.NextButton->click();  // the click meant for the first card
            } else {
                f.NextButton->click();
                EXPECT_EQ(f.NumberLabel->text(), number(2));
                EXPECT_FALSE(f.MChoiceTimer->isActive());
                f.MChoiceTimerTimer();  // a timeout already on its way
            }
            EXPECT_EQ(f.NumberLabel->text(), number(2));
            EXPECT_LT(f.Session.Run.node().Chosen, 0);
        }
    }
}

// The results list: a click on a row brings that question back as a card;
// with "Show the list only on request" the list waits for the actions menu;
// an interrupted test shows its results again at Stop; the close button hides
// the plate; once the results stood, Clear ends the run.
TEST_F(DrillForm, ResultsListRowsBringQuestionsBackAndTheResultsComeAgain) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Rng.seed(11);
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeKana);
    s.listOnlyOnRequest = true;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    const int total = f.Session.Run.TotalNumber();
    ASSERT_GT(total, 5);
    std::vector<int> wrongOnes;
    // All but the last answered, Stop: the results of the interrupted test.
    for (int i = 0; i + 1 < total; ++i) {
        const bool right = i % 4 != 1;
        if (!right) wrongOnes.push_back(f.Session.Run.node().Nomer);
        answer(f, right);
    }
    f.ClearButton->click();
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    ASSERT_EQ(f.ResultList->Chislo, int(wrongOnes.size()));
    const QString results = f.MChResultsLabel->text();
    // The list waits for its menu item.
    EXPECT_TRUE(f.ResultList->isHidden());
    ASSERT_NE(f.ShowFullListOfResults, nullptr);
    EXPECT_TRUE(f.ShowFullListOfResults->isVisible());
    f.ShowFullListOfResults->trigger();
    EXPECT_FALSE(f.ResultList->isHidden());
    EXPECT_FALSE(f.ShowFullListOfResults->isVisible());

    // A click on the second row: that question, answered wrongly, as a card.
    QTest::mouseClick(f.ResultList->surface(), Qt::LeftButton, {}, f.ResultList->CellRect(1).center());
    EXPECT_TRUE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.Session.Run.node().Nomer, wrongOnes[1]);
    EXPECT_TRUE(f.Session.Run.isWrong(f.Session.Run.node()));
    const int at = f.Session.Run.CurrentNumber;
    EXPECT_EQ(f.NumberLabel->text(), QStringLiteral("%1 of %2").arg(at).arg(total));
    EXPECT_EQ(f.Session.Run.Nodes[size_t(at - 1)].Nomer, wrongOnes[1]);
    // On from there the interrupted test goes on at its open question, which
    // is answered: the results of the whole test, with the same list.
    f.GoToEndButton->click();
    EXPECT_EQ(f.Session.Run.CurrentNumber, total);
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Stop"));
    answer(f, true);
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Test completed"));
    EXPECT_NE(f.MChResultsLabel->text(), results);
    EXPECT_EQ(f.ResultList->Chislo, int(wrongOnes.size()));
    EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, total - int(wrongOnes.size()));
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Clear"));
    // The close button hides the plate; Stop brings it back in the same
    // round, and Clear then ends the run.
    f.MChCloseButton->click();
    EXPECT_TRUE(f.ResultsPlate->isHidden());
    EXPECT_TRUE(f.Session.running());
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Stop"));
    f.ClearButton->click();
    EXPECT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.MChHeadingLabel->text(), QStringLiteral("Test completed"));
    EXPECT_EQ(f.Session.Run.RoundNumber, 1);
    EXPECT_TRUE(f.RoundNumberLabel->isHidden());
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Clear"));
    f.ClearButton->click();
    EXPECT_FALSE(f.Session.running());
}

namespace {

QString fill(const QWidget* w) {
    return w->styleSheet().section(QStringLiteral("background: "), 1).section(QLatin1Char(';'), 0, 0);
}

}  // namespace

// The answer plates of a drawn answer: the drawing on the first, the right
// answer under it when wrong; hints write onto the plate after what was drawn
// right; Erase and "Remove hint" take the drawing back; the pad steps aside
// for an entry and comes back by the button or the arrow.
TEST_F(DrillForm, DrawnAnswerPlatesHintsEraseAndThePadSteppingAside) {
    ResetProgramState();
    // A screen with room for the arrow to the pad.
    struct KeepButtonSize {
        int saved = RadicalButtonSize;
        ~KeepButtonSize() { RadicalButtonSize = saved; }
    } keep;
    RadicalButtonSize = 24;
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiThenWordGroup(false);
    groups.DG[0].Items.push_back(DGItem::OfKanji(20));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) {
        return DrillSession::KanjiFacts{k == 10 ? QStringLiteral("木") : QStringLiteral("水"), QStringLiteral("tree"), {}, {}, {}};
    };
    f.QuilloForDrill = [](bool, bool, bool) {};
    int cleared = 0, shownAgain = 0, hidden = 0;
    std::vector<int> positions;
    bool padVisible = true;
    f.ClearPad = [&] { ++cleared; };
    f.PrepareForNextKanji = [&](int p) { positions.push_back(p); };
    f.HidePad = [&] {
        ++hidden;
        padVisible = false;
    };
    f.PadVisible = [&] { return padVisible; };
    f.ShowPadAgain = [&] {
        ++shownAgain;
        padVisible = true;
    };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.direction = 1;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.attempts = 1;
    s.delayTag = 9;  // each answer stays until Next
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());

    // The data stand on top; the answer plates have the lower half.
    EXPECT_EQ(f.DataLabel->parentWidget(), f.UpperPanel);
    EXPECT_TRUE(f.KanjiLabel->isHidden());
    // 木: the instruction and the arrow, no plate yet.
    EXPECT_TRUE(f.ArrowLabel->isVisible());
    EXPECT_TRUE(f.AnswerRect[0]->isHidden());
    EXPECT_TRUE(f.ManualInputEdit->isHidden());
    // A hint puts the kanji on the plate; a drawing replaces the hint.
    f.HintButton->click();
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("木"));
    EXPECT_TRUE(f.RemoveHintButton->isVisible());
    EXPECT_FALSE(f.HintButton->isEnabled());
    f.ShowQuilloResults(QStringLiteral("本"), 11, false);
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("本"));
    EXPECT_TRUE(f.RemoveHintButton->isHidden());
    EXPECT_TRUE(f.HintButton->isEnabled());
    EXPECT_TRUE(f.EraseButton->isHidden());  // a kanji is drawn whole
    f.ManualInputButton->click();
    // Wrong: the drawing in the wrong colour with the cross, the kanji below with the tick.
    EXPECT_EQ(f.Session.Run.WrongCount(), 1);
    EXPECT_EQ(f.Session.Run.HintCounter, 1);
    EXPECT_TRUE(f.BatsuGlyph->isVisible());
    EXPECT_TRUE(f.TickGlyph->isVisible());
    EXPECT_EQ(f.AnswerLabel[1]->text(), QStringLiteral("木"));
    EXPECT_TRUE(f.AnswerRect[1]->isVisible());
    EXPECT_EQ(fill(f.AnswerRect[0]), QStringLiteral("#ffb090"));
    EXPECT_EQ(fill(f.AnswerRect[1]), QStringLiteral("#b0e0e6"));
    EXPECT_GT(f.TickGlyph->y(), f.AnswerRect[1]->y());

    // 学校, drawn by characters: the first one confirmed, the second drawn,
    // then Erase takes the whole word back and the pad starts at 1 again.
    f.NextButton->click();
    ASSERT_TRUE(f.Session.Items[size_t(f.Session.Run.node().Nomer)].isWord());
    f.ShowQuilloResults(QStringLiteral("学"), 1, false);
    EXPECT_TRUE(f.EraseButton->isVisible());
    f.AddToWordHead();  // the pad's Next
    f.ShowQuilloResults(QStringLiteral("校"), 2, false);
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("学校"));
    positions.clear();
    f.EraseButton->click();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(f.WordHead.isEmpty());
    EXPECT_TRUE(f.AnswerRect[0]->isHidden());
    EXPECT_EQ(positions, std::vector<int>{1});
    // 学 drawn right and taken by the pad's Next, which counts it: the first
    // hint adds the missing 校, and is the only hint counted.
    const int hintsBefore = f.Session.Run.HintCounter;
    f.ShowQuilloResults(QStringLiteral("学"), 1, false);
    f.AddToWordHead();
    ++f.HintRevealed;
    f.HintButton->click();
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("学校"));
    EXPECT_FALSE(f.HintButton->isEnabled());
    EXPECT_EQ(f.Session.Run.HintCounter, hintsBefore + 1);
    EXPECT_EQ(positions.back(), 3);
    f.ManualInputButton->click();
    EXPECT_EQ(f.Session.Run.CorrectlyChosenCounter, 1);
    EXPECT_TRUE(f.TickGlyph->isVisible());
    EXPECT_TRUE(f.BatsuGlyph->isHidden());
    EXPECT_TRUE(f.AnswerRect[1]->isHidden());
    EXPECT_EQ(fill(f.AnswerRect[0]), QStringLiteral("#b0e0e6"));

    // 水: "Remove hint" takes the hinted kanji away; the entry makes the pad
    // step aside, and the button or the arrow brings it back.
    f.NextButton->click();
    f.HintButton->click();
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("水"));
    padVisible = false;  // the user looks at something else meanwhile
    f.RemoveHintButton->click();
    EXPECT_TRUE(f.AnswerRect[0]->isHidden());
    EXPECT_TRUE(f.RemoveHintButton->isHidden());
    EXPECT_TRUE(f.HintButton->isEnabled());
    EXPECT_TRUE(f.ShowQuilloButton->isVisible());
    f.ShowQuilloButton->click();
    EXPECT_EQ(shownAgain, 1);
    EXPECT_TRUE(f.ShowQuilloButton->isHidden());
    f.HideQuillo();
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(f.ShowQuilloButton->isVisible());
    ASSERT_TRUE(f.ArrowLabel->isVisible());
    QTest::mouseClick(f.ArrowLabel, Qt::LeftButton);
    EXPECT_EQ(shownAgain, 2);

    // Back to 木: its wrong drawing and the right answer again.
    f.BackButton->click();
    f.BackButton->click();
    EXPECT_EQ(f.Session.Run.CurrentNumber, 1);
    EXPECT_EQ(f.DrawnAnswer(), QStringLiteral("本"));
    EXPECT_EQ(f.AnswerLabel[1]->text(), QStringLiteral("木"));
    EXPECT_TRUE(f.BatsuGlyph->isVisible());
    EXPECT_TRUE(f.ArrowLabel->isHidden());
    f.ClearAll(true);
    EXPECT_EQ(f.DataLabel->parentWidget(), f.LowerPanel);
    EXPECT_EQ(f.KanjiLabel->parentWidget(), f.UpperPanel);
}

// A typed hint writes the answer letter by letter; "Remove hint" empties the box.
TEST_F(DrillForm, TypedHintsAndTheirRemoval) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Rng.seed(9);
    DrillSettings s = testSettings(ModeManualInput, ScopeKana);
    s.withVoiced = false;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    bool katakana = false;
    const int cp = f.Session.kanaCodePoint(f.Session.Run.node().Nomer, &katakana);
    const QString romaji = NormalizeNotation(KanaToNotation(katakana ? cp - 96 : cp)).toUpper();
    ASSERT_FALSE(romaji.isEmpty());
    f.HintButton->click();
    EXPECT_EQ(f.ManualInputEdit->text(), romaji.left(1));
    EXPECT_TRUE(f.RemoveHintButton->isVisible());
    EXPECT_EQ(f.HintButton->isEnabled(), romaji.size() > 1);
    f.RemoveHintButton->click();
    EXPECT_TRUE(f.ManualInputEdit->text().isEmpty());
    EXPECT_TRUE(f.RemoveHintButton->isHidden());
    EXPECT_TRUE(f.HintButton->isEnabled());
    // Revealed again from the first letter; the hints are counted all the same.
    for (int i = 0; i < romaji.size(); ++i) f.HintButton->click();
    EXPECT_EQ(f.ManualInputEdit->text(), romaji);
    EXPECT_FALSE(f.HintButton->isEnabled());
    EXPECT_EQ(f.Session.Run.node().Hints, 1 + romaji.size());
}

// The On hint reveals the first On reading alone, whatever separator follows it
// (the entry's On writer does not end on a bracket yet: not tried here).
TEST_F(DrillForm, TheOnHintStopsAtAnySeparator) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    auto revealed = [](const QString& onyomi) {
        GroupSet groups = kanjiGroup({1});
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [onyomi](int) { return DrillSession::KanjiFacts{QStringLiteral("生"), QStringLiteral("life"), onyomi, {}, {}}; };
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.guess = GuessOn;
        drilltest::OpenAndAsk(f, s, false);
        for (int i = 0; i < 20 && f.HintButton->isEnabled(); ++i) f.HintButton->click();
        return f.ManualInputEdit->text();
    };
    const QString alone = revealed(QStringLiteral("*sei*"));
    ASSERT_FALSE(alone.isEmpty());
    for (const char* on : {"*sei*,*shou*", "*sei*;*shou*"}) {
        SCOPED_TRACE(on);
        EXPECT_EQ(revealed(QString::fromUtf8(on)), alone);
    }
}

namespace {

QString iconHint(TDrillForm& f, int row, const char* name) {
    for (QLabel* l : f.ResultList->findChildren<QLabel*>(QLatin1String(name)))
        if (l->property("cell").toInt() == row) return l->toolTip();
    return QString();
}

}  // namespace

// The results list of a group test: each question with its result, failed
// attempts and hints as icons with hints, a long word cut to four characters,
// the marks' colours; the marking items change the group and redraw the list;
// a click on a cell brings its question back.
TEST_F(DrillForm, ResultsListIconsMarksAndCells) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    groups.DG[0].Items.push_back(DGItem::OfKanji(10));
    DGItem word;
    word.TI = 7;
    word.TW = QStringLiteral("ありがとう");
    word.TT = QStringLiteral("arigatou");
    word.TM = QStringLiteral("thanks");
    word.Kanji = -7;  // a word's key, as the group file gives it
    groups.DG[0].Items.push_back(word);
    DGItem other;  // a word is offered only words as choices
    other.TI = 8;
    other.Kanji = -8;
    other.TW = QStringLiteral("水");
    other.TT = QStringLiteral("mizu");
    other.TM = QStringLiteral("water");
    groups.DG[0].Items.push_back(other);
    groups.DG[0].Items.push_back(DGItem::OfKanji(20));
    groups.DG[0].Items.push_back(DGItem::OfKanji(30));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) {
        const QString meaning = k == 10 ? QStringLiteral("tree") : k == 20 ? QStringLiteral("water") : QStringLiteral("stone");
        return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), meaning, {}, {}, {}};
    };
    int changed = 0;
    f.GroupsChanged = [&] { ++changed; };
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.attempts = 3;
    drilltest::OpenAndAsk(f, s);
    ASSERT_EQ(f.Session.Run.TotalNumber(), 5);
    auto wrongAttempt = [&f] {
        answer(f, false);
        ASSERT_TRUE(f.WrongAttemptIndication);
        f.MChoiceTimerTimer();
    };
    // Kanji 10: right at the third click; the word: wrong at the third.
    wrongAttempt();
    wrongAttempt();
    answer(f, true);
    wrongAttempt();
    wrongAttempt();
    answer(f, false);
    answer(f, true);  // the other word: right, not listed
    // Kanji 20 with a hint, right; kanji 30 skipped.
    f.HintButton->click();
    answer(f, true);
    f.NextButtonClick(3);
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    ASSERT_EQ(f.ResultList->Chislo, 4);

    struct Row {
        QString glyph, result, attempts, hints;
    };
    const Row rows[] = {
        {QString(QChar(0x6728 + 10)), QStringLiteral("Correct answer"), QStringLiteral("2 failed attempts"), {}},
        {QStringLiteral("ありがと…"), QStringLiteral("Wrong answer"), QStringLiteral("3 failed attempts"), {}},
        {QString(QChar(0x6728 + 20)), QStringLiteral("Correct answer"), {}, QStringLiteral("Hint")},
        {QString(QChar(0x6728 + 30)), QStringLiteral("Skipped"), {}, {}},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.ResultList->DrillCellText(i), rows[i].glyph);
        EXPECT_EQ(iconHint(f, i, "result"), rows[i].result);
        EXPECT_EQ(iconHint(f, i, "attempts"), rows[i].attempts);
        EXPECT_EQ(iconHint(f, i, "hints"), rows[i].hints);
    }

    // "Mark wrong guesses as difficult": the word, in the group too, and in the list's colour.
    QAction* difficult = actionNamed(f.MChMenu, QStringLiteral("Mark wrong guesses as difficult"));
    ASSERT_NE(difficult, nullptr);
    ASSERT_TRUE(difficult->isEnabled());
    EXPECT_FALSE(actionNamed(f.MChMenu, QStringLiteral("Remove all difficult marks"))->isEnabled());
    difficult->trigger();
    EXPECT_TRUE(groups.DG[0].Items[1].Difficult);
    EXPECT_FALSE(groups.DG[0].Items[0].Difficult);
    EXPECT_GT(changed, 0);
    EXPECT_FALSE(difficult->isEnabled());
    // The cell is drawn in the mark's colour.
    auto glyphColour = [&f](int row) {
        const QRect r = f.ResultList->CellRect(row);
        const QImage strip = f.ResultList->rowImage(0);
        for (int y = std::max(0, r.top()); y <= r.bottom() && y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) {
                const QColor c = QColor::fromRgba(strip.pixel(x, y));
                if (c.alpha() > 0 && c.red() - c.green() > 80) return true;  // reddish ink
            }
        return false;
    };
    EXPECT_EQ(QColor::fromRgba(f.ResultList->DrillColours[1]).name(), QStringLiteral("#ff0000"));
    EXPECT_TRUE(glyphColour(1));
    EXPECT_FALSE(glyphColour(0));
    // "Mark correct guesses as easy", then "Remove all easy marks".
    actionNamed(f.MChMenu, QStringLiteral("Mark correct guesses as easy"))->trigger();
    EXPECT_TRUE(groups.DG[0].Items[0].Easy);
    EXPECT_TRUE(groups.DG[0].Items[2].Easy);
    EXPECT_TRUE(groups.DG[0].Items[3].Easy);
    EXPECT_FALSE(groups.DG[0].Items[4].Easy);  // skipped
    f.MChChangeMarks(6);
    EXPECT_FALSE(groups.DG[0].Items[0].Easy);
    EXPECT_TRUE(groups.DG[0].Items[1].Difficult);

    // A click on the skipped kanji's cell, on its glyph: that question again.
    ASSERT_TRUE(f.ResultList->isVisible());
    QTest::mouseClick(f.ResultList->surface(), Qt::LeftButton, {}, f.ResultList->CellRect(3).center());
    EXPECT_TRUE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.Session.Run.CurrentNumber, 5);
    EXPECT_EQ(f.KanjiLabel->text(), QString(QChar(0x6728 + 30)));
}

// The delay after an answer chosen in the menu during a run holds for the next answer.
TEST_F(DrillForm, ADelayChangedDuringARunTakesEffect) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Rng.seed(4);
    f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeKana));  // without delay
    f.FormShow();
    f.NextButton->click();
    answer(f, true);
    EXPECT_EQ(f.Session.Run.CurrentNumber, 2);  // on at once
    for (QAction* a : f.DAA)
        if (a->data().toInt() == 9) a->trigger();  // until Next
    EXPECT_TRUE(f.Session.running());
    EXPECT_EQ(f.Session.Run.CurrentNumber, 2);  // no reset
    answer(f, true);
    EXPECT_EQ(f.Session.Run.CurrentNumber, 2);
    EXPECT_FALSE(f.MChoiceTimer->isActive());
    EXPECT_TRUE(f.NextButton->isEnabled());
    for (QAction* a : f.DAA)
        if (a->data().toInt() == 1) a->trigger();  // one second
    f.NextButton->click();
    answer(f, true);
    EXPECT_TRUE(f.MChoiceTimer->isActive());
    EXPECT_EQ(f.MChoiceTimer->interval(), 1000);
}

// A stored delay digit no menu item has: the menu shows "1 sec", the answer
// waits the default 2 s, and the digit is written back unchanged.
TEST_F(DrillForm, ADelayDigitNoMenuItemHasIsKept) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Rng.seed(4);
    QString stored = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeKana));
    stored[15] = QLatin1Char('7');
    f.DrillSettingsString = stored;
    f.FormShow();
    for (QAction* a : f.DAA) EXPECT_EQ(a->isChecked(), a->data().toInt() == 1) << a->text().toStdString();
    f.NextButton->click();
    answer(f, true);
    EXPECT_TRUE(f.MChoiceTimer->isActive());
    EXPECT_EQ(f.MChoiceTimer->interval(), 2000);
    f.ComposeSettingString();
    EXPECT_EQ(f.DrillSettingsString[15], QLatin1Char('7'));
    // Choosing an item replaces the digit.
    f.DAA[0]->trigger();
    f.ComposeSettingString();
    EXPECT_EQ(f.DrillSettingsString[15], QLatin1Char('0'));
}

// A repeat for the mistaken ones over a small group: the options past the
// run's items are items left out (never the first two of them) or fillers.
TEST_F(DrillForm, RepeatedRunsOfferTheLeftOutItemsAsOptions) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k = 1; k <= 7; ++k) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Rng.seed(2);
    const QStringList meanings{QStringLiteral("one"),  QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four"),
                               QStringLiteral("five"), QStringLiteral("six"), QStringLiteral("seven")};
    f.Session.Kanji = [meanings](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), meanings[k - 1], {}, {}, {}}; };
    f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
    f.FormShow();
    f.NextButton->click();
    ASSERT_EQ(f.Session.Run.TotalNumber(), 7);
    for (int i = 0; i < 7; ++i) answer(f, i >= 3);  // three wrong, four right
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    menuAction(f, 1)->trigger();  // repeat for the mistaken ones
    ASSERT_EQ(f.Session.Run.TotalNumber(), 3);
    ASSERT_EQ(f.Session.Confident.size(), 4u);
    int spare = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RunNode& n = f.Session.Run.node();
        for (size_t j = 0; j < n.MChoice.size(); ++j) {
            const int o = n.MChoice[j];
            if (isConfidentOption(o)) {
                EXPECT_EQ(j, 3u);
                EXPECT_GE(confidentEntry(o), 2);
                const int k = f.Session.Confident[size_t(confidentEntry(o))].Kanji;
                EXPECT_EQ(f.Plates[j]->text(), meanings[k - 1]);
                ++spare;
            } else if (j == 3 && o != n.Nomer) {
                EXPECT_GE(o, FillerFewKanji);
            }
        }
        answer(f, true);
    }
    EXPECT_GT(spare, 0);
}

// The results leave Enter only to an open typed question, Show only while
// a question is open, and no erase, remove-hint or pad button; a marking
// command from their menu redraws the card's mark.
TEST_F(DrillForm, ResultsKeepOnlyTheButtonsThatStillServe) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({1, 2, 3, 4});
    for (DGItem& it : groups.DG[0].Items) it.Difficult = true;
    struct Case {
        int mode;
        int answered;  // then Stop; 4: the test completed
        bool enter;
        bool show;
    };
    // Stopped, the run steps back to the last answered question.
    for (Case c : {Case{ModeMultipleChoice, 4, false, false}, Case{ModeMultipleChoice, 1, false, true},
                   Case{ModeManualInput, 4, false, false}, Case{ModeManualInput, 1, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.answered);
        GroupSet g = groups;
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &g;
        f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
        DrillSettings s = testSettings(c.mode, ScopeGroup);
        s.randomOrder = false;
        s.randomizeEachRound = false;
        s.guess = GuessMeaning;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        for (int i = 0; i < c.answered; ++i) {
            if (c.mode == ModeMultipleChoice) {
                answer(f, true);
            } else {
                f.ManualInputEdit->setText(QStringLiteral("m%1").arg(f.Session.kanjiOf(f.Session.Run.node().Nomer)));
                f.ManualInputButton->click();
            }
        }
        if (c.answered < 4) f.ClearButton->click();  // Stop
        ASSERT_FALSE(f.ResultsPlate->isHidden());
        EXPECT_EQ(!f.ManualInputButton->isHidden(), c.enter);
        EXPECT_EQ(f.ShowButton->isEnabled(), c.show);
        EXPECT_TRUE(f.EraseButton->isHidden());
        EXPECT_TRUE(f.RemoveHintButton->isHidden());
        EXPECT_TRUE(f.ShowQuilloButton->isHidden());
        if (c.answered == 4) {
            // Every answer right and difficult: the marks come off, the card's too.
            ASSERT_FALSE(f.DEGlyph->isHidden());
            QAction* remove = menuAction(f, 103);
            ASSERT_NE(remove, nullptr);
            ASSERT_TRUE(remove->isEnabled());
            remove->trigger();
            EXPECT_FALSE(g.DG[0].Items[0].Difficult);
            EXPECT_TRUE(f.DEGlyph->isHidden());
        }
    }
}

// The card's colours are the display settings' flashcard colours: the colour
// items change them for the card at once, the default items bring them back.
TEST_F(DrillForm, CardColoursFollowTheDisplaySettingsAndTheirMenus) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    DisplayFontsAndColors.Colors[dcFlashcardChoiceOptionColor] = 0xFF112233;
    DisplayFontsAndColors.Colors[dcFlashcardDifficultKanjiColor] = 0xFF00AA00;
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : {1, 2, 3, 4}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    for (DGItem& it : groups.DG[0].Items) it.Difficult = true;
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    // Kanji 4 has no meaning yet.
    const QStringList meanings{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QString()};
    f.Session.Kanji = [meanings](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), meanings[k - 1], {}, {}, {}}; };
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_TRUE(f.Session.running());
    EXPECT_TRUE(f.Plates[0]->styleSheet().contains(QStringLiteral("#112233")));
    EXPECT_TRUE(f.KanjiLabel->styleSheet().contains(QStringLiteral("#00aa00")));
    EXPECT_FALSE(f.DEGlyph->isHidden());
    // The colour item for choice options, answered by the picker.
    f.PickColor = [](const QColor&) { return QColor(0x44, 0x55, 0x66); };
    QAction* option = nullptr;
    for (QAction* a : f.ColorItems)
        if (a->text() == QStringLiteral("Choice option color")) option = a;
    ASSERT_NE(option, nullptr);
    option->trigger();
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcFlashcardChoiceOptionColor], 0xFF445566u);
    EXPECT_TRUE(f.Plates[0]->styleSheet().contains(QStringLiteral("#445566")));
    // A cancelled picker changes nothing.
    f.PickColor = [](const QColor&) { return QColor(); };
    option->trigger();
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcFlashcardChoiceOptionColor], 0xFF445566u);
    f.MChColorDefault->trigger();
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcFlashcardChoiceOptionColor], 0xFFF5F5DCu);
    EXPECT_TRUE(f.Plates[0]->styleSheet().contains(QStringLiteral("#f5f5dc")));
    f.KanjiColorDefault->trigger();
    EXPECT_EQ(DisplayFontsAndColors.Colors[dcFlashcardDifficultKanjiColor], 0xFFFF0000u);
    EXPECT_TRUE(f.KanjiLabel->styleSheet().contains(QStringLiteral("#ff0000")));

    // A kanji without a meaning says so on the data side of a plain run.
    DrillSettings plain = testSettings(ModePlainRun, ScopeGroup);
    plain.randomOrder = false;
    plain.randomizeEachRound = false;
    TDrillForm g;
    g.resize(560, 760);
    g.Session.Groups = &groups;
    g.Session.Kanji = f.Session.Kanji;
    drilltest::OpenAndAsk(g, plain, false);
    for (int i = 0; i < 3; ++i) g.NextButton->click();
    g.ShowButton->click();
    EXPECT_TRUE(shownData(g).contains(QStringLiteral("Data not yet entered"))) << shownData(g).toStdString() << " " << g.Session.Run.CurrentNumber << g.KanjiLabel->text().toStdString();
    DisplayFontsAndColors = FontAndColorSet{};
}

// The jump buttons: in a test, to the first open question and to the start;
// Stop first walks to the first open question and shows the results at the
// last answered one before it; in a plain run, to the end of the round.
TEST_F(DrillForm, JumpButtonsAndStopInATestAndAPlainRun) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Rng.seed(8);
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeKana);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s, false);
    EXPECT_FALSE(f.GoToBeginningButton->isEnabled());
    EXPECT_FALSE(f.GoToEndButton->isEnabled());  // an open question
    for (int i = 0; i < 3; ++i) answer(f, true);
    ASSERT_EQ(f.Session.Run.CurrentNumber, 4);
    for (int i = 0; i < 3; ++i) f.BackButton->click();
    ASSERT_EQ(f.Session.Run.CurrentNumber, 1);
    EXPECT_TRUE(f.GoToEndButton->isEnabled());
    EXPECT_EQ(f.GoToEndButton->toolTip(), QStringLiteral("To the unanswered question"));
    f.GoToEndButton->click();
    EXPECT_EQ(f.Session.Run.CurrentNumber, 4);
    EXPECT_LT(f.Session.Run.node().Chosen, 0);
    EXPECT_TRUE(f.GoToBeginningButton->isEnabled());
    f.GoToBeginningButton->click();
    EXPECT_EQ(f.Session.Run.CurrentNumber, 1);
    // Stop at the first question: the results stand at the third, Continue goes to the fourth.
    f.ClearButton->click();
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    EXPECT_EQ(f.Session.Run.CurrentNumber, 3);
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("3 out of 3"));
    EXPECT_FALSE(f.GoToEndButton->isEnabled());
    EXPECT_EQ(f.NextTag, 2);
    f.NextButton->click();
    EXPECT_EQ(f.Session.Run.CurrentNumber, 4);

    // A plain run: to the last card of the round and back to the first.
    TDrillForm p;
    p.resize(560, 760);
    DrillSettings plain = testSettings(ModePlainRun, ScopeKana);
    plain.randomOrder = false;
    plain.randomizeEachRound = false;
    drilltest::OpenAndAsk(p, plain, false);
    const int total = p.Session.Run.TotalNumber();
    EXPECT_TRUE(p.GoToEndButton->isEnabled());
    EXPECT_EQ(p.GoToEndButton->toolTip(), QStringLiteral("To the end<br>of the list"));
    p.GoToEndButton->click();
    EXPECT_EQ(p.Session.Run.CurrentNumber, total);
    EXPECT_FALSE(p.GoToEndButton->isEnabled());
    p.GoToBeginningButton->click();
    EXPECT_EQ(p.Session.Run.CurrentNumber, 1);
    EXPECT_EQ(p.Session.Run.RoundNumber, 1);
}

// A group made in the group editor is in the drill's group list the next
// time the drill is shown, and the group chosen before stays chosen.
TEST_F(DrillForm, GroupsMadeInTheEditorReachTheGroupList) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(2);
    groups.DG[0].Name = QStringLiteral("a");
    groups.DG[1].Name = QStringLiteral("b");
    groups.DG[0].Items.push_back(DGItem::OfKanji(1));
    groups.DG[1].Items.push_back(DGItem::OfKanji(2));
    QWidget panel;
    panel.resize(560, 760);
    TDrillForm f;
    f.Session.Groups = &groups;
    f.DrillSettingsString = ComposeSettingString(testSettings(ModePlainRun, ScopeGroup));
    ShowDrill(&f, &panel);
    ASSERT_EQ(f.GroupsBox->count(), 3);
    f.GroupsBox->setCurrentIndex(1);
    // The editor takes the panel and makes a group in front of the others.
    f.hide();
    TDG made;
    made.Name = QStringLiteral("new");
    made.Items.push_back(DGItem::OfKanji(3));
    groups.DG.insert(groups.DG.begin(), made);
    ShowDrill(&f, &panel);
    ASSERT_EQ(f.GroupsBox->count(), 4);
    EXPECT_EQ(f.GroupsBox->itemText(0), GroupListLine(groups.DG[0]));
    EXPECT_EQ(f.GroupsBox->currentIndex(), 2);  // still "b"
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    EXPECT_EQ(f.Session.Items[size_t(f.Session.Run.node().Nomer)].Kanji, 2);
}

// The card's kanji opens its entry: a click, Ctrl and Ctrl+Shift for the extra
// panels, the Pencil menu's item; never for a word or while the kanji is hidden.
// Before a group run the other group files are offered and a click switches.
TEST_F(DrillForm, TheCardOpensTheEntryAndOtherGroupFilesAreOffered) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiThenWordGroup(true);
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("木"), QStringLiteral("tree"), {}, {}, {}}; };
    std::vector<std::pair<int, int>> opened;
    f.OpenEntry = [&](int k, int which) { opened.push_back({k, which}); };
    f.OpenEntryTab = [&](int k) { opened.push_back({k, -1}); };  // -1: on the entry tab
    QStringList switched;
    f.GroupFileListing = [] { return QStringList{QStringLiteral("mine"), QStringLiteral("kotoba"), QStringLiteral("samples")}; };
    f.CurrentGroupFileName = [] { return QStringLiteral("mine"); };
    f.SwitchGroupFile = [&](const QString& name) {
        switched << name;
        return true;
    };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    f.DrillSettingsString = ComposeSettingString(s);
    f.FormShow();
    f.show();
    // Before the run: samples, then kotoba, with their notes; mine is the current file.
    ASSERT_TRUE(f.OtherFilesLabel->isVisible());
    EXPECT_EQ(f.OtherFilesLabel->text(), QStringLiteral("Other files:"));
    EXPECT_EQ(f.FileLabels[0]->text(), QStringLiteral("samples"));
    EXPECT_EQ(f.FileNotes[0]->text(), QStringLiteral("(kanji by topics)"));
    EXPECT_EQ(f.FileLabels[1]->text(), QStringLiteral("kotoba"));
    EXPECT_TRUE(f.FileLabels[2]->isHidden());
    QTest::mouseClick(f.FileLabels[1], Qt::LeftButton);
    EXPECT_EQ(switched, QStringList{QStringLiteral("kotoba")});

    f.NextButton->click();
    EXPECT_TRUE(f.OtherFilesLabel->isHidden());
    QTest::mouseClick(f.KanjiLabel, Qt::LeftButton);
    QTest::mouseClick(f.KanjiLabel, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(f.KanjiLabel, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(f.KanjiLabel, Qt::LeftButton, Qt::AltModifier);  // nothing
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{10, 0}, {10, 1}, {10, 2}}));
    std::vector<std::pair<int, qint64>> shownInGroup;
    f.ShowInGroup = [&](int g, qint64 v) { shownInGroup.push_back({g, v}); };
    f.PencilButtonClick();
    actionNamed(f.PencilMenu, QStringLiteral("Show in the group"))->trigger();
    EXPECT_EQ(shownInGroup, (std::vector<std::pair<int, qint64>>{{0, 10}}));
    QAction* entry = actionNamed(f.PencilMenu, QStringLiteral("Kanji dictionary entry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    f.PencilMenu->hide();
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened.back(), (std::pair<int, int>{10, -1}));
    // The word: no entry.
    f.NextButton->click();
    QTest::mouseClick(f.KanjiLabel, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 4u);
    f.PencilButtonClick();
    EXPECT_FALSE(actionNamed(f.PencilMenu, QStringLiteral("Kanji dictionary entry"))->isEnabled());
    f.PencilMenu->hide();
}

// A plain run: each Show press shows the next part of a kanji's data, up to
// all of it; a word's data lead to its full definition from the word card.
TEST_F(DrillForm, ShowPressesWalkThroughTheCardsData) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiThenWordGroup(true);
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("木"), QStringLiteral("tree"), QStringLiteral("*moku*"), {}, {}}; };
    int fullDefs = 0;
    std::vector<bool> withReading;
    f.ShowFullDef = [&](int ti, QWidget* panel, bool reading) {
        EXPECT_EQ(ti, 7);
        withReading.push_back(reading);
        showStandInCard(panel);
        ++fullDefs;
        return true;
    };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.guess = GuessMeaning;
    drilltest::OpenAndAsk(f, s, false);
    EXPECT_TRUE(shownData(f).isEmpty());
    f.ShowButton->click();
    EXPECT_TRUE(shownData(f).contains(QStringLiteral("tree"), Qt::CaseInsensitive));
    EXPECT_FALSE(shownData(f).contains(QStringLiteral("---")));
    f.ShowButton->click();  // the kun readings: none
    EXPECT_TRUE(shownData(f).contains(QStringLiteral("---")));
    EXPECT_FALSE(shownData(f).contains(QStringLiteral("tree")));
    f.ShowButton->click();  // On
    f.ShowButton->click();  // all
    EXPECT_TRUE(shownData(f).contains(QStringLiteral("tree"), Qt::CaseInsensitive));
    EXPECT_TRUE(shownData(f).contains(QStringLiteral("---")));
    EXPECT_FALSE(f.ShowButton->isEnabled());
    // The word: meaning, then reading and meaning, then the full definition, and back.
    f.NextButton->click();
    f.ShowButton->click();
    EXPECT_TRUE(shownData(f).contains(QStringLiteral("school"), Qt::CaseInsensitive));
    f.ShowButton->click();
    EXPECT_EQ(f.ShowingPosition, 4);
    f.ShowButton->click();
    EXPECT_EQ(fullDefs, 1);
    EXPECT_TRUE(shownData(f).isEmpty());
    // Its reading toggle: the same word again without its reading, and back.
    ASSERT_FALSE(f.NRFullDefGlyph->isHidden());
    EXPECT_EQ(f.NRFullDefGlyph->toolTip(), QStringLiteral("Hide transcription"));
    f.NRFullDefGlyph->click();
    EXPECT_EQ(f.NRFullDefGlyph->toolTip(), QStringLiteral("Show transcription"));
    f.NRFullDefGlyph->click();
    EXPECT_EQ(withReading, (std::vector<bool>{true, false, true}));
    fullDefs = 1;
    f.ShowButton->click();
    EXPECT_EQ(f.ShowingPosition, 4);
    EXPECT_TRUE(f.LowerPanel->findChild<QLabel*>(QStringLiteral("FullDef"))->isHidden());
    EXPECT_TRUE(f.NRFullDefGlyph->isHidden());
    EXPECT_TRUE(shownData(f).contains(QStringLiteral("school"), Qt::CaseInsensitive));
}

// Data -> Words with the full definition chosen: the data side is the upper
// panel there, and the word's card is shown in it from the first card on.
TEST_F(DrillForm, FullDefinitionIsShownInDataToWordsToo) {
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int i = 0; i < 2; ++i) {
        DGItem word;
        word.TI = 7 + i;
        word.Kanji = -7 - i;
        word.TW = i ? QStringLiteral("糸口") : QStringLiteral("学校");
        word.TT = i ? QStringLiteral("itoguchi") : QStringLiteral("gakkou");
        word.TM = i ? QStringLiteral("beginning") : QStringLiteral("school");
        groups.DG[0].Items.push_back(word);
    }
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    std::vector<int> shown;
    std::vector<QWidget*> panels;
    f.ShowFullDef = [&](int ti, QWidget* panel, bool) {
        shown.push_back(ti);
        panels.push_back(panel);
        showStandInCard(panel);
        return true;
    };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.direction = 1;
    s.guess = GuessAll;
    drilltest::OpenAndAsk(f, s, false);
    ASSERT_EQ(shown, (std::vector<int>{7}));
    EXPECT_EQ(panels.back(), f.UpperPanel);
    EXPECT_EQ(f.NRFullDefGlyph->parentWidget(), f.UpperPanel);
    EXPECT_FALSE(f.NRFullDefGlyph->isHidden());
    EXPECT_FALSE(shownData(f).contains(QStringLiteral("school"), Qt::CaseInsensitive));
    f.NextButton->click();
    EXPECT_EQ(shown, (std::vector<int>{7, 8}));
    // Clear takes it away with the run: the group information comes back there.
    f.ClearButton->click();
    EXPECT_TRUE(f.UpperPanel->findChild<QLabel*>(QStringLiteral("FullDef"))->isHidden());
    EXPECT_TRUE(f.NRFullDefGlyph->isHidden());
}

// The full definition's reading toggle outlives the session: the setting
// string the window keeps carries it, and the next start shows the word's
// card as it was left.
TEST_F(DrillForm, FullDefinitionReadingToggleIsKeptInTheSettings) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    DGItem word;
    word.TI = 7;
    word.Kanji = -7;
    word.TW = QStringLiteral("学校");
    word.TT = QStringLiteral("gakkou");
    word.TM = QStringLiteral("school");
    groups.DG[0].Items.push_back(word);
    std::vector<bool> withReading;
    auto fullDef = [&withReading](int, QWidget* panel, bool reading) {
        withReading.push_back(reading);
        showStandInCard(panel);
        return true;
    };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.guess = GuessAll;
    // Shows the word's full definition in a fresh frame started from the string.
    auto start = [&](TDrillForm& f, const QString& settings) {
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.ShowFullDef = fullDef;
        f.DrillSettingsString = settings;
        f.FormShow();
        f.NextButton->click();
        f.ShowButton->click();
    };

    QString kept;
    {
        TDrillForm f;
        start(f, ComposeSettingString(s));
        ASSERT_EQ(withReading, std::vector<bool>{true});
        f.NRFullDefGlyph->click();
        EXPECT_EQ(withReading.back(), false);
        kept = f.ComposeSettingString();
        // Also when a new run starts before the program closes.
        f.ClearButton->click();
        f.NextButton->click();
        EXPECT_EQ(f.ComposeSettingString(), kept);
    }
    ASSERT_GE(kept.size(), 28);
    EXPECT_EQ(kept[27], QLatin1Char('0'));
    EXPECT_FALSE(ParseSettingString(kept, 1, nullptr).fullDefWithReading);

    withReading.clear();
    {
        TDrillForm f;
        start(f, kept);
        EXPECT_FALSE(f.FullDefWithReading);
        EXPECT_EQ(withReading, std::vector<bool>{false});
        EXPECT_EQ(f.NRFullDefGlyph->toolTip(), QStringLiteral("Show transcription"));
        // Switched back on, the string says so again.
        f.NRFullDefGlyph->click();
        EXPECT_EQ(withReading.back(), true);
        EXPECT_EQ(f.ComposeSettingString()[27], QLatin1Char('1'));
    }
}

// The keys of a plain run and a slideshow: Delete hides the card from the
// next round and steps on, Down shows more, Up steps back, Ctrl+Alt+M clips;
// a slideshow stops when another panel covers the drill and goes on at Continue.
TEST_F(DrillForm, KeysOfAPlainRunAndTheSlideshowPausingBehindAnotherPanel) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : {1, 2, 3}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    QWidget panel;
    panel.resize(560, 760);
    TDrillForm f;
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), QStringLiteral("m%1").arg(k), QStringLiteral("*on*"), {}, {}}; };
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    s.guess = GuessMeaning;
    f.DrillSettingsString = ComposeSettingString(s);
    ShowDrill(&f, &panel);
    panel.show();
    f.NextButton->click();
    QTest::keyClick(&f, Qt::Key_Down);
    EXPECT_EQ(f.ShowingPosition, 0);
    QTest::keyClick(&f, Qt::Key_Down);
    EXPECT_EQ(f.ShowingPosition, 1);
    QTest::keyClick(&f, Qt::Key_Up);
    EXPECT_EQ(f.ShowingPosition, 0);
    EXPECT_TRUE(shownData(f).contains(QStringLiteral("m1"), Qt::CaseInsensitive));
    // Marks for repeated runs belong to tests: Ctrl+Alt+M leaves a plain run's card as it is.
    QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(f.Session.Run.node().ShowAgain);
    QTest::keyClick(&f, Qt::Key_Delete);
    EXPECT_EQ(f.Session.Run.CurrentNumber, 2);
    EXPECT_EQ(f.Session.Run.Nodes[0].Dropped, 1);
    QTest::keyClick(&f, Qt::Key_Right);
    QTest::keyClick(&f, Qt::Key_Right);  // round 2 without the first kanji
    EXPECT_EQ(f.Session.Run.RoundNumber, 2);
    EXPECT_EQ(f.Session.Run.TotalNumber(), 2);

    // A slideshow: hidden behind another panel it stops, Continue starts it again.
    f.ClearButton->click();
    f.RBSlideshow->click();
    f.NextButton->click();
    ASSERT_TRUE(f.SlideshowTimer->isActive());
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Stop"));
    QTest::keyClick(&f, Qt::Key_Right);  // ignored while the slideshow runs
    EXPECT_EQ(f.Session.Run.CurrentNumber, 1);
    f.hide();
    EXPECT_FALSE(f.SlideshowTimer->isActive());
    ShowDrill(&f, &panel);
    EXPECT_EQ(f.NextButton->text(), QStringLiteral("Continue"));
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Clear"));
    f.NextButton->click();
    EXPECT_TRUE(f.SlideshowTimer->isActive());
    EXPECT_EQ(f.NextButton->text(), QStringLiteral("Next"));
}

// The main window hands the drill's keys to the frame as events not yet
// taken and lets the untaken ones go on to the control with the focus: a key
// the drill acts on is taken (and acts once), any other is left.
TEST_F(DrillForm, KeysTheDrillActsOnAreTaken) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({1, 2, 3, 4, 5});
    const struct {
        const char* name;
        int mode;
        bool start;
        int key;
        Qt::KeyboardModifiers mods;
        bool taken;
        int position;  // the card shown after the key
    } cases[] = {
        {"Right steps on in a plain run", ModePlainRun, true, Qt::Key_Right, Qt::NoModifier, true, 2},
        {"Down shows more in a plain run", ModePlainRun, true, Qt::Key_Down, Qt::NoModifier, true, 1},
        {"Up is no key of a test", ModeMultipleChoice, true, Qt::Key_Up, Qt::NoModifier, false, 1},
        {"a digit is no key of a test", ModeMultipleChoice, true, Qt::Key_1, Qt::NoModifier, false, 1},
        {"Shift+Right is left alone", ModePlainRun, true, Qt::Key_Right, Qt::ShiftModifier, false, 1},
        {"Ctrl+Alt+D marks the card", ModePlainRun, true, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, true, 1},
        {"no run: Right is left alone", ModePlainRun, false, Qt::Key_Right, Qt::NoModifier, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget panel;
        panel.resize(560, 760);
        TDrillForm f;
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), QStringLiteral("m%1").arg(k), QStringLiteral("*on*"), {}, {}}; };
        DrillSettings s = testSettings(c.mode, ScopeGroup);
        s.randomOrder = false;
        s.randomizeEachRound = false;
        f.DrillSettingsString = ComposeSettingString(s);
        ShowDrill(&f, &panel);
        panel.show();
        if (c.start) f.NextButton->click();
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        e.setAccepted(false);
        QCoreApplication::sendEvent(&f, &e);
        EXPECT_EQ(e.isAccepted(), c.taken);
        EXPECT_EQ(f.Session.running() ? f.Session.Run.CurrentNumber : 0, c.position);
    }
}

// On the full database: a stock kanji group by multiple choice, a few wrong;
// the results list brings a wrong question back and Stop shows the results
// again; the repeat for the mistaken ones fills its options with the kanji
// it left out, never with filler plates.
TEST_F(DrillForm, StockGroupRepeatOfMistakesOnTheFullDatabase) {
    const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
    if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
    const QString samples = testsupport::FullDatabaseStockGroupFile(QStringLiteral("zorvane"), QStringLiteral("samples.kdg"));
    if (samples.isEmpty()) GTEST_SKIP() << "no stock group files";
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    db::Connection conn(QStringList{QStringLiteral("Database=") + path});
    conn.connect();
    ASSERT_TRUE(FormKanjiArray(conn, false));
    GroupSet groups;
    ASSERT_FALSE(ReadGroupsFile(samples, {}, groups.DG).bad());
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Rng.seed(21);
    f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
    f.FormShow();
    f.NextButton->click();
    const int total = f.Session.Run.TotalNumber();
    ASSERT_GE(total, 8);
    std::vector<int> wrong;
    for (int i = 0; i < total; ++i) {
        const bool right = i != 0 && i != 5;  // two mistakes: too few to fill four options alone
        if (!right) wrong.push_back(f.Session.Run.node().Nomer);
        answer(f, right);
    }
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    const QString results = f.MChResultsLabel->text();
    ASSERT_EQ(f.ResultList->Chislo, int(wrong.size()));
    f.FindItemInList(1);
    EXPECT_EQ(f.Session.Run.node().Nomer, wrong[1]);
    EXPECT_TRUE(f.ResultsPlate->isHidden());
    f.ClearButton->click();
    EXPECT_EQ(f.MChResultsLabel->text(), results);
    menuAction(f, 1)->trigger();
    ASSERT_EQ(f.Session.Run.TotalNumber(), int(wrong.size()));
    for (size_t i = 0; i < wrong.size(); ++i) {
        SCOPED_TRACE(i);
        const RunNode& n = f.Session.Run.node();
        for (size_t j = 0; j < n.MChoice.size(); ++j) {
            // Past the run's own items the places go to the items left out of
            // the repeat; a place among them left empty takes a filler.
            if (j >= wrong.size()) {
                EXPECT_LT(n.MChoice[j], FillerFewKanji) << "position " << j;
            }
            EXPECT_FALSE(f.Plates[j]->text().isEmpty());
        }
        answer(f, true);
    }
    EXPECT_EQ(f.MChResultsLabel->text(), QStringLiteral("%1 out of %1").arg(wrong.size()));
}

// A language switch during a run ends it; the captions follow the new language.
TEST_F(DrillForm, ALanguageSwitchEndsARun) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    InterfaceLanguage = LangRussian;
    TDrillForm f;
    f.resize(560, 760);
    f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeKana));
    f.FormShow();
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Стоп"));
    InterfaceLanguage = LangEnglish;
    f.InterfaceLanguageChanged();
    EXPECT_FALSE(f.Session.running());
    EXPECT_EQ(f.NextButton->text(), QStringLiteral("Start"));
    EXPECT_EQ(f.ClearButton->text(), QStringLiteral("Clear"));
    EXPECT_EQ(f.DAA[0]->text(), QStringLiteral("Without delay"));
    ResetProgramState();
}

// A group of words: the data choices and the directions speak of words; a
// test of Words -> Data cannot ask for the full definition.
TEST_F(DrillForm, AWordGroupGetsTheWordLayout) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(2);
    groups.DG[0].Name = QStringLiteral("kanji");
    groups.DG[0].Items.push_back(DGItem::OfKanji(1));
    groups.DG[1].Name = QStringLiteral("words");
    DGItem word;
    word.TI = 7;
    word.Kanji = -7;
    word.TW = QStringLiteral("学校");
    word.TT = QStringLiteral("gakkou");
    word.TM = QStringLiteral("school");
    groups.DG[1].Items.push_back(word);
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
    s.guess = GuessAll;
    f.DrillSettingsString = ComposeSettingString(s);
    f.FormShow();
    EXPECT_EQ(f.DirectionBoxButton0->text(), QStringLiteral("Kanji -> Data"));
    EXPECT_EQ(f.GuessBox->itemText(0), QStringLiteral("Basic meaning"));
    f.GroupsBox->setCurrentIndex(1);
    EXPECT_TRUE(f.LayoutForWords());
    EXPECT_EQ(f.DirectionBoxButton0->text(), QStringLiteral("Words -> Data"));
    EXPECT_EQ(f.GuessBox->itemText(0), QStringLiteral("Short meaning"));
    EXPECT_EQ(f.GuessBox->itemText(2), QStringLiteral("Reading + meaning"));
    EXPECT_EQ(f.GuessBox->itemText(4), QStringLiteral("Full definition"));
    EXPECT_EQ(f.GuessBox->currentIndex(), 4);  // a plain run may show it
    f.RBMultipleChoice->click();
    EXPECT_EQ(f.GuessBox->currentIndex(), 2);
    auto* model = qobject_cast<QStandardItemModel*>(f.GuessBox->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(4)->isEnabled());
    f.DirectionBoxButton1->click();
    EXPECT_TRUE(model->item(4)->isEnabled());
    EXPECT_EQ(f.DirectionBoxButton1->text(), QStringLiteral("Data -> Words"));
}

// Data -> Words with eight options: the words stand in one column, and the
// lower panel grows where the frame has room under it, so each keeps a
// usable height.
TEST_F(DrillForm, EightWordOptionsGrowTheLowerPanel) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("words");
    const QStringList writings = {QStringLiteral("学校"), QStringLiteral("先生"), QStringLiteral("学生"), QStringLiteral("電車"),
                                  QStringLiteral("電話"), QStringLiteral("時間"), QStringLiteral("天気"), QStringLiteral("友達"),
                                  QStringLiteral("元気"), QStringLiteral("会社")};
    for (int i = 0; i < writings.size(); ++i) {
        DGItem word;
        word.TI = 100 + i;
        word.Kanji = -(100 + i);
        word.TW = writings[i];
        word.TT = QStringLiteral("yomi%1").arg(i);
        word.TM = QStringLiteral("meaning %1").arg(i);
        groups.DG[0].Items.push_back(word);
    }
    TDrillForm f;
    f.resize(560, 1500);
    f.Session.Groups = &groups;
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
    s.direction = 1;
    s.choices = 8;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    ASSERT_EQ(f.Session.Run.node().MChoice.size(), 8u);
    const int normal = f.NormalLowerPanelHeight;
    const QRect panel = f.LowerPanel->geometry();
    EXPECT_EQ(panel.height(), std::min(normal + 2 * (normal / 6), f.height() - 6 - panel.y()));
    EXPECT_GT(panel.height(), normal);
    // One column inside the grown panel, one under the other.
    for (size_t j = 0; j < 8; ++j) {
        const QRect r = f.Plates[j]->geometry();
        EXPECT_TRUE(f.LowerPanel->rect().contains(r)) << j;
        if (j > 0) {
            EXPECT_EQ(r.y(), f.Plates[j - 1]->geometry().y() + f.Plates[j - 1]->height()) << j;
        }
        EXPECT_EQ(r.x(), f.Plates[0]->x()) << j;
    }
    f.ClearButton->click();
    EXPECT_EQ(f.LowerPanel->height(), normal);
}

// A long option shrinks to fit its plate; the utility group shows with
// "Show utility index"; the open-file button brings another group file.
TEST_F(DrillForm, PlateFittingUtilityAndAnotherGroupFile) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : {1, 2, 3, 4}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    const QString longMeaning = QString(QStringLiteral("a very long meaning ")).repeated(8).trimmed();
    f.Session.Kanji = [&](int k) {
        return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), k == 1 ? longMeaning : QStringLiteral("m%1").arg(k), {}, {}, {}};
    };
    f.Session.Utility = [](int k) { return k + 2; };
    int opened = 0;
    f.OpenGroupFile = [&] {
        ++opened;
        TDG more;
        more.Name = QStringLiteral("more");
        more.Items.push_back(DGItem::OfKanji(9));
        groups.DG.push_back(more);
        return true;
    };
    DrillSettings s = testSettings(ModeMultipleChoice, ScopeGroup);
    s.randomOrder = false;
    s.randomizeEachRound = false;
    f.DrillSettingsString = ComposeSettingString(s);
    f.FormShow();
    f.show();
    // The file button before a run: the group box holds the new group.
    f.OpenFileButton->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.GroupsBox->count(), 3);
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    const RunNode& n = f.Session.Run.node();
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        QPushButton* p = f.Plates[j];
        EXPECT_LE(QFontMetrics(p->font()).horizontalAdvance(p->text()), p->width() - 12) << j;
        if (n.MChoice[j] == 0) {
            EXPECT_LT(p->font().pixelSize(), 15);
            EXPECT_EQ(p->toolTip(), longMeaning);  // cut on the plate, whole in the hint
        }
    }
    EXPECT_TRUE(f.GradeImage->isVisible());
    // Utility group 3 explained as the kanji's header does; multiple choice
    // with small buttons leaves room for the bare grade only.
    ASSERT_EQ(RadicalButtonSize, 16);
    EXPECT_EQ(f.GradeImage->text(), QStringLiteral("3"));
    EXPECT_FALSE(f.GradeImage->text().trimmed().isEmpty());
    EXPECT_EQ(f.GradeImage->toolTip(), GradeHintText(3));
    f.ShowUtilityBox->setChecked(false);
    EXPECT_FALSE(f.GradeImage->isVisible());
    // Another file during a run: it opens, and the run ends as with every
    // change of the set-up.
    f.OpenFileButton->click();
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(f.Session.running());
    EXPECT_EQ(f.GroupsBox->count(), 4);
}

TEST_F(DrillForm, RestoreTheDeletedBringsTheGroupBackAndStartsOver) {
    struct Case {
        const char* name;
        bool editorHadChanges;  // what the editor's reread reports
        bool runCleared;
    };
    const Case cases[] = {{"the editor rereads its file", true, true}, {"nothing to discard", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramState();
        QTemporaryDir dir;
        DataDirectory = dir.path();
        GroupSet groups;
        groups.DG.resize(1);
        groups.DG[0].Name = QStringLiteral("a");
        for (int k : {10, 20, 30}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
        const GroupSet saved = groups;
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        int asked = 0;
        f.RestoreDeleted = [&] {
            ++asked;
            if (c.editorHadChanges) groups = saved;
            return c.editorHadChanges;
        };
        DrillSettings s = testSettings(ModePlainRun, ScopeGroup);
        s.randomOrder = false;
        s.randomizeEachRound = false;
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());

        f.PencilButtonClick();
        EXPECT_FALSE(actionNamed(f.PencilMenu, QStringLiteral("Restore the deleted"))->isEnabled());
        actionNamed(f.PencilMenu, QStringLiteral("Delete from the group"))->trigger();
        f.PencilMenu->hide();
        EXPECT_EQ(groups.DG[0].N(), 2);

        f.PencilButtonClick();
        QAction* restore = actionNamed(f.PencilMenu, QStringLiteral("Restore the deleted"));
        ASSERT_NE(restore, nullptr);
        EXPECT_TRUE(restore->isEnabled());
        restore->trigger();
        f.PencilMenu->hide();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(groups.DG[0].N(), c.editorHadChanges ? 3 : 2);
        EXPECT_EQ(f.Session.running(), !c.runCleared);
        EXPECT_TRUE(f.DeletedFromGroupLabel->isHidden());
        EXPECT_FALSE(f.CanRestoreDeleted);
    }
}

namespace {

// Beside a card at least 240 wide the set-up stands in a column at the
// right: the direction box 22 from the top (at the top when the drill covers
// the whole right panel), 60 to 80 high by the frame's height; the scope box
// from 10 under it to 2 under the card's upper half, its rows in order with
// the filter at its bottom; the mode box 10 under it, the data box down to
// the card's bottom. The card is 198 narrower than the frame, its upper half
// square or 1/2.3 of the frame, the run's buttons between its halves. A
// narrower frame keeps the rows above the card; a frame widened takes the column.
TEST_F(DrillForm, TheSetUpColumnStandsBesideACardWideEnough) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12});
    const struct {
        int width, height;
        bool wide, column;
        int upper;
    } cases[] = {{560, 760, false, true, 330}, {455, 620, false, true, 257}, {700, 600, true, true, 261},
                 {437, 760, false, false, 0},  {700, 400, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.wide ? " wide" : ""));
        TDrillForm f;
        f.WideLayout = [&c] { return c.wide; };
        f.resize(c.width, c.height);
        f.Session.Groups = &groups;
        f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
        f.FormShow();
        f.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.SideColumnLayout(), c.column);
        EXPECT_EQ(f.ScopeBox->isHidden(), !c.column);
        if (!c.column) {
            EXPECT_GE(f.UpperPanel->y(), f.NextButton->geometry().bottom());
            continue;
        }
        const QRect d = f.DirectionBox->geometry(), sc = f.ScopeBox->geometry(), m = f.ModeBox->geometry(), g = f.GuessBoxFrame->geometry();
        EXPECT_EQ(d.y(), c.wide ? 0 : 22);
        EXPECT_EQ(d.height(), std::clamp(int(std::lround(c.height * 0.14)), 60, 80));
        for (const QRect& r : {d, sc, m, g}) {
            EXPECT_EQ(r.width(), 165);
            EXPECT_EQ(r.x(), c.width - 176);
        }
        EXPECT_EQ(f.UpperPanel->geometry(), QRect(11, 30, c.width - 198, c.upper));
        EXPECT_EQ(f.LowerPanel->width(), f.UpperPanel->width());
        EXPECT_EQ(sc.y(), d.y() + d.height() + 10);
        EXPECT_EQ(sc.y() + sc.height(), f.UpperPanel->geometry().bottom() + 1 + 2);
        EXPECT_EQ(m.y(), c.wide ? f.UpperPanel->geometry().bottom() + 1 + 2 : sc.y() + sc.height() + 10);
        EXPECT_GT(g.y(), m.y() + m.height());
        EXPECT_EQ(g.y() + g.height(), f.LowerPanel->y() + f.NormalLowerPanelHeight + 2);
        // The scope's rows in order, inside the box, the filter at its bottom.
        const QList<QWidget*> rows = {f.AllKanjiRB, f.SpecifiedRB, f.CustomGroupRB, f.GroupsBox, f.UtilityLabel, f.UtilityBox};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(sc.contains(rows[i]->geometry())) << i;
            if (i > 0) {
                EXPECT_LE(rows[i - 1]->geometry().bottom(), rows[i]->y()) << i;
            }
        }
        EXPECT_EQ(f.UtilityBox->geometry().bottom() + 1, sc.y() + sc.height() - 11);
        EXPECT_EQ(f.KanaRB->y(), f.AllKanjiRB->y());
        // The run's buttons between the halves: Next under the upper half, Show's row under it.
        EXPECT_EQ(f.NextButton->y(), f.UpperPanel->geometry().bottom() + 1 + 10);
        EXPECT_EQ(f.ClearButton->y(), f.NextButton->geometry().bottom() + 1 + 9);
        EXPECT_EQ(f.LowerPanel->y(), f.ClearButton->geometry().bottom() + 1 + 10);
        EXPECT_EQ(f.SettingsButton->x(), f.GoToBeginningButton->x());
        EXPECT_EQ(f.ClearButton->x(), f.BackButton->x());
        EXPECT_EQ(f.ClearButton->width(), f.BackButton->width());
        EXPECT_EQ(f.SkipButton->x(), f.GoToEndButton->x());
        EXPECT_EQ(f.GoToEndButton->geometry().right(), f.UpperPanel->geometry().right());
        // The data to show: a column of choices, one each, cursive calligraphy in multiple choice.
        EXPECT_TRUE(f.GuessBox->isHidden());
        for (QRadioButton* b : f.GuessBoxButton) EXPECT_FALSE(b->isHidden()) << b->text().toStdString();
        f.GuessBoxButton[2]->click();
        EXPECT_EQ(f.GuessBox->currentIndex(), 2);
        f.RBPlainRun->click();
        EXPECT_TRUE(f.GuessBoxButton[5]->isHidden());
        EXPECT_TRUE(f.GuessBoxButton[2]->isChecked());
    }
    // Narrow, then widened: the column comes.
    TDrillForm f;
    f.resize(400, 760);
    f.Session.Groups = &groups;
    f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeGroup));
    f.FormShow();
    f.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.ScopeBox->isHidden());
    ASSERT_FALSE(f.GuessBox->isHidden());
    f.resize(600, 760);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.ScopeBox->isHidden());
    EXPECT_TRUE(f.GuessBox->isHidden());
    EXPECT_FALSE(f.GuessBoxButton[0]->isHidden());
}

// The run buttons, the menu button, the position and the counters never
// cover one another, in a narrow frame as in a wide one.

// Beside the set-up column a run keeps the card's halves as the frame sizes
// them: nine data plates or the typed answer do not shrink the question's half.
TEST_F(DrillForm, ARunKeepsTheHalvesTheFrameGivesBesideTheSetUpColumn) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    const struct {
        int width, height, upper;
    } frames[] = {{560, 760, 330}, {455, 620, 257}};
    const struct {
        const char* name;
        int mode, choices, guess;
    } runs[] = {{"nine plates with three lines", ModeMultipleChoice, 9, GuessAll},
                {"nine plates", ModeMultipleChoice, 9, GuessMeaning},
                {"typed answer", ModeManualInput, 4, GuessMeaning}};
    for (const auto& fr : frames)
        for (const auto& r : runs) {
            SCOPED_TRACE(testing::Message() << fr.width << "x" << fr.height << " " << r.name);
            TDrillForm f;
            f.resize(fr.width, fr.height);
            f.Session.Groups = &groups;
            DrillSettings s = testSettings(r.mode, ScopeGroup);
            s.choices = r.choices;
            s.guess = r.guess;
            drilltest::OpenAndAsk(f, s);
            QCoreApplication::processEvents();
            ASSERT_TRUE(f.Session.running());
            ASSERT_TRUE(f.SideColumnLayout());
            EXPECT_EQ(f.UpperPanel->geometry(), QRect(11, 30, fr.width - 198, fr.upper));
            // Whatever the plates, they stay inside the lower half.
            for (int k = 0; k < int(f.Session.Run.node().MChoice.size()) && k < int(f.Plates.size()); ++k)
                EXPECT_TRUE(QRect(QPoint(), f.LowerPanel->size()).contains(f.Plates[size_t(k)]->geometry())) << k;
        }
}
TEST_F(DrillForm, RunRowFitsNarrowAndWideFrames) {
    ResetProgramState();
    // 350: the right panel of two on an 800-pixel screen, where Skip and Clear take a row of their own.
    const struct {
        int language;
        int width;
    } cases[] = {{LangEnglish, 350}, {LangRussian, 350}, {LangEnglish, 410}, {LangRussian, 410},
                 {LangEnglish, 560}, {LangRussian, 560}, {LangEnglish, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.width);
        InterfaceLanguage = c.language;
        const int width = c.width;
        TDrillForm f;
        f.resize(width, 760);
        f.show();
        QCoreApplication::processEvents();
        const QList<QWidget*> row = {f.GoToBeginningButton, f.BackButton,  f.NextButton,       f.GoToEndButton,
                                     f.SkipButton,          f.ClearButton, f.PencilButton,     f.NumberLabel,
                                     f.TickCounterLabel,    f.BatsuCounterLabel, f.RoundNumberLabel};
        for (qsizetype i = 0; i < row.size(); ++i) {
            EXPECT_LE(row[i]->geometry().right(), width - 1) << row[i]->objectName().toStdString();
            for (qsizetype j = i + 1; j < row.size(); ++j) {
                EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry()))
                    << row[i]->objectName().toStdString() << " and " << row[j]->objectName().toStdString();
            }
        }
        EXPECT_GE(f.UpperPanel->y(), f.TickCounterLabel->geometry().bottom());
        EXPECT_GE(f.UpperPanel->y(), f.PencilButton->geometry().bottom());
        // The run's buttons above the card, or beside the set-up column between its two halves.
        if (f.SideColumnLayout()) {
            EXPECT_GE(f.NextButton->y(), f.UpperPanel->geometry().bottom());
            EXPECT_GE(f.LowerPanel->y(), f.ClearButton->geometry().bottom());
        } else {
            EXPECT_GE(f.UpperPanel->y(), f.ClearButton->geometry().bottom());
        }
        // Each button shows its whole caption.
        for (const QPushButton* b : {f.BackButton, f.NextButton, f.SkipButton, f.ClearButton})
            EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8) << b->text().toStdString();
    }
}

}  // namespace

// A kanji's right answer under the box: the meaning as the entry writes it,
// one variant a line, and each kind of text in its own colour.
TEST_F(DrillForm, TypedKanjiAnswerShowsTheMeaningAsWrittenInItsColour) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    CurrentTranscriptionSettings.Script = TranscriptionScript::Romaji;
    GroupSet groups = kanjiGroup({1});
    const QString kokujiColour = QColor::fromRgba(qAlpha(DisplayFontsAndColors.Fonts[dfKokujiFont].Color)
                                                      ? DisplayFontsAndColors.Fonts[dfKokujiFont].Color
                                                      : 0xFF808080)
                                     .name();
    const struct {
        const char* name;
        int guess;
        const char* onyomi;
        QString firstLine, lastLine;  // of the right answer
        QString colour;
    } cases[] = {
        {"meaning: case kept, a line a variant", GuessMeaning, "*ka*", QStringLiteral("England"), QString::fromUtf8("Ёлка"),
         QColor::fromRgba(drillform::drillColor(dcFlashcardMeaningColor)).name()},
        {"kun", GuessKun, "*ka*", QStringLiteral("iru"), QStringLiteral("iru"), QColor::fromRgba(drillform::drillColor(dcFlashcardKunColor)).name()},
        {"On", GuessOn, "*ka*", QStringLiteral("KA"), QStringLiteral("KA"), QColor::fromRgba(drillform::drillColor(dcFlashcardOnColor)).name()},
        {"kokuji", GuessOn, "-", QString(), QString(), kokujiColour},
        {"On and kun: kun first", GuessOnKun, "*ka*", QStringLiteral("iru"), QStringLiteral("KA"),
         QColor::fromRgba(drillform::drillColor(dcFlashcardMeaningColor)).name()},
        {"all: meaning, kun, On", GuessAll, "*ka*", QString::fromUtf8("England, Ёлка"), QStringLiteral("KA"),
         QColor::fromRgba(drillform::drillColor(dcFlashcardMeaningColor)).name()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        const QString on = QString::fromUtf8(c.onyomi);
        f.Session.Kanji = [on](int) {
            return DrillSession::KanjiFacts{QStringLiteral("要"), QString::fromUtf8("England*Ёлка*_*Lliteral"), on, QStringLiteral("1*iru*"), {}};
        };
        DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
        s.guess = c.guess;
        s.delayTag = 9;  // the answer stays until Next
        drilltest::OpenAndAsk(f, s, false);
        ASSERT_TRUE(f.Session.running());
        f.ManualInputEdit->setText(QStringLiteral("zz"));
        f.ManualInputButton->click();
        ASSERT_EQ(f.Session.Run.node().Chosen, TypedWrong);
        const QStringList lines = f.CorrectWordLabel->text().split(QLatin1Char('\n'));
        if (!c.firstLine.isEmpty()) {
            EXPECT_EQ(lines.first().toUpper(), c.firstLine.toUpper()) << f.CorrectWordLabel->text().toStdString();
            if (c.guess == GuessMeaning || c.guess == GuessAll) {
                EXPECT_EQ(lines.first(), c.firstLine) << "the meaning keeps its case";
            }
            EXPECT_TRUE(lines.last().toUpper().startsWith(c.lastLine.toUpper())) << f.CorrectWordLabel->text().toStdString();
        } else {
            EXPECT_FALSE(f.CorrectWordLabel->text().isEmpty());
        }
        EXPECT_TRUE(f.CorrectWordLabel->styleSheet().contains(QStringLiteral("color: ") + c.colour))
            << f.CorrectWordLabel->styleSheet().toStdString();
    }
}

// The results plate's lines start at their own sizes and shrink, each alone,
// until they fit the plate.
TEST_F(DrillForm, ResultsLinesFitThePlate) {
    ResetProgramState();
    TDrillForm f;
    f.resize(560, 760);
    constexpr int plate = 177;
    const struct {
        QLabel* label;
        int start;
    } lines[] = {{f.MChResultsLabel, 24}, {f.MChCorrectAnswersLabel, 14}, {f.MChPercentLabel, 20}, {f.TimeLabel, 18}};
    for (const auto& l : lines) l.label->setText(QStringLiteral("1"));
    f.FitResultsFonts(plate);
    for (const auto& l : lines) EXPECT_EQ(l.label->font().pixelSize(), l.start) << l.label->objectName().toStdString();
    f.MChResultsLabel->setText(QStringLiteral("1234 out of 4572"));
    f.TimeLabel->setText(QStringLiteral("123 min, 59 s and some more"));
    f.FitResultsFonts(plate);
    for (QLabel* l : {f.MChResultsLabel, f.TimeLabel}) {
        EXPECT_LT(l->font().pixelSize(), l == f.MChResultsLabel ? 24 : 18);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), plate - 4);
        // One size larger would not fit: the font is lowered no further than needed.
        QFont bigger = l->font();
        bigger.setPixelSize(bigger.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(bigger).horizontalAdvance(l->text()), plate - 4);
    }
    EXPECT_EQ(f.MChPercentLabel->font().pixelSize(), 20);
    EXPECT_EQ(f.MChCorrectAnswersLabel->font().pixelSize(), 14);
}

// The Actions menu opens 60 pixels left of the results plate and 40 below
// the button, not at the button's own corner.
TEST_F(DrillForm, ActionsMenuOpensLeftOfThePlateBelowTheButton) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    TDrillForm f;
    f.resize(560, 500);
    f.move(150, 0);
    f.Session.Rng.seed(5);
    f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeKana));
    f.FormShow();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    answer(f, false);
    f.SkipButton->click();
    f.ClearButton->click();  // Stop
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.MChActionsButton->isVisible());
    const QPoint plate = f.ResultsPlate->mapToGlobal(QPoint(0, 0));
    const QPoint button = f.MChActionsButton->mapToGlobal(QPoint(0, f.MChActionsButton->height()));
    const QPoint place(plate.x() - ScaleInt(60), button.y() + ScaleInt(40));
    EXPECT_EQ(f.ActionsMenuPlace(), place);
    QTest::mouseClick(f.MChActionsButton, Qt::LeftButton);
    ASSERT_TRUE(f.MChMenu->isVisible());
    EXPECT_EQ(f.MChMenu->x(), place.x());
    // The screen may push a menu that would run off its bottom upwards.
    const QRect screen = f.MChMenu->screen()->availableGeometry();
    if (place.y() + f.MChMenu->height() <= screen.bottom()) {
        EXPECT_EQ(f.MChMenu->y(), place.y());
    }
    f.MChMenu->hide();
}

// The results plate's lines, gaps and Actions button: beside the card the
// gaps follow the percentage's line and the list comes under the button; on
// the short plate over the card the gaps close up and the list stands beside
// the lines, so the button and the list stay on the plate.
TEST_F(DrillForm, ResultsPlateKeepsItsLinesButtonAndListOnIt) {
    const struct {
        int width, height;
        bool side;
    } cases[] = {{560, 760, true}, {360, 521, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ResetProgramState();
        QTemporaryDir dir;
        DataDirectory = dir.path();
        TDrillForm f;
        f.resize(c.width, c.height);
        f.Session.Rng.seed(5);
        f.DrillSettingsString = ComposeSettingString(testSettings(ModeMultipleChoice, ScopeKana));
        f.FormShow();
        f.show();
        f.NextButton->click();
        ASSERT_TRUE(f.Session.running());
        answer(f, false);
        f.HintButton->click();
        answer(f, true);
        f.SkipButton->click();
        f.ClearButton->click();  // Stop
        QCoreApplication::processEvents();
        ASSERT_EQ(f.SideColumnLayout(), c.side);
        ASSERT_FALSE(f.ResultsPlate->isHidden());
        ASSERT_FALSE(f.MChSkipLabel->isHidden());
        ASSERT_FALSE(f.MChHintLabel->isHidden());
        ASSERT_TRUE(f.MChActionsButton->isVisible());
        ASSERT_TRUE(f.ResultList->isVisible());
        const QRect plate = f.ResultsPlate->rect();
        const QLabel* lines[] = {f.MChHeadingLabel, f.MChCorrectAnswersLabel, f.MChResultsLabel, f.MChPercentLabel,
                                 f.MChSkipLabel,    f.MChHintLabel,           f.TimeLabel};
        const int gap = f.MChCorrectAnswersLabel->y() - (f.MChHeadingLabel->y() + f.MChHeadingLabel->height());
        if (c.side) {
            EXPECT_EQ(gap, RoundHalfEven(f.MChPercentLabel->height() * 0.7));
        } else {
            EXPECT_GE(gap, 2);
            EXPECT_LT(gap, RoundHalfEven(f.MChPercentLabel->height() * 0.7));
        }
        for (size_t i = 1; i < std::size(lines); ++i)
            EXPECT_EQ(lines[i]->y(), lines[i - 1]->y() + lines[i - 1]->height() + gap) << lines[i]->objectName().toStdString();
        const QRect actions = f.MChActionsButton->geometry();
        EXPECT_EQ(actions.y(), f.TimeLabel->y() + f.TimeLabel->height() + 2 * gap);
        EXPECT_TRUE(plate.contains(actions));
        const QRect list = f.ResultList->geometry();
        EXPECT_TRUE(plate.contains(list));
        EXPECT_GE(list.height(), 40);
        if (c.side) {
            EXPECT_EQ(actions.width(), plate.width() - 2 * actions.x());
            EXPECT_EQ(list.y(), actions.bottom() + 1 + 30);
        } else {
            for (const QLabel* l : lines) EXPECT_FALSE(l->geometry().intersects(list)) << l->objectName().toStdString();
            EXPECT_FALSE(actions.intersects(list));
        }
    }
}

namespace {

// Marks set from the results of a run over all groups of the file reach each
// item's own group, so the file keeps what the drill shows.
TEST_F(DrillForm, MarksFromARunOverAllGroupsReachEachGroup) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups;
    groups.DG.resize(2);
    groups.DG[0].Name = QStringLiteral("a");
    groups.DG[1].Name = QStringLiteral("b");
    for (int k : {1, 2}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    for (int k : {3, 4}) groups.DG[1].Items.push_back(DGItem::OfKanji(k));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
    DrillSettings s = testSettings(ModeManualInput, ScopeGroup);
    s.attempts = 1;
    f.DrillSettingsString = ComposeSettingString(s);
    f.FormShow();
    f.show();
    ASSERT_EQ(f.GroupsBox->count(), 3);
    f.GroupsBox->setCurrentIndex(2);  // "All groups in the file"
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    ASSERT_EQ(f.Session.Run.TotalNumber(), 4);
    // One of each group right, the other wrong.
    for (int i = 0; i < 4; ++i) {
        const int k = f.Session.Card(f.Session.Run.node().Nomer).kanji;
        f.ManualInputEdit->setText(k == 1 || k == 3 ? QStringLiteral("m%1").arg(k) : QStringLiteral("x"));
        f.ManualInputButton->click();
    }
    ASSERT_FALSE(f.ResultsPlate->isHidden());
    f.MChChangeMarks(1);  // wrong ones difficult
    f.MChChangeMarks(2);  // right ones easy
    int difficult = 0, easy = 0;
    for (const TDG& g : groups.DG) {
        int marked = 0;
        for (const DGItem& it : g.Items) {
            difficult += it.Difficult;
            easy += it.Easy;
            marked += it.Difficult || it.Easy;
        }
        EXPECT_EQ(marked, 2) << g.Name.toStdString();
    }
    EXPECT_EQ(difficult, 2);
    EXPECT_EQ(easy, 2);
}

}  // namespace

namespace {

// The answer box keeps its full size with Enter 10 px under it wherever the
// panel holds that and the right answer; only a panel too short for them
// lowers the box and puts Enter beside it. Enter is never cut.
TEST_F(DrillForm, TheAnswerBoxTakesItsFullSizeWhereThePanelHoldsIt) {
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    GroupSet groups = kanjiGroup({1, 2});
    bool sawFull = false, sawShort = false;
    for (int height = 310; height <= 460; height += 15) {
        SCOPED_TRACE(height);
        TDrillForm f;
        f.resize(560, height);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int) { return DrillSession::KanjiFacts{QStringLiteral("一"), QStringLiteral("one"), QStringLiteral("*ichi*"), {}, {}}; };
        drilltest::OpenAndAsk(f, testSettings(ModeManualInput, ScopeGroup));
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Session.running());
        const QRect box = f.ManualInputEdit->geometry(), enter = f.ManualInputButton->geometry();
        EXPECT_TRUE(f.LowerPanel->rect().contains(enter)) << f.LowerPanel->height();
        if (f.LowerPanel->height() >= 32 + 36 + 52) {
            sawFull = true;
            EXPECT_EQ(box.height(), 36);
            EXPECT_EQ(enter.y(), box.y() + box.height() + 10);
        } else {
            sawShort = true;
            EXPECT_LT(enter.y(), box.y() + box.height()) << "beside the box";
        }
    }
    EXPECT_TRUE(sawFull && sawShort) << "the heights tried should give both panels";
}

}  // namespace
