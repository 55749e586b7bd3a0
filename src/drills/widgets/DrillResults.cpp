// The results plate: the score, the list of items and the repeat and continue actions.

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
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace drills;
using namespace drillform;

namespace {

// The time a test took, from its seconds: minutes, then the seconds left.
QString TestTimeText(qint64 s) {
    // 125 seconds give "2 min, 5 s", 120 give "2 min" and 45 give "45 seconds". The long word is
    // used only when there are no minutes.
    const qint64 m = s / 60, r = s % 60;
    const bool ru = InterfaceLanguage == LangRussian;
    QString time = m >= 1 ? QString::number(m) + (ru ? QStringLiteral(" мин") : QStringLiteral(" min")) : QString();
    // With no seconds left the minutes stand alone; a time of zero, or below, gives an empty text.
    if (r <= 0) return time;
    const QString rs = QString::number(r);
    if (m >= 1) return time + QStringLiteral(", ") + rs + (ru ? QStringLiteral(" с") : QStringLiteral(" s"));
    if (ru) return rs + QStringLiteral(" секунд") + RussianCountEndingKa(rs, false);
    return rs + (InterfaceLanguage == LangItalian ? QStringLiteral(" secondi") : QStringLiteral(" seconds"));
}

// Pictures of the Actions menu, drawn as the results list draws its icons:
// a round badge in the colour of each class of question it repeats (wrong
// red, answered not at once orange, skipped grey, marked blue), its symbol
// in white; several classes share the circle.
constexpr QRgb WrongBadge = 0xFFD03030, InconfidentBadge = 0xFFE08020, SkippedBadge = 0xFF909090, MarkedBadge = 0xFF6060B0;

// A clear 20×20 picture drawn at twice the resolution.
QPixmap BlankBadge() {
    const qreal dpr = 2;
    // The pixmap holds 40 by 40 real pixels, while the ratio set next lets callers go on drawing
    // in a 20 by 20 square. It has to be filled, since a new pixmap starts with undefined
    // contents.
    QPixmap p(QSize(20, 20) * dpr);
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    return p;
}

QIcon RepeatBadge(const QString& symbol, std::initializer_list<QRgb> classes) {
    QPixmap p = BlankBadge();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    const QRectF circle(1, 1, 18, 18);
    // Qt counts pie angles in sixteenths of a degree: two classes take 2880 each, three take 1920.
    // The list must not be empty, as its size is the divisor.
    const int span = 360 * 16 / int(classes.size());
    // The first slice starts at twelve o'clock, and positive spans run counter-clockwise, so the
    // first of two classes fills the left half.
    int start = 90 * 16;
    for (QRgb c : classes) {
        g.setBrush(QColor::fromRgba(c));
        if (classes.size() == 1) g.drawEllipse(circle);
        else g.drawPie(circle, start, span);
        start += span;
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, symbol);
    return QIcon(p);
}

// The easy or difficult mark as the card shows it: a square of the mark's colour.
QIcon MarkBadge(QRgb colour) {
    QPixmap p = BlankBadge();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(colour));
    g.drawRoundedRect(QRectF(3, 3, 14, 14), 4, 4);
    return QIcon(p);
}

}  // namespace

// ------------------------------------------------------------------ results

void TDrillForm::HideResultingList() { ResultsPlate->hide(); }

// Builds the whole results view from the run: score, time, actions menu, list and buttons. It may
// be called more than once for the same run, so labels and menu are made anew each time, while
// ResultsShownAt keeps the question at which the results first appeared.
void TDrillForm::ShowMChResults() {
    DrillRun& run = Session.Run;
    if (!run.exists()) return;
    // A timer left running could move the test on to another question behind the results.
    MChoiceTimer->stop();
    // A drawn answer and the right one stay in view; the pad stays with a
    // question left open, for the test to go on.
    if (AnswerIsDrawn() && ResultsShownAt < 0) ShowQuilloAnswerAgain();
    // An answered question gives the pad back here. This follows the drawn answer's display, which
    // arranges the plates for itself.
    if (run.node().Chosen >= 0) StopQuilloForDrill();
    // Shown again after a look back: the results stay tied to where they came first.
    if (ResultsShownAt < 0) ResultsShownAt = run.node().Nomer;
    const bool completed = run.TestOver();
    MChHeadingLabel->setText(completed ? Tr3(QStringLiteral("Тест пройден"), QStringLiteral("Test completed"), QStringLiteral("Test completed"))
                                       : Tr3(QStringLiteral("Тест прерван"), QStringLiteral("Test interrupted"), QStringLiteral("Test interrupted")));
    const int answered = run.Answered();
    MChResultsLabel->setText(QStringLiteral("%1%2%3").arg(run.CorrectlyChosenCounter).arg(Tr3(QStringLiteral(" из "), QStringLiteral(" out of "), QStringLiteral(" di "))).arg(answered));
    const int percent = ResultPercent(run.CorrectlyChosenCounter, answered);
    MChPercentLabel->setText(percent >= 0 ? QStringLiteral("%1%").arg(percent) : QString());
    // A negative percentage means there is none to show, so the label is both emptied and hidden.
    MChPercentLabel->setVisible(percent >= 0);
    const QString skips = QString::number(run.SkipCounter), hints = QString::number(run.HintCounter);
    // The Russian noun takes its ending from the number, which is why the count is turned into
    // text first.
    MChSkipLabel->setText(skips + QLatin1Char(' ') +
                          (InterfaceLanguage == LangRussian ? QStringLiteral("пропуск") + RussianCountEndingA(skips, true) : QStringLiteral("skipped")));
    MChSkipLabel->setVisible(run.SkipCounter > 0);
    MChHintLabel->setText(hints + QLatin1Char(' ') +
                          (InterfaceLanguage == LangRussian ? QStringLiteral("подсказ") + RussianCountEndingKa(hints, true) : QStringLiteral("hints")));
    MChHintLabel->setVisible(run.HintCounter > 0);
    // The time runs from the start to this showing, every showing: a stopped
    // test that goes on counts from its first start too.
    FinishingTime = TickCount ? TickCount() : QDateTime::currentMSecsSinceEpoch();
    // The milliseconds are rounded to the nearest second, and by default an exact half goes to the
    // even one: both 1500 and 2500 give 2.
    TimeLabel->setText(TestTimeText(qint64(std::nearbyint(double(FinishingTime - StartingTime) / 1000.0))));
    // A hint only for the question shown when it is still open (or skipped),
    // and none once no question is left open.
    if (run.node().Chosen >= 0 || run.ChosenCounter == 0) HintButton->setEnabled(false);

    // The actions menu.
    MChMenu->clear();
    // The loop counts each class of question once, and these counts decide which repeats the menu
    // can offer. A question may add to more than one of them.
    int wrong = 0, inconfident = 0, skipped = 0;
    bool marked = false;
    for (const RunNode* np : run.ResultNodes()) {
        const RunNode& n = *np;
        wrong += run.isWrong(n);
        inconfident += run.isInconfident(n);
        skipped += n.Chosen == Skipped;
        marked = marked || n.ShowAgain;
    }
    // Skipped questions are counted among those left, so they are taken off: with 5 left and all 5
    // skipped there is nothing to continue, and the menu offers a full repeat. Both wordings send
    // tag 0, and ContinueMenuItemClick applies the same test to tell them apart.
    const bool open = run.ChosenCounter - run.SkipCounter >= 1;
    MChMenu->addAction(open ? Tr3(QStringLiteral("Возобновить"), QStringLiteral("Continue"), QStringLiteral("Continue"))
                            : Tr3(QStringLiteral("Повторить целиком"), QStringLiteral("Repeat as a whole"), QStringLiteral("Repeat as a whole")),
                       this, [this] { ContinueMenuItemClick(0); });
    // Clearing the menu deleted the action made last time, so the pointer has to be set again
    // here. The same holds for the full list action below.
    RepeatLastRun = MChMenu->addAction(Tr3(QStringLiteral("Повторить последний прогон"), QStringLiteral("Repeat the last run"),
                                           QStringLiteral("Repeat the last run")),
                                       this, [this] { RepeatLastRunClick(); });
    RepeatLastRun->setData(RepeatLastRunTag);
    RepeatLastRun->setVisible(Session.RunWasRepeated);
    ShowFullListOfResults = MChMenu->addAction(Tr3(QStringLiteral("Вывести полный список"), QStringLiteral("Show full list of results"),
                                                   QStringLiteral("Show full list of results")),
                                               this, [this] {
                                                   // The list is already filled and only hidden, so
                                                   // showing it is enough. The action then has no more
                                                   // to do and hides itself.
                                                   ResultList->show();
                                                   ShowFullListOfResults->setVisible(false);
                                               });
    ShowFullListOfResults->setData(-1);
    MChMenu->addSeparator();
    struct Item {
        int tag;
        bool enabled;
        const char* ru;
        const char* en;
    };
    const Item items[] = {
        {1, wrong >= 1, "Повторить для ошибочных", "Repeat for mistaken ones"},
        {2, inconfident >= 1, "Повторить для ошибочных и отвеченных не сразу", "Repeat for mistaken and inconfident ones"},
        {3, skipped >= 1, "Повторить для пропущенных", "Repeat for skipped ones"},
        {4, skipped >= 1 && wrong >= 1, "Повторить для пропущенных и ошибочных", "Repeat for skipped and mistaken ones"},
        {5, skipped >= 1 && wrong >= 1 && inconfident >= 1, "Повторить для пропущенных, ошибочных и отвеченных не сразу",
         "Repeat for skipped, mistaken and inconfident ones"},
        {6, marked, "Повторить для специально отмеченных", "Repeat for specially marked ones"},
    };
    for (const Item& it : items) {
        // The tag is captured by value because the handler runs long after this local table is
        // gone.
        QAction* a = MChMenu->addAction(Tr3(QString::fromUtf8(it.ru), QString::fromUtf8(it.en), QString::fromUtf8(it.en)), this,
                                        [this, t = it.tag] { ContinueMenuItemClick(t); });
        a->setEnabled(it.enabled);
        a->setData(it.tag);
        a->setIcon(it.tag == 1   ? RepeatBadge(QStringLiteral("✘"), {WrongBadge})
                   : it.tag == 2 ? RepeatBadge(QStringLiteral("✘"), {WrongBadge, InconfidentBadge})
                   : it.tag == 3 ? RepeatBadge(QStringLiteral("↷"), {SkippedBadge})
                   : it.tag == 4 ? RepeatBadge(QStringLiteral("↷"), {SkippedBadge, WrongBadge})
                   : it.tag == 5 ? RepeatBadge(QStringLiteral("↷"), {SkippedBadge, WrongBadge, InconfidentBadge})
                                 : RepeatBadge(QStringLiteral("⟲"), {MarkedBadge}));
    }
    MChMenu->addSeparator();
    // The offers are indexed by the tag itself, so the order of the menu lines is free: the line
    // with tag 2 stands before the one with tag 1.
    const std::array<bool, 7> offers = Session.MarkOffers();
    const Item marking[] = {
        {2, offers[2], "Пометить все угаданные как легкие", "Mark correct guesses as easy"},
        {1, offers[1], "Пометить все неугаданные как сложные", "Mark wrong guesses as difficult"},
        {3, offers[3], "Снять метки с угаданных сложных", "Remove difficult marks from correct guesses"},
        {4, offers[4], "Снять метки с неугаданных лёгких", "Remove easy marks from wrong guesses"},
        {5, offers[5], "Снять метки со всех сложных", "Remove all difficult marks"},
        {6, offers[6], "Снять метки со всех лёгких", "Remove all easy marks"},
    };
    for (const Item& it : marking) {
        QAction* a = MChMenu->addAction(Tr3(QString::fromUtf8(it.ru), QString::fromUtf8(it.en), QString::fromUtf8(it.en)));
        a->setData(100 + it.tag);  // apart from the repeat modes
        if (it.tag == 2) a->setIcon(MarkBadge(drillColor(dcFlashcardEasyKanjiColor)));
        if (it.tag == 1) a->setIcon(MarkBadge(drillColor(dcFlashcardDifficultKanjiColor)));
        a->setEnabled(it.enabled);
        // The menu is not rebuilt after a change of marks, so the action used has to disable
        // itself. The other lines keep the state they were given when the results came up.
        connect(a, &QAction::triggered, this, [this, a, t = it.tag] {
            MChChangeMarks(t);
            a->setEnabled(false);
        });
    }
    // With "list only on request" the menu is the way to the list.
    MChActionsButton->setVisible(wrong || inconfident || skipped || marked || Session.RunWasRepeated ||
                                 ShowListOnlyOnRequest->isChecked() || offers[1] || offers[4] || offers[5] || offers[6]);

    // Comes after the menu, because it also sets the visibility of the full list action created
    // above.
    ShowResultingList();
    if (open) {
        // The value 2 tells the form that the next step resumes a test from its results.
        // ContinueMenuItemClick sets it for the same purpose.
        NextTag = 2;
        NextButton->setEnabled(true);
    } else {
        NextButton->setEnabled(false);
    }
    ClearTag = 0;  // the results end the test: Clear, not Stop
    // Enter stays for an open typed question only: a multiple-choice card has
    // no typed answer, and Enter there would count an empty one as wrong.
    ManualInputButton->setVisible(Session.S.mode == ModeManualInput && Session.S.direction == 0 && run.node().Chosen < 0);
    if (run.ChosenCounter == 0) ShowButton->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{EraseButton, RemoveHintButton, ShowQuilloButton}) w->hide();
    SwitchLanguage();
    ResultsPlate->show();
    ResultsPlate->raise();
    layoutControls();
}

// Refills the strip from the run and the filter boxes. The strip keeps parallel lists: the entries
// pushed for one listed question must stay at the same position in each of them, so a new list has
// to be cleared, and filled, together with the others.
void TDrillForm::ShowResultingList() {
    DrillRun& run = Session.Run;
    std::array<bool, 6> filters{};
    for (int i = 0; i < 6; ++i) filters[size_t(i)] = RL[size_t(i)]->isChecked();
    const bool marks = Session.S.scope == ScopeGroup || Session.S.scope == ScopeKana;
    // The listed questions go to the strip, which draws them with their icons.
    TLookUpRes& list = *ResultList;
    list.FoundKanji.clear();
    list.KanjiTags.clear();
    list.DrWords.clear();
    list.TheMarks.clear();
    list.TheHints.clear();
    list.TheAttempts.clear();
    list.TheClips.clear();
    list.DrillColours.clear();
    list.DrillGlyphs.clear();
    list.DrillKanaNotation.clear();
    list.DrillKanaRun = Session.S.scope == ScopeKana;
    list.AttemptN = Session.S.attempts;
    // Boxes 2, 3 and 5 do double duty: they take part in choosing the questions and also switch on
    // the icons for them.
    list.ShowFailedIcons = filters[2];
    list.ShowHintIcons = filters[3];
    list.ShowClipIcons = filters[5];
    for (const RunNode* np : run.ResultNodes()) {
        const RunNode& n = *np;
        const bool listed = run.Listed(n, filters);
        // This list alone gets an entry for every question, 1 for listed and 0 for left out.
        // FindItemInList walks it to get from a place in the strip back to the question.
        list.FoundKanji.push_back(listed ? 1 : 0);
        if (!listed) continue;
        const CardData c = Session.Card(n.Nomer);
        // The range is checked because the number is used as an index into the items. A word
        // outside it is still listed, with empty texts.
        const bool word = c.kind == 1 && n.Nomer >= 0 && n.Nomer < int(Session.Items.size());
        const DrillItem* item = word ? &Session.Items[size_t(n.Nomer)] : nullptr;
        // The tag tells the kinds apart: -1 for a word, the kanji's own number for a kanji, and
        // for a kana its place counted from 1, so item 0 gets tag 1.
        list.KanjiTags.push_back(c.kind == 1 ? -1 : c.kind == 2 ? n.Nomer + 1 : c.kanji);
        list.DrWords.push_back(item ? TLookUpRes::TDrWords{item->TW, item->TT, item->TH, item->TM} : TLookUpRes::TDrWords{});
        // 1 stands for right, 2 for wrong, 3 for skipped and 0 for a question that is none of
        // these. The tests run in that order and the first that holds decides.
        list.TheMarks.push_back(run.isCorrect(n) ? 1 : run.isWrong(n) ? 2 : n.Chosen == Skipped ? 3 : 0);
        list.TheHints.push_back(n.Hints);
        list.TheAttempts.push_back(n.Attempts);
        list.TheClips.push_back(n.ShowAgain ? 1 : 0);
        // Marks colour the item only in drills on groups or kana; elsewhere it is opaque black. An
        // item with both marks shows the difficult one.
        list.DrillColours.push_back(marks && c.difficult ? drillColor(dcFlashcardDifficultKanjiColor)
                                    : marks && c.easy    ? drillColor(dcFlashcardEasyKanjiColor)
                                                         : 0xFF000000);
        list.DrillGlyphs.push_back(c.glyph);
        list.DrillKanaNotation.push_back(c.kind == 2 ? c.reading : QString());
    }
    // Counted from the tags, which hold listed questions only: of 10 questions with 4 listed this
    // gives 4, while FoundKanji has 10 entries.
    list.FoundKanjiL = int(list.KanjiTags.size());
    list.ShowListForDrill();
    // Chislo is read only after the strip has taken in the new lists; earlier it could still speak
    // of the former contents.
    const bool any = list.Chislo > 0;
    list.setVisible(any && !ShowListOnlyOnRequest->isChecked());
    // The action exists only once the results menu has been built, hence the check.
    if (ShowFullListOfResults) ShowFullListOfResults->setVisible(any && ShowListOnlyOnRequest->isChecked());
}

void TDrillForm::MChChangeMarks(int tag) {
    if (!Session.running()) return;
    // The editor turns to the drill's group, so the changed marks are seen
    // where they were made; under all groups it keeps its own.
    if (Session.S.scope == ScopeGroup && !Session.allGroupsChosen() && Session.Groups &&
        Session.Groups->valid(Session.S.group) && SelectGroupInEditor)
        SelectGroupInEditor(Session.S.group);
    Session.ChangeMarks(tag);
    // The group editor hears of it even when nothing changed.
    if (Session.S.scope == ScopeGroup && GroupsChanged) GroupsChanged();
    // The card is read again after the change, so its colour and its mark show the new state. A
    // difficult mark outranks an easy one, and with neither the usual kanji colour returns.
    const CardData c = Session.Card(Session.Run.node().Nomer);
    const QColor colour = QColor::fromRgba(c.difficult ? drillColor(dcFlashcardDifficultKanjiColor)
                                           : c.easy    ? drillColor(dcFlashcardEasyKanjiColor)
                                                       : kanjiColour());
    KanjiLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    ShowDEGlyph(c);
    // Refilling the list hides it again when it is shown only on request. Its state is remembered
    // so that a list the user has opened stays open.
    const bool listShown = !ResultList->isHidden();
    ShowResultingList();
    if (listShown) ResultList->show();
}

QPoint TDrillForm::ActionsMenuPlace() const {
    // Screen coordinates: the menu starts a scaled 60 to the left of the plate's edge and a scaled
    // 40 below the button's lower edge.
    return {ResultsPlate->mapToGlobal(QPoint(0, 0)).x() - ScaleInt(60),
            MChActionsButton->mapToGlobal(QPoint(0, MChActionsButton->height())).y() + ScaleInt(40)};
}

// Takes the user from an item of the strip back to its question. The k-th listed entry is found
// first, then that node's place in the round, and the form is redrawn there. A k outside the strip
// is ignored.
void TDrillForm::FindItemInList(int k) {
    DrillRun& run = Session.Run;
    if (!run.exists() || k < 0 || k >= ResultList->Chislo) return;
    // The k-th listed question of the run.
    const std::vector<const RunNode*> all = run.ResultNodes();
    const RunNode* found = nullptr;
    // Only listed entries advance the count: with 1, 0, 1, 1 and k = 1 the match is at position 2.
    // This relies on the nodes coming in the same order as when the list was filled.
    for (int i = 0, seen = 0; i < int(all.size()) && i < int(ResultList->FoundKanji.size()); ++i)
        if (ResultList->FoundKanji[size_t(i)] == 1 && seen++ == k) {
            found = all[size_t(i)];
            break;
        }
    // A retired drawn answer is no longer in the round to be gone to.
    int at = -1;
    // The node is recognised by its address, so a result kept outside the round's own nodes
    // matches none of them and the place stays -1.
    for (size_t i = 0; i < run.Nodes.size(); ++i)
        if (&run.Nodes[i] == found) at = int(i);
    if (at < 0) return;
    MChoiceTimer->stop();
    // Together with the stopped timer this cancels a move to the next question still pending,
    // which would otherwise carry the user away from the chosen one.
    m_advanceOwed = false;
    run.Current = at;
    // Current counts from 0 and CurrentNumber from 1, so the two have to be changed together.
    run.CurrentNumber = at + 1;
    HideResultingList();
    resultsSetAside();
    newQuestion();
    showCard();
}

void TDrillForm::ContinueMenuItemClick(int tag) {
    DrillRun& run = Session.Run;
    // Tag 0 serves two menu lines. While unskipped questions remain it resumes the same run
    // through Next; otherwise it falls through to a repeat of the whole.
    if (tag == 0 && run.exists() && run.ChosenCounter - run.SkipCounter >= 1) {
        NextTag = 2;
        NextButtonClick();
        return;
    }
    QString why;
    const DrillSession::Start r = Session.Repeat(tag, &why);
    HideResultingList();
    // If the repeat could not start, the form is cleared before the message appears. An empty
    // reason is passed over in silence.
    if (r != DrillSession::Start::Started) {
        ClearAll(tag == 0);
        if (!why.isEmpty()) message(why, Session.MessageKind(r));
        return;
    }
    startRepeatedTest();
}

void TDrillForm::RepeatLastRunClick() {
    QString why;
    // Takes the same path as the repeats by class, except that it has no tag, so a failed start
    // clears the form with false.
    const DrillSession::Start r = Session.RepeatLast(&why);
    HideResultingList();
    if (r != DrillSession::Start::Started) {
        ClearAll(false);
        if (!why.isEmpty()) message(why, Session.MessageKind(r));
        return;
    }
    startRepeatedTest();
}

// Expects the session to have started its new round already and brings the form in line with it.
// The results question, both button tags and the clock are reset before the first card is drawn,
// so nothing of the finished round affects it.
void TDrillForm::startRepeatedTest() {
    NextTag = 1;
    ClearTag = 1;
    // A value below zero means no results have been shown yet, so the next ones will be tied to a
    // question of this round.
    ResultsShownAt = -1;
    StartingTime = QDateTime::currentMSecsSinceEpoch();
    FinishingTime = 0;
    NextButton->setEnabled(true);
    ClearButton->setEnabled(true);
    SwitchLanguage();
    newQuestion();
    showCard();
}
