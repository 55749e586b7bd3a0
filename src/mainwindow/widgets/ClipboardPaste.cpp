// The clipboard paste and the free word search: the main window reads the
// text, words/PastedText decides, and the panels receive the result.
#include "mainwindow/widgets/LookUp.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "data/SmartCursor.h"
#include "drills/widgets/DGForm.h"
#include "drills/widgets/DrillForm.h"
#include "pad/widgets/QZ.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/PasteQuestion.h"
#include "platform/db/Database.h"
#include "search/RadicalTablePointer.h"
#include "search/ReadingInput.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/DisplayEnvironment.h"
#include "recogniser/RecogniserState.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/ControlGeometryWidgets.h"
#include "toolkit/widgets/MessageForm.h"
#include "words/PastedText.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"
#include "words/widgets/WordSearchBox.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>

#include <stdexcept>

namespace {
// Null when the word panel is absent or PhD holds another type of widget; callers test the result
// before using it.
words::TPhonDict* phonDictOf(TLookUp& w) { return qobject_cast<words::TPhonDict*>(w.PhD); }

// Finds an extra entry among the window's descendants by its tag, 1 for the left column and 2 for
// the right. The search is repeated on each call, so an entry made or removed in between is
// noticed. Null means there is no such entry at the moment.
TEntry* extraEntry(TLookUp& w, int tag) {
    for (TEntry* e : w.findChildren<TEntry*>())
        if (e->containerTag() == tag) return e;
    return nullptr;
}

// The three texts are UTF-8 literals and must come in the order Russian, English, Italian.
void error3(const char* ru, const char* en, const char* it) {
    ShowAppMessage(0, 0, QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}
}  // namespace

// Sets the handler that PasteTextFromClipboard calls when a pasted word is not found. The form is
// modal and lives on the stack, so the edited text and the action to remember are copied out
// through the references before it is destroyed.
void TLookUp::installPasteQuestion() {
    PasteQuestion = [this](QString& text, bool freeSearchEnabled, int& remembered) {
        TVelmpingForm f(this);
        f.Prepare(text, freeSearchEnabled);
        f.exec();
        text = f.ClipboardContents->text();
        remembered = f.RememberedAction;
        return f.Answer;
    };
}

// Takes the entry number that CursorOverThisEntry returns: 1 and 2 are the extra entries, anything
// else means the main entry. The result is 0 when the entry does not exist, which
// CopyOrAddKanjiToClipboard ignores.
int TLookUp::KanjiInThisEntry(int E) {
    if (E == 1 || E == 2) {
        // The kanji the extra entry shows.
        TEntry* e = extraEntry(*this, E);
        // A positive KAI takes precedence over CurrentKanji.
        return e ? (e->KAI > 0 ? e->KAI : e->CurrentKanji) : 0;
    }
    return Entry ? Entry->CurrentKanji : 0;
}

namespace {

// Global coordinates, because the values are compared with QCursor::pos(), which is global too. A
// missing widget counts as standing at 0.
double globalLeft(const QWidget* w) { return w ? w->mapToGlobal(QPoint(0, 0)).x() : 0; }
// isVisible() is also false when a parent is hidden, so a panel inside a hidden container does not
// count as shown.
bool shown(const QWidget* w) { return w && w->isVisible(); }

}  // namespace

// The pointer tests go by the mouse's x alone: a key belongs to the column
// the mouse is in, above or below its frames too.
CursorPanelTest TLookUp::CursorColumnTest(bool panelShown, bool rightSide) const {
    // Only gathers the numbers; CursorOverPanel makes the decision from this snapshot. The caller
    // decides what counts as shown, since several panels share one column.
    CursorPanelTest t;
    t.panelShown = panelShown;
    t.panelsN = PanelsN;
    t.cursorX = QCursor::pos().x();
    const QWidget* frames = rightSide ? RightFramesContainer : LeftFramesContainer;
    t.containerLeft = globalLeft(frames);
    t.containerRight = t.containerLeft + (frames ? frames->width() : 0);
    t.subContainerLeft = globalLeft(rightSide ? RightContainer : LeftContainer);
    return t;
}

bool TLookUp::PhDIsVisible() const { return shown(LeftFramesContainer) && shown(PhD); }

// With PhDCanBeInvisible the panel is reported as shown whatever its state, so that a hidden word
// panel can still claim the column.
bool TLookUp::CursorOverPhD(bool PhDCanBeInvisible) const {
    return CursorOverPanel(CursorColumnTest(PhDIsVisible() || PhDCanBeInvisible, false));
}

bool TLookUp::CursorOverUnR() const {
    return CursorOverPanel(CursorColumnTest(shown(LeftFramesContainer) && shown(UnR), false));
}

bool TLookUp::CursorOverRightContainer() const {
    return CursorOverPanel(CursorColumnTest(shown(RightFramesContainer), true));
}

// built() is null until the panel has been made, so a panel not yet made counts as hidden.
bool TLookUp::CursorOverDrG() const {
    return CursorOverPanel(CursorColumnTest(shown(RightFramesContainer) && shown(GroupsPanel.built()), true));
}

// Tests the drill's own panel first, then the pad while QuilloDrillMode is on. For the pad, a
// two-panel layout accepts every mouse position; otherwise the mouse must be to the right of the
// left container.
bool TLookUp::CursorOverKDr() const {
    if (CursorOverPanel(CursorColumnTest(shown(RightFramesContainer) && shown(DrillPanel.built()), true))) return true;
    // The pad lent to the drill answers for it.
    return shown(PadPanel.built()) && recogniser::QuilloDrillMode &&
           (PanelsN == 2 || QCursor::pos().x() > globalLeft(LeftContainer) + LeftContainer->width());
}

bool TLookUp::CursorOverPhDHistory() const {
    const auto* phd = qobject_cast<const words::TPhonDict*>(PhD);
    const words::WordResults* r = phd ? phd->Results : nullptr;
    if (!r || !r->HistoryButton || !r->HistoryButton->isChecked()) return false;  // not shown
    // In position 1 the history lies within the word panel, so that panel's own test answers for
    // it.
    if (r->HistoryPosition == 1) return CursorOverPhD(false);
    // Over the results panel: the middle column.
    const double x = QCursor::pos().x();
    // The left edge is excluded and the right one included: with the left container at 100, 300
    // wide, and the right container at 900, x from 401 to 900 counts and 400 does not.
    return r->HistoryPosition == 2 && x > globalLeft(LeftContainer) + LeftContainer->width() &&
           x <= globalLeft(RightContainer);
}

// Collects the visibility and horizontal extent of both columns for the free function of the same
// name. Callers read 1 as the left extra entry, 2 as the right one and other values as the main
// entry.
int TLookUp::CursorOverThisEntry() {
    CursorEntryTest t;
    t.panelsN = PanelsN;
    t.cursorX = QCursor::pos().x();
    const TEntry* left = extraEntry(*this, 1);
    const TEntry* right = extraEntry(*this, 2);
    t.rightExtraVisible = shown(right);
    t.rightContainerVisible = shown(RightContainer);
    t.rightContainerLeft = globalLeft(RightContainer);
    t.rightContainerRight = t.rightContainerLeft + RightContainer->width();
    t.leftExtraVisible = shown(left);
    t.leftContainerVisible = shown(LeftContainer);
    t.leftContainerLeft = globalLeft(LeftContainer);
    t.leftContainerRight = t.leftContainerLeft + LeftContainer->width();
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    return ::CursorOverThisEntry(t);
}

// A number below 1 leaves the clipboard untouched, so copying from an empty entry does not wipe
// what it holds. Adding appends to the present text: "AB" becomes "AB" followed by the kanji.
void TLookUp::CopyOrAddKanjiToClipboard(int N, bool Adding) {
    QClipboard* c = QApplication::clipboard();
    if (!c || N < 1) return;
    const QString k = CodeToText(N);
    c->setText(Adding ? c->text() + k : k);
}

// Selected text in a focused search box wins over the kanji under the mouse, but only for a plain
// copy. Adding always takes the kanji, and AndCut has no effect on that path.
void TLookUp::CopyTextToClipboard(bool Adding, bool AndCut) {
    QClipboard* c = QApplication::clipboard();
    if (!c) return;
    if (!Adding) {
        QList<QLineEdit*> boxes{Reading, Meaning};
        if (auto* pd = phonDictOf(*this)) boxes << pd->Reading << pd->Meaning;
        for (QLineEdit* b : boxes) {
            if (b && b->hasFocus() && b->hasSelectedText()) {
                c->setText(b->selectedText());
                if (AndCut) b->clear();  // the whole box, not only the selection
                return;
            }
        }
    }
    CopyOrAddKanjiToClipboard(KanjiInThisEntry(CursorOverThisEntry()), Adding);
}

// Gives one kanji to a single receiver, tried in this order: positioning, adding to a drill, then
// an entry. The two requests return even if their handler is not set, so the kanji never reaches
// an entry while one of them is pending.
void TLookUp::deliverPastedKanji(int kanji, int EntryToPasteTo) {
    if (PositioningRequest) {
        if (SearchBoxes->SendImageToPositioning) SearchBoxes->SendImageToPositioning(kanji);
        return;
    }
    if (DrillAddRequest) {
        if (SearchBoxes->AddKanjiToDrill) SearchBoxes->AddKanjiToDrill(kanji);
        return;
    }
    // An explicit entry number wins; 0 or less means the entry whose column the mouse is in.
    const int target = EntryToPasteTo > 0 ? EntryToPasteTo : CursorOverThisEntry();
    if (target == 1 || target == 2) {
        // If the chosen extra entry does not exist, the kanji goes on to the main entry below.
        if (TEntry* e = extraEntry(*this, target)) {
            e->InsertEntry(kanji);
            return;
        }
    }
    if (InsertEntry) InsertEntry(kanji);
}

// Shared by the word paste and the free search. The paste records its text in the history; the
// free search passes record as false and leaves no entry.
void TLookUp::showPastedWords(const std::vector<words::WQType>& rows, const QString& text, bool record) {
    auto* pd = phonDictOf(*this);
    if (!pd || !pd->Results || !TheDataModule) return;
    int occupied = 0;
    // Counts the filled slots among the first four: {12, 40, 0, 0} gives 2.
    for (size_t i = 0; i < 4 && i < PastedKanji.size(); ++i) occupied += PastedKanji[i] != 0 ? 1 : 0;
    pd->Found = words::FoundWordsOf(TheDataModule->FDConnection, rows, occupied, RussianEdition);
    pd->FoundTangoL = pd->Found.FoundTangoL;
    words::WordHistory& h = pd->Results->history();
    // Read before the results are shown and handed to HistoryAfterSearch at the end, which thus
    // learns whether this search came from moving through the history.
    const bool rerun = h.navigating;
    // Pasting the same text twice in a row makes one history entry. Only the current entry is
    // compared, so a text pasted earlier, with another search in between, is entered again.
    if (record && !h.navigating && (h.empty() || h.current().Clpbrd != text)) {
        words::SQHType& e = h.beginSearch();
        e.Clpbrd = text;
        // The words listed: sub-rows stand for their main rows, each once.
        h.finishSearch(pd->Found.FoundTangoL);
    }
    pd->Results->showFound(pd->Found);
    // The words would lie under the left extra entry.
    HideExtraEntry(1);
    // The word panel is opened through its toolbar button, and only when it is hidden.
    if (!PhDIsVisible() && !LeftToolBarButtons.isEmpty()) LeftToolBarButtons[0]->click();
    pd->Results->HistoryAfterSearch(rerun);
}

// Classifies the text and acts on its route. Kana, digits and letters go to search boxes; kanji
// are looked up in the database, where a single one goes to an entry and several are tried as a
// word. A word not found may lead to a question, a free search or a list of the kanji.
void TLookUp::PasteTextFromClipboard(bool IsRealClipboard, int EntryToPasteTo) {
    QString text;
    if (IsRealClipboard) {
        if (QClipboard* c = QApplication::clipboard()) text = c->text();
    } else {
        text = PastedText;
    }
    // Leaves before LastPasteRoute is reset, so after an empty paste it still tells the route of
    // the previous one.
    if (text.isEmpty()) return;
    LastPasteRoute = int(words::PasteRoute::Nothing);
    // Declared outside the loop so that a second round, run with the edited text, knows the
    // question has already been put.
    bool asked = false;
    try {
        for (;;) {  // once, or again with the text edited in the question
            // A copied line ends in its line break: not a reason to refuse the word.
            const QString cleaned = words::DropControlCharacters(text);
            const words::PasteScan scan = words::ScanPastedText(cleaned, RussianEdition);
            const words::PasteRoute route = words::RoutePastedText(text, cleaned, scan, RussianEdition);
            LastPasteRoute = int(route);
            // Clears the numbers of the previous paste or round. The code below tests slots 0 and
            // 1, and the routes without kanji leave all four at zero.
            PastedKanji.assign(4, 0);
            switch (route) {
            case words::PasteRoute::Nothing: return;
            case words::PasteRoute::TooLarge:
                error3("Буфер слишком велик!", "The clipboard is too large!", "Gli appunti sono troppo grandi!");
                return;
            case words::PasteRoute::Inconsistent:
                error3("Содержимое буфера слишком разнородно!", "Inconsistent characters in the clipboard!",
                       "Caratteri incoerenti nella ricerca!");
                return;
            case words::PasteRoute::Kana: {
                // Focus in any of the three radical search boxes, even Meaning or StrokesNumber,
                // sends the kana to that group's Reading box. Otherwise the word panel's Reading
                // box gets it, if there is such a panel.
                const bool rmFocused = Reading->hasFocus() || Meaning->hasFocus() || StrokesNumber->hasFocus();
                QLineEdit* box = rmFocused ? Reading : (phonDictOf(*this) ? phonDictOf(*this)->Reading : Reading);
                InsertTextAtCaret(box, cleaned);
                return;
            }
            case words::PasteRoute::Digits: {
                const words::DigitsTarget t = words::DigitsTargetOf(cleaned, Meaning->hasFocus());
                // Thrown to reach the handler at the end of the method, so an overlong number is
                // reported as a pasting error.
                if (t.overlong) throw std::overflow_error("pasted number");
                if (!t.usable) {
                    error3("Буфер не содержит внятного текста", "No interpretable text in the clipboard",
                           "Nessun testo leggibile negli appunti");
                } else if (t.toMeaning) {
                    InsertTextAtCaret(Meaning, t.text);
                } else {
                    StrokesNumber->setText(t.text);  // its change handler runs the stroke search
                }
                return;
            }
            case words::PasteRoute::Letters: {
                auto* pd = phonDictOf(*this);
                const bool meaningFocused = Meaning->hasFocus() || (pd && pd->Meaning->hasFocus());
                // The text is checked as a reading only when neither Meaning box has the focus; a
                // meaning is free text, so its code is set to 0.
                if (!meaningFocused) {
                    search::ReadingCheckContext ctx;
                    ctx.source = search::SourceClipboard;
                    ctx.interfaceLanguage = InterfaceLanguage;
                    ctx.russianEdition = RussianEdition;
                    ReadingCheckCode = search::ReadingPreAnalysis(cleaned, ctx).ReadingErrorState;
                } else {
                    ReadingCheckCode = 0;
                }
                QList<QLineEdit*> boxes;
                if (pd) boxes << pd->Reading << pd->Meaning;
                boxes << Reading << Meaning;
                // The first box with the focus gets the text. With none focused nothing is
                // inserted, though ReadingCheckCode has been set.
                for (QLineEdit* b : boxes)
                    if (b->hasFocus()) {
                        InsertTextAtCaret(b, cleaned);
                        break;
                    }
                return;
            }
            case words::PasteRoute::Kanji: break;
            }
            // Whatever the kanji path does, once it is done: the word
            // panel's Meaning box drops the key that pasted.
            struct PastedKanjiFlag {
                TLookUp& lu;
                // A destructor covers each way out: the returns, an exception and the restart with
                // edited text. On a restart it runs before the next round clears PastedKanji. With
                // no known kanji in slot 0 it does nothing.
                ~PastedKanjiFlag() {
                    if (!lu.PastedKanji.empty() && lu.PastedKanji[0] != 0)
                        if (auto* pd = phonDictOf(lu)) pd->PasteMade();
                }
            } pastedKanjiFlag{*this};

            ISmartCursor busy = TSmartCursor::HourGlass();
            if (!TheDataModule || !TheDataModule->FDConnection.connected()) return;
            db::Connection& conn = TheDataModule->FDConnection;
            PastedKanji = words::PastedKanjiNumbers(conn, scan.kanji);
            // Slot 0 empty means no kanji was recognised. The message then depends on whether the
            // text held kanji the database does not know or no kanji at all.
            if (PastedKanji[0] == 0) {
                if (!scan.kanji.empty())
                    error3("Буфер не содержит знакомых иероглифов", "No known characters in the clipboard",
                           "Nessun carattere conosciuto negli appunti");
                else
                    error3("Буфер не содержит внятного текста", "No interpretable text in the clipboard",
                           "Nessun testo leggibile negli appunti");
                return;
            }
            // An empty second slot means a single kanji, which goes to an entry without a word
            // search.
            if (PastedKanji[1] == 0) {
                LastFoundKanji = SearchBoxes->LastFoundKanji = {PastedKanji[0]};
                deliverPastedKanji(PastedKanji[0], EntryToPasteTo);
                return;
            }
            // Counts the kanji in the text, not those found in the database, so an unknown
            // character still counts towards the limit.
            const int kanjiCount = int(scan.kanji.size());
            if (kanjiCount <= words::MaxPastedWordKanji) {
                words::ScopeOptions order;
                order.masterDatabase = MasterDatabaseInUse;
                // The word panel's options replace the defaults entirely; masterDatabase set above
                // matters only when there is no panel.
                if (auto* pd = phonDictOf(*this)) order = pd->scopeOptions();
                const words::WordQuery query = words::PastedWordQuery(PastedKanji, order);
                const auto rows = words::PastedQueryRows(conn, query, RussianEdition);
                if (!rows.empty()) {
                    showPastedWords(rows, cleaned, true);
                    // The words shown are this query's: a refresh opens it again.
                    // (A paste that finds no word leaves the words shown, and
                    // the refresh, to the search before.)
                    int occupied = 0;
                    for (size_t i = 0; i < 4 && i < PastedKanji.size(); ++i) occupied += PastedKanji[i] != 0 ? 1 : 0;
                    if (auto* pd = phonDictOf(*this)) pd->PastedWordsShown(&query, occupied);
                    return;
                }
            }
            // No such word.
            bool edited = false;
            // Without a PasteQuestion handler the question is skipped and DecideUnresolved works
            // from the setting and the answer already stored.
            if (words::AskAboutUnresolved(RussianEdition, Settings.ClipboardPasteAction, asked) && PasteQuestion) {
                asked = true;
                PasteDialogAnswer = words::AnswerNone;
                QString t = cleaned;
                int remembered = -1;
                // Free search is offered for one to four kanji; a text with five gets the question
                // with that choice disabled.
                PasteDialogAnswer = PasteQuestion(t, kanjiCount >= 1 && kanjiCount <= 4, remembered);
                // Stays at -1 unless the handler sets it; only a positive value replaces the
                // setting, and DecideUnresolved below already sees the new one.
                if (remembered > 0) Settings.ClipboardPasteAction = remembered;
                // Compared with the cleaned text, which is what the question showed, so a line
                // break dropped earlier does not count as an edit.
                edited = t != cleaned;
                if (edited) text = t;
            }
            const words::UnresolvedStep step = words::DecideUnresolved(
                RussianEdition, Settings.ClipboardPasteAction, PasteDialogAnswer, kanjiCount, edited);
            if (step.notFoundNotice)
                ShowAppMessage(1, 0, QStringLiteral("Слово не найдено в базе."),
                               QStringLiteral("No such word in the database."),
                               QStringLiteral("Nessuna parola simile nel database."));
            // Must come before the two steps below: a restart drops this round's free search and
            // kanji list, and the new text is classified from the beginning.
            if (step.restartWithEditedText) continue;
            if (step.freeSearch) DoFreeSearch();
            if (step.listKanji) {
                // The search boxes report this list as their last result.
                LastFoundKanji = SearchBoxes->LastFoundKanji = words::KanjiToList(PastedKanji);
                LUR->ShowKanji(LastFoundKanji, TLookUpRes::ModeClipboard, true);
                if (SearchBoxes->BeforeShowingResults) SearchBoxes->BeforeShowingResults();
            }
            return;
        }
    } catch (const std::exception&) {
        // Failures of the database and the overlong number both end here. The clipboard is
        // mentioned only if the text came from it.
        if (IsRealClipboard)
            error3("Ошибка чтения из буфера.", "Clipboard pasting error.", "Errore di copiatura negli appunti.");
        else
            error3("Ошибка", "Error", "Errore");
    }
}

// Searches with the numbers the last paste left in PastedKanji, so they must be filled in before
// the call.
void TLookUp::DoFreeSearch() {
    if (!TheDataModule || !TheDataModule->FDConnection.connected()) return;
    ISmartCursor busy = TSmartCursor::HourGlass();
    std::vector<words::WQType> rows;
    try {
        rows = words::FreeSearchRows(TheDataModule->FDConnection, PastedKanji, RussianEdition);
    } catch (const std::exception&) {
        // A failed search is treated like an empty one, so the user gets the notice that nothing
        // was found rather than an error.
        rows.clear();
    }
    if (rows.empty()) {
        ShowAppMessage(1, 0, QStringLiteral("Ничего не найдено."), QStringLiteral("Nothing was found."),
                       QStringLiteral("Non è stato trovato nulla."));
        return;
    }
    showPastedWords(rows, QString(), false);
    // A null query tells the word panel that these words come from no pasted-word query, unlike
    // the call after a successful word paste.
    if (auto* pd = phonDictOf(*this)) pd->PastedWordsShown(nullptr, 0);
}
