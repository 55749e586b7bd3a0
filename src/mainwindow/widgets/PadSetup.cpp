#include "mainwindow/widgets/PadSetup.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/RadicalInformationSetup.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/widgets/QuilloSettingsPage.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "pad/widgets/QZ.h"
#include "recogniser/strokes/MacroGestures.h"
#include "recogniser/RecogniserState.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableGeometry.h"
#include "search/NothingFound.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/QuilloSettings.h"
#include "toolkit/RadInfoString.h"
#include "words/widgets/PhonDict.h"

#include <QAction>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <QVBoxLayout>

namespace {

// The settings in force: the options page keeps the recogniser's copy up to
// date; before it was ever read, the main window's value.
QuilloSettings settingsInForce(TLookUp& lu)
{
    const QString s = recogniser::QuilloSettingsString.empty()
                          ? lu.Settings.QuilloSettingsString
                          : QString::fromStdString(recogniser::QuilloSettingsString);
    return QuilloSettings::FromString(s, lu.Settings.RadicalButtonSize, QuilloSettings{});
}

}  // namespace

pad::TQZ* PadOf(TLookUp& lu) { return lu.PadPanel.get(); }

pad::TQZ* BuiltPad(TLookUp& lu) { return lu.PadPanel.built(); }

namespace {

pad::TQZ* buildPad(TLookUp& lu, const std::shared_ptr<int>& chosen)
{
    auto* qz = new pad::TQZ(lu.QZ);
    auto* layout = new QVBoxLayout(lu.QZ);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(qz);
    qz->SendToWordsBox = [&lu](int kanji) {
        if (lu.Entry->services.SendToWordSearch) lu.Entry->services.SendToWordSearch(kanji);
    };
    qz->AddToFlashcards = [&lu](int kanji) {
        if (lu.Entry->services.AddKanjiToDrill) lu.Entry->services.AddKanjiToDrill(kanji);
    };
    qz->OpenInExtraEntry = [&lu](int kanji, int which) {
        if (lu.Entry->services.OpenInExtraEntry) lu.Entry->services.OpenInExtraEntry(kanji, which);
    };
    // The pad's partial search: its kanji in the results panel, or the
    // nothing-found panel.
    qz->ShowKanjiList = [&lu](const std::vector<int>& kanji) {
        if (!kanji.empty()) {
            if (lu.SearchBoxes && lu.SearchBoxes->HideNothingFound) lu.SearchBoxes->HideNothingFound();
            if (!lu.ShowSearchResultsInList(kanji)) lu.LUR->ShowKanji(kanji, 1, false);
            return;
        }
        // The strip keeps no list from an earlier search.
        lu.LUR->ShowKanji({}, 1, false);
        search::NothingFoundInput in;
        in.language = InterfaceLanguage;
        in.fromRadicalTable = true;
        in.fromPad = true;
        // The pad searches every kanji of the dictionary, whatever the scope.
        in.scopeCount = int(std::count_if(KanjiCodePoints.begin() + 1, KanjiCodePoints.end(), [](int c) { return c > 0; }));
        if (lu.SearchBoxes && lu.SearchBoxes->ShowNothingFound) lu.SearchBoxes->ShowNothingFound(in);
    };
    qz->KanjiMeaning = [&lu](int kanji) { return KanjiHintForOptions(lu, kanji); };
    // A recognised kana word: the word dictionary searches its reading
    // alone, without the joint kanji search.
    qz->SearchKanaWord = [&lu](const QString& reading) {
        auto* phd = static_cast<words::TPhonDict*>(lu.PhD);
        if (!phd) return;
        // The word dictionary comes forward with the reading in its box.
        if (phd->ShowPanel) phd->ShowPanel();
        phd->Meaning->clear();
        phd->Reading->setText(reading);
        const bool joint = phd->JointSearch->isChecked();
        phd->JointSearch->setChecked(false);
        phd->SearchButtonClick();
        phd->JointSearch->setChecked(joint);
    };
    qz->OpenSettings = [&lu] {
        ShowOptionsPage(lu);
        if (TOptsFrame* options = OptionsPageOf(lu)) options->OpenSubPage(OptionsSubPage::QuilloSettings);
    };
    qz->ShowHelpChapter = [&lu](const QString& chapter) {
        if (lu.ShowHelpChapter) lu.ShowHelpChapter(chapter);
    };
    qz->ShowHelpDocument = [&lu](int document) { helpframe::ShowDocument(lu, document); };
    // A recognised radical: its page, the search's selected cells, or the
    // table with its relatives lit.
    qz->ShowRadicalInfo = [&lu](int code) { ShowRadicalInformation(lu, std::abs(code)); };
    // Hovering a radical cell: the window's radical hint, as over the table.
    qz->ShowRadicalHint = [&lu](int code, const QPoint& global) {
        if (!lu.RM || !lu.RM->ShowRadicalHint) return;
        int strokes = 0;
        QString info = RadicalInfoString(code, strokes);
        if (info.isEmpty()) {
            info = CodeBookInfoString(code);
            if (const CodeBookEntry* e = ShippedCodeBook().byCode(code)) strokes = e->strokes;
        }
        lu.RM->ShowRadicalHint(code, strokes, info, global);
    };
    qz->HideRadicalHint = [&lu] {
        if (lu.RM && lu.RM->HideHint) lu.RM->HideHint();
    };
    qz->SelectRadicalForSearch = [&lu, chosen](int code) {
        *chosen = code;
        PadSelectionRequest = true;
        lu.RM->Pointer.Selection();
        PadSelectionRequest = false;
    };
    qz->HighlightRadicalInTable = [&lu](int code) {
        const QPoint cell = radtable::ButtonByCode(std::abs(code));
        if (cell.x() <= 0) return;
        lu.RightToolBarButtons[1]->click();
        HighlightInRadicalTable(lu, cell.x(), cell.y());
    };
    // The pad's two boxes are settings too.
    // A settings page made later reads the string the pad wrote.
    const auto pageOf = [](TOptsFrame* frame) {
        return frame ? qobject_cast<TQuilloSettingsForm*>(frame->SubPage(OptionsSubPage::QuilloSettings)) : nullptr;
    };
    qz->SettingsChanged = [&lu, pageOf](const QuilloSettings& s) {
        lu.Settings.QuilloSettingsString = s.ToString();
        recogniser::QuilloSettingsString = lu.Settings.QuilloSettingsString.toStdString();
        recogniser::MacroRecognitionOn = s.Macros;
        if (TQuilloSettingsForm* page = pageOf(BuiltOptionsPage(lu))) page->SetInstantBoxes(s.ShowEntries, s.PartialSearch);
    };
    // The settings page's changes are in force at once on the pad.
    lu.OptionsPanel.whenBuilt([qz, pageOf](TOptsFrame* frame) {
        TQuilloSettingsForm* page = pageOf(frame);
        if (!page) return;
        auto before = page->Changed;
        page->Changed = [before, qz](const QuilloSettings& s) {
            if (before) before(s);
            recogniser::MacroRecognitionOn = s.Macros;
            qz->ApplySettings(s);
        };
    });
    // In drill mode "Entry" opens the entry and the pad steps aside; the
    // drill's Quillo button brings it back.
    qz->InsertEntry = [&lu, qz](int kanji) {
        if (lu.InsertEntry) lu.InsertEntry(kanji);
        if (!qz->DrillMode()) return;
        if (TDrillForm* drill = lu.DrillPanel.built()) drill->HideQuillo();
    };
    return qz;
}

}  // namespace

void InstallPad(TLookUp& lu)
{
    // The radical the pad chose for the search; the table asks for it.
    auto chosen = std::make_shared<int>(0);
    lu.RM->Pointer.PadRadicalCode = [chosen] { return *chosen; };
    lu.PadPanel.setMaker([&lu, chosen] { return buildPad(lu, chosen); });
    QObject::connect(lu.RightToolBarButtons[2], &QPushButton::clicked, lu.QZ, [&lu] {
        pad::TQZ* qz = PadOf(lu);
        // The drill gives the pad back first.
        if (qz->DrillMode())
            if (TDrillForm* drill = lu.DrillPanel.built()) drill->StopQuilloForDrill();
        qz->SetInterfaceLanguage(InterfaceLanguage);  // the language in force, not the saved choice
        const QuilloSettings s = settingsInForce(lu);
        qz->ApplySettings(s);
        // "Recognize macros" of the pad settings; read by the recogniser between strokes.
        recogniser::MacroRecognitionOn = s.Macros;
        lu.QZ->show();
        lu.QZ->raise();
        for (int i = 0; i < lu.RightToolBarButtons.size(); ++i) lu.RightToolBarButtons[i]->setChecked(i == 2);
    });
    LendPadToDrill(lu);
    // Another panel of the right column takes the place back from the pad
    // (the radical table lies under it).
    for (int i = 0; i < lu.RightToolBarButtons.size(); ++i) {
        if (i == 2) continue;
        QObject::connect(lu.RightToolBarButtons[i], &QPushButton::clicked, lu.QZ, [&lu, i] {
            lu.QZ->hide();
            lu.RightToolBarButtons[2]->setChecked(false);
            if (i == 1) lu.RightToolBarButtons[1]->setChecked(true);
        });
    }
}
