// Keys, mouse hints over the card and the frame's events.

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
#include <QCoreApplication>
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

// ------------------------------------------------------------------ events and layout

void TDrillForm::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button on the question's panel in Data -> Kanji opens the
    // item; any other click on the frame puts the word card away.
    if (e->button() == Qt::MiddleButton && Session.running() && Session.S.direction == 1 &&
        UpperPanel->rect().contains(UpperPanel->mapFrom(this, e->position().toPoint()))) {
        openCardItem();
        return;
    }
    if (HideWordCard) HideWordCard();
    QFrame::mouseReleaseEvent(e);
}

void TDrillForm::keyPressEvent(QKeyEvent* e) {
    // A key the drill acts on is taken: the main window hands keys to the
    // frame and lets the untaken ones go on to the control with the focus.
    e->accept();
    if (Session.running() && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
        // Ctrl+Alt+D, E, U: difficult, easy, no mark, where the actions menu
        // offers them (a group or kana run, a mark the item has not); M: to be
        // shown again in a repeated run of a test.
        const bool marks = (Session.S.scope == ScopeGroup || Session.S.scope == ScopeKana) && Session.Run.TotalNumber() > 0;
        const CardData c = Session.Card(Session.Run.node().Nomer);
        if (e->key() == Qt::Key_D) return marks && !c.difficult ? MarkCurrent(1) : void();
        if (e->key() == Qt::Key_E) return marks && !c.easy ? MarkCurrent(2) : void();
        if (e->key() == Qt::Key_U) return marks && (c.difficult || c.easy) ? MarkCurrent(0) : void();
        if (e->key() == Qt::Key_M) {
            // Repeated runs are runs of a test: a plain run or a slideshow has none.
            if (!Session.Run.isTest()) return;
            Session.ToggleShowAgain();
            ClipLabel->setVisible(Session.Run.node().ShowAgain);
            return;
        }
    }
    if (e->modifiers() != Qt::NoModifier || !Session.running()) return QFrame::keyPressEvent(e);
    const bool plain = !Session.Run.isTest();
    switch (e->key()) {
    case Qt::Key_Up:
        if (!plain) {
            // In a test the Show button is the Hint button: Up asks for a
            // hint where it would show the kanji (Data -> Kanji).
            if (Session.S.direction != 1) break;
            if (!HintButton->isHidden() && HintButton->isEnabled()) HintButtonClick();
            return;
        }
        if (Session.S.direction == 1) {
            if (ShowButton->isEnabled()) ShowButtonClick();
        } else if (m_dataShown) {
            // One step back in the walk of the data.
            const int back = PreviousShowingPosition(Session.S.guess, ShowingPosition, Session.Card(Session.Run.node().Nomer).kind == 1);
            if (back != ShowingPosition) {
                ShowingPosition = back;
                showData();
                ShowButton->setEnabled(true);
            }
        }
        return;
    case Qt::Key_Down:
        if (plain && ShowButton->isEnabled()) ShowButtonClick();
        return;
    case Qt::Key_Delete:
        if (plain && Session.Run.node().Dropped == 0) {
            Session.DropCurrent();
            if (Session.S.mode == ModePlainRun) NextButtonClick();
        }
        return;
    case Qt::Key_Right:
        if (!SlideshowTimer->isActive()) UserNext();
        return;
    case Qt::Key_Left:
        if (!SlideshowTimer->isActive() && BackButton->isEnabled()) BackButtonClick();
        return;
    default: break;
    }
    QFrame::keyPressEvent(e);
}

// The pause's keys are the drill's wherever its focus is: the answer box is
// hidden and shown again with each answer, and the focus may sit on a button
// or a choice beside it. An application filter sees a key before the control
// with the focus and before the main window's key handling, which would take
// Enter for a search; it is put first again as each pause begins.
class DrillPauseKeys : public QObject {
public:
    explicit DrillPauseKeys(TDrillForm& form) : QObject(&form), form_(form) {}
    ~DrillPauseKeys() override {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease) pressed_ = nullptr;
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        // A key the control with the focus left goes on to its parents: the
        // Enter that gave the answer (and began the pause) must not end it too.
        if (e == pressed_) return false;
        pressed_ = e;
        auto* w = static_cast<QWidget*>(watched);
        if (w != &form_ && !form_.isAncestorOf(w)) return false;
        if (!form_.isVisible() || !form_.typedDuringPause(static_cast<QKeyEvent*>(e))) return false;
        // Taken: the main window, which handed the drill a copy of the key,
        // then keeps the key from the control with the focus (the next
        // question's, by then).
        e->accept();
        return true;
    }

private:
    TDrillForm& form_;
    const QEvent* pressed_ = nullptr;  // the key press on its way up to the parents
};

void TDrillForm::pauseBegins() {
    if (!m_pauseKeys) m_pauseKeys = new DrillPauseKeys(*this);
    QCoreApplication::instance()->removeEventFilter(m_pauseKeys);
    QCoreApplication::instance()->installEventFilter(m_pauseKeys);  // the last installed sees events first
}

bool TDrillForm::typedDuringPause(QKeyEvent* e) {
    if (!Session.running()) return false;
    // The pause after a wrong attempt, or the delay after an answer.
    const bool pause = WrongAttemptIndication || (Session.Run.node().Chosen >= 0 && m_advanceOwed && (NextButton->isEnabled() || MChoiceTimer->isActive()));
    if (!pause) return false;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        // Enter ends the pause at once.
        if (WrongAttemptIndication) MChoiceTimerTimer();
        else UserNext();
        return true;
    }
    if (e->key() == Qt::Key_Backspace && e->modifiers() == Qt::NoModifier) {
        m_typedAhead.chop(1);
        return true;
    }
    // Letters wait only for a box to type them in.
    if (Session.S.mode != ModeManualInput) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return false;
    m_typedAhead += t;
    return true;
}

bool TDrillForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ArrowLabel && event->type() == QEvent::MouseButtonRelease) {
        ArrowLabelClick();
        return true;
    }
    // The font note goes for good with a click on it, on the position or on the counters.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == NoFontLabel || watched == NumberLabel || watched == TickCounterLabel || watched == BatsuCounterLabel)) {
        HideNoFontLabel = true;
        NoFontLabel->hide();
        return watched == NoFontLabel;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto* l = qobject_cast<QLabel*>(watched); l && std::find(FileLabels.begin(), FileLabels.end(), l) != FileLabels.end()) {
            OtherFileClick(l->text());
            return true;
        }
        if (watched == KanjiLabel && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            auto* me = static_cast<QMouseEvent*>(event);
            DrillImageMouseUp(me->modifiers(), me->position().toPoint());
            return true;
        }
    }
    if (auto* l = qobject_cast<QLabel*>(watched); l && l->parentWidget() == DataSide &&
                                                  (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Enter) OnKunLabelMouseEnter(l);
        else if (ResultList->HideKanjiHint) ResultList->HideKanjiHint();
    }
    // Once answered, a kanji plate under the pointer tells what it holds.
    if (auto* p = qobject_cast<QPushButton*>(watched);
        p && p->property("plate").isValid() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Leave) {
            if (p->property("hinting").toBool() && ResultList->HideKanjiHint) ResultList->HideKanjiHint();
            p->setProperty("hinting", false);
        } else {
            p->setProperty("hinting", showPlateHint(p));
        }
    }
    // A click on an answer plate: taken at the press, so that the release comes here too.
    if (auto* a = qobject_cast<QFrame*>(watched); a && a->property("answerPlate").isValid() &&
                                                 (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) return QFrame::eventFilter(watched, event);
        if (event->type() == QEvent::MouseButtonRelease && a->rect().contains(me->position().toPoint()))
            answerPlateClick(a->property("answerPlate").toInt());
        return true;
    }
    if (auto* a = qobject_cast<QFrame*>(watched);
        a && a->property("answerPlate").isValid() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        if (event->type() == QEvent::Leave) {
            if (a->property("hinting").toBool() && ResultList->HideKanjiHint) ResultList->HideKanjiHint();
            a->setProperty("hinting", false);
        } else {
            a->setProperty("hinting", showAnswerPlateHint(a->property("answerPlate").toInt()));
        }
    }
    // Plates are highlighted under the pointer while the question is open.
    if (auto* p = qobject_cast<QPushButton*>(watched); p && p->property("plate").isValid() && Session.running() &&
                                                     Session.Run.node().Chosen < 0 && !WrongAttemptIndication &&
                                                     !p->property("filler").toBool()) {
        if (event->type() == QEvent::Enter) p->setStyleSheet(colorSheet(drillColor(dcFlashcardHighlightedOptionColor)));
        else if (event->type() == QEvent::Leave) p->setStyleSheet(colorSheet(drillColor(dcFlashcardChoiceOptionColor)));
    }
    return QFrame::eventFilter(watched, event);
}

void TDrillForm::OnKunLabelMouseEnter(QLabel* l) {
    // Readings written in transcription need no hint; kana ones get theirs.
    if (!ShowTranscriptionHint || CurrentTranscriptionSettings.HintMode(RussianEdition) == 0) return;
    const QString reading = KanaTextToNotation(l->text());
    if (reading.isEmpty()) return;  // a separator or the "---" of no reading
    const int y = l->height() - qRound(0.2 * l->height());
    ShowTranscriptionHint(reading, l->mapToGlobal(QPoint(0, y)), l->mapToGlobal(QPoint(l->width(), y)), false);
}

bool TDrillForm::showPlateHint(QPushButton* p) {
    if (!Session.running() || Session.S.mode != ModeMultipleChoice || Session.S.direction != 1 || MChoiceTimer->isActive())
        return false;
    const RunNode& n = Session.Run.node();
    const int j = p->property("plate").toInt();
    if (n.Chosen < 0 || j < 0 || j >= int(n.MChoice.size()) || p->text().isEmpty() || p->property("filler").toBool())
        return false;  // open, taken away by a hint, or a filler
    const int option = n.MChoice[size_t(j)];
    const CardData c = Session.Card(option);
    const QPoint at = p->mapToGlobal(QPoint(3, 3));
    if (c.kind == 2) {
        if (!ResultList->ShowCommonHint) return false;
        // In the chosen transcription, not the notation the run keeps.
        bool katakana = false;
        const int cp = Session.kanaCodePoint(option, &katakana);
        const QString notation = NormalizeNotation(KanaToNotation(katakana ? cp - 96 : cp));
        ResultList->ShowCommonHint(ApplyLongVowelMarks(UpperCaseCyr(TranscribeReading(notation, 1))), at);
        return true;
    }
    if (c.kind == 1) {
        // A word the run borrowed from the confident ones has no hint.
        if (isConfidentOption(option) || option < 0 || option >= int(Session.Items.size()) || !ResultList->ShowTangoHint)
            return false;
        const DrillItem& it = Session.Items[size_t(option)];
        ResultList->ShowTangoHint(it.TW, ShortReadingText(it.TT, it.TH), it.TM, at);
        return true;
    }
    if (c.kanji <= 0 || !ResultList->ShowKanjiHint) return false;
    ResultList->ShowKanjiHint(c.kanji, at);
    return true;
}

bool TDrillForm::showAnswerPlateHint(int j) {
    if (!Session.running() || Session.S.mode != ModeManualInput || Session.S.direction != 1 || MChoiceTimer->isActive() ||
        Session.Run.node().Chosen < 0 || j < 0 || j > 1)
        return false;
    const RunNode& n = Session.Run.node();
    const QPoint at = AnswerRect[j]->mapToGlobal(QPoint(3, 3));
    if (Session.S.scope == ScopeKana) {
        const QString text = AnswerLabel[j]->text();
        if (text.isEmpty() || !ResultList->ShowCommonHint) return false;
        // Read as hiragana, told which script it was written in.
        const bool katakana = IsKatakanaChar(text.at(0), false);
        QString notation;
        for (const QChar ch : text) {
            const int cp = IsKatakanaChar(ch, false) ? ch.unicode() - 96 : ch.unicode();
            notation += NormalizeNotation(KanaToNotation(cp));
        }
        const QString shown = ApplyLongVowelMarks(UpperCaseCyr(TranscribeReading(notation, 1)));
        ResultList->ShowCommonHint(shown + (katakana ? Tr3(QStringLiteral(" (катакана)"), QStringLiteral(" (katakana)"), QStringLiteral(" (katakana)"))
                                                     : Tr3(QStringLiteral(" (хирагана)"), QStringLiteral(" (hiragana)"), QStringLiteral(" (hiragana)"))),
                                   at);
        return true;
    }
    if (Session.Card(n.Nomer).kind == 1 || !ResultList->ShowKanjiHint) return false;  // a word has no kanji hint
    // The answer given: the kanji the pad recognised; the right one: the question's.
    const int kanji = j == 0 ? drawnAnswerKanji() : Session.Card(n.Nomer).kanji;
    if (kanji <= 0) return false;
    ResultList->ShowKanjiHint(kanji, at);
    return true;
}

void TDrillForm::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    layoutControls();
}

void TDrillForm::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    // Another text size changes every caption's width: they are fitted again.
    if (e->type() == QEvent::FontChange) layoutControls();
}
