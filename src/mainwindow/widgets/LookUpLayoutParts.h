#pragma once
// Small helpers the main window's layout files share.

#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/RadicalTableFrame.h"
#include "words/widgets/PhonDict.h"
#include "words/widgets/WordResults.h"

#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace lookuplayout {

inline int rnd(double v) { return int(std::nearbyint(v)); }
inline double right(const QWidget* w) { return w->x() + w->width(); }
inline double bottom(const QWidget* w) { return w->y() + w->height(); }
inline void setX(QWidget* w, double x) { w->move(rnd(x), w->y()); }
inline void setY(QWidget* w, double y) { w->move(w->x(), rnd(y)); }
inline void setW(QWidget* w, double v) { w->resize(std::max(0, rnd(v)), w->height()); }
inline void setH(QWidget* w, double v) { w->resize(w->width(), std::max(0, rnd(v))); }

// Mode 2's hide button stands beside the show button, or under it while
// the results are hidden.
inline void placeMidHideRightButton(TLookUp& f) {
    QToolButton* show = f.LMRightShowButton;
    if (f.LURisHidden) f.LMMidHideRightButton->move(show->x(), show->y() + show->height() + 3);
    else f.LMMidHideRightButton->move(show->x() - f.LMMidHideRightButton->width() - 3, show->y());
}

// The radical table takes the side column's height, its scroll box what the
// frame leaves under the top strip and above the bottom one: the window may
// have changed height while the column was closed.
inline void fitTableToSideColumn(TLookUp& f) {
    setH(f.RM, f.RightContainer->height() - 2);
    setH(f.RM->RadicalMenu, f.RM->height() - f.RM->RadicalMenu->y() - f.BottomDigitPanelHeight - 3);
}

// The word history list may stand over a panel that just moved or changed size.
inline void AlignWordHistory(TLookUp& lu) {
    if (auto* words = static_cast<words::TPhonDict*>(lu.PhD); words && words->Results) words->Results->AlignHistoryFrame();
}

}  // namespace lookuplayout

using namespace lookuplayout;
