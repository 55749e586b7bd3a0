#pragma once
// The pad's logic without widgets: the strokes as the canvas shows them
// (one layer per stroke), the pen, Erase / Restore / Clear, drawing files,
// and the recogniser runs behind them.
//
// The recogniser keeps one global state, so its runs go one at a time on a
// worker thread, in the order the user acted: a stroke finished while a run
// is going on is queued with its points and drawn at once; it reaches the
// recogniser when the runs before it are done. The results are read off
// the state on this object's thread between two runs, never during one.
// Database searches a run asks for are done on this object's thread (the
// edition connection belongs to it) while the worker waits.

#include "pad/DrawingFile.h"
#include "recogniser/RecogniserState.h"
#include "settings/QuilloSettings.h"

#include <QObject>
#include <QPointF>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace pad {

struct PadSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One stroke as the canvas shows it.
struct PadLayer {
    std::vector<recogniser::PadPoint> points;   // as drawn, field units
    std::vector<PadSegment> macroLines;          // what a macro gesture drew instead
    int erasure = 0;          // 0 shown; -1 erased last, -2 the erasure before ...
    int highlight = 0;        // 1..7: painted in that radical's colour
    // Its line width in pixels, as the settings had it when it was drawn:
    // a later change of the setting is for the strokes after it.
    int width = 2;
    bool pending = true;      // not recognised yet (queued or in the running run)
    bool unrecognised = false;  // the recogniser could not read it: shown red
    // Erase took it, or a stroke after it, past the recogniser's count of
    // strokes: the next pen-down drops it. Strokes the eraser or a radical's
    // deletion hid stay inside the count.
    bool pastTheCount = false;
    bool hidden() const { return erasure < 0; }
};

// A radical of the reading order, as its cell acts on it.
struct PadRadical {
    int record = 0;                 // its slot among the recognised radicals
    int code = 0;
    bool hasParts = false;          // it can be split
    std::vector<int> strokes;       // member strokes and what was merged into them
};

// What the last finished run left for the result cells.
struct PadResult {
    std::vector<int> radicalCodes;        // in reading order, at most 12
    std::vector<PadRadical> radicals;     // the same, with what the actions need
    int bestKanji = 0;                    // the kanji cell
    std::array<int, 4> twinKanji{};       // the further-candidate cells (0: hidden)
    std::vector<int> candidates;          // every candidate, best first
    std::vector<int> strokeKinds;
    QString kana;                         // the kana cell: a syllable in the notation, "" for none
    // Several kana read as a word: two characters a syllable, "^" before a
    // katakana one; "" for none.
    QString kanaWord;
    int kanaWordScripts = 0;              // 1 hiragana only, 2 katakana only, 3 both
    // The kanji holding the drawn radicals among others, when this run
    // searched for them: instantly (the "search by radicals" box) or by
    // the Search button.
    int serial = 0;                       // counts the results read, from 1
    bool anySplit = false;                // a radical shows its parts
    bool partialSearched = false;
    bool searchRequested = false;         // the Search button asked for it
    std::vector<int> partialKanji;
};

class PadSession : public QObject {
    Q_OBJECT
public:
    // Runs a piece of recogniser work off this thread; the default is a
    // pool of one thread owned by the session.
    using Executor = std::function<void(std::function<void()> work)>;

    explicit PadSession(QObject* parent = nullptr);
    ~PadSession() override;

    void SetExecutor(Executor executor) { m_executor = std::move(executor); }
    void SetSettings(const QuilloSettings& s);
    const QuilloSettings& Settings() const { return m_settings; }
    // The line width of a stroke drawn now, in pixels.
    int StrokeWidth() const;
    // The drawing field in field units (the canvas); set before the first stroke.
    void SetFieldSize(int width, int height);
    int FieldWidth() const { return m_fieldWidth; }
    int FieldHeight() const { return m_fieldHeight; }

    // The pen. PenDown answers false when the stroke is refused (99 strokes).
    // Ctrl erases crossed strokes, Shift draws a straight line (Ctrl wins).
    bool PenDown(QPointF p, bool ctrl, bool shift);
    void PenMove(QPointF p);
    // Ends the stroke; the release point is its last point.
    void PenUp(QPointF p);
    // Ends the stroke where it left the canvas: no release point is added
    // (a straight line ends where the pen was last seen on the canvas).
    void PenLeave();
    bool PenIsDown() const { return m_penDown; }
    // The pen moved on the canvas since it went down: a stroke is being
    // drawn (a plain press is none), and the window's keys wait for it.
    bool PenMoved() const { return m_penDown && m_moved; }
    // A new stroke is refused once the pad holds the most strokes it takes.
    bool PenDownRefused() const;
    bool ErasingMode() const { return m_erasing; }
    bool StraightLineMode() const { return m_straight; }
    // The stroke being drawn (for the straight line: start and pen).
    const std::vector<recogniser::PadPoint>& CurrentStroke() const { return m_current; }
    QPointF StraightLineEnd() const { return m_lineEnd; }

    void Undo();      // Erase
    void Restore();   // brings back every stroke of the last erasure
    void Clear();
    // Replaces the drawing by a file's and recognises it.
    void LoadDrawing(const Drawing& drawing);
    // The strokes as the recogniser kept them when the last run ended,
    // erased ones left out: a macro gesture is saved as the scribble that
    // makes it, so that loading draws the macro again. Strokes still queued
    // are not in it yet; wait for Idle to have them.
    Drawing CurrentDrawing() const { return m_drawing; }
    // Actions on the radical of reading-order cell `cell` (0-based).
    void DeleteRadical(int cell);     // its strokes are erased; Restore brings them back
    void SplitRadical(int cell);      // shown as the radicals it was joined from
    void DisallowRadical(int cell);   // never formed again from these strokes
    void AllowAll();                  // forgets every disallowance
    // Split radicals: every radical of the reading order that was joined
    // from others shows its parts (again until nothing more splits).
    void SplitAll();
    // Rebuild all radicals: what was split is joined again.
    void RebuildAll();
    bool AnySplit() const { return m_result.anySplit; }
    // Search: the kanji holding the radicals drawn so far, after the runs
    // queued before it; its result arrives with ResultChanged.
    void PartialSearch();
    // Paints the radical's strokes in highlight group 1..10 and keeps
    // their set under that group; 0 paints them black again and gives
    // their group back. Groups 8 to 10 are painted black.
    void HighlightRadical(int cell, int colour);
    // Highlights the radical in the first group no radical holds, or in
    // group 1 when all ten are taken.
    void HighlightRadicalInFreeGroup(int cell);
    // The group whose stroke set is exactly the radical's strokes, 0 for
    // none: a radical split or rebuilt since it was coloured is not lit,
    // whatever colour its strokes still show.
    int RadicalHighlight(int cell) const;
    void ClearHighlights();
    bool CanSplit(int cell) const;
    bool CanDisallow(int cell) const;
    bool HasDisallowances() const { return m_disallowed; }

    // Drops the red unrecognised stroke (the blinking timer's end).
    void DropUnrecognisedStroke();

    const std::vector<PadLayer>& Layers() const { return m_layers; }
    const PadResult& Result() const { return m_result; }
    int ShownStrokeCount() const;
    bool CanUndo() const { return ShownStrokeCount() > 0; }
    bool CanRestore() const;
    bool Busy() const { return m_running || !m_queue.empty(); }
    int QueuedJobCount() const { return int(m_queue.size()); }

Q_SIGNALS:
    void LayersChanged();   // strokes added, hidden, recoloured or removed
    void ResultChanged();   // a run finished and its result was read
    void Idle();            // the last queued run finished
    void UnrecognisedStroke();   // the newest stroke came back red

private:
    enum class JobKind {
        Stroke, Erase, Undo, Restore, Clear, Load, DeleteRadical, SplitRadical, Disallow, Allow,
        SplitAll, RebuildAll, PartialSearch
    };
    struct Job {
        JobKind kind = JobKind::Stroke;
        std::vector<recogniser::PadPoint> points;
        std::vector<int> slots;                     // Restore: the strokes to bring back
        int record = 0;                              // radical actions: the radical's slot
        Drawing drawing;
        int id = 0;                                  // Stroke: the layer's id
        int splitting = 0;                           // the automatic splitting in force
        int blinking = 0;                            // Load: what becomes of an unrecognised last stroke
        int strokesBefore = 0;                       // Erase, DeleteRadical: strokes drawn when asked
    };
    // A line a macro gesture drew, with the element whose layer it belongs to.
    struct MacroLine {
        int element = 0;
        PadSegment line;
    };
    struct JobOutcome {
        int keptSlots = 0;         // Stroke: slots kept before the new one
        bool added = false;        // Stroke: it became an element
        bool unrecognised = false;
        bool lastUnrecognised = false;     // Load: the last stroke read unrecognised, kept red
        std::vector<int> droppedLoaded;    // Load: strokes read unrecognised and dropped at once
        std::vector<int> erased;   // Erase: the slots the eraser crossed
        int elementCount = 0;
        std::vector<std::uint8_t> kinds;   // slot 1.. of the committed layers
        std::vector<MacroLine> macroLines;
        Drawing drawing;
        PadResult result;
    };

    void enqueue(Job job);
    void startNext();
    void runJob(const Job& job, JobOutcome& out);
    void finishJob(const Job& job, const JobOutcome& out);
    void endStroke(const QPointF* release);
    // Runs on the worker, like runJob.
    static void dropStrokesTakenByErase();
    void readResult(JobOutcome& out);
    void installHooks();
    // Runs f on this object's thread and waits; directly when already there.
    void onOwnThread(const std::function<void()>& f);
    int committedCount() const;
    void shiftErasures(int by);

    QuilloSettings m_settings;
    std::atomic<bool> m_partialSearchWanted{false};
    bool m_searchReading = false;  // the Search button's run reads the drawing as the partial search does (worker's)
    int m_serial = 0;
    bool m_runSearched = false;   // the running job's partial search ran (worker's while it runs)
    int m_fieldWidth = 236;
    int m_fieldHeight = 236;
    bool m_started = false;
    bool m_disallowed = false;
    const PadRadical* radicalAt(int cell) const;

    // A stroke drawn after the last erasure keeps Restore off until the next one.
    bool m_strokeSinceErasure = false;
    int m_strokesDrawn = 0;
    bool m_penDown = false;
    bool m_moved = false;
    bool m_erasing = false;
    bool m_straight = false;
    QPointF m_lastPen;
    QPointF m_lineEnd;
    std::vector<recogniser::PadPoint> m_current;

    // A radical the user coloured: its strokes (ascending, at most 50) in
    // group `group`. Kept here rather than in the recogniser's table: a run
    // owns that one while it goes, and colours change during runs too.
    // With all ten groups taken group 1 serves a second radical as well.
    struct Highlight {
        int group = 0;
        std::vector<int> strokes;
    };
    std::vector<Highlight> m_highlights;
    static std::vector<int> highlightSet(const PadRadical& r);
    PadLayer* layerOfStroke(int stroke);

    std::vector<PadLayer> m_layers;
    std::vector<int> m_layerIds;        // parallel to m_layers
    int m_nextId = 1;
    PadResult m_result;

    std::deque<Job> m_queue;
    bool m_running = false;
    std::atomic<bool> m_cancel{false};
    std::vector<MacroLine> m_runMacroLines;   // written by the running job only
    int m_runMacroElement = 0;                 // the element whose layer a macro renewed
    Drawing m_drawing;
    QThreadPool m_pool;
    Executor m_executor;
};

}  // namespace pad
