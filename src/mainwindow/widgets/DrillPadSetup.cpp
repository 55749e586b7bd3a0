// The flashcard drill borrows the handwriting pad for drawn answers: the pad
// leaves its place in the right column for the middle one, sends what it
// recognises to the drill, and goes back when the drill is done with it.

#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "settings/widgets/OptionsFrame.h"
#include "pad/widgets/QZ.h"
#include "search/widgets/LookUpRes.h"
#include "toolkit/widgets/ColourPicker.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/FontPicker.h"

#include <QCheckBox>
#include <QEvent>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace {

// Gives the pad back when the drill disappears (another panel took its place).
class DrillHideWatch : public QObject {
public:
    DrillHideWatch(TDrillForm* drill) : QObject(drill), m_drill(drill) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A minimised window hides it too (spontaneously): that keeps the pad.
        if (o == m_drill && e->type() == QEvent::Hide && !e->spontaneous()) m_drill->StopQuilloForDrill();
        return false;
    }

private:
    TDrillForm* m_drill;
};

// The lent pad covers the middle column, as wide as the entry's tabs, from
// the window's top to the bottom of the right column: the kanji strip and the
// entry's heading and buttons that it covers serve no drawn answer, and new
// results or an entry make the pad step aside. It is never smaller than the
// pad needs.
void placeLentPad(TLookUp& lu, pad::TQZ* qz)
{
    const QRect tabs(lu.EntryTabControl->mapTo(&lu, QPoint(0, 0)), lu.EntryTabControl->size());
    const int bottom = lu.RightFramesContainer->mapTo(&lu, QPoint(0, lu.RightFramesContainer->height())).y();
    const QSize need = qz->minimumSize();
    lu.QZ->setGeometry(tabs.x(), 2, std::max(need.width(), tabs.width()), std::max(need.height(), bottom - 2));
}

// Keeps the lent pad over the middle column when the window or its panels
// change size; left where it was, it would cover the drill's card.
class LentPadFollower : public QObject {
public:
    LentPadFollower(TLookUp& lu, pad::TQZ* qz) : QObject(qz), m_lu(lu), m_qz(qz) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && m_qz->DrillMode() &&
            m_lu.QZ->parentWidget() == &m_lu)
            placeLentPad(m_lu, m_qz);
        return false;
    }

private:
    TLookUp& m_lu;
    pad::TQZ* m_qz;
};

void lendPad(TLookUp& lu, pad::TQZ* qz, TDrillForm* drill)
{
    QPointer<QWidget> home = lu.QZ->parentWidget();
    auto* follower = new LentPadFollower(lu, qz);
    lu.EntryTabControl->installEventFilter(follower);
    lu.RightFramesContainer->installEventFilter(follower);
    lu.installEventFilter(follower);
    drill->QuilloForDrill = [&lu, qz, home](bool start, bool byCharacters, bool wantsKana) {
        QFrame* frame = lu.QZ;
        if (start) {
            if (frame->parentWidget() != &lu) frame->setParent(&lu);
            placeLentPad(lu, qz);
            qz->SetInterfaceLanguage(InterfaceLanguage);  // the language in force, not the saved choice
            // Borrowed before its own button ever showed it, the pad would
            // run on its built-in values; from question to question it keeps
            // what it has (the options page passes its changes on at once).
            if (!qz->DrillMode()) ApplyPadSettingsInForce(lu, qz);
            // A word answered in kana is drawn on a wide canvas.
            bool kanaWord = false, keep = false;
            if (TDrillForm* drill = lu.DrillPanel.built(); drill && drill->Session.running()) {
                kanaWord = drill->Session.Question(drill->Session.Run.node().Nomer).kind == drills::TypedQuestion::Word;
                keep = drill->KeepPadStrokes;
            }
            qz->SetDrillMode(true, byCharacters, wantsKana, kanaWord, keep);
            frame->show();
            frame->raise();
            return;
        }
        qz->SetDrillMode(false);
        frame->hide();
        if (home && frame->parentWidget() != home) {
            frame->setParent(home);
            frame->setGeometry(1, 1, home->width() - 2, home->height() - 2);
            frame->hide();
        }
    };
    drill->MakeRoomForPad = [&lu, drill] {
        // The pad lies over the middle column. With the other panels hidden
        // by «, the drill's column stands alone (mode 6, or mode 1 with the
        // sides swapped): the middle comes back beside it, as » brings it.
        if (lu.PanelsN > 1) {
            if (!drill->isVisible()) return;
            QToolButton* show = lu.LayoutMode == 6 ? lu.LMMidShowRightButton
                                : lu.LayoutMode == 1 ? lu.LMMidShowLeftButton
                                                     : nullptr;
            if (!show || !show->isVisibleTo(&lu)) return;
            show->click();
            if (!drill->isVisible()) lu.RightBarButton(panelrules::RightFlashcards)->click();
            return;
        }
        // Two panels, as the options page would set them, and the drill
        // opened again in the right one.
        TGeneralSettingsPage* general = GeneralSettingsPageOf(lu);
        if (!general || !general->PanelNumberBox || !general->PanelNumberApplyButton) return;
        general->PanelNumberBox->setCurrentIndex(1);
        general->PanelNumberApplyButton->setEnabled(true);
        general->PanelNumberApplyButton->click();
        if (!drill->isVisible()) lu.RightBarButton(panelrules::RightFlashcards)->click();
    };
    drill->ShowPadAgain = [&lu] {
        lu.QZ->show();
        lu.QZ->raise();
    };
    drill->PressPadNext = [qz] { qz->DrawNextKanjiButtonClick(); };
    drill->ClearPad = [qz] { qz->ClearAll(); };
    drill->PrepareForNextKanji = [qz](int position) { qz->PrepareForNextKanji(position); };
    drill->HidePad = [&lu] { lu.QZ->hide(); };
    drill->PadVisible = [&lu] { return lu.QZ->isVisible(); };
    qz->DrillResult = [drill](const QString& s, int k) { drill->ShowQuilloResults(s, k, false); };
    // Next: the character joins the word head and counts as taken, so that
    // a hint goes on from the character after it.
    qz->DrillNext = [drill] {
        drill->AddToWordHead();
        ++drill->HintRevealed;
    };
    // The pen's side of the drill: right click and canvas click move it on,
    // no drawing while its choice timer runs, a stroke takes it to its open question.
    qz->DrillNextEnabled = [drill] { return drill->NextButton->isEnabled(); };
    qz->DrillClearsCanvas = [drill] { return drill->ClearCanvas->isChecked(); };
    qz->DrillTimerRuns = [drill] { return drill->MChoiceTimer->isActive(); };
    qz->DrillAdvance = [drill] { drill->UserNext(); };
    qz->DrillPenLifted = [drill] { drill->PadPenLifted(); };
    qz->DrillCleared = [drill] {
        // A word drawn by characters keeps its head; otherwise the answer goes.
        if (drill->DrillKanjiByKanji && !drill->WordHead.isEmpty())
            drill->ShowQuilloResults(QString(), 0, false);
        else
            drill->HideQuilloResults();
    };
    drill->installEventFilter(new DrillHideWatch(drill));
}

// The drill's fonts and colours are chosen in the program's own pickers,
// centred across the drill and ending 20 above its bottom.
QPoint pickerPlace(TLookUp& lu, const TDrillForm* drill, int pickerWidth, int pickerHeight)
{
    const QRect outer = lu.frameGeometry();
    const QPoint container = lu.RightFramesContainer->mapTo(&lu, QPoint(0, 0));
    return {outer.left() + container.x() + (drill->width() - pickerWidth) / 2,
            outer.top() + container.y() + drill->height() - pickerHeight - 20};
}

void useProgramPickers(TLookUp& lu, TDrillForm* drill)
{
    drill->PickFont = [&lu, drill](int which, const QFont& now, bool* ok) {
        // Kanji fonts only, 50 to 500 in steps of 10, the single kanji sample;
        // the cursive item (1) is the picker's cursive target.
        TFDForm picker(now, true, 50, 500, drill, which == 1 ? 5 : 3, false);
        picker.SizeEdit->setSingleStep(10);
        picker.PlaceAt(pickerPlace(lu, drill, 471, 312));
        QFont chosen = now;
        picker.Chosen = [&chosen](const QFont& f) { chosen = f; };
        const bool accepted = picker.exec() == QDialog::Accepted;
        if (ok) *ok = accepted;
        return chosen;
    };
    drill->PickColor = [&lu, drill](const QColor& now) {
        TCDForm picker(now.rgba(), drill);
        picker.PlaceAt(pickerPlace(lu, drill, 391, 242));
        QColor chosen;  // invalid: cancelled
        picker.Chosen = [&chosen](QRgb c) { chosen = QColor::fromRgba(c); };
        picker.exec();
        return chosen;
    };
}

}  // namespace

void LendPadToDrill(TLookUp& lu)
{
    // The drill is made when first opened; the pad is lent to it then (and made if it was not).
    lu.DrillPanel.whenBuilt([&lu](TDrillForm* drill) {
        useProgramPickers(lu, drill);
        // Covering the whole right panel, the drill's direction box goes to the top.
        drill->WideLayout = [&lu] { return lu.DrillPanelShouldBeWide(); };
        drill->HideKanjiHint = [&lu] {
            if (TFloatingHint* hint = FloatingHintOf(lu)) hint->HideHint();
        };
        if (pad::TQZ* qz = PadOf(lu)) lendPad(lu, qz, drill);
        // Opening another panel over the drill stops a slideshow; it waits
        // for Continue. With three panels the left ones open beside the
        // drill, which goes on.
        QList<QPushButton*> buttons = lu.RightToolBarButtons;
        buttons.removeAll(lu.RightBarButton(panelrules::RightFlashcards));
        for (QPushButton* b : buttons)
            QObject::connect(b, &QPushButton::clicked, drill, [drill] { drill->StopSlideshow(); });
        for (QPushButton* b : lu.LeftToolBarButtons)
            QObject::connect(b, &QPushButton::clicked, drill, [&lu, drill] {
                if (lu.PanelsN < 3) drill->StopSlideshow();
            });
    });
    // The group editor's unfolded kanji rows write the parts the kanji hint
    // shows, and are written again when the options change them.
    lu.GroupsPanel.whenBuilt([&lu](TDGForm* groups) {
        groups->KanjiHintChoices = [&lu] {
            return HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings);
        };
        // A folded tile's hint is the window's kanji or word hint.
        groups->ShowKanjiHint = [&lu](int kanji, QPoint global) {
            if (lu.LUR && lu.LUR->ShowKanjiHint) lu.LUR->ShowKanjiHint(kanji, global);
        };
        groups->ShowTangoHint = [&lu](const QString& writing, const QString& reading, const QString& meaning, QPoint global) {
            TFloatingHint* hint = FloatingHintOf(lu);
            const HintChoices choices = HintChoices::FromStrings(lu.Settings.KanjiHintSettings, lu.Settings.RadicalHintSettings);
            if (!hint || !choices.AnyKanjiPart()) return;
            hint->FontSizeIncrement = lu.Settings.HintFontSizeIncrement;
            hint->Shadow = choices.Shadow;
            hint->ShowTangoHint(writing, reading, meaning, hint->parentWidget()->mapFromGlobal(global));
        };
        groups->HideHint = [&lu] {
            if (TFloatingHint* hint = FloatingHintOf(lu)) hint->HideHint();
        };
    });
    lu.OptionsPanel.whenBuilt([&lu](TOptsFrame* options) {
        auto* general = qobject_cast<TGeneralSettingsPage*>(options->SubPage(OptionsSubPage::General));
        if (!general) return;
        for (int i = 0; i < 3; ++i)
            if (QCheckBox* box = general->HintBoxes[i])
                QObject::connect(box, &QCheckBox::toggled, general, [&lu] {
                    if (TDGForm* groups = lu.GroupsPanel.built()) {
                        groups->Tiles1->update();
                        groups->Tiles2->update();
                    }
                });
    });
}
