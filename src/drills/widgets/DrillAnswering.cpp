// A run answered: Start/Next/Back/Show/Clear, the choices and typed answers checked, hints and marks.

#include "drills/widgets/DrillForm.h"
#include "drills/widgets/DrillFormStyle.h"

#include "drills/GroupFile.h"
#include "drills/GroupWords.h"
#include "drills/AnswerCheck.h"
#include "entry/EntryImages.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/GradePicture.h"
#include "settings/TranscriptionSettings.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include <QRegularExpression>
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <cmath>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace drills;
using namespace drillform;

// ------------------------------------------------------------------ the run

void TDrillForm::NextButtonClick(int tag) {
    // NextTag says what a press does: 0 starts a run, 1 steps on, 2 goes on from a stopped
    // slideshow or leaves the results of a test. The argument narrows it: 3 is Skip, 100 jumps to
    // the end.
    DrillRun& run = Session.Run;
    m_advanceOwed = false;  // whichever comes first, the timer or Next, moves on once
    if (NextTag == 2) {
        // ResultsShownAt below zero means that no results have been shown since the run went on,
        // so a finished test can show them once more.
        ResultsShownAt = -1;
        HideResultingList();
        NextTag = 1;
        if (run.isTest() || Session.S.mode == ModeSlideshow) ClearTag = 1;
        SwitchLanguage();
        // The search takes at most TotalNumber() steps, so it ends even when every question is
        // answered. The branch draws the card itself and returns, as the code further down would
        // step once more.
        if (run.isTest()) {
            // On to the first open question.
            for (int i = 0; i < run.TotalNumber() && run.node().Chosen >= 0; ++i) run.Next(Session.Rng);
            newQuestion();
            showCard();
            return;
        }
        // A stopped slideshow goes on.
        if (Session.S.mode == ModeSlideshow && Session.running()) {
            // An empty or unreadable box gives 0 from toInt(), which max() lifts to 1, so the
            // interval is never shorter than 1000 ms. After this the slideshow falls through to
            // the step below and shows its next item at once.
            SlideshowTimer->start(1000 * std::max(1, TimerEditBox->text().toInt()));
            SwitchLanguage();
        }
    }
    // Without this return, Skip with no run would fall through to the last branch and start one.
    if (tag == 3 && !Session.running()) return;
    if (tag == 3) {
        // A true result from Skip() leads to the results. Otherwise the code goes on below and
        // steps to the next question like a plain Next.
        if (run.Skip()) {
            ShowMChResults();
            return;
        }
    }
    // A finished test shows its results here instead of stepping on. The test of ResultsShownAt
    // keeps a press from bringing back results that are already on view.
    if (NextTag == 1 && run.isTest() && run.TestOver() && ResultsShownAt < 0) {
        ShowMChResults();
        return;
    }
    // A delay still counting from the last answer must not fire after this step, or it would act
    // on the new question.
    MChoiceTimer->stop();
    if (NextTag != 0 && Session.running()) {
        bool newRound = false;
        // Next() returns false when no item is left to show. The message then depends on the
        // scope, and no new card is drawn.
        if (!run.Next(Session.Rng, tag == 100, &newRound, ResultsShownAt)) {
            message(Session.S.scope == ScopeKana
                        ? Tr3(QStringLiteral("Каны не осталось"), QStringLiteral("All kana characters are dropped"), QStringLiteral("Tutti i caratteri kana sono scaduti"))
                        : Tr3(QStringLiteral("Иероглифов не осталось"), QStringLiteral("All kanji are dropped"), QStringLiteral("Tutti i kanji sono scaduti")),
                    1);
            // The run stays with nothing left in it: no way back, and the
            // next press starts afresh.
            for (QWidget* b : std::initializer_list<QWidget*>{BackButton, GoToBeginningButton, GoToEndButton, HintButton}) b->setEnabled(false);
            return;
        }
    } else {
        // The run works from this copy of the settings, and the answer and card code reads
        // Session.S. The copy must be made before StartRun(), which works on the session.
        Session.S = CurrentSettings();
        Session.interfaceLanguage = InterfaceLanguage;
        Session.russianEdition = RussianEdition;
        QString why;
        // When the start is refused, NextTag and the labels have not been touched yet, so the form
        // stays as it was. An empty reason shows no message.
        if (const DrillSession::Start r = Session.StartRun(&why); r != DrillSession::Start::Started) {
            if (!why.isEmpty()) message(why, Session.MessageKind(r));
            return;
        }
        NextTag = 1;
        ResultsShownAt = -1;
        RoundNumberLabel->hide();  // shown from the second round on
        StartingTime = QDateTime::currentMSecsSinceEpoch();
        FinishingTime = 0;
        GroupInfoLabel->hide();
        GroupFileInfoLabel->hide();
        ShowOtherFiles();
        if (Session.S.mode == ModeSlideshow) {
            const int typed = TimerEditBox->text().toInt();
            // Anything below 1 or with a leading zero is replaced by 3: an empty box, "0" and "05"
            // all become "3" and give 3000 ms, while "7" stays and gives 7000 ms.
            if (typed < 1 || TimerEditBox->text().startsWith(QLatin1Char('0'))) TimerEditBox->setText(QStringLiteral("3"));
            SlideshowTimer->start(1000 * std::max(1, TimerEditBox->text().toInt()));
        }
        ClearButton->setEnabled(true);
        // ClearTag 1 makes the button a Stop, for tests and slideshows; 0 makes it a Clear, which
        // ends the run.
        ClearTag = run.isTest() || Session.S.mode == ModeSlideshow ? 1 : 0;
        SwitchLanguage();
    }
    newQuestion();
    showCard();
}

// A tag of 100 goes to the very beginning, any other value one step back. The timer and the owed
// step are dropped first, so a delay from the question being left cannot move the drill forward
// again. If Back() finds nowhere to go, the card stays as it is.
void TDrillForm::BackButtonClick(int tag) {
    MChoiceTimer->stop();
    m_advanceOwed = false;
    if (!Session.running() || !Session.Run.Back(tag == 100)) return;
    // Stepping back from the results or from a stopped slideshow makes the main button a plain
    // Next again.
    if (NextTag == 2) {
        NextTag = 1;
        SwitchLanguage();
    }
    // The hint state belongs to one question, so it is reset before showCard() draws the other
    // one.
    newQuestion();
    showCard();
}

// What Show does depends on the direction. In Data -> Kanji one press reveals the kanji and the
// button goes dead; otherwise each press moves ShowingPosition on, starting from the position that
// showCard() set.
void TDrillForm::ShowButtonClick() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    const CardData c = Session.Card(n.Nomer);
    if (Session.S.direction == 1) {
        // The data are on the card; Show reveals the kanji.
        m_shown = true;
        drawKanjiSide(c, true);
        ShowButton->setEnabled(false);
        return;
    }
    // Each press shows the next part of the data.
    ShowingPosition = NextShowingPosition(Session.S.guess, ShowingPosition, c.kind == 1, FirstPressing);
    // The flag is used by NextShowingPosition() above and must drop before showData(), which turns
    // a word's GuessAll into the full definition only while FirstPressing holds.
    FirstPressing = false;
    m_dataShown = true;
    showData();
    // A kanji's walk ends with all its data; a word goes on between its data and its full definition.
    ShowButton->setEnabled(c.kind == 1 ? ShowFullDef != nullptr : ShowingPosition != 4 && Session.S.guess != GuessCursive && c.kind == 0);
}

// One button with three effects: a running slideshow is only halted and can be continued, a test
// with something answered goes to its results, and anything else is cleared.
void TDrillForm::ClearButtonClick() {
    AttemptLabel->hide();
    if (SlideshowTimer->isActive()) {
        StopSlideshow();
        return;
    }
    // "Stop" during a test shows the results; "Clear" (and Stop before the
    // first answer) ends the run.
    const bool stop = ClearTag == 1 && Session.running() && Session.Run.isTest() &&
                      !(Session.Run.CurrentNumber <= 1 && Session.Run.RoundNumber <= 1 && Session.Run.node().Chosen < 0);
    // On question 1 of round 1 with no answer yet there are no results to show, so even Stop
    // clears the run. From question 2 on, or once question 1 is answered, Stop leads to the
    // results.
    if (!stop) {
        ChangeClearButton(0);
        ClearAll(true);
        return;
    }
    // The results stand at the last question answered before the first open
    // one; a finished test has none open and shows them where it is.
    if (!Session.Run.TestOver()) {
        // The jump forward is made only where the button for it is enabled, that is from an
        // answered question. The loop then walks back over the questions without an answer, and
        // its test of question and round numbers ends it at the first question of the first round.
        if (GoToEndButton->isEnabled()) NextButtonClick(100);
        while (Session.running() && Session.Run.node().Chosen < 0 && (Session.Run.CurrentNumber > 1 || Session.Run.RoundNumber > 1))
            BackButtonClick();
    }
    // This comes after the walk because each step redraws the card, and showCard() sets this
    // button anew.
    GoToEndButton->setEnabled(false);
    ShowMChResults();
}

void TDrillForm::resultsSetAside() {
    // The results plate covers the card: while a question is looked at
    // again, Stop brings the results back.
    if (Session.running() && Session.Run.isTest()) ChangeClearButton(1);
}

// Brings the form back to the state before a run: side windows and timers first, then the session
// and the tags, then the controls, and last the group information. confidentToo is handed on to
// Session.Clear().
void TDrillForm::ClearAll(bool confidentToo) {
    StopQuilloForDrill();
    if (HideKanjiHint) HideKanjiHint();
    HideFullDef();  // over the group information when the data were on top
    // Both timers and the owed step go before the session is cleared. A delay left running could
    // reach goOn(), and with NextTag at 0 that would start a new run.
    MChoiceTimer->stop();
    SlideshowTimer->stop();
    m_advanceOwed = false;
    m_typedAhead.clear();
    Session.Clear(confidentToo);
    NextTag = 0;
    ClearTag = 0;
    ResultsShownAt = -1;
    WrongAttemptIndication = false;
    HideResultingList();
    for (QPushButton* p : Plates) p->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ManualInputEdit, ManualInputButton, CorrectWordLabel, CaptionLabel, AttemptLabel,
                                                      NumberLabel, RoundNumberLabel, ShowButton, HintButton, PencilButton,
                                                      DeletedFromGroupLabel, ClipLabel, AnswerRect[0], AnswerRect[1], TickGlyph, BatsuGlyph,
                                                      EraseButton, RemoveHintButton, ShowQuilloButton, ArrowLabel})
        w->hide();
    newQuestion();
    DEGlyph->hide();
    GradeImage->hide();
    RefreshColours();
    KanjiLabel->clear();
    DataLabel->clear();
    DataSide->hide();
    TickCounterLabel->clear();
    BatsuCounterLabel->clear();
    ClearButton->setEnabled(false);
    BackButton->setEnabled(false);
    SkipButton->setEnabled(false);
    GoToBeginningButton->setEnabled(false);
    GoToEndButton->setEnabled(false);
    // Next is enabled before ShowGroupInfo(), which may disable it again for an empty group. In
    // the other order an empty group could be started.
    NextButton->setEnabled(true);
    // Before a group run the card tells which file and group are chosen and what the group holds.
    ShowGroupInfo();
    ShowOtherFiles();
    SwitchLanguage();
    layoutControls();
}

// Fills the card before a run, so it reads the settings now chosen and not the session's copy. For
// any scope other than a group it only hides its two labels; for a group it also decides whether
// Next can be pressed.
void TDrillForm::ShowGroupInfo() {
    const DrillSettings s = CurrentSettings();
    if (s.scope != ScopeGroup || !Session.Groups) {
        GroupFileInfoLabel->hide();
        GroupInfoLabel->hide();
        return;
    }
    // The number just past the last group stands for all groups, and only when there are at least
    // two. With 3 groups, 0 to 2 are single groups and 3 is all of them; with 1 group, 1 is simply
    // not valid.
    const int dgn = Session.Groups->DGN();
    const bool all = dgn > 1 && s.group == dgn;
    // Nothing to start: no groups, an empty group, or all groups when every one is empty.
    const auto empty = [this](int g) { return !Session.Groups->valid(g) || Session.Groups->DG[size_t(g)].N() == 0; };
    // With two groups of 0 and 5 items, choosing all of them enables Next, while choosing the
    // first alone disables it.
    bool anyItems = false;
    for (int g = 0; g < dgn; ++g) anyItems = anyItems || !empty(g);
    NextButton->setEnabled(dgn > 0 && (all ? anyItems : !empty(s.group)));
    // The file name and the group name are escaped below because the label's text carries markup:
    // a "<" in a name would otherwise be read as the start of a tag.
    const QString file = CurrentGroupFileName ? CurrentGroupFileName() : QString();
    const QString grey = QStringLiteral("<span style=\"color:#808080\">%1</span>");
    QString second;
    if (dgn == 0)
        second = QStringLiteral("<span style=\"color:#FF0000\">%1</span>")
                     .arg(Tr3(QStringLiteral("Файл пуст!"), QStringLiteral("The file is empty!"), QStringLiteral("The file is empty!")));
    else if (all)
        second = grey.arg(Tr3(QStringLiteral("Все группы файла"), QStringLiteral("All groups in the file"), QStringLiteral("All groups in the file")));
    else if (Session.Groups->valid(s.group))
        second = grey.arg(Tr3(QStringLiteral("Группа:  "), QStringLiteral("Group:  "), QStringLiteral("Group:  ")) +
                          Session.Groups->DG[size_t(s.group)].Name.toHtmlEscaped());
    // The file and group lines have no Italian texts of their own.
    GroupFileInfoLabel->setText(grey.arg(Tr3(QStringLiteral("Файл:  "), QStringLiteral("File:  "), QStringLiteral("File:  ")) + file.toHtmlEscaped()) +
                                QStringLiteral("<br>") + second);
    GroupFileInfoLabel->show();
    if (dgn == 0) {
        GroupInfoLabel->hide();
        return;
    }
    // The kanji count is what remains of N() after the words. A group of 12 items with 5 words
    // gives 7 kanji and 5 words.
    int knj = 0, wrd = 0;
    for (int g = 0; g < dgn; ++g) {
        if (!all && g != s.group) continue;
        const int w = Session.Groups->GroupContainsWords(g);
        wrd += w;
        knj += Session.Groups->DG[size_t(g)].N() - w;
    }
    // The Italian interface counts in English.
    const bool ru = InterfaceLanguage == LangRussian;
    const QString head = all ? (ru ? QStringLiteral("Всего ") : QStringLiteral("Totally "))
                             : (ru ? QStringLiteral("В группе ") : QStringLiteral("Group contains "));
    // A count of zero is left out. 7 kanji and 5 words read "Group contains 7 kanji and 5 words";
    // 3 kanji and 9 words are turned round to "9 words and 3 kanji". No parts at all means an
    // empty group.
    QStringList parts;
    if (knj) parts << QStringLiteral("%1 %2").arg(knj).arg(Tr3(QStringLiteral("кандзи"), QStringLiteral("kanji"), QStringLiteral("kanji")));
    if (wrd)
        parts << (InterfaceLanguage == LangRussian ? QStringLiteral("%1 слов%2").arg(wrd).arg(RussianCountEndingA(QString::number(wrd), false))
                                                   : QStringLiteral("%1 words").arg(wrd));
    // The larger count first.
    if (knj < wrd) std::reverse(parts.begin(), parts.end());
    // The card's note of an empty group is English in the Italian interface
    // (the error at Start has an Italian text of its own).
    QString text = parts.isEmpty() ? Tr3(QStringLiteral("Группа пуста!"), QStringLiteral("The group is empty!"), QStringLiteral("The group is empty!"))
                                   : head + parts.join(ru ? QStringLiteral(" и ") : QStringLiteral(" and "));
    // The description, with its line breaks, under the count of a single group that has items.
    if (!all && !parts.isEmpty() && Session.Groups->valid(s.group)) {
        const QString d = Session.Groups->DG[size_t(s.group)].Description;
        if (!d.isEmpty()) text += QStringLiteral("\n\n") + DescriptionLines(d).join(QLatin1Char('\n'));
    }
    GroupInfoLabel->setText(text);
    GroupInfoLabel->show();
}

// The step owed after an answer, taken at once when the delay is zero and otherwise from the
// timer. A test whose last question has just been answered goes to the results.
void TDrillForm::goOn() {
    if (Session.Run.TestOver()) ShowMChResults();
    else NextButtonClick();
}

// Once a question is answered its plates act as links: a word opens its card, a kanji its entry.
// Kana plates open nothing.
void TDrillForm::openPlate(int j) {
    const RunNode& n = Session.Run.node();
    if (MChoiceTimer->isActive() || j < 0 || j >= int(n.MChoice.size())) return;  // the drill is about to move on
    const int option = n.MChoice[size_t(j)];
    // Fillers and -1 stand for no item, so they must be turned away before Session.Card() is asked
    // about them.
    if (option >= FillerFewKanji || option == -1) return;
    const CardData c = Session.Card(option);
    if (c.kind == 1) {
        const int ti = Session.wordNumberOf(option);
        if (ti > 0 && OpenWordCard) OpenWordCard(ti, UpperPanel->mapToGlobal(QPoint(0, UpperPanel->height() / 3)));
    } else if (c.kind == 0 && c.kanji > 0 && OpenEntry) {
        OpenEntry(c.kanji, 0);
    }
}

// Gives 0 when no run is on, and the caller opens an entry only for numbers above 0.
int TDrillForm::drawnAnswerKanji() const {
    return Session.running() ? Session.Run.node().DrawnKanji : 0;
}

void TDrillForm::answerPlateClick(int j) {
    // Once answered, the drawn answer and the right one are links, as the
    // choice plates are; nothing while the drill is about to move on.
    if (!Session.running() || !AnswerIsDrawn() || MChoiceTimer->isActive() || j < 0 || j > 1) return;
    const RunNode& n = Session.Run.node();
    // Only an answer that was entered makes the plates links. While the question is open, a click
    // here does nothing.
    if (n.Chosen != TypedRight && n.Chosen != TypedWrong) return;
    if (Session.S.scope == ScopeKana) return;
    if (Session.Card(n.Nomer).kind == 1) {
        // The word drawn goes to the search of pasted text; the right one opens its card.
        if (j == 0) {
            if (SearchPastedText && !n.Entered.isEmpty()) SearchPastedText(n.Entered);
        } else if (const int ti = Session.wordNumberOf(n.Nomer); ti > 0 && OpenWordCard) {
            OpenWordCard(ti, UpperPanel->mapToGlobal(QPoint(0, UpperPanel->height() / 3)));
        }
        return;
    }
    // Plate 0 holds the kanji that was drawn and plate 1 the right one, so a wrong answer can be
    // compared with the right one by opening both entries.
    const int kanji = j == 0 ? drawnAnswerKanji() : Session.kanjiOf(n.Nomer);
    if (kanji > 0 && OpenEntry) OpenEntry(kanji, 0);
}

// Opens the entry of the question itself, whichever plate was chosen. The word number is tried
// first; a kanji is looked up only when there is none.
void TDrillForm::openCardItem() {
    if (!Session.running()) return;
    const int item = Session.Run.node().Nomer;
    if (const int ti = Session.wordNumberOf(item); ti > 0) {
        if (OpenWordCard) OpenWordCard(ti, std::nullopt);
    } else if (const int k = Session.kanjiOf(item); k > 0 && OpenEntry) {
        OpenEntry(k, 0);
    }
}

// A click means one of three things, tried in this order: a link when the question is answered,
// the return of a plate that a hint took away, or an answer. During the pause after a wrong
// attempt clicks are ignored, so one pause cannot cost two attempts.
void TDrillForm::MChoiceItemClick(int j) {
    if (!Session.running() || WrongAttemptIndication) return;
    if (Session.Run.node().Chosen >= 0) {
        openPlate(j);
        return;
    }
    if (ResultList->HideKanjiHint) ResultList->HideKanjiHint();
    // A plate a hint took away comes back at a click, and goes again.
    if (Session.Run.node().Chosen < 0 && Session.Run.TogglePlateHint(j)) {
        // Toggling a hinted plate only redraws the plates. It returns before Choose(), so it is
        // not taken as an answer.
        showPlates();
        return;
    }
    const AnswerOutcome r = Session.Run.Choose(j);
    if (r == AnswerOutcome::Ignored) return;
    if (r == AnswerOutcome::WrongAttempt) {
        // The question stays open after a wrong attempt. The flag and the plate number are what
        // MChoiceTimerTimer() needs to end the pause and give this plate its normal colour back.
        WrongAttemptIndication = true;
        pauseBegins();
        CurrentWrongAttempt = j;
        Plates[size_t(j)]->setStyleSheet(colorSheet(drillColor(dcFlashcardWrongAnswerColor)));
        placeChoiceMarks();
        MChoiceTimer->start(WrongAttemptMs(Session.S.delayTag));
        return;
    }
    AttemptLabel->hide();
    updateCounters();
    colorizePlates();
    SkipButton->setEnabled(false);
    // This must run before the delay is chosen: it sets m_advanceOwed, and without that the timer
    // would end without moving on.
    answerClosed(r == AnswerOutcome::Wrong);
    const int tag = Session.S.delayTag;
    // Delay 9 waits for Next after every answer, while infiniteAfterWrong waits only after a wrong
    // one. Delay 0 goes on at once, and the other delays start the timer.
    const bool waitForNext = tag == 9 || (r == AnswerOutcome::Wrong && Session.S.infiniteAfterWrong);
    if (waitForNext) return;
    if (tag == 0) goOn();
    else MChoiceTimer->start(DelayAfterAnswerMs(tag));
}

// One timer serves two pauses. WrongAttemptIndication marks the pause after a wrong attempt, which
// returns to the same question; without it the delay after a closing answer has run out, and the
// drill moves on.
void TDrillForm::MChoiceTimerTimer() {
    // Stopped first, so that one start of the timer gives one timeout.
    MChoiceTimer->stop();
    if (WrongAttemptIndication) {
        WrongAttemptIndication = false;
        if (CurrentWrongAttempt >= 0 && CurrentWrongAttempt < int(Plates.size()))
            Plates[size_t(CurrentWrongAttempt)]->setStyleSheet(colorSheet(drillColor(dcFlashcardChoiceOptionColor)));
        CurrentWrongAttempt = -1;
        BatsuGlyph->hide();
        // A drawing stays on its plate for another look and another Enter.
        if (Session.running() && AnswerIsDrawn() && !AnswerRect[0]->isHidden()) {
            colourDrawnPlate(drillColor(dcFlashcardChoiceOptionColor));
            fillPanel(drillColor(dcFlashcardChoiceOptionColor));
            // Enter was hidden for the pause. It returns here, but can be pressed only when the
            // answer plate holds some text.
            ManualInputButton->setEnabled(!AnswerLabel[0]->text().isEmpty());
            ManualInputButton->show();
            ManualInputButton->raise();
            showAttemptsLeft();
            return;
        }
        // The panel was filled with the wrong-answer colour, so its own background is put back
        // before the card is drawn again.
        LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }")
                                      .arg(QColor::fromRgba(drillColor(dcFlashcardDataBackgroundColor)).name()));
        showCard();
        return;
    }
    // Next may have moved on already.
    if (!m_advanceOwed) return;
    HideResultingList();
    goOn();
}

// Checks a typed or a drawn answer, which differ only in where the text comes from and in how a
// wrong attempt is shown. A question already answered is left alone, so a second Enter changes
// nothing.
void TDrillForm::ManualInputButtonClick() {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    const bool drawn = AnswerIsDrawn();
    const QString typed = drawn ? AnswerLabel[0]->text() : ManualInputEdit->text();
    const AnswerCheckResult c = Session.CheckCurrent(typed);
    if (c.several) {
        message(Tr3(QStringLiteral("Не нужно вводить несколько чтений или значений. Одного достаточно."),
                    QStringLiteral("Please do not enter several meanings or readings. One is enough."),
                    QStringLiteral("Please do not enter several meanings or readings. One is enough.")),
                0, LowerPanel->mapToGlobal(QPoint(-4, 10)));
    }
    // Several answers count as a wrong attempt; on the last attempt the
    // question closes as wrong and shows its answer. Counted but left open,
    // each further Enter would count it again and the results would be off.
    // A right beginning of a word is still a wrong answer once entered.
    const bool correct = c.correct && !c.several;
    // A typed answer is stored in its prepared form, a drawn one as it stands together with its
    // kanji number, which drawnAnswerKanji() later reads for the link. For typed answers that
    // number is 0.
    const AnswerOutcome r = Session.Run.Enter(correct, drawn ? typed : PrepareTypedAnswer(typed),
                                              drawn ? ManualInputButton->property("kanji").toInt() : 0);
    if (r == AnswerOutcome::WrongAttempt) {
        WrongAttemptIndication = true;
        pauseBegins();
        fillPanel(drillColor(dcFlashcardWrongAnswerColor));
        if (drawn) colourDrawnPlate(drillColor(dcFlashcardWrongAnswerColor));
        // Hidden for the length of the pause, so that the button cannot enter the same answer
        // twice.
        ManualInputButton->hide();
        BatsuGlyph->move(7, 7);
        BatsuGlyph->show();
        BatsuGlyph->raise();
        MChoiceTimer->start(WrongAttemptMs(Session.S.delayTag));
        return;
    }
    if (r == AnswerOutcome::Ignored) return;
    // The card is drawn before answerClosed() because showCard() enables Next for any answered
    // question, and answerClosed() then leaves it enabled only for the delays that let the user
    // press it.
    showCard();
    answerClosed(r == AnswerOutcome::Wrong);
    const int tag = Session.S.delayTag;
    if (tag == 9 || (r == AnswerOutcome::Wrong && Session.S.infiniteAfterWrong)) return;
    if (tag == 0) goOn();
    else MChoiceTimer->start(DelayAfterAnswerMs(tag));
}

// As the pencil menu uses it, 0 removes the mark, 1 marks as difficult and 2 as easy. The card is
// drawn again because the colour of the kanji and the mark beside it depend on this.
void TDrillForm::MarkCurrent(int tag) {
    Session.MarkCurrent(tag);
    showCard();
}

// In a choice a hint takes away a wrong plate; in manual input it gives one more character of the
// right answer. Answered questions and the pause after a wrong attempt take no hints.
void TDrillForm::HintButtonClick() {
    if (!Session.running() || Session.Run.node().Chosen >= 0 || WrongAttemptIndication) return;
    RunNode& n = Session.Run.node();
    if (Session.S.mode == ModeMultipleChoice) {
        if (Session.Run.TakePlateAway(Session.Rng) < 0) return;  // only the right plate is left
        showPlates();
        HintButton->setEnabled(Session.Run.WrongPlatesInPlay() > 0);
        return;
    }
    if (Session.S.mode != ModeManualInput) return;
    const QString answer = hintAnswer();
    if (answer.isEmpty()) return;
    if (!AnswerIsDrawn()) {
        // One more letter of the right answer in the box.
        if (HintRevealed >= answer.size()) return;
        Session.Run.TakeHint();
        HintRevealed = std::min<int>(HintRevealed + 1, answer.size());
        // The box is overwritten with the beginning of the answer, whatever was typed. For "kaku"
        // the first hint leaves "k" and the second "ka"; after the fourth the whole word stands
        // there and the button is disabled.
        ManualInputEdit->setText(answer.left(HintRevealed));
        ManualInputEdit->setFocus();
        ManualInputEdit->end(false);
        RemoveHintButton->show();
        RemoveHintButton->raise();
        HintButton->setEnabled(HintRevealed < answer.size());
        return;
    }
    // One more character on the answer plate, after what was drawn right.
    if (WordHead == answer) return;
    Session.Run.TakeHint();
    HintRevealed = std::min<int>(HintRevealed + 1, answer.size());
    // k counts how many leading characters of WordHead are right, and the rest is dropped. With
    // the answer ABCD, AX drawn and HintRevealed now 2, k is 1, the head is cut to A, the hint is
    // B and WordHead becomes AB.
    int k = 0;
    while (k < answer.size() && k < WordHead.size() && answer.at(k) == WordHead.at(k)) ++k;
    WordHead = answer.left(k);
    const QString hint = HintRevealed > k ? answer.mid(k, HintRevealed - k) : QString();
    if (AnswerLabel[0]->text() != WordHead) AnswerLabel[0]->setText(WordHead);
    ShowQuilloResults(hint, Session.kanjiOf(n.Nomer), true);
    WordHead += hint;
    if (WordHead == answer) HintButton->setEnabled(false);
    // The position handed to the pad counts from 1, so with two characters in place it is prepared
    // for the third.
    if (DrillKanjiByKanji && Session.S.wordInput == WimQuilloKanji && PrepareForNextKanji) PrepareForNextKanji(int(WordHead.size()) + 1);
    RemoveHintButton->show();
    RemoveHintButton->raise();
}

// The text is kept in HintAnswer until newQuestion() clears it, so each hint on a question cuts
// from the same answer. Without a run it stays empty, and HintButtonClick() then does nothing.
QString TDrillForm::hintAnswer() {
    // Computed once per question.
    if (HintAnswer.isEmpty() && Session.running()) {
        const RunNode& n = Session.Run.node();
        const CardData c = Session.Card(n.Nomer);
        if (AnswerIsDrawn()) {
            HintAnswer = RightAnswerText(n.Nomer);
        } else if (c.kind == 2) {
            HintAnswer = c.reading.toUpper();
        } else {
            // With several readings asked the On reading leads the plate's lines, not the answer's.
            const bool onFirst = Session.S.direction == 0 && c.kind == 0 && Session.S.guess >= GuessOnKun && Session.S.guess <= GuessAll;
            QString a = (onFirst ? DataText(n.Nomer) : RightAnswerText(n.Nomer)).section(QLatin1Char('\n'), 0, 0);
            if (c.kind == 0 && Session.S.guess >= GuessOn && Session.S.guess <= GuessAll) {
                // The first On reading alone: it ends at any separator the On column uses.
                a.remove(QLatin1Char('*'));
                // A text such as "KAI, E" is cut to "KAI". A separator at the very start is not
                // cut at, as that would leave an empty answer.
                const qsizetype end = a.indexOf(QRegularExpression(QStringLiteral("[,;(\\-]")));
                if (end > 0) a.truncate(end);
                HintAnswer = a.trimmed();
            } else {
                // Of several variants the first is enough: "to write, to draw" gives "to write".
                HintAnswer = a.section(QStringLiteral(", "), 0, 0);
            }
        }
    }
    return HintAnswer;
}

// A successful restore also ends the run through ClearAll(). The offer is withdrawn in either
// case, so one deletion can be restored at most once.
void TDrillForm::RestoreTheDeletedClick() {
    if (RestoreDeleted && RestoreDeleted()) ClearAll(true);
    CanRestoreDeleted = false;
    DeletedFromGroupLabel->hide();
}

// The menu is built anew at each opening, so its texts, keys and enabled items fit the current
// question. Marks can be set only in group and kana drills; in other scopes those two items stay
// grey.
void TDrillForm::PencilButtonClick() {
    PencilMenu->clear();
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    const bool marks = (Session.S.scope == ScopeGroup || Session.S.scope == ScopeKana) && Session.Run.TotalNumber() > 0;
    const CardData c = Session.Card(n.Nomer);
    const QString difficult = Tr3(QStringLiteral("Пометить как трудный"), QStringLiteral("Mark as difficult"), QStringLiteral("Marca come difficile"));
    const QString easy = Tr3(QStringLiteral("Пометить как легкий"), QStringLiteral("Mark as easy"), QStringLiteral("Marca come facile"));
    const QString unmark = Tr3(QStringLiteral("Снять метку"), QStringLiteral("Unmark"), QStringLiteral("Non marcato"));
    // The menu shows the keys that do the same (they are the frame's own,
    // so the items' shortcuts act only while the menu is open).
    auto shortcut = [](QAction* a, const QKeySequence& keys) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetShortcut);
    };
    // A mark already set turns its own item into Unmark: for a difficult item the first line
    // unmarks with Ctrl+Alt+U, while the second still marks it as easy.
    const bool unmarkFirst = marks && c.difficult, unmarkSecond = marks && c.easy;
    // popup() returns before an item is picked, so the actions run after this method has ended.
    // They therefore hold copies of the flags and ask the session for the current question again,
    // instead of keeping a reference to n.
    QAction* d = PencilMenu->addAction(unmarkFirst ? unmark : difficult, this, [this, unmarkFirst] { MarkCurrent(unmarkFirst ? 0 : 1); });
    shortcut(d, unmarkFirst ? QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U) : QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    QAction* e = PencilMenu->addAction(unmarkSecond ? unmark : easy, this, [this, unmarkSecond] { MarkCurrent(unmarkSecond ? 0 : 2); });
    shortcut(e, unmarkSecond ? QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U) : QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    d->setEnabled(marks);
    e->setEnabled(marks);
    if (Session.Run.isTest()) {
        QAction* again = PencilMenu->addAction(n.ShowAgain ? Tr3(QStringLiteral("Не помечать для повторного прогона"), QStringLiteral("Unmark to show at repeated runs"),
                                                                 QStringLiteral("Unmark to show at repeated runs"))
                                                           : Tr3(QStringLiteral("Пометить для повторного прогона"), QStringLiteral("Mark to show at repeated runs"),
                                                                 QStringLiteral("Mark to show at repeated runs")),
                                               this, [this] {
                                                   Session.ToggleShowAgain();
                                                   // Read from the node after the toggle, so the clip
                                                   // shows the new state.
                                                   ClipLabel->setVisible(Session.Run.node().ShowAgain);
                                               });
        shortcut(again, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    } else {
        QAction* drop = PencilMenu->addAction(Tr3(QStringLiteral("Не показывать на следующем прогоне"), QStringLiteral("Hide at the next round"),
                                                  QStringLiteral("Hide at the next round")),
                                              this, [this] {
                                                  Session.DropCurrent();
                                                  // A plain run leaves the dropped item at once. In
                                                  // the other modes the item stays on view until the
                                                  // user moves on.
                                                  if (Session.S.mode == ModePlainRun) NextButtonClick();
                                              });
        shortcut(drop, QKeySequence(Qt::Key_Delete));
        drop->setEnabled(n.Dropped == 0);
    }
    PencilMenu->addSeparator();
    QAction* inGroup = PencilMenu->addAction(Tr3(QStringLiteral("Показать в составе группы"), QStringLiteral("Show in the group"), QStringLiteral("Show in the group")),
                                             this, [this] {
                                                 // The item number is checked against Items before it
                                                 // is used as an index. A word is passed on by its
                                                 // Key, a kanji by its number.
                                                 const int item = Session.Run.node().Nomer;
                                                 if (ShowInGroup && item >= 0 && item < int(Session.Items.size()))
                                                     ShowInGroup(Session.Items[size_t(item)].GN, Session.Items[size_t(item)].isWord()
                                                                                                     ? Session.Items[size_t(item)].Key
                                                                                                     : Session.Items[size_t(item)].Kanji);
                                             });
    inGroup->setEnabled(Session.S.scope == ScopeGroup && ShowInGroup != nullptr);
    QAction* del = PencilMenu->addAction(Tr3(QStringLiteral("Удалить из группы"), QStringLiteral("Delete from the group"), QStringLiteral("Cancella dal gruppo")),
                                         this, [this] {
                                             Session.DeleteCurrentFromGroup();
                                             DeletedFromGroupLabel->show();
                                             // The flag makes Restore available at the next
                                             // opening of the menu, until RestoreTheDeletedClick()
                                             // clears it.
                                             CanRestoreDeleted = true;
                                         });
    // Enabled again at each opening, also after the item was deleted (a
    // second deletion finds nothing to delete).
    del->setEnabled(Session.S.scope == ScopeGroup);
    del->setVisible(Session.S.scope != ScopeKana);
    QAction* restore = PencilMenu->addAction(Tr3(QStringLiteral("Восстановить удаленное"), QStringLiteral("Restore the deleted"),
                                                 QStringLiteral("Restore the deleted")),
                                             this, [this] { RestoreTheDeletedClick(); });
    restore->setEnabled(CanRestoreDeleted && RestoreDeleted != nullptr);
    PencilMenu->addSeparator();
    QAction* entry = PencilMenu->addAction(Tr3(QStringLiteral("Статья словаря иероглифов"), QStringLiteral("Kanji dictionary entry"),
                                               QStringLiteral("Voce kanji del dizionario")),
                                           this, [this] { EntryButtonClick(); });
    entry->setEnabled(EntryAvailable());
    // Below the button, reaching left of it, as the card's right edge is near.
    PencilMenu->popup(PencilButton->mapToGlobal(QPoint(-int(std::lround(80 * WorkScale)), PencilButton->height() + 32)));
}
