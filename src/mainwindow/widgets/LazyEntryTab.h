#pragma once
// An entry tab whose view is made the first time the tab comes into view:
// an empty holder stands in the tab control from the start, so that what
// the first paint does not show costs nothing at start.

#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/LookUp.h"

#include <QTabWidget>
#include <QVariant>
#include <QVBoxLayout>

#include <functional>

// The kanji a tab's view last drew is kept on the view: a tab that comes
// into view again draws only when the current kanji differs, so that a
// diagram is not fetched (and its failure reported) once more.
inline void NoteKanjiShown(QWidget* view, int kanji) { view->setProperty("ShownKanji", kanji); }
inline bool ShowsKanji(const QWidget* view, int kanji) {
    const QVariant shown = view->property("ShownKanji");
    return shown.isValid() && shown.toInt() == kanji;
}

// Adds the holder at index (-1: last). make builds the view inside it;
// show draws the current kanji in it and notes it (NoteKanjiShown): the
// first time the tab comes into view, each later time the kanji differs,
// and when a kanji that the view does not show yet is chosen while it is on
// view. Returns the holder.
template <class View>
QWidget* AddLazyEntryTab(TLookUp& lu, const QString& objectName, const QString& caption, int index,
                         std::function<View*(QWidget* holder)> make, std::function<void(View*)> show) {
    auto* tab = new QWidget;
    tab->setObjectName(objectName);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    if (index >= 0) lu.EntryTabControl->insertTab(index, tab, caption);
    else lu.EntryTabControl->addTab(tab, caption);
    QObject::connect(lu.EntryTabControl, &QTabWidget::currentChanged, tab, [&lu, tab, make, show](int) {
        if (lu.EntryTabControl->currentWidget() != tab) return;
        View* view = tab->findChild<View*>();
        if (!view) view = make(tab);
        else if (ShowsKanji(view, lu.Entry ? lu.Entry->CurrentKanji : 0)) return;
        show(view);
    });
    // Choosing a kanji renews the active tab, which may have drawn it already.
    auto previous = lu.InsertEntry;
    lu.InsertEntry = [&lu, previous, tab, show](int kanji) {
        if (previous) previous(kanji);
        if (lu.EntryTabControl->currentWidget() != tab) return;
        if (View* view = tab->findChild<View*>(); view && !ShowsKanji(view, kanji)) show(view);
    };
    return tab;
}
