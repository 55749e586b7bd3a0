#include "mainwindow/widgets/CandidatePlacement.h"

#include "drills/widgets/DrillForm.h"
#include "mainwindow/FocusedBox.h"
#include "mainwindow/widgets/LookUp.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/DisplayEnvironment.h"
#include "words/widgets/PhonDict.h"

#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QRectF>

namespace {

double scale() { return WorkScale > 0 ? WorkScale : 1.0; }

// Answers the boxes' input-method queries for the cursor and anchor
// rectangles; every other query keeps the box's own answer.
class CandidatePlacer : public QObject {
public:
    explicit CandidatePlacer(TLookUp& lu) : QObject(&lu), m_lu(lu) {}

    void watch(QWidget* box, int code) {
        box->setProperty(codeProperty, code);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::InputMethodQuery) return false;
        const int code = watched->property(codeProperty).toInt();
        // The answer box says itself when it takes the focus (the search
        // boxes are watched by the window).
        if (e->type() == QEvent::FocusIn) {
            if (code == focusedbox::DrillAnswer) m_lu.FocusedBoxCode = code;
            return false;
        }
        if (m_placing) return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(e);
        constexpr Qt::InputMethodQueries rectangles = Qt::ImCursorRectangle | Qt::ImAnchorRectangle;
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || !(query->queries() & rectangles)) return false;
        m_placing = true;
        // The box answers first (text, hints, surrounding text ...); the
        // rectangles are then put under the box.
        static_cast<QObject*>(box)->event(e);
        const QRectF place = CandidateRectangle(box, code);
        if (query->queries() & Qt::ImCursorRectangle) query->setValue(Qt::ImCursorRectangle, place);
        if (query->queries() & Qt::ImAnchorRectangle) query->setValue(Qt::ImAnchorRectangle, place);
        m_placing = false;
        return true;
    }

private:
    // Input methods open their list under the cursor rectangle: a one-unit
    // rectangle whose bottom-left corner is the point, in the box's units.
    QRectF CandidateRectangle(const QWidget* box, int code) const {
        const QPointF inWindow = QPointF(m_lu.FocusedBoxCoordinates(code)) / scale();
        const QPointF inBox = box->mapFrom(&m_lu, inWindow);
        return QRectF(inBox.x(), inBox.y() - 1, 1, 1);
    }

    static constexpr const char* codeProperty = "focusedBoxCode";
    TLookUp& m_lu;
    bool m_placing = false;  // no second placement while one is answered
};

}  // namespace

QWidget* FocusedBoxWidget(const TLookUp& lu, int code) {
    const auto* words = static_cast<const words::TPhonDict*>(lu.PhD);
    switch (code) {
    case focusedbox::RadicalReading: return lu.SearchBoxes ? lu.SearchBoxes->Reading : nullptr;
    case focusedbox::RadicalMeaning: return lu.SearchBoxes ? lu.SearchBoxes->Meaning : nullptr;
    case focusedbox::RadicalStrokes: return lu.SearchBoxes ? lu.SearchBoxes->StrokesNumber : nullptr;
    case focusedbox::WordMeaning: return words ? words->Meaning : nullptr;
    case focusedbox::WordReading: return words ? words->Reading : nullptr;
    case focusedbox::DrillAnswer: {
        const TDrillForm* drill = lu.DrillPanel.built();
        return drill ? drill->ManualInputEdit : nullptr;
    }
    default: return nullptr;
    }
}

QPoint TLookUp::FocusedBoxCoordinates(int CIF) const {
    const QWidget* box = FocusedBoxWidget(*this, CIF);
    const QWidget* reading = SearchBoxes ? SearchBoxes->Reading : nullptr;
    const QPointF at = box ? QPointF(box->mapTo(this, QPoint(0, 0))) : QPointF();
    return focusedbox::CandidatePoint(box ? CIF : 0, at, box ? box->height() : 0, reading ? reading->height() : 0,
                                      scale());
}

void InstallCandidatePlacement(TLookUp& lu) {
    auto* placer = new CandidatePlacer(lu);
    for (int code = focusedbox::RadicalReading; code <= focusedbox::WordReading; ++code)
        if (QWidget* box = FocusedBoxWidget(lu, code)) placer->watch(box, code);
    lu.DrillPanel.whenBuilt([placer](TDrillForm* drill) { placer->watch(drill->ManualInputEdit, focusedbox::DrillAnswer); });
}
