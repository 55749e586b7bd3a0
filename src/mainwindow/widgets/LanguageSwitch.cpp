#include "mainwindow/widgets/LanguageSwitch.h"

#include "data/ProgramState.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "entry/widgets/StrokeOrderFrame.h"
#include "mainwindow/InterfaceTexts.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/PadSetup.h"
#include "mainwindow/widgets/StrokeOrderSetup.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "mainwindow/widgets/options/BmpOrFontPage.h"
#include "mainwindow/widgets/options/CalligraphySetup.h"
#include "mainwindow/widgets/options/GeneralSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "platform/os/QtTranslations.h"
#include "radicals/widgets/DecompFrame.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/ScopePage.h"
#include "search/widgets/SearchInputBoxes.h"
#include "search/widgets/UnfoldedRes.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/widgets/MessageForm.h"
#include "settings/widgets/EntryFormatPage.h"
#include "settings/widgets/FontsColoursPage.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "settings/widgets/StatisticsPage.h"
#include "settings/widgets/TranscriptionPage.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"
#include "words/widgets/WordSearchBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>

namespace {

// Entry-area tab captions that this switch writes; a tab whose caption was
// set elsewhere keeps it.
const uitexts::Text3 kEntryTabCaption{"Kanji", "Кандзи", "Kanji"};
const uitexts::Text3 kDetailsTabCaption{"Details", "Детали", "Dettagli"};  // short: six tabs share the column
const char* kOldEntryCaptions[] = {"Entry", "Kanji", "Кандзи"};
const char* kOldDetailsCaptions[] = {"Details", "Детали", "Dettagli"};

bool oneOf(const QString& s, const char* const* list, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s == QString::fromUtf8(list[i])) return true;
    return false;
}

void relabelTab(QTabWidget* tabs, QWidget* page, const uitexts::Text3& caption, const char* const* old, size_t n) {
    const int i = page ? tabs->indexOf(page) : -1;
    if (i >= 0 && oneOf(tabs->tabText(i), old, n)) tabs->setTabText(i, uitexts::Pick(caption, InterfaceLanguage));
}

// The decomposition and stroke-order tabs, known by any of their captions.
void relabelOtherTabs(QTabWidget* tabs) {
    static const uitexts::Text3 captions[] = {
        {"Decomposition", "Разбиение", "Scomposizione"},
        {"Stroke order", "Порядок черт", "Ordine dei tratti"},
    };
    for (int i = 0; i < tabs->count(); ++i)
        for (const uitexts::Text3& c : captions) {
            const QString t = tabs->tabText(i);
            if (t == QString::fromUtf8(c.en) || t == QString::fromUtf8(c.ru) || t == QString::fromUtf8(c.it))
                tabs->setTabText(i, uitexts::Pick(c, InterfaceLanguage));
        }
}

void writeNarrowCaptions(TLookUp& lu) {
    const bool narrow = uitexts::ButtonsAreNarrow(RadicalButtonSize, WorkScale, lu.PanelsN);
    lu.RightToolBarButtons[1]->setText(uitexts::TableButtonText(InterfaceLanguage, narrow));
    lu.RightToolBarButtons[4]->setText(uitexts::GroupsButtonText(InterfaceLanguage, narrow));
}

void writeMidButtonHints(TLookUp& lu) {
    lu.LMMidHideLeftButton->setToolTip(uitexts::MidHideHint(InterfaceLanguage, lu.PanelsN));
    lu.LMMidShowRightButton->setToolTip(uitexts::MidShowHint(InterfaceLanguage, lu.PanelsN));
}

void writeOrderMenu(TLookUp& lu) {
    auto* order = lu.findChild<QToolButton*>(QStringLiteral("LUROrderButton"));
    if (!order || !order->menu()) return;
    for (QAction* a : order->menu()->actions()) {
        if (a->isSeparator()) continue;
        const QString t = uitexts::OrderItemText(a->data().toInt(), InterfaceLanguage);
        if (!t.isEmpty()) a->setText(t);
    }
}

// Pages of the options frame, each relabelling itself.
void switchOptionPages(TLookUp& lu) {
    // A page made later is made in the language then in force.
    TOptsFrame* frame = BuiltOptionsPage(lu);
    if (!frame) return;
    frame->SwitchLanguage();
    for (int i = 0; i < OptionsSubPageCount; ++i) {
        QWidget* w = frame->SubPage(OptionsSubPage(i));
        if (!w) continue;
        if (auto* p = qobject_cast<TGeneralSettingsPage*>(w)) p->SwitchLanguage();
        else if (auto* p = qobject_cast<TScopeForm*>(w)) p->SwitchLanguage();
        else if (auto* p = qobject_cast<TFACForm*>(w)) p->SwitchLanguage();
        else if (auto* p = qobject_cast<TEFForm*>(w)) p->SwitchLanguage();
        else if (auto* p = qobject_cast<TQuilloSettingsForm*>(w)) p->SwitchLanguage();
        else if (auto* p = qobject_cast<TTranscriptionForm*>(w)) p->SwitchLanguage();
        else if (auto* p = qobject_cast<TBmpOrFontPage*>(w)) p->SwitchLanguage();
        else if (auto* p = qobject_cast<TFreshDataPage*>(w)) p->SwitchLanguage();
    }
}

}  // namespace

QWidget* NamedControl(TLookUp& lu, const char* name) {
    struct Named {
        const char* name;
        QWidget* w;
    };
    const Named named[] = {
        {"PhDDictionaryButton", lu.LeftToolBarButtons.value(0)},
        {"PhDUnfoldedListButton", lu.LeftToolBarButtons.value(1)},
        {"PhDRadInfoButton", lu.LeftToolBarButtons.value(2)},
        {"PhDOptionsButton", lu.LeftToolBarButtons.value(3)},
        {"PhDHelpButton", lu.LeftToolBarButtons.value(4)},
        {"RMEntryButton", lu.RightToolBarButtons.value(0)},
        {"RMTableButton", lu.RightToolBarButtons.value(1)},
        {"RMQuilloButton", lu.RightToolBarButtons.value(2)},
        {"RMKanjiDrillButton", lu.RightToolBarButtons.value(3)},
        {"RMDrillGroupsButton", lu.RightToolBarButtons.value(4)},
        {"LMLeftHideButton", lu.LMLeftHideButton},
        {"LMLeftShowButton", lu.LMLeftShowButton},
        {"LMMidShowLeftButton", lu.LMMidShowLeftButton},
        {"LMMidHideRightButton", lu.LMMidHideRightButton},
        {"LMMidHideLeftButton", lu.LMMidHideLeftButton},
        {"LMMidShowRightButton", lu.LMMidShowRightButton},
        {"LMRightHideButton", lu.LMRightHideButton},
        {"LMRightShowButton", lu.LMRightShowButton},
        {"RM.PartialButton", lu.PartialButton},
        {"RM.FullButton", lu.FullButton},
        {"RM.NSButton", lu.SearchBoxes ? lu.SearchBoxes->NSButton : nullptr},
    };
    for (const Named& n : named)
        if (std::strcmp(n.name, name) == 0) return n.w;
    // The word popup's and the results panel's buttons name themselves; the
    // popup lives outside the window until it first shows.
    if (QWidget* w = lu.findChild<QWidget*>(QString::fromLatin1(name))) return w;
    words::TOneTangoForm* popup = WordPopupOf(lu);
    return popup ? popup->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

void SwitchLanguage(TLookUp& lu) {
    InterfaceLanguage = uitexts::ChooseLanguage(ItalianDatabase, RussianEdition, InterfaceLanguage == LangRussian);
    ApplicationTitle = uitexts::ApplicationTitleFor(InterfaceLanguage, RussianEdition, ItalianDatabase, ApplicationTitle);
    // Qt's dialogs and standard buttons speak the interface's language too.
    platform::UseQtTranslations(InterfaceLanguage == LangRussian    ? QStringLiteral("ru")
                                : InterfaceLanguage == LangItalian ? QStringLiteral("it")
                                                                   : QString());
    // The radical table's own controls and the pad follow in the same step;
    // the rows below then write what this window names of them.
    lu.SearchBoxes->SwitchLanguage();
    lu.RM->SwitchLanguage();
    if (pad::TQZ* qz = BuiltPad(lu)) qz->SetInterfaceLanguage(InterfaceLanguage);
    for (const uitexts::ControlText& row : uitexts::MainWindowTexts()) {
        QWidget* w = NamedControl(lu, row.control);
        if (!w) continue;
        const QString text = uitexts::Pick(row.text, InterfaceLanguage);
        if (row.prop == uitexts::Prop::Hint) w->setToolTip(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    }
    if (QWidget* phd = NamedControl(lu, "PhDDictionaryButton"))
        phd->setToolTip(uitexts::WordsButtonHint(InterfaceLanguage, RussianEdition));
    lu.FitLeftToolBarCaptions();
    writeNarrowCaptions(lu);
    writeMidButtonHints(lu);
    writeOrderMenu(lu);
    lu.LUR->SetupAsTheyAreItem(lu.LUR->BackupedMode);  // the list's own "as they are"
    // The entry toolbar, the axe's state and the results panel's own row.
    lu.WriteResultsPanelHints();  // first: the extra entries' close buttons take the hide button's hint
    lu.WriteEntryToolBarHints();
    lu.ModifyAxeButton(false);
    relabelTab(lu.EntryTabControl, lu.EntryTab, kEntryTabCaption, kOldEntryCaptions, std::size(kOldEntryCaptions));
    relabelTab(lu.EntryTabControl, lu.MF, kDetailsTabCaption, kOldDetailsCaptions, std::size(kOldDetailsCaptions));
    relabelOtherTabs(lu.EntryTabControl);
}

namespace {

// Each panel's own texts. The panels made before the start read the
// interface language are written here too, at the first show.
void switchPanels(TLookUp& lu) {
    if (lu.Entry) lu.Entry->SwitchLanguage();
    if (lu.MF) lu.MF->SwitchLanguage();
    auto* phd = static_cast<words::TPhonDict*>(lu.PhD);
    phd->SwitchLanguage(InterfaceLanguage);
    if (phd->SbyKR) phd->SbyKR->SwitchLanguage(InterfaceLanguage);
    for (TRadInfo* r : lu.findChildren<TRadInfo*>()) r->SwitchLanguage();
    for (TDecompForm* d : lu.findChildren<TDecompForm*>()) d->SwitchLanguage();
    switchOptionPages(lu);
    SwitchCalligraphyLanguage(lu);
    if (TTheSODFrame* sod = StrokeOrderFrameOf(lu)) sod->SwitchLanguage();
    static_cast<TUnfoldedRes*>(lu.UnR)->SwitchLanguage();
    if (TDrillForm* drill = lu.DrillPanel.built()) {
        drill->InterfaceLanguageChanged();
        // Before a run the card tells what the group holds, in the new language too.
        if (!drill->FirstShowing && !drill->Session.running() && drill->ResultsShownAt < 0) drill->ClearAll(false);
        drill->ShowOtherFiles();  // the list of group files keeps its own label
    }
    if (TDGForm* groups = lu.GroupsPanel.built()) groups->SwitchLanguage();
}

}  // namespace

void AllLanguageSwitches(TLookUp& lu) {
    SwitchLanguage(lu);
    switchPanels(lu);
    helpframe::ApplyLanguage(lu);
    // The results heading and the entry are written in the new language.
    if (!lu.LURHeadingLabel->text().isEmpty()) lu.SetLURHeading(lu.LUR->Caption());
    // The tab on view draws its kanji again in the new language.
    if (lu.Entry && lu.Entry->CurrentKanji > 0 && lu.EntryTabControl->isVisible()) lu.RenovateActiveEntryTabIfVisible();
    // The headings stay until the next kanji otherwise: the entry hidden, another tab, the extra entries.
    if (lu.Entry && lu.Entry->CurrentKanji > 0) lu.ShowEntryCaption(lu.Entry->CurrentKanji, 0);
    for (int e = 1; e <= 2; ++e)
        if (TEntry* extra = lu.ExtraEntry[e - 1]; extra && extra->KAI > 0) {
            extra->SwitchLanguage();
            extra->SteppingThroughHistory = true;  // the same kanji again, not a new step
            extra->InsertEntry(extra->KAI);
            extra->SteppingThroughHistory = false;
            lu.ShowEntryCaption(extra->KAI, e);
        }
    FormTheCaption(lu, false);
}

void FormTheCaption(TLookUp& lu, bool withSpaceOnEnd) {
    if (!lu.ResizeHandlingOn) return;
    const auto* phd = static_cast<words::TPhonDict*>(lu.PhD);
    const bool readingFocused = lu.Reading->hasFocus() || (phd->Reading && phd->Reading->hasFocus());
    lu.setWindowTitle(uitexts::WindowCaption(InterfaceLanguage, RussianEdition, withSpaceOnEnd || readingFocused));
}

namespace {

// Activation renews the caption; the first show writes every text; a
// resize may make the toolbar narrow or wide.
class CaptionWatcher : public QObject {
public:
    explicit CaptionWatcher(TLookUp& lu) : QObject(&lu), lu_(lu) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &lu_) {
            switch (e->type()) {
            case QEvent::Show:
                if (!shownOnce_) {
                    shownOnce_ = true;
                    SwitchLanguage(lu_);
                    switchPanels(lu_);
                    // Only the Russian edition and the Italian database start with a
                    // language switch; elsewhere the order menu keeps the form's
                    // texts until the first one.
                    if (!RussianEdition && !ItalianDatabase) lu_.LUR->WriteDesignOrderTexts();
                }
                FormTheCaption(lu_, false);
                break;
            case QEvent::WindowActivate: FormTheCaption(lu_, false); break;
            case QEvent::Resize:
                if (lu_.ResizeHandlingOn) {
                    writeNarrowCaptions(lu_);
                    writeMidButtonHints(lu_);
                }
                break;
            default: break;
            }
        }
        return false;
    }

private:
    TLookUp& lu_;
    bool shownOnce_ = false;
};

}  // namespace

void InstallLanguageSwitch(TLookUp& lu) {
    lu.installEventFilter(new CaptionWatcher(lu));
    // The caption gains a blank while a reading box has the focus.
    auto* phd = static_cast<words::TPhonDict*>(lu.PhD);
    // A message box raised over a reading box renews the caption when it goes.
    MessageServices.formTheCaption = [&lu](bool withSpaceOnEnd) { FormTheCaption(lu, withSpaceOnEnd); };
    MessageServices.wordDictReadingFocused = [phd] { return phd->Reading && phd->Reading->hasFocus(); };
    QObject::connect(qApp, &QApplication::focusChanged, &lu, [&lu, phd](QWidget* from, QWidget* to) {
        for (QWidget* w : {from, to})
            if (w && (w == lu.Reading || w == phd->Reading)) {
                FormTheCaption(lu, false);
                return;
            }
    });
    lu.OptionsPanel.whenBuilt([&lu](TOptsFrame* frame) {
        auto* general = qobject_cast<TGeneralSettingsPage*>(frame->SubPage(OptionsSubPage::General));
        if (!general) return;
        const auto previous = general->LanguageChanged;
        general->LanguageChanged = [&lu, previous] {
            if (previous) previous();
            AllLanguageSwitches(lu);
        };
    });
}
