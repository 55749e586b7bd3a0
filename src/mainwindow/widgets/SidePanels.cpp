// The side panels' toolbars: what each button shows and hides besides its
// own frame, the pressed states that follow the visible frames, the open
// frames remembered for the settings keys LO and RO, and the entry folded
// back so that it never covers a side frame being opened.
//
// Each button's own frame is shown by the handler its panel connects; the
// steps common to every button run after it, connected here last.
#include "mainwindow/widgets/LookUp.h"

#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/PanelRules.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "mainwindow/widgets/help/HelpFrame.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/NothingFoundPanel.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/DisplayEnvironment.h"
#include "settings/EntryFormatSettings.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using namespace panelrules;

QPushButton* TLookUp::LeftBarButton(int code) const {
    return code >= 0 && code < LeftToolBarButtons.size() ? LeftToolBarButtons[code] : nullptr;
}

QPushButton* TLookUp::RightBarButton(int code) const {
    // The toolbar holds "Kanji" first; the codes of LO/RO put it last.
    if (code == RightKanji) return RightToolBarButtons.value(0);
    return code >= 0 && code < 4 ? RightToolBarButtons.value(code + 1) : nullptr;
}

QFrame* TLookUp::LeftBarFrame(int code) const {
    switch (code) {
    case LeftWords: return PhD;
    case LeftList: return UnR;
    case LeftRadical: return RInf;
    case LeftOptions: return Opts;
    case LeftHelp: return Hlp;
    default: return nullptr;
    }
}

QWidget* TLookUp::RightBarFrame(int code) const {
    switch (code) {
    case RightTable: return RM;
    case RightPad: return QZ;
    case RightFlashcards:
        if (TDrillForm* drill = DrillPanel.built()) return drill;
        return KDr;
    case RightGroups:
        if (TDGForm* groups = GroupsPanel.built()) return groups;
        return DrG;
    default: return nullptr;
    }
}

namespace {
bool shown(const TLookUp& lu, const QWidget* w) { return w && w->isVisibleTo(&lu); }
constexpr char kHelpOnViewAtPress[] = "helpOnViewAtPress";
}  // namespace

namespace {

// Remembers which of the word dictionary's two boxes took the focus last.
// The flashcard frames keep their place in the right panel when it resizes
// (installed before the frames' own filling, so it has the last word).
class FlashcardFramePlacer : public QObject {
public:
    explicit FlashcardFramePlacer(TLookUp& lu) : QObject(&lu), lu_(lu) { lu.RightFramesContainer->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) lu_.PlaceFlashcardFrames();
        return false;
    }

private:
    TLookUp& lu_;
};

// The query history open over the word results.
bool wordHistoryOverResults(const TLookUp& lu) {
    auto* results = static_cast<words::TPhonDict*>(lu.PhD)->Results;
    return results && lu.PhD->isVisibleTo(&lu) && lu.LeftFramesContainer->isVisibleTo(&lu) &&
           results->HistoryButton->isChecked() && results->HistoryPosition == 1;
}

}  // namespace

void TLookUp::InstallSidePanels() {
    auto* phonDict = static_cast<words::TPhonDict*>(PhD);
    phonDict->MeaningChanged = [this](bool analysisFailed) {
        if (analysisFailed || SearchBoxes->ReadingErrorState > 0) SearchBoxes->Reading->clear();
    };
    new FlashcardFramePlacer(*this);
    if (phonDict->Results) phonDict->Results->ArrangeWindowForColumns = [this](int level) { ArrangeForWordColumns(level); };
    for (int code = LeftWords; code <= LeftHelp; ++code)
        if (QPushButton* b = LeftBarButton(code))
            connect(b, &QPushButton::clicked, this, [this, code] { SidePanelButtonClicked(true, code); });
    // Whether the help was on view is known before the button's own handler shows it.
    if (QPushButton* help = LeftBarButton(LeftHelp))
        connect(help, &QPushButton::pressed, this, [this, help] {
            help->setProperty(kHelpOnViewAtPress, Hlp->isVisibleTo(this) && LeftFramesContainer->isVisibleTo(this));
        });
    for (int code = RightTable; code <= RightKanji; ++code)
        if (QPushButton* b = RightBarButton(code))
            connect(b, &QPushButton::clicked, this, [this, code] { SidePanelButtonClicked(false, code); });
}

void TLookUp::SidePanelButtonClicked(bool leftBar, int code) {
    if (LUR->HideKanjiHint) LUR->HideKanjiHint();
    // "Help" over a help already on view changes nothing.
    if (leftBar && code == LeftHelp && LeftBarButton(LeftHelp)->property(kHelpOnViewAtPress).toBool()) {
        CheckLeftToolBar();
        return;
    }
    // Another frame changes the arrangement: a widened list folds back first.
    // A second "Words" click only closes the query history open over the results.
    if (leftBar && code == LeftWords && wordHistoryOverResults(*this)) {
        static_cast<words::TPhonDict*>(PhD)->Results->HistoryButton->setChecked(false);
        CheckLeftToolBar();
        return;
    }
    if (!(leftBar && code == LeftList)) static_cast<TUnfoldedRes*>(UnR)->MinimizeButtonClick();
    words::WordResults* const wordResults = static_cast<words::TPhonDict*>(PhD)->Results;
    if (leftBar) {
        FoldEntryIfNecessary(code == LeftRadical);
        if (!LeftFramesContainer->isVisibleTo(this)) ManagePanels(1);
        // A help unfolded over the window shares the column with what opens now.
        if (code != LeftHelp && ((PanelsN == 2 && LayoutMode == 4) || LRSwapped()) &&
            Hlp->property("Tag").toInt() == 100)
            if (THelpForm* help = helpframe::FrameOf(*this)) help->FoldDown();
        HideExtraEntry(1);
        for (int c = LeftWords; c <= LeftHelp; ++c)
            if (QFrame* f = LeftBarFrame(c); f && c != code) {
                // The word dictionary leaves its column as it was: two
                // columns at most, its query history closed.
                if (c == LeftWords && wordResults) {
                    if (wordResults->columns() + 1 > 2) wordResults->ResizePhonDict(2);
                    if (wordResults->HistoryButton->isChecked()) wordResults->HistoryButton->setChecked(false);
                }
                // The table no longer marks the cell of a radical the panel no longer shows.
                if (c == LeftRadical) RM->HideInfoFrame();
                f->hide();
            }
        if (QFrame* own = LeftBarFrame(code); own && own->isHidden()) {
            own->show();
            own->raise();
        }
        if (PanelsN == 1) {
            ShowOrHideEntry(false, true);
        }
        CheckRightToolBar();
        if (code != LeftHelp) {
            ArrangeLeftResizingStrip();
            if (code != LeftOptions) ArrangeRightResizingStrip();
        } else if (THelpForm* help = helpframe::FrameOf(*this);
                   help && PanelsN > 1 && help->Tag == 100 && !help->IsFolded) {
            // The detailed help comes back as it was left: over the middle
            // column too, without the strips over its text.
            help->ArrangeHelpFrame(2);
            LeftResizingStrip->hide();
            RightResizingStrip->hide();
        }
    } else if (code == RightKanji) {
        // One panel: the entry and the results take the only column.
        if (PanelsN != 1) return;
        if (wordResults && wordResults->HistoryButton->isChecked()) wordResults->HistoryButton->setChecked(false);
        LeftContainer->hide();
        RightContainer->hide();
        ShowOrHideEntry(true, true);
        CheckLeftToolBar();
    } else {
        if (!RightFramesContainer->isVisibleTo(this)) ManagePanels(2);
        if (PanelsN == 2) CheckULwithTWoPanels();
        // The word dictionary keeps to its column: its history over the
        // results closes with fewer than three panels, and it narrows to
        // three columns at most.
        if (wordResults) {
            if (PanelsN < 3 && wordResults->HistoryButton->isChecked()) wordResults->HistoryButton->setChecked(false);
            if (wordResults->columns() + 1 > 3) wordResults->ResizePhonDict(3);
        }
        FoldEntryIfNecessary(true);
        HideExtraEntry(2);
        if (PanelsN == 1) {
            ShowOrHideEntry(false, true);
        }
        // "Table of radicals" shows the table itself: the kanji editor over it closes.
        if (code == RightTable && KanjiEditorOpen) ToggleKanjiEditor(*this);
        // The radical table stays under the pad, and under flashcard frames
        // that leave its search column beside them; else they cover it.
        const bool flashcards = code == RightFlashcards || code == RightGroups;
        const bool tableStays = code == RightPad || (flashcards && !DrillPanelShouldBeWide());
        for (int c = RightTable; c <= RightGroups; ++c) {
            QWidget* f = RightBarFrame(c);
            if (!f || c == code || (c == RightTable && tableStays)) continue;
            f->hide();
        }
        if (QWidget* own = RightBarFrame(code); own && own->isHidden()) {
            own->show();
            own->raise();
        }
        if (code == RightTable || tableStays) RM->show();
        if (flashcards && tableStays) HideTableUnderFlashcards();
        if (code == RightTable) RestoreTableAfterFlashcards();
        if (flashcards) {
            PlaceFlashcardFrames();
            if (QWidget* own = RightBarFrame(code)) own->raise();
        }
        if (code == RightFlashcards && EnlargedKanjiDefaultsDue) SetDefaultFontForEnlargedKanji();
        // The table's page arrows scroll only a table on view.
        if (code == RightTable) {
            if (RM->Pointer.CheckArrows) RM->Pointer.CheckArrows();
        } else {
            RM->ModifyArrows(2, 2);
        }
        CheckLeftToolBar();
    }
    NoResultsFrame->hide();
    CheckLeftToolBar();
    CheckRightToolBar();
    RememberPressedButtonOnBars();
    // "Words": the box used last takes the focus.
    if (leftBar && code == LeftWords) {
        auto* phonDict = static_cast<words::TPhonDict*>(PhD);
        if (QLineEdit* box = phonDict->PhDFocusedEdit == 2 ? phonDict->Meaning : phonDict->Reading) box->setFocus();
    }
}

void TLookUp::RememberPressedButtonOnBars() {
    if (!ResizeHandlingOn) return;  // a layout change is under way
    BarState bars;
    bars.leftContainerVisible = LeftFramesContainer->isVisibleTo(this);
    for (int c = LeftWords; c <= LeftHelp; ++c)
        if (LeftBarButton(c) && LeftBarButton(c)->isChecked()) bars.leftPressed = c;
    bars.rightContainerVisible = RightFramesContainer->isVisibleTo(this);
    for (int c = RightTable; c <= RightGroups; ++c)
        if (RightBarButton(c) && RightBarButton(c)->isChecked()) bars.rightPressed = c;
    bars.kanjiPressed = RightBarButton(RightKanji) && RightBarButton(RightKanji)->isChecked();
    PanelTabs tabs{LeftPanelTab, RightPanelTab, PreviousLeftPanelTab, PreviousRightPanelTab};
    Remember(tabs, PanelsN, bars);
    LeftPanelTab = tabs.left;
    RightPanelTab = tabs.right;
    PreviousLeftPanelTab = tabs.previousLeft;
    PreviousRightPanelTab = tabs.previousRight;
}

void TLookUp::ShowLeftOrRightContainer() {
    if (LeftPanelTab < 0) {
        if (QPushButton* b = RightBarButton(RightPanelTab)) b->setChecked(true);
        if (RightPanelTab >= 0 && RightPanelTab != RightKanji) RightFramesContainer->show();
    } else {
        if (QPushButton* b = LeftBarButton(LeftPanelTab)) b->setChecked(true);
        LeftFramesContainer->show();
    }
}

void TLookUp::CheckLeftToolBar() {
    // Without swapped sides the left extra entry covers the left frames;
    // with swapped sides or two panels, the right one.
    const bool covered = (LRSwapped() || PanelsN == 2) ? ExtraEntryShown(2) : ExtraEntryShown(1);
    if (!LeftFramesContainer->isVisibleTo(this) || covered) {
        QPushButton* help = LeftBarButton(LeftHelp);
        // The help hidden under an extra entry comes back when it closes.
        if (covered && help && help->isChecked()) HelpButtonTag = 2;
        else if (!covered) HelpButtonTag = 0;
        for (QPushButton* b : std::as_const(LeftToolBarButtons)) b->setChecked(false);
        return;
    }
    for (int c = LeftWords; c <= LeftHelp; ++c)
        if (QPushButton* b = LeftBarButton(c)) b->setChecked(shown(*this, LeftBarFrame(c)));
}

void TLookUp::CheckRightToolBar() {
    if (QPushButton* kanji = RightBarButton(RightKanji))
        kanji->setChecked(PanelsN == 1 && (shown(*this, EntryTabControl) || shown(*this, LUR)));
    const bool covered = LRSwapped() ? ExtraEntryShown(1) : ExtraEntryShown(2);
    if (!RightFramesContainer->isVisibleTo(this) || covered) {
        for (int c = RightTable; c <= RightGroups; ++c)
            if (QPushButton* b = RightBarButton(c)) b->setChecked(false);
        return;
    }
    const bool pad = shown(*this, QZ), drill = shown(*this, RightBarFrame(RightFlashcards)),
               groups = shown(*this, RightBarFrame(RightGroups));
    // The table's own parts come back once no flashcard frame lies over them.
    if (!pad && !drill && !groups) RestoreTableAfterFlashcards();
    const bool states[] = {shown(*this, RM) && !pad && !drill && !groups, pad, drill && !pad, groups && !pad && !drill};
    for (int c = RightTable; c <= RightGroups; ++c)
        if (QPushButton* b = RightBarButton(c)) b->setChecked(states[c]);
    RM->ChangeHelpButtonHint();
}

void TLookUp::FoldEntryIfNecessary(bool CalledFromRMSide) {
    const int level = Entry->UnfoldingLevel;
    const int folded = FoldedEntryLevel(level, CalledFromRMSide, LRSwapped());
    if (folded != level) EntrySizeButtonClick(folded);
}

void TLookUp::BringWordDictionaryForward(bool forResults) {
    if (PanelsN == 3 && (LayoutMode == 4 || LayoutMode == 6)) ChangeLayoutMode(3, false);
    else if (LayoutMode == 5) ChangeLayoutMode(PanelsN == 2 ? 4 : 2, false);
    if (forResults) {
        if (Entry && Entry->UnfoldingLevel > 2) EntrySizeButtonClick(2);
    } else {
        HideExtraEntry(1);
    }
    if (!PhD->isVisibleTo(this) || !LeftFramesContainer->isVisibleTo(this))
        if (QPushButton* words = LeftBarButton(LeftWords)) words->click();
}

void TLookUp::SetDefaultFontForEnlargedKanji() {
    TDrillForm* drill = DrillPanel.built();
    if (!drill || !drill->isVisibleTo(this)) return;
    EnlargedKanjiDefaultsDue = false;
    ::SetDefaultFontForEnlargedKanji(DisplayFontsAndColors, DefaultFonts, FontScale::current(),
                                     drill->UpperPanel->width());
    drill->CheckTheFont();
    drill->RefreshColours();
}

void TLookUp::CheckULwithTWoPanels() {
    if (PanelsN != 2) return;
    if (words::WordResults* r = static_cast<words::TPhonDict*>(PhD)->Results; r && r->columns() + 1 > 2) {
        r->ResizePhonDict(2);
        LeftContainer->hide();
    }
    if (Entry->UnfoldingLevel > 2) {
        EntrySizeButtonClick(2);
        LeftContainer->hide();
    }
    if (Hlp->property("Tag").toInt() == 100 && LeftBarButton(LeftHelp)->isChecked()) {
        // The detailed help folds back to its column before the column goes.
        if (THelpForm* help = helpframe::FrameOf(*this)) help->FoldDown();
        LeftContainer->hide();
    }
    RightContainer->show();
}

void TLookUp::FoldAll() {
    if (auto* results = static_cast<words::TPhonDict*>(PhD)->Results; results && results->columns() > 1)
        results->ResizePhonDict(2);
    static_cast<TUnfoldedRes*>(UnR)->MinimizeButtonClick();
    if (Entry && Entry->UnfoldingLevel > 2) EntrySizeButtonClick(2);
}

void TLookUp::OpenStartPanels() {
    // The sessions in concise format made it the start's format.
    if (Settings.ConciseRuns > 2 && !ConciseButton->isChecked()) {
        ConciseButton->setChecked(true);
        CurrentEntryOptions.ConciseFormatIsSet = true;
        if (Entry->CurrentKanji > 0) {
            HistoryStepping = true;
            Entry->InsertEntry(Entry->CurrentKanji);
            HistoryStepping = false;
        }
    }
    // Sessions with the compounds' translations unfolded made that the start's way.
    if (Settings.UnfoldedTranslationRuns > 2 && CurrentEntryOptions.ShortenBox) {
        CurrentEntryOptions.ShortenBox = false;
        Settings.EntryFormatSettingsString = ChangeAxeBit(Settings.EntryFormatSettingsString, false);
    }
    ModifyAxeButton(false);
    // The help when the user asked for it at every start, else the frames open at the last close.
    THelpForm* help = helpframe::FrameOf(*this);
    const StartLeftFrame left =
        StartLeft(help && help->WelcomeCheckBox->isChecked(), SettingsFileFound, SavedVersion, LeftPanelTab);
    if (left.whatsNewFirst) help->HelpComboBox->setCurrentIndex(WhatsNewComboIndex);
    if (QPushButton* b = LeftBarButton(left.tab)) b->click();
    // Two panels share one place: the help asked for at start takes it from the right frame.
    if (left.tab == LeftHelp && PanelsN == 2) RightPanelTab = RightHidden;
    if (RightPanelTab >= RightPad && RightPanelTab <= RightGroups)
        if (QPushButton* b = RightBarButton(RightPanelTab)) b->click();
    CheckLeftToolBar();
    CheckRightToolBar();
    PanelTabs tabs{LeftPanelTab, RightPanelTab, PreviousLeftPanelTab, PreviousRightPanelTab};
    StartPrevious(tabs, PanelsN);
    PreviousLeftPanelTab = tabs.previousLeft;
    PreviousRightPanelTab = tabs.previousRight;
}

void TLookUp::FinishStartPanels() {
    if (LURisHidden) HideLUR();  // hidden by the user in an earlier run
    CheckLeftToolBar();
    CheckRightToolBar();
    // The start kanji says it was chosen at random (ShowEntryCaption). It
    // may still wait for the window's first show.
    const int k = Entry->CurrentKanji;
    RandomStartHeading = RandomStartKanji > 0 && (k == RandomStartKanji || m_startKanjiPending == RandomStartKanji);
    if (RandomStartHeading && k == RandomStartKanji) ShowEntryCaption(k, 0);
    // The box that had the focus at the last close, when it is on view here.
    auto* phonDict = static_cast<words::TPhonDict*>(PhD);
    StartFocusBox = StartFocus(Settings.StartFocusBox, LayoutMode, RM->isVisibleTo(this), PhD->isVisibleTo(this));
    QLineEdit* boxes[] = {nullptr, Reading, Meaning, StrokesNumber, phonDict->Meaning, phonDict->Reading};
    if (StartFocusBox >= 1 && StartFocusBox <= 3) SearchBoxes->FocusedBoxCode = StartFocusBox;
    if (StartFocusBox >= 1 && StartFocusBox <= 5) FocusedBoxCode = StartFocusBox;
    if (QLineEdit* box = boxes[StartFocusBox]) QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

void TLookUp::TellInstanceGuardOff(const QString& lockPath) {
    const QString path = QDir::toNativeSeparators(lockPath);
    RunLog << QStringLiteral("Single instance off: %1 cannot be used as the lock").arg(path);
    // After the first paint, over the window, where the user looks.
    QTimer::singleShot(0, this, [path] {
        ShowAppMessage(2, 0,
                       QStringLiteral("Файл блокировки %1 не удалось использовать: второй запуск программы не будет "
                                      "замечен, и может открыться ещё одно её окно.")
                           .arg(path),
                       QStringLiteral("The lock file %1 could not be used: a second start of the program will not "
                                      "be noticed and may open another window of it.")
                           .arg(path),
                       QStringLiteral("Il file di blocco %1 non è utilizzabile: un secondo avvio del programma non "
                                      "verrà notato e potrà aprirne un'altra finestra.")
                           .arg(path));
    });
}
