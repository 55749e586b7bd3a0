#pragma once
// The heading over the entry ("Entry 1042"): where the column leaves it less
// room than its text needs, it shows the number whole (see FitEntryHeading)
// instead of a text cut at the label's edge. text() stays the whole heading.

#include "toolkit/widgets/ElidedLabel.h"

class FittedHeading : public ElidedLabel {
public:
    explicit FittedHeading(QWidget* parent = nullptr);
    // What the label shows at its present width.
    QString shownText() const override;
};
