// Answers drawn on the handwriting pad.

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

// ------------------------------------------------------ answers drawn on the pad

namespace {

// The middle dot U+30FB may stand between kana without making the word mixed. An empty word is not
// kana, so nothing is asked of the pad on its account.
bool allKana(const QString& w) {
    for (QChar c : w)
        if (!IsKanaChar(c) && c != QChar(0x30FB)) return false;
    return !w.isEmpty();
}

}  // namespace

// Reads the current node without a check, so a test must be running. Russian has its own wording
// and every other interface language gets the English one.
QString TDrillForm::QuilloInstruction() const {
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    const bool ru = InterfaceLanguage == LangRussian;
    if (q.kind == TypedQuestion::Kana) {
        const QString glyph = Session.Card(n.Nomer).glyph;
        const bool katakana = !glyph.isEmpty() && glyph.at(0).unicode() >= 0x30A0;
        return katakana ? (ru ? QStringLiteral("Изобразите этот значок катаканы в Quillo") : QStringLiteral("Draw this katakana character in Quillo"))
                        : (ru ? QStringLiteral("Изобразите этот значок хираганы в Quillo") : QStringLiteral("Draw this hiragana character in Quillo"));
    }
    if (q.kind != TypedQuestion::Word)
        return ru ? QStringLiteral("Изобразите этот иероглиф в Quillo") : QStringLiteral("Draw this kanji in Quillo");
    // When the reading is asked for, the spelling of the word does not matter, so this is settled
    // before its characters are looked at.
    if (Session.S.wordInput == WimQuilloTranscription)
        return ru ? QStringLiteral("Изобразите чтение этого слова в Quillo\n(хираганой или катаканой)")
                  : QStringLiteral("Draw this word reading in Quillo\n(in hiragana or katakana)");
    const QString w = Session.Card(n.Nomer).glyph;
    QString text = ru ? QStringLiteral("Изобразите это слово в Quillo") : QStringLiteral("Draw this word in Quillo");
    text += QStringLiteral(",\n");
    int kana = 0;
    // Each kana or middle dot adds one. For 食べる the count is 2, which leads to the mixed wording;
    // for 学校 it is 0, which leads to the wording for kanji only.
    for (QChar c : w) kana += IsKanaChar(c) || c == QChar(0x30FB);
    if (allKana(w)) {
        text += ru ? QStringLiteral("по вертикали либо горизонтали") : QStringLiteral("vertically or horizontally");
        if (w.size() > 3)
            text += ru ? QStringLiteral("\n(можно в несколько столбцов или рядов)") : QStringLiteral("\n(several columns or rows are allowed)");
    } else if (kana > 0) {
        text += ru ? QStringLiteral("один иероглиф или знак каны за другим, с щелчками по кнопке \"Дальше\"")
                   : QStringLiteral("one kanji or kana character after another, clicking on the \"Next\" button between them");
    } else {
        text += ru ? QStringLiteral("один иероглиф за другим, с щелчками по кнопке \"Дальше\"")
                   : QStringLiteral("one kanji after another, clicking on the \"Next\" button between them");
    }
    return text;
}

// This is the single test for whether the pad takes the answer: manual input, direction 1 and a
// question the checker does not want typed. The running test comes first because the node is read
// after it.
bool TDrillForm::AnswerIsDrawn() const {
    if (!Session.running() || Session.S.mode != ModeManualInput || Session.S.direction != 1) return false;
    return !AnswerIsTyped(Session.Question(Session.Run.node().Nomer));
}

// The upper plate's text is itself the stored answer, so code that changes that label changes the
// answer as well.
QString TDrillForm::DrawnAnswer() const { return AnswerLabel[0]->text(); }

void TDrillForm::fillPanel(QRgb colour) {
    LowerPanel->setStyleSheet(QStringLiteral("QFrame#LowerPanel { background: %1; border: 1px solid #C0C0C0; }").arg(QColor::fromRgba(colour).name()));
}

void TDrillForm::arrangeAnswerPlates() {
    const int lw = LowerPanel->width(), lh = LowerPanel->height();
    // One pixel stays free on each side for the panel's border, and the plates share the rest. At
    // a height of 201 the upper one gets 100 and starts at 1, the lower one starts at 101 and gets
    // 99.
    const int h0 = qRound((lh - 2) / 2.0);
    AnswerRect[0]->setGeometry(1, 1, lw - 2, h0);
    const int bottom0 = 1 + h0;
    AnswerRect[1]->setGeometry(1, bottom0, lw - 2, std::max(1, lh - 1 - bottom0));
    for (int j = 0; j < 2; ++j) AnswerLabel[j]->setGeometry(0, 0, AnswerRect[j]->width(), AnswerRect[j]->height());
    // The buttons hang on the top of the lower plate whether or not it is shown. HideQuillo reads
    // these places later, so the arrangement has to come before it.
    ManualInputButton->move(lw - 100, AnswerRect[1]->y() + 2);
    EraseButton->setGeometry(lw - 100, AnswerRect[1]->y() + 34, 90, 28);
    RemoveHintButton->setGeometry(lw - 140, AnswerRect[1]->y() + 98, 130, 28);
}

void TDrillForm::AdjustMChLabelFontSize(int j) {
    QFont f = AnswerLabel[j]->font();
    // The search starts at 70 percent of a plate's height: a panel 202 high has plates of 100 and
    // starts at 70 pixels. The lower bound keeps the size valid on a panel with no height.
    int size = std::max(1, qRound((LowerPanel->height() - 2) / 2.0 * 0.7));
    // Shrinks until the text fits the plate; a text that never fits ends at 1.
    for (;; --size) {
        f.setPixelSize(size);
        // The text must leave 40 pixels of the panel's width free. The test for size 1 comes first
        // and guarantees an end to the loop.
        if (size <= 1 || QFontMetrics(f).horizontalAdvance(AnswerLabel[j]->text()) <= LowerPanel->width() - 40) break;
    }
    AnswerLabel[j]->setFont(f);
}

namespace {

// The name has to equal the widget's object name, or the rule matches nothing and the plate keeps
// its former look.
QString plateSheet(const char* name, QRgb fill, bool bottomLine) {
    return QStringLiteral("QFrame#%1 { background: %2; border: none;%3 }")
        .arg(QLatin1String(name), QColor::fromRgba(fill).name(), bottomLine ? QStringLiteral(" border-bottom: 1px solid #A0A0A0;") : QString());
}

}  // namespace

void TDrillForm::colourDrawnPlate(QRgb fill) {
    AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", fill, false));
}

void TDrillForm::ShowQuilloInfo() {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    // Words to be typed have no use for the pad, so no instruction is put over their input box.
    if (q.kind == TypedQuestion::Word && (Session.S.wordInput == WimTyping || Session.S.wordInput == WimTypingRM)) return;
    QuilloInfoLabel->setText(QuilloInstruction());
    QuilloInfoLabel->show();
    QuilloInfoLabel->raise();
    // The arrow to the pad only where the screen leaves it room.
    ArrowLabel->setVisible(RadicalButtonSize > 16);
    ArrowLabel->raise();
    // The instruction takes the place of an answer, so the plates, their marks and the buttons
    // that act on an answer all go.
    for (QWidget* w : std::initializer_list<QWidget*>{ManualInputButton, EraseButton, RemoveHintButton, ShowQuilloButton, TickGlyph, BatsuGlyph,
                                                      AnswerRect[0], AnswerRect[1]})
        w->hide();
    if (DrillKanjiByKanji && PrepareForNextKanji) PrepareForNextKanji(1);
}

// Lends the pad to the current question and sets it up anew each time. The order is to make room,
// work out how the pad should read, empty the word so far, pass the settings on and only then show
// the instruction.
void TDrillForm::StartQuilloForDrill() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    const TypedQuestion q = Session.Question(n.Nomer);
    // Words asked to be typed never take the pad.
    if (q.kind == TypedQuestion::Word && (Session.S.wordInput == WimTyping || Session.S.wordInput == WimTypingRM)) {
        StopQuilloForDrill();
        return;
    }
    if (!QuilloLent && MakeRoomForPad) {
        MakeRoomForPad();
        // Making room calls out of the form, and the test may have ended by the time it returns;
        // without this check the card would be read from a session no longer running.
        if (!Session.running()) return;
    }
    const QString w = Session.Card(n.Nomer).glyph;
    // Only a word spelled with some kanji is drawn character by character. 食べる is taken in steps
    // with the pad set for kanji; a word all in kana, or a reading, is drawn whole with the pad
    // set for kana.
    DrillKanjiByKanji = q.kind == TypedQuestion::Word && Session.S.wordInput != WimQuilloTranscription && !allKana(w);
    const bool wantsKana = q.kind == TypedQuestion::Kana ||
                           (q.kind == TypedQuestion::Word && (Session.S.wordInput == WimQuilloTranscription || allKana(w)));
    // Characters kept from the previous word would otherwise be put in front of the new drawing.
    WordHead.clear();
    arrangeAnswerPlates();
    // The canvas is emptied for a new question unless the user keeps it.
    KeepPadStrokes = QuilloLent && !ClearCanvas->isChecked();
    QuilloLent = true;
    // The pad is set for each question: whole or by characters, kanji or kana.
    if (QuilloForDrill) QuilloForDrill(true, DrillKanjiByKanji, wantsKana);
    KeepPadStrokes = false;
    fillPanel(drillColor(dcFlashcardDataBackgroundColor));
    ShowQuilloInfo();
    ShowQuilloButton->hide();
    // Next waits until the question has been answered or skipped, and stays off at the question
    // where the results came up.
    NextButton->setEnabled(n.Chosen != -1 && n.Nomer != ResultsShownAt);
}

void TDrillForm::StopQuilloForDrill() {
    QuilloInfoLabel->hide();
    ArrowLabel->hide();
    ShowQuilloButton->hide();
    // The labels above are hidden in any case, but the pad is told only once: a second call finds
    // it no longer lent and stops here.
    if (!QuilloLent) return;
    QuilloLent = false;
    DrillKanjiByKanji = false;
    if (QuilloForDrill) QuilloForDrill(false, false, false);
}

void TDrillForm::ArrowLabelClick() {
    ShowQuilloButton->hide();
    if (QuilloLent) {
        // The pad only stepped aside.
        if (ShowPadAgain) ShowPadAgain();
        return;
    }
    if (Session.running()) StartQuilloForDrill();
}

// The pad steps aside but stays lent, which is how ArrowLabelClick knows to bring it back instead
// of setting it up afresh.
void TDrillForm::HideQuillo() {
    if (!QuilloLent) return;
    if (HidePad) HidePad();
    // In Enter's column: between Enter and "Remove hint" when both show,
    // under Enter when it shows, else in its place; never over the lines of
    // the instruction at the panel's bottom.
    const QRect enter = ManualInputButton->geometry();
    const int bh = ShowQuilloButton->height();
    int y = ManualInputButton->isVisible() ? enter.bottom() + 5 : enter.y();
    const int gap = RemoveHintButton->y() - enter.bottom();
    // With Enter ending at 129, the hint button starting at 198 and this button 28 high, the gap
    // is 69 and the offset 21, so the button starts at 150. A gap no larger than the button leaves
    // the place chosen above.
    if (RemoveHintButton->isVisible() && gap > bh) y = enter.bottom() + qRound((gap - bh) / 2.0);
    if (QuilloInfoLabel->isVisible()) {
        const QRect info = QuilloInfoLabel->geometry();
        // The text is measured with wrapping at the label's width; the height of 1000 only gives
        // it room to run on.
        const int lines = QuilloInfoLabel->fontMetrics()
                              .boundingRect(QRect(0, 0, std::max(1, info.width()), 1000), Qt::TextWordWrap | Qt::AlignHCenter,
                                            QuilloInfoLabel->text())
                              .height();
        // With the label ending at 299, 40 pixels of text and a button of 28, the lowest start is
        // 299 + 1 - 40 - 4 - 28 = 228. The outer bound keeps the button from leaving the panel at
        // the top.
        y = std::max(0, std::min(y, info.bottom() + 1 - lines - 4 - bh));
    }
    ShowQuilloButton->setGeometry(enter.x(), y, enter.width(), bh);
    ShowQuilloButton->show();
    ShowQuilloButton->raise();
}

void TDrillForm::ShowQuilloResults(const QString& s, int k, bool thisIsHint) {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    const RunNode& n = Session.Run.node();
    QuilloInfoLabel->hide();
    ArrowLabel->hide();
    // A drawing replaces a hint on display.
    if (Session.Card(n.Nomer).kind != 1 && !thisIsHint && RemoveHintButton->isVisible() && RemoveHintButton->isEnabled())
        RemoveHintButtonClick();
    arrangeAnswerPlates();
    AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardChoiceOptionColor), false));
    AnswerRect[1]->setStyleSheet(plateSheet("AnswerRect1", drillColor(dcFlashcardChoiceOptionColor), false));
    // The characters already accepted come first: with 食 kept and べ just read, the plate shows 食べ.
    // Removing a hint above also empties the kept part, so a drawing does not build on the hint.
    AnswerLabel[0]->setText(WordHead + s);
    AdjustMChLabelFontSize(0);
    AnswerLabel[1]->clear();
    AnswerRect[0]->show();
    AnswerRect[1]->hide();
    ManualInputButton->setProperty("kanji", k);
    fillPanel(drillColor(dcFlashcardChoiceOptionColor));
    ManualInputButton->setEnabled(!AnswerLabel[0]->text().isEmpty());
    ManualInputButton->show();
    ManualInputButton->raise();
    EraseButton->setVisible(DrillKanjiByKanji);
    EraseButton->raise();
    // A hint is never entered by itself, since that would answer the question for the user.
    if (thisIsHint || !EnterAutomaticallyWhenCorrect->isChecked()) return;
    const AnswerCheckResult r = Session.CheckCurrent(AnswerLabel[0]->text());
    if (r.correct && !r.several) {
        // The box's own check may have entered it already.
        if (Session.Run.node().Chosen < 0) ManualInputButtonClick();
    } else if (r.partial && DrillKanjiByKanji && PressPadNext) {
        // A right beginning of a word moves the pad on to its next character, as the user's own
        // press of Next would.
        PressPadNext();
    }
}

// Returns an open question to its instruction; an answered one keeps its plates. The kept part of
// the word is not touched here, so callers that start the word over empty it themselves.
void TDrillForm::HideQuilloResults() {
    if (!Session.running() || Session.Run.node().Chosen >= 0) return;
    AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardChoiceOptionColor), false));
    AnswerLabel[0]->clear();
    AnswerLabel[1]->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{AnswerRect[0], AnswerRect[1], ManualInputButton, EraseButton, RemoveHintButton, TickGlyph, BatsuGlyph})
        w->hide();
    ManualInputButton->setProperty("kanji", 0);
    fillPanel(drillColor(dcFlashcardDataBackgroundColor));
    ShowQuilloInfo();
}

void TDrillForm::ShowQuilloAnswerAgain() {
    if (!Session.running()) return;
    const RunNode& n = Session.Run.node();
    if (n.Chosen < 0) {
        ShowQuilloInfo();
        return;
    }
    QuilloInfoLabel->hide();
    ArrowLabel->hide();
    ManualInputEdit->hide();
    ManualInputButton->hide();
    EraseButton->hide();
    RemoveHintButton->hide();
    arrangeAnswerPlates();
    AnswerLabel[0]->setText(n.Entered);
    AdjustMChLabelFontSize(0);
    AnswerRect[0]->show();
    // The tick always marks the right answer: on the upper plate when the user was right,
    // otherwise on the lower one, with the cross beside what was entered.
    const bool right = n.Chosen == TypedRight;
    TickGlyph->move(7, 7);
    BatsuGlyph->setVisible(!right);
    if (right) {
        AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardCorrectAnswerColor), true));
        AnswerRect[1]->hide();
    } else {
        BatsuGlyph->move(7, 7);
        TickGlyph->move(7, AnswerRect[1]->y() + 7);
        AnswerRect[0]->setStyleSheet(plateSheet("AnswerRect0", drillColor(dcFlashcardWrongAnswerColor), true));
        AnswerRect[1]->setStyleSheet(plateSheet("AnswerRect1", drillColor(dcFlashcardCorrectAnswerColor), false));
        AnswerLabel[1]->setText(RightAnswerText(n.Nomer));
        AdjustMChLabelFontSize(1);
        AnswerRect[1]->show();
    }
    fillPanel(drillColor(dcFlashcardDataBackgroundColor));
    TickGlyph->show();
    TickGlyph->raise();
    BatsuGlyph->raise();
    // At the question where the results came up, Next works only with NextTag at 2, which
    // ShowMChResults sets while questions remain open.
    NextButton->setEnabled(n.Nomer != ResultsShownAt || NextTag == 2);
}

void TDrillForm::PadPenLifted() {
    // Lifting the pen moves on only during a test that can still be ended by its button, and a
    // skipped question does not react.
    if (!Session.running() || !GoToEndButton->isEnabled() || Session.Run.node().Chosen == Skipped) return;
    NextButtonClick(100);
}

void TDrillForm::AddToWordHead() {
    // The plate already holds the earlier characters, so its text replaces the kept part. With 食
    // kept and 食べ on the plate, appending would give 食食べ.
    WordHead = AnswerLabel[0]->text();
}

void TDrillForm::EraseButtonClick() {
    if (ClearPad) ClearPad();
    // Emptied before the plates are hidden, because that step may prepare the pad for a character,
    // and the word now starts again from its first.
    WordHead.clear();
    HideQuilloResults();
    HintButton->setEnabled(true);
}

void TDrillForm::RemoveHintButtonClick() {
    if (!AnswerIsDrawn()) {
        ManualInputEdit->clear();
        HintAnswer.clear();
        HintRevealed = 0;
    } else {
        HideQuilloResults();
        WordHead.clear();
        // Going back to the instruction hides the button that recalls the pad. If the pad itself
        // is out of sight, HideQuillo puts the button back, so the user still has a way to it.
        if (PadVisible && !PadVisible()) HideQuillo();
    }
    RemoveHintButton->hide();
    if (Session.running() && Session.Run.node().Chosen < 0) HintButton->setEnabled(true);
}
