#pragma once
// An entry tab whose view is made the first time the tab comes into view:
// an empty holder stands in the tab control from the start, so that what
// the first paint does not show costs nothing at start.

#include "mainwindow/widgets/LookUp.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

// Adds the holder at index (-1: last). make builds the view inside it;
// show draws the current kanji in it, each time the tab comes into view and
// when a kanji is chosen while it is on view. Returns the holder.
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
        show(view ? view : make(tab));
    });
    auto previous = lu.InsertEntry;
    lu.InsertEntry = [&lu, previous, tab, show](int kanji) {
        if (previous) previous(kanji);
        if (lu.EntryTabControl->currentWidget() != tab) return;
        if (View* view = tab->findChild<View*>()) show(view);
    };
    return tab;
}
