#include "pad/PadSession.h"

#include "recogniser/candidates/CharacterSequence.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/candidates/ReadingOrder.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/strokes/StrokeCompletion.h"
#include "recogniser/strokes/StrokeCrossings.h"

#include <QMetaObject>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <cmath>

using namespace recogniser;

namespace pad {

namespace {

PadPoint rounded(QPointF p)
{
    return PadPoint{int(std::lround(p.x())), int(std::lround(p.y()))};
}

// A stroke the user erased: deleted, its saved kind not given back at the end
// of a run, and a negative stamp so that no assembly pass counts it as
// changed. How deep the erasure lies is kept with the stroke's layer.
void markErased(int n)
{
    PadElements[n].Kind = KindDeleted;
    PadElements[n].DropMarker() = 0;
    PadElements[n].PassStamp = -1;
}

// A radical's member strokes and the strokes merged into them, ascending.
std::vector<int> radicalStrokes(int record)
{
    std::vector<int> v;
    if (record < 1 || record >= RadicalSlotCount)
        return v;
    const TRecognizedRadical& r = RecognizedRadicals[size_t(record)];
    for (int i = 1; i <= RadicalMemberCount && r.Members[size_t(i)] > 0; ++i) {
        const int m = r.Members[size_t(i)];
        if (m > MaxStrokeCount)
            continue;
        v.push_back(m);
        for (int k = 1; k <= CompanionCount && PadElements[size_t(m)].Companions[size_t(k)] >= 1; ++k)
            v.push_back(PadElements[size_t(m)].Companions[size_t(k)]);
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

PadSession::PadSession(QObject* parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    m_executor = [this](std::function<void()> work) { m_pool.start(std::move(work)); };
    installHooks();
}

PadSession::~PadSession()
{
    // A run still going on is abandoned at its next break check; its
    // searches are not answered any more.
    m_cancel = true;
    m_queue.clear();
    m_pool.waitForDone();
    PadServices() = PadServiceHooks{};
}

void PadSession::installHooks()
{
    PadServiceHooks& h = PadServices();
    h = PadServiceHooks{};
    // The run's drawing is read off the state when it ends; only the lines
    // of a macro gesture are kept as they come, each for the layer the
    // gesture renewed (layer N holds element N + 1).
    h.RenewLayer = [this](int layer) { m_runMacroElement = layer + 1; };
    h.ThickLine = [this](int x, int y, int x2, int y2) {
        m_runMacroLines.push_back({m_runMacroElement, {x, y, x2, y2}});
    };
    h.FullSearch = [this](int table) { onOwnThread([table] { QuilloFullSearch(table); }); };
    h.FilterAndGetDBRads = [this](int kanji, int row) { onOwnThread([kanji, row] { FilterAndGetDBRads(kanji, row); }); };
    h.GetLayout = [this](int kanji, int row) { onOwnThread([kanji, row] { GetLayout(kanji, row); }); };
    h.ButtonExists = [](int code) { return ButtonExists(code); };
    h.PartialSearchWanted = [this] { return m_partialSearchWanted.load() || m_searchReading; };
    // The partial search reads the database, which belongs to this thread:
    // it runs here while the run waits, and its kanji travel with the run's
    // result. A pen put down meanwhile abandons it.
    h.PartialSearch = [this] {
        onOwnThread([this] {
            if (QuilloPartialSearch(m_settings.Partial == 0, [this] { return m_penDown; }))
                m_runSearched = true;
        });
    };
    h.CheckForBreak = [this] { return m_cancel.load(); };
}

void PadSession::onOwnThread(const std::function<void()>& f)
{
    if (QThread::currentThread() == thread()) {
        f();
        return;
    }
    auto done = std::make_shared<QSemaphore>(0);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        this,
        [f, done, cancelled] {
            if (!cancelled->load())
                f();
            done->release();
        },
        Qt::QueuedConnection);
    // The session may be going away meanwhile: then the answer is "nothing found".
    while (!done->tryAcquire(1, 25)) {
        if (m_cancel.load()) {
            cancelled->store(true);
            return;
        }
    }
}

void PadSession::SetSettings(const QuilloSettings& s)
{
    m_settings = s;
    m_partialSearchWanted = s.PartialSearch;
}

int PadSession::StrokeWidth() const
{
    return std::clamp(m_settings.LineWidth, 0, 4) + 1;
}

void PadSession::SetFieldSize(int width, int height)
{
    m_fieldWidth = std::max(width, 20);
    m_fieldHeight = std::max(height, 20);
}

int PadSession::committedCount() const
{
    int n = 0;
    for (const PadLayer& l : m_layers)
        n += l.pending ? 0 : 1;
    return n;
}

int PadSession::ShownStrokeCount() const
{
    return int(std::count_if(m_layers.begin(), m_layers.end(), [](const PadLayer& l) { return !l.hidden(); }));
}

bool PadSession::CanRestore() const
{
    return !m_strokeSinceErasure && std::any_of(m_layers.begin(), m_layers.end(), [](const PadLayer& l) { return l.erasure == -1; });
}

void PadSession::shiftErasures(int by)
{
    for (PadLayer& l : m_layers)
        if (l.erasure < 0)
            l.erasure = std::min(0, l.erasure + by);
}

// The pen.

bool PadSession::PenDownRefused() const
{
    // Strokes the eraser hid keep their slots; those Erase took go at the pen-down.
    const auto slots = std::count_if(m_layers.begin(), m_layers.end(), [](const PadLayer& l) { return !l.pastTheCount; });
    return !m_penDown && int(slots) >= MaxStrokeCount;
}

bool PadSession::PenDown(QPointF p, bool ctrl, bool shift)
{
    if (m_penDown)
        return true;
    if (PenDownRefused())
        return false;
    m_penDown = true;
    m_moved = false;
    m_erasing = ctrl;
    m_straight = !ctrl && shift;
    m_lastPen = p;
    m_lineEnd = p;
    m_current.assign(1, rounded(p));
    // A pen-down, an eraser's too, drops what Erase took (the strokes past
    // the recogniser's count, which the run drops too): Restore has nothing
    // left to bring back.
    {
        bool dropped = false;
        for (size_t i = m_layers.size(); i-- > 0;)
            if (m_layers[i].pastTheCount && !m_layers[i].pending) {
                m_layers.erase(m_layers.begin() + long(i));
                m_layerIds.erase(m_layerIds.begin() + long(i));
                dropped = true;
            }
        if (dropped)
            Q_EMIT LayersChanged();
    }
    return true;
}

void PadSession::PenMove(QPointF p)
{
    if (!m_penDown)
        return;
    if (int(m_current.size()) >= PenPointCapacity)
        return;
    m_moved = true;
    if (m_straight) {
        m_lineEnd = p;
        return;
    }
    m_lastPen = p;
    m_current.push_back(rounded(p));
}

void PadSession::PenUp(QPointF p)
{
    endStroke(&p);
}

void PadSession::PenLeave()
{
    endStroke(nullptr);
}

void PadSession::endStroke(const QPointF* release)
{
    if (!m_penDown)
        return;
    m_penDown = false;
    std::vector<PadPoint> points;
    if (m_straight) {
        // A straight line is handed over as start, middle and end.
        const PadPoint a = m_current.front();
        const PadPoint b = rounded(release ? *release : m_lineEnd);
        const PadPoint mid{int(std::lround(a.X + (b.X - a.X) / 2.0)), int(std::lround(a.Y + (b.Y - a.Y) / 2.0))};
        points = {a, mid, b};
    } else {
        points = std::move(m_current);
        if (release && int(points.size()) < PenPointCapacity)
            points.push_back(rounded(*release));
    }
    m_current.clear();
    const bool erasing = m_erasing;
    m_erasing = m_straight = false;
    // A click without movement makes no stroke, and leaves the colours.
    const bool moved = std::any_of(points.begin(), points.end(),
                                   [&](const PadPoint& q) { return q.X != points.front().X || q.Y != points.front().Y; });
    if (!moved)
        return;
    ClearHighlights();
    Job job;
    job.kind = erasing ? JobKind::Erase : JobKind::Stroke;
    job.points = points;
    if (!erasing) {
        PadLayer layer;
        layer.points = std::move(points);
        layer.width = StrokeWidth();
        m_layers.push_back(std::move(layer));
        job.id = m_nextId++;
        m_layerIds.push_back(job.id);
        ++m_strokesDrawn;
        m_strokeSinceErasure = true;
        Q_EMIT LayersChanged();
    }
    job.strokesBefore = m_strokesDrawn;
    enqueue(std::move(job));
}

// Erase, Restore, Clear, files.

void PadSession::Undo()
{
    // The newest stroke shown; when it has not reached the recogniser yet,
    // it is simply taken out of the queue.
    for (size_t i = m_layers.size(); i-- > 0;) {
        if (m_layers[i].hidden())
            continue;
        if (m_layers[i].pending) {
            const int id = m_layerIds[i];
            auto it = std::find_if(m_queue.begin(), m_queue.end(),
                                   [&](const Job& j) { return j.kind == JobKind::Stroke && j.id == id; });
            if (it != m_queue.end()) {
                m_queue.erase(it);
                m_layers.erase(m_layers.begin() + long(i));
                m_layerIds.erase(m_layerIds.begin() + long(i));
                if (ShownStrokeCount() == 0)
                    ClearHighlights();
                Q_EMIT LayersChanged();
                if (!Busy())
                    Q_EMIT Idle();
                return;
            }
            // It is being recognised now: undo it once that run is done.
        }
        shiftErasures(-1);
        m_layers[i].erasure = -1;
        m_strokeSinceErasure = false;
        // The count falls below it, past the hidden strokes after it too.
        for (size_t j = i; j < m_layers.size(); ++j)
            m_layers[j].pastTheCount = true;
        // Nothing left: no colour waits for the strokes Restore may bring back.
        if (ShownStrokeCount() == 0)
            ClearHighlights();
        Q_EMIT LayersChanged();
        Job job;
        job.kind = JobKind::Undo;
        enqueue(std::move(job));
        return;
    }
}

void PadSession::Restore()
{
    if (!CanRestore())
        return;
    Job job;
    job.kind = JobKind::Restore;
    int slot = 0;
    for (PadLayer& l : m_layers) {
        ++slot;
        if (l.erasure == -1) {
            l.erasure = 0;
            job.slots.push_back(slot);
        }
    }
    if (job.slots.empty())
        return;
    // The count reaches the last stroke brought back again.
    for (int n = 0; n < job.slots.back(); ++n)
        m_layers[size_t(n)].pastTheCount = false;
    for (PadLayer& l : m_layers)
        if (l.erasure < 0)
            l.erasure += 1;
    Q_EMIT LayersChanged();
    enqueue(std::move(job));
}

void PadSession::Clear()
{
    // Whatever was still waiting belongs to the drawing being cleared.
    m_queue.clear();
    m_strokeSinceErasure = false;
    m_layers.clear();
    m_layerIds.clear();
    m_highlights.clear();
    m_disallowed = false;
    m_drawing.strokes.clear();
    m_result = PadResult{};
    m_result.serial = ++m_serial;
    Q_EMIT LayersChanged();
    Q_EMIT ResultChanged();
    Job job;
    job.kind = JobKind::Clear;
    enqueue(std::move(job));
}

void PadSession::LoadDrawing(const Drawing& drawing)
{
    m_queue.clear();
    m_strokeSinceErasure = false;
    m_layers.clear();
    m_layerIds.clear();
    m_highlights.clear();
    m_disallowed = false;
    Job job;
    job.kind = JobKind::Load;
    job.drawing = drawing;
    for (const auto& stroke : drawing.strokes) {
        if (stroke.empty() || int(m_layers.size()) >= MaxStrokeCount)
            continue;
        PadLayer l;
        l.points = stroke;
        l.width = StrokeWidth();
        m_layers.push_back(std::move(l));
        m_layerIds.push_back(m_nextId++);
    }
    Q_EMIT LayersChanged();
    enqueue(std::move(job));
}

// Actions on radicals.

const PadRadical* PadSession::radicalAt(int cell) const
{
    if (cell < 0 || cell >= int(m_result.radicals.size()))
        return nullptr;
    return &m_result.radicals[size_t(cell)];
}

bool PadSession::CanSplit(int cell) const
{
    const PadRadical* r = radicalAt(cell);
    return r && r->hasParts;
}

bool PadSession::CanDisallow(int cell) const
{
    const PadRadical* r = radicalAt(cell);
    return r && r->strokes.size() > 1;
}

void PadSession::DeleteRadical(int cell)
{
    const PadRadical* r = radicalAt(cell);
    if (!r || Busy())
        return;
    Job job;
    job.kind = JobKind::DeleteRadical;
    job.record = r->record;
    job.strokesBefore = m_strokesDrawn;
    enqueue(std::move(job));
}

void PadSession::SplitRadical(int cell)
{
    const PadRadical* r = radicalAt(cell);
    if (!r || !r->hasParts || Busy())
        return;
    // Its colour goes first: the parts are radicals of their own.
    if (RadicalHighlight(cell) > 0)
        HighlightRadical(cell, 0);
    Job job;
    job.kind = JobKind::SplitRadical;
    job.record = r->record;
    enqueue(std::move(job));
}

void PadSession::DisallowRadical(int cell)
{
    const PadRadical* r = radicalAt(cell);
    if (!r || Busy())
        return;
    Job job;
    job.kind = JobKind::Disallow;
    job.record = r->record;
    m_disallowed = true;
    enqueue(std::move(job));
}

void PadSession::AllowAll()
{
    if (!m_disallowed)
        return;
    m_disallowed = false;
    Job job;
    job.kind = JobKind::Allow;
    enqueue(std::move(job));
}

void PadSession::SplitAll()
{
    if (m_result.radicals.empty())
        return;
    Job job;
    job.kind = JobKind::SplitAll;
    enqueue(std::move(job));
}

void PadSession::RebuildAll()
{
    if (!m_result.anySplit)
        return;
    Job job;
    job.kind = JobKind::RebuildAll;
    enqueue(std::move(job));
}

void PadSession::PartialSearch()
{
    Job job;
    job.kind = JobKind::PartialSearch;
    enqueue(std::move(job));
}

std::vector<int> PadSession::highlightSet(const PadRadical& r)
{
    std::vector<int> set = r.strokes;   // ascending already
    if (set.size() > 50)
        set.resize(50);
    return set;
}

// Stroke n (from 1) is the n-th layer the recogniser has taken.
PadLayer* PadSession::layerOfStroke(int stroke)
{
    int slot = 0;
    for (PadLayer& l : m_layers) {
        if (l.pending)
            continue;
        if (++slot == stroke)
            return &l;
    }
    return nullptr;
}

void PadSession::HighlightRadical(int cell, int colour)
{
    const PadRadical* r = radicalAt(cell);
    if (!r)
        return;
    const std::vector<int> set = highlightSet(*r);
    // The radical's own set leaves its group; its strokes go black or take the new colour.
    m_highlights.erase(std::remove_if(m_highlights.begin(), m_highlights.end(),
                                      [&](const Highlight& h) { return h.strokes == set; }),
                       m_highlights.end());
    if (colour > 0 && !set.empty())
        m_highlights.push_back({colour, set});
    for (int n : r->strokes)
        if (PadLayer* l = layerOfStroke(n))
            l->highlight = colour;
    Q_EMIT LayersChanged();
}

void PadSession::HighlightRadicalInFreeGroup(int cell)
{
    int group = 1;
    for (int g = 1; g <= 10; ++g) {
        if (std::none_of(m_highlights.begin(), m_highlights.end(), [g](const Highlight& h) { return h.group == g; })) {
            group = g;
            break;
        }
    }
    HighlightRadical(cell, group);
}

int PadSession::RadicalHighlight(int cell) const
{
    const PadRadical* r = radicalAt(cell);
    if (!r || r->strokes.empty())
        return 0;
    const std::vector<int> set = highlightSet(*r);
    int group = 0;
    for (const Highlight& h : m_highlights)
        if (h.strokes == set && (group == 0 || h.group < group))
            group = h.group;
    return group;
}

void PadSession::ClearHighlights()
{
    bool any = !m_highlights.empty();
    m_highlights.clear();
    for (PadLayer& l : m_layers) {
        any = any || l.highlight != 0;
        l.highlight = 0;
    }
    if (any)
        Q_EMIT LayersChanged();
}

void PadSession::DropUnrecognisedStroke()
{
    if (m_layers.empty() || !m_layers.back().unrecognised || m_layers.back().pending || Busy())
        return;
    // Between runs the state is this thread's.
    bool readAgain = false;
    if (PadElementCount >= 1 && PadElementCount == committedCount()) {
        const TPadElement& e = PadElements[PadElementCount];
        // A loaded one may have been read into a radical with the rest.
        readAgain = e.Kind == KindAbsorbed && e.SavedKind == KindUnrecognised;
        if (e.Kind == KindUnrecognised || readAgain) {
            ClearStroke(PadElementCount);
            PadElementBackup[PadElementCount].Kind = 0;
            --PadElementCount;
            m_drawing = DrawingFromPad();
        }
    }
    m_layers.pop_back();
    m_layerIds.pop_back();
    Q_EMIT LayersChanged();
    if (readAgain) {
        Job job;
        job.kind = JobKind::Restore;   // with nothing to bring back: the drawing read again
        enqueue(std::move(job));
    }
}

// The runs.

void PadSession::enqueue(Job job)
{
    m_queue.push_back(std::move(job));
    if (!m_running)
        startNext();
}

void PadSession::startNext()
{
    if (m_running)
        return;
    if (m_queue.empty()) {
        Q_EMIT Idle();
        return;
    }
    m_running = true;
    auto job = std::make_shared<Job>(std::move(m_queue.front()));
    m_queue.pop_front();
    if (!m_started || committedCount() == 0) {
        // The scale of the field as the canvas is now, while nothing is drawn.
        QuilloFieldWidth = m_fieldWidth;
        QuilloFieldHeight = m_fieldHeight;
        DrawingSize = QuilloFieldWidth - 1;
        DrawingUnit = DrawingSize / 20;
        m_started = true;
    }
    // Kana words are read when the drill wants kana or the user asked for
    // them; fixed for the whole run.
    const bool kanaWords = DrillWantsKana || m_settings.KanaWords;
    job->splitting = m_settings.Splitting;
    job->blinking = m_settings.Blinking;
    m_executor([this, job, kanaWords] {
        auto out = std::make_shared<JobOutcome>();
        KanaWordWanted = kanaWords;
        m_runSearched = false;
        m_runMacroLines.clear();
        m_runMacroElement = 0;
        if (!m_cancel.load())
            runJob(*job, *out);
        out->macroLines = std::move(m_runMacroLines);
        m_runMacroLines.clear();
        QMetaObject::invokeMethod(this, [this, job, out] { finishJob(*job, *out); }, Qt::QueuedConnection);
    });
}

// On the worker: the state is this job's alone until it ends.
void PadSession::runJob(const Job& job, JobOutcome& out)
{
    bool reread = false;  // the Search button read the drawing again
    switch (job.kind) {
    case JobKind::Stroke: {
        // A stroke after Erase drops the erased ones still kept for Restore.
        out.keptSlots = PadElementCount;
        dropStrokesTakenByErase();
        if (PadElementCount >= MaxStrokeCount)
            break;
        PenPointCount = std::min<int>(int(job.points.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = job.points[size_t(i)];
        const StrokeOutcome o = ProcessFinishedStroke();
        out.added = PadElementCount > out.keptSlots;
        out.unrecognised = o == StrokeOutcome::Unrecognised;
        break;
    }
    case JobKind::Erase: {
        // So does an eraser pass (its pen-down dropped their layers).
        dropStrokesTakenByErase();
        if (PadElementCount < 1)
            break;
        PenPointCount = std::min<int>(int(job.points.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = job.points[size_t(i)];
        const int before = PadElementCount;
        BuildStrokeFromPenPoints();
        if (PadElementCount == before)
            break;
        const int eraser = PadElementCount;
        for (int i = 1; i < eraser; ++i)
            if (IsRecognizedElement(i) && StrokesCross(i, eraser)) {
                markErased(i);
                out.erased.push_back(i);
            }
        ClearStroke(eraser);
        --PadElementCount;
        RerunRecognition();
        break;
    }
    case JobKind::Undo:
        UndoLastStroke();
        if (PadElementCount == 0) {
            ClearHighlightedRadicalSets();
            ClearCandidatesAndKana();
            RadicalsInReadingOrder.fill(0);
        }
        break;
    case JobKind::Restore:
        for (int n : job.slots) {
            RestoreStroke(n);
            PadElementCount = std::max(PadElementCount, n);
        }
        RunFullRecognition();
        break;
    case JobKind::Clear:
        ClearPadState();
        break;
    case JobKind::DeleteRadical: {
        for (int m : radicalStrokes(job.record)) {
            markErased(m);
            out.erased.push_back(m);
        }
        RunFullRecognition();
        break;
    }
    case JobKind::SplitRadical:
        RecognizedRadicals[size_t(job.record)].IsSplit = true;
        OrderRadicalsForText();
        break;
    case JobKind::Disallow: {
        const int code = RecognizedRadicals[size_t(job.record)].Code;
        const std::vector<int> strokes = radicalStrokes(job.record);
        RestoreSavedKinds();
        int row = 1;
        while (row <= 29 && DisallowedCombinations[size_t(row)][1] > 0)
            ++row;
        if (row > 29) {
            ClearDisallowedCombinations();
            row = 1;
        }
        auto& record = DisallowedCombinations[size_t(row)];
        record[1] = code;
        int at = 2;
        for (int m : strokes)
            if (at <= 50)
                record[size_t(at++)] = m;
        SortElementList(record, 2);
        RunFullRecognition();
        break;
    }
    case JobKind::Allow:
        ClearDisallowedCombinations();
        RunFullRecognition();
        break;
    case JobKind::Load:
        // "Vanish immediately" takes every unreadable stroke off as it is
        // read; otherwise a last one stays red for the pad's timer.
        LoadDrawingIntoPad(job.drawing, false, job.blinking == 2, &out.droppedLoaded);
        if (PadElementCount > 0 && PadElementBackup[PadElementCount].Kind == KindUnrecognised)
            out.lastUnrecognised = true;
        if (PadElementCount == 0 && !out.droppedLoaded.empty())
            ClearCandidatesAndKana();
        break;
    case JobKind::SplitAll:
        SplitAllRadicals(0);
        break;
    case JobKind::RebuildAll:
        for (TRecognizedRadical& r : RecognizedRadicals)
            r.IsSplit = false;
        OrderRadicalsForText();
        break;
    case JobKind::PartialSearch:
        // The Search button: blocked radicals find nothing.
        out.result.searchRequested = true;
        // Read without the instant search, a radical drawn alone may have
        // been taken for a kana (氵 as a dot and ィ): read it again as the
        // instant search would have, which searches as it goes.
        reread = !m_partialSearchWanted && PadElementCount > 0 && ReadingHoldsKana();
        if (reread) {
            m_searchReading = true;
            RunFullRecognition();
            m_searchReading = false;
        }
        if (m_runSearched)
            break;
        if (PadElementCount > 0 && !PartialSearchBlocked()) {
            PadPartialSearch();
        } else {
            PartialSearchKanji.clear();
            m_runSearched = true;
        }
        break;
    }
    // Automatic splitting: the largest radicals (1), those the radical
    // table has no cell for (2), or all (3); only what the cells show.
    const bool rebuilt = job.kind != JobKind::SplitRadical && job.kind != JobKind::SplitAll
                         && job.kind != JobKind::RebuildAll && (job.kind != JobKind::PartialSearch || reread)
                         && job.kind != JobKind::Clear;
    if (rebuilt && job.splitting >= 1 && job.splitting <= 3 && PadElementCount > 0)
        SplitAllRadicals(job.splitting == 1 ? 2 : job.splitting == 2 ? 1 : 0);
    readResult(out);
}

void PadSession::readResult(JobOutcome& out)
{
    out.elementCount = PadElementCount;
    out.drawing = DrawingFromPad();
    for (int n = 1; n <= MaxStrokeCount; ++n)
        out.kinds.push_back(PadElements[n].Kind);
    const bool requested = out.result.searchRequested;
    if (PadElementCount == 0) {
        out.result = PadResult{};
        out.result.searchRequested = requested;
        out.result.partialSearched = requested;
        return;
    }
    const RecognitionResult r = CurrentRecognitionResult();
    // The cells show every radical of the reading order by its code's
    // absolute value: the parts of a split radical were withdrawn when it
    // was joined, and a refused code is negative.
    for (int i = 1; i <= 12; ++i) {
        const int slot = RadicalsInReadingOrder[size_t(i)];
        if (slot <= 0)
            break;
        if (slot >= RadicalSlotCount || RecognizedRadicals[size_t(slot)].Code == 0)
            continue;
        const TRecognizedRadical& rad = RecognizedRadicals[size_t(slot)];
        out.result.radicalCodes.push_back(std::abs(rad.Code));
        PadRadical pr;
        pr.record = slot;
        pr.code = std::abs(rad.Code);
        pr.hasParts = rad.Parts[1] > 0;
        pr.strokes = radicalStrokes(slot);
        out.result.radicals.push_back(std::move(pr));
    }
    out.result.candidates = r.candidateKanji;
    out.result.strokeKinds = r.strokeKinds;
    out.result.bestKanji = BestCandidateKanji > 0 ? BestCandidateKanji
                                                  : (r.candidateKanji.empty() ? 0 : r.candidateKanji.front());
    for (int i = 1; i <= 4; ++i)
        out.result.twinKanji[size_t(i - 1)] = ExtraCandidateKanji[size_t(i)] > 0 ? ExtraCandidateKanji[size_t(i)] : 0;
    out.result.kana = QString::fromStdString(RecognizedKanaText);
    out.result.kanaWord = QString::fromStdString(RecognizedKanaWord);
    out.result.kanaWordScripts = out.result.kanaWord.isEmpty() ? 0 : KanaWordMarks;
    for (int i = 1; i < RadicalSlotCount; ++i)
        out.result.anySplit = out.result.anySplit || RecognizedRadicals[size_t(i)].IsSplit;
    out.result.partialSearched = m_runSearched;
    if (m_runSearched)
        out.result.partialKanji = PartialSearchKanji;
}

// The records of the strokes Erase took (past the count), with their
// backups: nothing can bring them back any more.
void PadSession::dropStrokesTakenByErase()
{
    for (int n = PadElementCount + 1; n <= MaxStrokeCount; ++n) {
        if (PadElements[n].Kind == 0 && PadElementBackup[n].Kind == 0)
            break;
        ClearStroke(n);
        PadElementBackup[n].Kind = 0;
    }
}

// Back on the session's thread.
void PadSession::finishJob(const Job& job, const JobOutcome& out)
{
    m_running = false;
    if (job.kind == JobKind::Stroke) {
        const auto it = std::find(m_layerIds.begin(), m_layerIds.end(), job.id);
        if (it != m_layerIds.end()) {
            const size_t at = size_t(it - m_layerIds.begin());
            // Erased strokes that were kept for Restore are gone now.
            size_t committed = 0;
            for (size_t i = 0; i < at; ++i)
                committed += m_layers[i].pending ? 0 : 1;
            if (committed > size_t(out.keptSlots)) {
                size_t drop = committed - size_t(out.keptSlots);
                for (size_t i = at; i-- > 0 && drop > 0;)
                    if (!m_layers[i].pending && m_layers[i].hidden()) {
                        m_layers.erase(m_layers.begin() + long(i));
                        m_layerIds.erase(m_layerIds.begin() + long(i));
                        --drop;
                    }
            }
            const auto again = std::find(m_layerIds.begin(), m_layerIds.end(), job.id);
            const size_t k = size_t(again - m_layerIds.begin());
            if (!out.added) {
                // Too short, or the 100th stroke: no element, no layer. An
                // Erase asked for it while it ran has nothing left to take.
                const bool undone = m_layers[k].hidden();
                if (undone) {
                    auto undo = std::find_if(m_queue.begin(), m_queue.end(),
                                             [](const Job& j) { return j.kind == JobKind::Undo; });
                    if (undo != m_queue.end())
                        m_queue.erase(undo);
                }
                m_layers.erase(m_layers.begin() + long(k));
                m_layerIds.erase(again);
                if (undone)
                    shiftErasures(+1);
            } else {
                PadLayer& l = m_layers[k];
                l.pending = false;
                l.unrecognised = out.unrecognised;
            }
        }
    } else if ((job.kind == JobKind::Erase || job.kind == JobKind::DeleteRadical) && !out.erased.empty()) {
        // Restore is offered again, unless a stroke was drawn after the erasure was asked for.
        if (job.strokesBefore == m_strokesDrawn)
            m_strokeSinceErasure = false;
        shiftErasures(-1);
        int slot = 0;
        for (PadLayer& l : m_layers) {
            if (l.pending)
                continue;
            ++slot;
            if (std::find(out.erased.begin(), out.erased.end(), slot) != out.erased.end())
                l.erasure = -1;
        }
    } else if (job.kind == JobKind::Load || job.kind == JobKind::Clear) {
        for (PadLayer& l : m_layers)
            if (job.kind == JobKind::Load)
                l.pending = false;
        for (auto it = out.droppedLoaded.rbegin(); it != out.droppedLoaded.rend(); ++it) {
            if (*it < 0 || *it >= int(m_layers.size()))
                continue;
            m_layers.erase(m_layers.begin() + *it);
            m_layerIds.erase(m_layerIds.begin() + *it);
        }
    }
    // The committed strokes follow the recogniser's kinds: red while
    // unrecognised. A stroke a macro gesture expanded shows the macro's
    // lines in place of the scribble.
    int slot = 0;
    int committed = 0;
    for (const PadLayer& l : m_layers)
        committed += l.pending ? 0 : 1;
    for (PadLayer& l : m_layers) {
        if (l.pending)
            continue;
        ++slot;
        if (slot <= int(out.kinds.size()))
            l.unrecognised = out.kinds[size_t(slot - 1)] == KindUnrecognised;
        bool renewed = false;
        for (const MacroLine& m : out.macroLines) {
            if (m.element != slot && !(m.element == 0 && slot == committed))
                continue;
            if (!renewed)
                l.macroLines.clear();
            renewed = true;
            l.macroLines.push_back(m.line);
        }
        if (renewed)
            l.points.clear();
    }
    // Read with the rest, it may have been taken into a radical; red all the same.
    if (out.lastUnrecognised && !m_layers.empty())
        m_layers.back().unrecognised = true;
    m_drawing = out.drawing;
    if (job.kind == JobKind::Stroke && out.unrecognised) {
        // No chain ran for it: the cells keep the result they showed.
        m_result.strokeKinds = out.result.strokeKinds;
    } else {
        m_result = out.result;
        m_result.serial = ++m_serial;
    }
    Q_EMIT LayersChanged();
    Q_EMIT ResultChanged();
    // A loaded drawing whose last stroke is unrecognised ends as a drawn one would.
    if ((job.kind == JobKind::Stroke && out.unrecognised) || out.lastUnrecognised) {
        // "Vanish immediately" drops it at once; the others are the pad's timer.
        if (m_settings.Blinking == 2 && m_queue.empty())
            DropUnrecognisedStroke();
        else
            Q_EMIT UnrecognisedStroke();
    }
    startNext();
}

}  // namespace pad
