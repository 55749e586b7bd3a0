#include "mainwindow/widgets/PadSetup.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/widgets/DrillForm.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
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
#include "toolkit/ControlGeometry.h"
#include "toolkit/RadInfoString.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordCard.h"

#include <QAction>
#include <QEvent>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>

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

void ApplyPadSettingsInForce(TLookUp& lu, pad::TQZ* qz)
{
    const QuilloSettings s = settingsInForce(lu);
    qz->ApplySettings(s);
    // "Recognize macros" of the pad settings; read by the recogniser between strokes.
    recogniser::MacroRecognitionOn = s.Macros;
}

pad::TQZ* PadOf(TLookUp& lu) { return lu.PadPanel.get(); }

pad::TQZ* BuiltPad(TLookUp& lu) { return lu.PadPanel.built(); }

namespace {

// In the right column the pad leaves the radical table's search column
// beside it (93 pixels, 150 with large glyph cells) visible and usable, and
// keeps 7 above and below and 6 at the right; lent to a drill, or where
// there is no room for both, it takes the whole frame.
class PadPlace : public QObject {
public:
    PadPlace(TLookUp& lu, pad::TQZ* qz, QVBoxLayout* layout) : QObject(qz), m_lu(lu), m_qz(qz), m_layout(layout) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::ParentChange)
            apply();
        return false;
    }
    void apply()
    {
        QFrame* frame = m_lu.QZ;
        const int x = UseLargeGlyphCells() ? 150 : 93;
        // A column too narrow for the pad beside the search column (a small
        // screen) gives the pad its whole width: squeezed beside it, the
        // buttons would cut their captions ("Восстановить") and the boxes
        // their texts.
        const bool narrow = frame->width() - (x - 1) - 5 < widthNeeded();
        if (m_qz->DrillMode() || frame->parentWidget() != m_lu.RightFramesContainer || narrow) {
            m_layout->setContentsMargins(0, 0, 0, 0);
            frame->clearMask();
            return;
        }
        // The frame lies at (1, 1) in the column.
        m_layout->setContentsMargins(x - 1, 6, 5, 6);
        frame->setMask(QRegion(x - 1, 0, std::max(1, frame->width() - x + 1), frame->height()));
    }

private:
    // The least pad width at which the narrow buttons (a third of the
    // canvas) still show their texts whole.
    int widthNeeded() const
    {
        int widest = 0;
        for (QPushButton* b : {m_qz->QuilloRedoButton, m_qz->QuilloUndoButton, m_qz->QuilloSearchButton, m_qz->QuilloSaveButton})
            widest = std::max(widest, b->fontMetrics().horizontalAdvance(b->text()) + 12);
        const int gap = RadicalButtonSize == 48 ? 14 : 10;
        const int cells = m_qz->Session.Settings().RadCellSize;
        const int kept = cells == 0 ? 48 + 38 : cells == 1 ? 24 + 36 : 20;
        return std::max(m_qz->minimumWidth(), 3 * widest + 3 * gap / 2 + 3 + kept);
    }

    TLookUp& m_lu;
    pad::TQZ* m_qz;
    QVBoxLayout* m_layout;
};

pad::TQZ* buildPad(TLookUp& lu, const std::shared_ptr<int>& chosen)
{
    auto* qz = new pad::TQZ(lu.QZ);
    auto* layout = new QVBoxLayout(lu.QZ);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(qz);
    // The margins round the pad hide the table under it.
    lu.QZ->setAutoFillBackground(true);
    auto* place = new PadPlace(lu, qz, layout);
    lu.QZ->installEventFilter(place);
    place->apply();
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
    qz->HideWindowHints = [&lu] {
        if (lu.LUR && lu.LUR->HideKanjiHint) lu.LUR->HideKanjiHint();
        if (words::TOneTangoForm* card = WordPopupOf(lu)) card->HideSingleTango();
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
        // The table comes forward first: bringing it forward ends what it lit.
        lu.RightToolBarButtons[1]->click();
        if (cell.x() > 0)
            HighlightInRadicalTable(lu, cell.x(), cell.y());
        else if (lu.HighlightRadicalsForKanji)
            lu.HighlightRadicalsForKanji(-std::abs(code), 4);   // no cell: the radicals it is made of
    };
    // The pad's two boxes are settings too.
    // A settings page made later reads the string the pad wrote.
    const auto pageOf = [](TOptsFrame* frame) {
        return frame ? qobject_cast<TQuilloSettingsForm*>(frame->SubPage(OptionsSubPage::QuilloSettings)) : nullptr;
    };
    qz->SettingsChanged = [&lu, pageOf](const QuilloSettings& s) {
        // Only the two boxes' own digits: the rest of the stored string is
        // the last save, which the settings page's Cancel goes back to.
        QString& stored = lu.Settings.QuilloSettingsString;
        bool rebuilt = false;
        const QuilloSettings saved = QuilloSettings::FromString(stored, RadicalButtonSize, QuilloSettings{}, &rebuilt);
        if (rebuilt)
            stored = saved.ToString();
        stored[0] = s.ShowEntries ? u'1' : u'0';
        stored[1] = s.PartialSearch ? u'1' : u'0';
        recogniser::QuilloSettingsString = s.ToString().toStdString();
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
        ApplyPadSettingsInForce(lu, qz);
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
