/*
 * Puts a calligraphy tab among the entry's tabs and keeps its view in step with the window.
 * InstallCalligraphyTab hands AddLazyEntryTab two callbacks: makeView builds the view, and
 * showCurrent starts it from lu.Settings and draws the entry's kanji. The language switch and the
 * saving of settings find the view by its type under EntryTabControl, and do without it while it
 * does not exist.
 */
#include "mainwindow/widgets/options/CalligraphySetup.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/CalligraphyView.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LazyEntryTab.h"
#include "mainwindow/widgets/LookUp.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString tabCaption() {
    return Tr3(QStringLiteral("Каллиграфия"), QStringLiteral("Calligraphy"), QStringLiteral("Calligrafia"));
}

void showCurrent(TLookUp& lu, TClgrFrame* view) {
    // Started() keeps later showings from loading the stored strings again over what the view
    // holds by then.
    if (!view->Started())
        view->StartingOperations(lu.Settings.CalligraphyFonts, lu.Settings.CalligraphyDefaultFonts,
                                 lu.Settings.CalligraphySettingsString);
    view->ShowHelpChapter = [&lu](const QString& chapter) { if (lu.ShowHelpChapter) lu.ShowHelpChapter(chapter); };
    // The nick's kanji hint is the window's, as the entry shows it.
    view->ShowKanjiHint = [&lu](int code, QPoint at) { ShowWindowKanjiHint(lu, code, at, false); };
    // Entry and its service are looked up at each call, so a handler replaced later is still the
    // one used.
    view->HideKanjiHint = [&lu] {
        if (lu.Entry && lu.Entry->services.HideKanjiHint) lu.Entry->services.HideKanjiHint();
    };
    const int kanji = lu.Entry ? lu.Entry->CurrentKanji : 0;
    view->DrawAll(kanji);
    NoteKanjiShown(view, kanji);
}

}  // namespace

QString CalligraphyNickOf(int code) {
    // With 10 elements, codes 1 to 9 are looked up; 0, negatives and 10 give an empty string.
    return code > 0 && size_t(code) < KanjiArray.size() ? KanjiArray[size_t(code)].Nick : QString();
}

TClgrFrame* CalligraphyViewOf(TLookUp& lu) {
    return lu.EntryTabControl ? lu.EntryTabControl->findChild<TClgrFrame*>() : nullptr;
}

QWidget* CalligraphyTabOf(TLookUp& lu) {
    return lu.EntryTabControl ? lu.EntryTabControl->findChild<QWidget*>(QStringLiteral("CalligraphyTab")) : nullptr;
}

namespace {

// The tab's view, made the first time the tab is shown.
TClgrFrame* makeView(QWidget* tab) {
    auto* view = new TClgrFrame(tab);
    // The tab must already have its layout here.
    tab->layout()->addWidget(view);
    view->NickOf = CalligraphyNickOf;
    view->show();
    return view;
}

}  // namespace

void InstallCalligraphyTab(TLookUp& lu) {
    if (!lu.EntryTabControl) return;
    QWidget* tab = AddLazyEntryTab<TClgrFrame>(lu, QStringLiteral("CalligraphyTab"), tabCaption(), -1, makeView,
                                               [&lu](TClgrFrame* view) { showCurrent(lu, view); });
    // The window's renewal of the active tab draws the view itself: the kanji
    // it drew is noted here, so that the tab does not draw it again.
    if (lu.Entry) {
        // The earlier handler is kept and runs first, so the kanji is noted only after the
        // drawing.
        auto renovate = lu.Entry->services.RenovateActiveEntryTab;
        lu.Entry->services.RenovateActiveEntryTab = [&lu, renovate, tab] {
            if (renovate) renovate();
            const int kanji = lu.Entry->CurrentKanji;
            if (kanji < 1 || lu.EntryTabControl->currentWidget() != tab) return;
            // A view not yet started has drawn nothing, so nothing is noted for it.
            if (TClgrFrame* view = tab->findChild<TClgrFrame*>(); view && view->Started()) NoteKanjiShown(view, kanji);
        };
    }
}

void SwitchCalligraphyLanguage(TLookUp& lu) {
    QWidget* tab = CalligraphyTabOf(lu);
    if (!tab) return;
    const int i = lu.EntryTabControl->indexOf(tab);
    if (i >= 0) lu.EntryTabControl->setTabText(i, tabCaption());
    if (TClgrFrame* view = CalligraphyViewOf(lu)) view->SwitchLanguage();
}

void StoreCalligraphySettings(TLookUp& lu) {
    TClgrFrame* view = CalligraphyViewOf(lu);
    // If the tab was not opened in this run, the stored values stay as they are.
    if (!view || !view->Started()) return;
    lu.Settings.CalligraphyFonts = view->FontListSetting();
    lu.Settings.CalligraphyDefaultFonts = view->DefaultFontListSetting();
    if (view->SettingsDone()) lu.Settings.CalligraphySettingsString = view->FormClgrSettings();
}
