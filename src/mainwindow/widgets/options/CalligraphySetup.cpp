#include "mainwindow/widgets/options/CalligraphySetup.h"

#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/CalligraphyView.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString tabCaption() {
    return Tr3(QStringLiteral("Каллиграфия"), QStringLiteral("Calligraphy"), QStringLiteral("Calligrafia"));
}

void showCurrent(TLookUp& lu, TClgrFrame* view) {
    if (!view->Started())
        view->StartingOperations(lu.Settings.CalligraphyFonts, lu.Settings.CalligraphyDefaultFonts,
                                 lu.Settings.CalligraphySettingsString);
    view->DrawAll(lu.Entry ? lu.Entry->CurrentKanji : 0);
}

}  // namespace

TClgrFrame* CalligraphyViewOf(TLookUp& lu) {
    return lu.EntryTabControl ? lu.EntryTabControl->findChild<TClgrFrame*>() : nullptr;
}

TClgrFrame* InstallCalligraphyTab(TLookUp& lu) {
    if (!lu.EntryTabControl) return nullptr;
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("CalligraphyTab"));
    auto* view = new TClgrFrame(tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->NickOf = [](int code) {
        return code > 0 && size_t(code) < KanjiArray.size() ? KanjiArray[size_t(code)].Nick : QString();
    };
    lu.EntryTabControl->addTab(tab, tabCaption());
    QObject::connect(lu.EntryTabControl, &QTabWidget::currentChanged, view, [&lu, view, tab](int) {
        if (lu.EntryTabControl->currentWidget() == tab) showCurrent(lu, view);
    });
    // A kanji chosen while the tab is on view is drawn at once.
    auto previous = lu.InsertEntry;
    lu.InsertEntry = [&lu, previous, view, tab](int kanji) {
        if (previous) previous(kanji);
        if (lu.EntryTabControl->currentWidget() == tab) showCurrent(lu, view);
    };
    return view;
}

void SwitchCalligraphyLanguage(TLookUp& lu) {
    TClgrFrame* view = CalligraphyViewOf(lu);
    if (!view) return;
    const int i = lu.EntryTabControl->indexOf(view->parentWidget());
    if (i >= 0) lu.EntryTabControl->setTabText(i, tabCaption());
    view->SwitchLanguage();
}

void StoreCalligraphySettings(TLookUp& lu) {
    TClgrFrame* view = CalligraphyViewOf(lu);
    if (!view || !view->Started()) return;
    lu.Settings.CalligraphyFonts = view->FontListSetting();
    lu.Settings.CalligraphyDefaultFonts = view->DefaultFontListSetting();
    if (view->SettingsDone()) lu.Settings.CalligraphySettingsString = view->FormClgrSettings();
}
