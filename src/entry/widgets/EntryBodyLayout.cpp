// The entry's body laid out: its columns, boxes, separators, the names box,
// the splitter and the compounds' heading.
#include "entry/widgets/Entry.h"
#include "entry/widgets/EntryShared.h"
#include "entry/widgets/GradePicture.h"
#include "entry/widgets/SectionPicture.h"
#include "entry/widgets/EntryPrinting.h"

#include "settings/SettingsKeys.h"

#include <algorithm>
#include <climits>

#include "data/DataModule.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "settings/FontsAndColours.h"
#include "data/KanjiArrays.h"
#include "entry/EntryCompounds.h"
#include "entry/EntryGeometry.h"
#include "entry/EntryImages.h"
#include "entry/EntryLabels.h"
#include "entry/KanjiRenaming.h"
#include "entry/EntryPainter.h"
#include "entry/EntryText.h"
#include "entry/EntryWideColumns.h"
#include "platform/db/Database.h"
#include "search/HighlightLayer.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "data/ProgramState.h"
#include "toolkit/widgets/FloatingHint.h"
#include "toolkit/widgets/MessageForm.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QScrollBar>
#include <memory>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>

namespace {

int pictureHeight(const std::shared_ptr<EntryPicture>& picture) { return picture ? picture->height() : 0; }

const QImage& wholeImage(const std::shared_ptr<EntryPicture>& picture) {
    static const QImage none;
    return picture ? picture->image() : none;
}

// The rows a box has to show: its part of the section's picture. The meaning
// picture ends with the names, which stand in a box of their own: measured
// against the whole picture, a meaning box showing every meaning would count
// as cut, and the splitter would be offered with nothing to uncover.
int boxRows(const QScrollArea* box) {
    const auto* part = qobject_cast<const SectionPicture*>(box->widget());
    return part ? part->partSize().height() : 0;
}

}  // namespace

// ------------------------------------------------------------------ layout

void TEntry::layoutBody() {
    const int w = width();
    // Grade over the kanji panel, the panel below it.
    GradeImage->move(std::max(1, 9 + (KanjiPanel->width() - GradeImage->width()) / 2),
                     std::max(1, kHeaderTop - 2 - GradeImage->height()));
    KanjiPanel->move(9, std::max(kHeaderTop, !GradeImage->isHidden() ? GradeImage->y() + GradeImage->height() + 2 : kHeaderTop));
    const int panelRight = KanjiPanel->x() + KanjiPanel->width();
    const int panelBottom = KanjiPanel->y() + KanjiPanel->height();
    placeBadges();
    StrokesLabel->move(panelRight + 6, panelBottom + 2 - StrokesLabel->height());
    placeNickLabels();
    placeOnLabels();
    if (!DataErrorLabel->isHidden()) {
        const int errorWidth = std::max(100, w - 20);
        DataErrorLabel->setGeometry(10, std::max(114, m_onBottom), errorWidth, DataErrorLabel->heightForWidth(errorWidth));
    }
    if (!ChineseLabelRus->isHidden() && !NotInTheDatabase) {
        // Beside the pinyin when it fits left of the variant forms, else under it.
        int room = width();
        const int silverStep = int(std::lround((EntryFontGrowth(dfSilverLinkFont) * 8 + 90) * 1.1));
        for (const KanjiLink& link : m_links)
            if (link.LinkKind == KanjiLink::Silver) room -= silverStep;
        const int right = ChineseLabel->x() + ChineseLabel->width();
        if (right + 20 + ChineseLabelRus->width() <= room && KAI != FiveFormsKanji && !m_cyrillicUnder) {
            ChineseLabelRus->move(right + 20, ChineseLabel->y());
        } else {
            ChineseLabelRus->move(ChineseLabel->x(), ChineseLabel->y() + ChineseLabel->height());
            m_onBottom = std::max(m_onBottom, ChineseLabelRus->y() + ChineseLabelRus->height());
        }
    }
    if (!NotInTheDatabase) layoutLinks();

    if (NotInTheDatabase) {
        // The notice frame: beside the kanji panel, under the nick for a
        // kanji of the basic set, at the top for the others with their
        // extension-set lines centred in it.
        const bool basicSet = m_noticeOfBasicSet;
        int offset = 0, margin = 0;
        if (basicSet) {
            offset = w >= 420 ? 60 : 30;
            margin = w >= 420 ? 60 : 10;
        } else if (w < 420) {
            offset = 25;
            margin = 5;
        } else {
            offset = margin = w - panelRight > 400 ? int(std::lround((w - panelRight - 300) / 2.0)) : 50;
        }
        const int rx = panelRight + offset;
        const int rw = std::max(120, w - rx - margin);
        int rh = 68;
        if (basicSet) {
            NotInDBLabel->setGeometry(0, 4, rw, 19);
        } else {
            QFont f = NotInDBLabel->font();
            f.setPixelSize(rw >= 270 ? 14 : 12);
            NotInDBLabel->setFont(f);
            NotInDBLabel->setGeometry(0, 4, rw, 38);
            int iy = NotInDBLabel->y() + NotInDBLabel->height() + 6;
            for (QLabel* l : {JIS0212Label, JIS0213Label}) {
                const QSize hint = l->sizeHint();
                l->setGeometry(int(std::lround((rw - hint.width()) / 2.0)), iy, hint.width(), hint.height());
                iy += l->height() + 6;
            }
            rh = JIS0213Label->y() + JIS0213Label->height() + 42;
        }
        const int ry = !basicSet ? 6
                       : !NickLabel[0]->isHidden() ? NickLabel[0]->y() + NickLabel[0]->height() + 3
                                                   : KanjiPanel->y();
        const int takenHeight = DataTakenLabel->sizeHint().height();
        DataTakenLabel->setGeometry(0, rh - (basicSet ? 7 : 5) - takenHeight, rw, takenHeight);
        NotInDBRectangle->setGeometry(rx, ry, rw, rh);
        const int my = std::max(panelBottom, NotInDBRectangle->y() + NotInDBRectangle->height()) + 15;
        MPanelScrollBox->setGeometry(10, my, w - 23, std::max(40, std::min(pictureHeight(m_meaningPicture) + 2, height() - my - 40)));
        OnImage->move(20, MPanelScrollBox->y() + MPanelScrollBox->height() + 5);
        if (!ChineseLabel->isHidden())
            ChineseLabel->move(20, !OnImage->isHidden() ? OnImage->y() + OnImage->height() + 2 : OnImage->y());
        if (!ChineseLabelRus->isHidden())
            ChineseLabelRus->move(ChineseLabel->x() + ChineseLabel->width() + 20, ChineseLabel->y());
        return;
    }
    layoutColumns();
    // In a widened entry the second column may start beside the header: a
    // Cyrillic line beside the pinyin that reaches its boxes, heading or
    // separator would be cut there. It goes under the pinyin instead.
    if (!m_cyrillicUnder && !ChineseLabelRus->isHidden() && ChineseLabelRus->y() == ChineseLabel->y() &&
        sectionsOverlap(ChineseLabelRus->geometry())) {
        m_cyrillicUnder = true;
        layoutBody();
        m_cyrillicUnder = false;
        return;
    }
    // The estimate of a scroll bar counts lines, not rows: a meaning box
    // laid out without the bar's room may scroll after all, and the bar then
    // covers the line ends (the link arrows). The meanings are drawn again
    // with that room.
    if (ProbableBarWidth < 16 && !m_barShown && meaningBoxScrolls()) {
        m_barShown = true;
        paintSections();
        layoutBody();
        m_barShown = false;
        return;
    }
    // A box that cannot widen for its rows (at the frame's edge, or with a
    // box right of it) would have their ends, or its bar over them: the
    // meanings are laid out again that much narrower. Twice at most: a new
    // width may cut the columns elsewhere. Rows narrowing does not bring
    // inside (a word with no place to break goes on to the next row whole,
    // at any width) keep the wider layout: narrowed for them, every other
    // meaning wrapped word by word in a sliver of a column.
    if (const int shortfall = meaningRowsShortfall(); shortfall > 0 && m_narrowing < 2 && m_meaningWidth - shortfall >= 100) {
        ++m_narrowing;
        const int cap = m_meaningWidthCap;
        m_meaningWidthCap = m_meaningWidth - shortfall;
        paintSections();
        layoutBody();
        m_meaningWidthCap = cap;
        if (meaningRowsShortfall() > 0) {
            const int level = m_narrowing;
            m_narrowing = 2;
            paintSections();
            layoutBody();
            m_narrowing = level;
        }
        --m_narrowing;
    }
}

int TEntry::firstSecondColumnX() const {
    const int pitch = RadicalButtonSize >= 48 ? 56 : (RadicalButtonSize >= 24 ? 30 : 20);
    return FirstSecondColumnX(UnfoldingLevel, basicWidth(), width(), pitch,
                              ScreenScale > 0 ? ScreenScale : 1.0);
}

// A box that scrolls keeps room for its bar right of the widest thing its
// rows hold: 20 more than that, as the widened columns give a box laid out
// to scroll. A box found to scroll only once placed (its column cut at the
// frame's bottom, the names under it) or drawn as wide as it stands would
// have its line ends and link arrows under the bar; one that does not
// scroll but stands narrower than its rows would cut them. It widens up to
// the frame's edge and never over a box to its right.
namespace {
// How far right the rows a box shows reach (0: nothing drawn there).
int rowsReach(const SectionPicture* part, const QList<RightReach>& reaches) {
    const int from = part->from(), head = part->headRows();
    const int rows = part->partSize().height() - head;
    int reach = 0;
    for (const RightReach& r : reaches)
        if ((r.Top >= from && r.Top < from + rows) || (head > 0 && r.Top < head)) reach = std::max(reach, r.Right);
    return reach;
}
bool scrolls(const QScrollArea* box, const SectionPicture* part) { return box->height() < part->partSize().height(); }
}  // namespace

void TEntry::keepBarRoom() {
    const QList<QScrollArea*> boxes = KBoxes + MBoxes + QList<QScrollArea*>{NPanelScrollBox};
    for (QScrollArea* box : boxes) {
        const auto* part = qobject_cast<const SectionPicture*>(box->widget());
        if (!part || !box->isVisibleTo(this)) continue;
        const bool kuns = part->property("section").toString() == QLatin1String("K");
        const int reach = rowsReach(part, kuns ? m_kunPaint.Reaches : m_meaningPaint.Reaches);
        const bool bar = scrolls(box, part);
        const int room = bar ? box->verticalScrollBar()->sizeHint().width() : 0;
        if (reach <= 0 || box->width() - 2 * box->frameWidth() >= reach + room) continue;
        int bound = width();
        for (const QScrollArea* other : boxes)
            if (other != box && other->isVisibleTo(this) && other->x() >= box->x() + box->width() &&
                other->y() < box->y() + box->height() && box->y() < other->y() + other->height())
                bound = std::min(bound, other->x());
        const int wanted = std::min(bar ? reach + 20 : reach + 2 * box->frameWidth(), bound - box->x());
        if (wanted > box->width()) box->resize(wanted, box->height());
    }
}

int TEntry::meaningRowsShortfall() const {
    int shortfall = 0;
    for (const QScrollArea* box : MBoxes + QList<QScrollArea*>{NPanelScrollBox}) {
        const auto* part = qobject_cast<const SectionPicture*>(box->widget());
        if (!part || !box->isVisibleTo(this)) continue;
        const int reach = rowsReach(part, m_meaningPaint.Reaches);
        if (reach <= 0) continue;
        int room = std::min(box->width(), width() - box->x()) - 2 * box->frameWidth();
        if (scrolls(box, part)) room -= box->verticalScrollBar()->sizeHint().width();
        shortfall = std::max(shortfall, reach - room);
    }
    return shortfall;
}

bool TEntry::meaningBoxScrolls() const {
    for (const QScrollArea* box : MBoxes)
        if (!box->isHidden() && box->widget() && box->height() < box->widget()->height()) return true;
    return false;
}

// Whether a header item would stand over a shown box, heading or separator
// of the sections.
bool TEntry::sectionsOverlap(const QRect& r) const {
    QList<const QWidget*> shown;
    for (const QScrollArea* box : KBoxes + MBoxes) shown << box;
    for (const QFrame* line : Partition + Partition2) shown << line;
    shown << NPanelScrollBox << InCompoundsLabel;
    for (const QWidget* w : shown)
        if (!w->isHidden() && w->geometry().intersects(r)) return true;
    return false;
}

// Where a section may be cut: the kuns at the end of each kun block (links
// and header lines start blocks), the meanings at every line, a whole
// meaning ending before the next numbered meaning line.
void TEntry::layoutColumns() {
    ColumnInput in;
    in.FirstTop = std::max(114, m_onBottom);  // the header's bottom keeps half an On line below it
    // A label that shows nothing counts with the height of a line of its font.
    const auto labelHeight = [](const QLabel* l) { return l->isHidden() ? l->fontMetrics().height() : l->height(); };
    in.Limit = SectionsLimit(height(), KanjiPanel->y() + KanjiPanel->height(), labelHeight(InCompoundsLabel),
                             labelHeight(OnLabel[0]), WorkScale);
    m_sectionsLimit = in.Limit;
    // The heading's line stands 15 under the kun box; the label's top 7
    // below the line less half its height, the meanings 4 under the label
    // (and under the reading group placed below it); a hidden heading leaves
    // the meanings at the label's top.
    const int labelOffset = 7 - int(std::lround(InCompoundsLabel->height() / 2.0));
    in.HeadingHeight = labelOffset + (InCompoundsLabel->isHidden() ? 0 : InCompoundsLabel->height() + 4);
    if (!InCompoundsLabel->isHidden() && m_readingsUnderHeading) in.HeadingHeight += CompoundReadingImage->height();
    in.SectionGap = 15;
    // A nominal meaning (its heading hidden) starts 32 higher; without kuns
    // the heading stands 12 higher.
    in.UpShift = LastDecodedKanji.MeaningArray[1].startsWith(QLatin1Char('=')) ? 32
                 : LastDecodedKanji.KunArray[1].isEmpty()                       ? 12
                                                                                : 0;
    if (m_kunPicture)
        for (int i = 0; i < m_kunPaint.LineBottoms.size() && i < m_kunLines.size(); ++i) {
            const bool blockEnds = i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
                                   m_kunLines[i + 1].LineKind == EntryLine::MeaningLine;
            // A comment set off by "++" ends a kun of its own above it.
            for (const auto& e : m_kunPaint.InnerKunEdges)
                if (e.first == i && e.second < m_kunPaint.LineBottoms[i] &&
                    (in.KunEdges.isEmpty() || e.second > in.KunEdges.last()))
                    in.KunEdges << e.second;
            if (blockEnds) in.KunEdges << m_kunPaint.LineBottoms[i];
            in.KunLineEdges << m_kunPaint.LineBottoms[i];
        }
    // The names: from their heading's line to the end of the meaning picture.
    m_namesLine = -1;
    m_namesFrom = -1;
    for (int i = 0; i < m_meaningLines.size() && m_namesLine < 0; ++i)
        for (const EntryRun& r : m_meaningLines[i].Runs)
            if (r.Style == RunStyle::NamesHeading) m_namesLine = i;
    if (m_namesLine >= 0 && m_meaningPicture)
        m_namesFrom = m_namesLine == 0 ? 0 : m_meaningPaint.LineBottoms.value(m_namesLine - 1);
    const int meaningLineCount = m_namesLine >= 0 ? m_namesLine : int(m_meaningLines.size());
    if (m_meaningPicture)
        for (int i = 0; i < m_meaningPaint.LineBottoms.size() && i < meaningLineCount; ++i) {
            in.MeaningEdges << m_meaningPaint.LineBottoms[i];
            in.MeaningEnds << (i + 1 == meaningLineCount || m_meaningLines[i + 1].LineKind == EntryLine::MeaningLine);
        }
    // Room kept under the meanings for the names in a one-column entry. A
    // short frame keeps its room for the kuns and compounds (the allowance
    // would leave them no line): the names then go where there is room left.
    if (m_namesLine >= 0 && UnfoldingLevel <= 2 && !LastDecodedKanji.ReadingsInNames[1].isEmpty() &&
        in.Limit - in.FirstTop >= 3 * NamesAllowance)
        in.NamesAllowance = NamesAllowance;
    in.HasNames = m_namesLine >= 0;
    in.ReadingsUnderHeading = !InCompoundsLabel->isHidden() && m_readingsUnderHeading;
    in.ReadingsHeight = CompoundReadingImage->height();
    in.FrameHeight = height();
    in.SmallGlyphs = RadicalButtonSize <= 16;
    in.KunLineHeight = std::max(1, QFontMetrics(EntryStyleFont(RunStyle::Translation).Font).height());
    // The counts of the folded entry ("!" before the kuns) in one column;
    // with the larger glyphs every compound is shown.
    if (UnfoldingLevel <= 2) {
        const DecodedKanji& d = LastDecodedKanji;
        in.VisibleKuns = d.NumberOfVisibleKuns;
        in.VisibleCompounds = RadicalButtonSize > 16 ? 100 : d.NumberOfVisibleCompounds;
        // The sub-meanings shown of the last kun shown: a kun edge of their
        // own where the next sub-meaning starts.
        const int k = d.NumberOfVisibleKuns, s = d.NumberOfVisibleMeanings;
        if (k >= 1 && k < 100 && s >= 1 && s < 100 && k <= m_kunPaint.SubMeaningBorders.size()) {
            // The edge index of the k-th kun: the blocks that end before its header.
            int edge = 0, headers = 0;
            for (int i = 0; i < m_kunLines.size() && i < m_kunPaint.LineBottoms.size(); ++i) {
                if (m_kunLines[i].LineKind == EntryLine::Header && ++headers == k) break;
                for (const auto& e : m_kunPaint.InnerKunEdges)
                    if (e.first == i && in.KunEdges.contains(e.second)) ++edge;
                const bool blockEnds = i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
                                       m_kunLines[i + 1].LineKind == EntryLine::MeaningLine;
                if (blockEnds) ++edge;
            }
            const int border = m_kunPaint.SubMeaningBorders[k - 1].value(s + 1);
            const int above = edge >= 1 ? in.KunEdges.value(edge - 1) : 0;
            if (headers == k && edge < in.KunEdges.size() && border > above && border < in.KunEdges[edge]) {
                in.KunEdges.insert(edge, border);
                in.VisibleMeaningsBorder = edge + 1;
            }
        }
    }
    // The picture ends a little below the last line: the last box shows it all.
    if (!in.KunEdges.isEmpty()) in.KunEdges.last() = std::max(in.KunEdges.last(), pictureHeight(m_kunPicture));
    if (!in.KunLineEdges.isEmpty()) in.KunLineEdges.last() = std::max(in.KunLineEdges.last(), pictureHeight(m_kunPicture));
    if (!in.MeaningEdges.isEmpty())
        in.MeaningEdges.last() = m_namesFrom >= 0 ? m_namesFrom : std::max(in.MeaningEdges.last(), pictureHeight(m_meaningPicture));
    int limit = in.Limit;
    int columnTop = 114;
    int closeGapBox = 0;
    // Rows of the first kun's header shown over the second kun column (0: none).
    int kunHeadRows = 0;
    QList<QPair<int, int>> kunHeadBands;  // picture rows (top, count) of those header rows
    int kunHeadClip = 0;                  // shown left of this x
    QList<Separator> separators;
    const int basic = basicWidth();
    if (UnfoldingLevel >= 3) {
        WideColumnInput w;
        w.Level = UnfoldingLevel;
        w.Limit = in.Limit;
        w.FrameHeight = height();
        w.FirstTop = in.FirstTop;
        w.BasicWidth = basic;
        // The columns share the frame's width, not the window's: the window
        // is wider than the entry, and a third column measured against it
        // ran past the frame's edge, its line ends and arrows cut there.
        w.FormWidth = width();
        w.CellPitch = RadicalButtonSize >= 48 ? 56 : (RadicalButtonSize >= 24 ? 30 : 20);
        w.ScreenScale = ScreenScale > 0 ? ScreenScale : 1.0;
        w.HeadingHeight = in.HeadingHeight;
        w.UpShift = in.UpShift;
        w.KunEdges = in.KunEdges;
        // The first kun column may also end inside a kun, before one of its
        // numbered sub-meanings; the boxes themselves end at kun ends.
        w.KunSubMeanings.resize(w.KunEdges.size());
        for (int i = 0, header = 0; i < m_kunLines.size() && i < m_kunPaint.LineBottoms.size(); ++i) {
            if (m_kunLines[i].LineKind != EntryLine::Header) continue;
            // The kun the header starts: the first whose edge lies below it.
            const int headerTop = i > 0 ? m_kunPaint.LineBottoms[i - 1] : 0;
            int block = 0;
            while (block < w.KunEdges.size() && w.KunEdges[block] <= headerTop) ++block;
            const QList<int> tops = m_kunPaint.SubMeaningTops.value(header);
            const QList<int> borders = m_kunPaint.SubMeaningBorders.value(header);
            ++header;
            // A sub-meaning under a comment's own edge belongs to the part below it.
            for (qsizetype t = 1; t < tops.size() && tops[t] >= 0; ++t) {
                int b = block;
                while (b + 1 < w.KunEdges.size() && w.KunEdges[b] <= tops[t]) ++b;
                if (b < w.KunSubMeanings.size()) w.KunSubMeanings[b] << KunSubMeaning{tops[t], borders.value(t)};
            }
        }
        // The first kun's reading: the header's first row left of where its
        // translation starts, and the transcription row under it. The text
        // of sub-meaning 1 on those rows stays in the first column only.
        const QList<int>& bottoms = m_kunPaint.LineBottoms;
        if (!m_kunLines.isEmpty() && m_kunLines[0].LineKind == EntryLine::Header && !bottoms.isEmpty() &&
            m_kunPaint.FirstRowBottoms.size() == bottoms.size() && m_kunPaint.ReadingEnds.size() == bottoms.size()) {
            kunHeadBands << qMakePair(0, m_kunPaint.FirstRowBottoms[0]);
            kunHeadClip = m_kunPaint.ReadingEnds[0];
            for (int i = 1; i < m_kunLines.size() && i < bottoms.size() && m_kunLines[i].LineKind == EntryLine::BelowHeader; ++i)
                if (bottoms[i] > bottoms[i - 1]) kunHeadBands << qMakePair(bottoms[i - 1], bottoms[i] - bottoms[i - 1]);
            for (const auto& band : kunHeadBands) w.FirstKunHeader += band.second;
            for (int i = 0; i < m_kunLines.size() && i < bottoms.size() && w.FirstKunEnd == 0; ++i)
                if (i + 1 == m_kunLines.size() || m_kunLines[i + 1].LineKind == EntryLine::Header ||
                    m_kunLines[i + 1].LineKind == EntryLine::MeaningLine)
                    w.FirstKunEnd = bottoms[i];
        }
        w.KunReaches = m_kunPaint.Reaches;
        w.MeaningEdges = in.MeaningEdges;
        for (int i = 0; i < in.MeaningEdges.size(); ++i)
            w.MeaningLines << (i < m_meaningLines.size() && m_meaningLines[i].LineKind == EntryLine::MeaningLine);
        w.MeaningReaches = m_meaningPaint.Reaches;
        if (m_namesFrom >= 0) w.NamesHeight = std::max(1, pictureHeight(m_meaningPicture) - m_namesFrom);
        const WideLayout wide = ArrangeWideColumns(w);
        SecondColumnX = wide.SecondColumnX;
        ThirdColumnX = wide.ThirdColumnX;
        limit = wide.Limit;
        columnTop = wide.ColumnTop;
        closeGapBox = wide.CloseGapBox;
        m_columns = ColumnLayout();
        m_columns.HeadingY = wide.HasHeading && !in.MeaningEdges.isEmpty() ? wide.HeadingTop : -1;
        m_columns.HeadingLeft = wide.HeadingLeft;
        auto columnOf = [&](int x) { return x <= 10 ? 0 : (wide.ThirdColumnX > 0 && x >= wide.ThirdColumnX ? 2 : 1); };
        m_columns.HeadingColumn = columnOf(wide.HeadingLeft + 10);
        for (const WideBox& b : wide.Boxes) {
            if (b.Section == 'K' && b.To <= b.From) continue;  // no kuns
            if (b.Section == 'K' && b.HeadRows > 0) kunHeadRows = b.HeadRows;
            ColumnBox c;
            c.Section = b.Section;
            c.Column = columnOf(b.X);
            c.From = b.From;
            c.To = b.To;
            c.X = b.X;
            c.Y = b.Y;
            c.Width = b.Width;
            c.Height = b.Height;
            c.Hidden = b.Hidden;
            m_columns.Boxes << c;
            if (!b.Hidden) m_columns.Columns = std::max(m_columns.Columns, c.Column + 1);
        }
        for (const WidePartition& p : wide.Partitions) separators << Separator{p.X, p.Top, p.Height};
    } else {
        m_columns = ArrangeColumns(in);
        closeGapBox = 1;
    }

    for (QScrollArea* box : KBoxes + MBoxes) box->hide();
    for (QFrame* line : Partition + Partition2) line->hide();
    const int colW = columnWidth();
    const int pitch = colW + 14;
    auto columnX = [&](int column) { return 10 + column * pitch; };
    // The right edges each box reaches, numbered per section from 1.
    m_kEdges.clear();
    m_mEdges.clear();
    {
        int kn = 0, mn = 0;
        for (const ColumnBox& b : m_columns.Boxes) {
            const bool kun = b.Section == 'K';
            RecordBoxEdges(kun ? m_kEdges : m_mEdges, kun ? ++kn : ++mn, kun ? m_kunPaint.Reaches : m_meaningPaint.Reaches,
                           b.From, b.To);
        }
    }
    // The heading; where it stands lower than its line asks (under the
    // header's bottom), the meanings under it move down with it.
    if (m_columns.HeadingY >= 0) {
        const int left = m_columns.HeadingLeft >= 0 ? m_columns.HeadingLeft : columnX(m_columns.HeadingColumn) - 10;
        const int labelY = setInCompoundsLabel(left, m_columns.HeadingY);
        const int lower = labelY - (m_columns.HeadingY + labelOffset);
        for (ColumnBox& b : m_columns.Boxes)
            if (lower > 0 && b.Section == 'M' && !b.Hidden && b.Y == m_columns.HeadingY + in.HeadingHeight &&
                (b.X < 0 ? b.Column == m_columns.HeadingColumn : true)) {
                b.Y += lower;
                b.Height = std::max(0, std::min(b.Height, limit - b.Y));
                break;
            }
    }
    FitMeaningBoxesToTheirRows(m_columns.Boxes);
    // No box passes the frame's bottom. The widened layout lets a meaning
    // box end a few rows below the limit, which may lie a pixel above the
    // frame's bottom: such a box ends at its last line inside the frame and
    // scrolls, or its last line would be shown nowhere.
    for (ColumnBox& b : m_columns.Boxes) {
        const int room = height() - b.Y;
        if (b.Hidden || b.Height <= room || room <= 0) continue;
        // The second kun column's rows stand under the header rows it opens with.
        const int head = b.Section == 'K' && b.Column > 0 ? kunHeadRows : 0;
        int whole = 0;
        for (int e : (b.Section == 'K' ? m_kunPaint : m_meaningPaint).LineBottoms)
            if (e > b.From && head + e - b.From <= room) whole = std::max(whole, head + e - b.From);
        // Whole lines when they fill most of the room (a tall line is shown in part).
        b.Height = whole * 3 >= room * 2 ? whole : room;
    }
    int k = 0, m = 0;
    // Hidden boxes let go of the images they showed.
    for (QScrollArea* box : KBoxes + MBoxes) qobject_cast<SectionPicture*>(box->widget())->clearPicture();
    for (const ColumnBox& b : m_columns.Boxes) {
        QScrollArea* box = b.Section == 'K' ? KBoxes.value(k++) : MBoxes.value(m++);
        if (!box || b.Hidden) continue;
        const std::shared_ptr<EntryPicture>& picture = b.Section == 'K' ? m_kunPicture : m_meaningPicture;
        auto* label = qobject_cast<SectionPicture*>(box->widget());
        // The box paints its rows from the section's image: no copy of them.
        // The second kun column shows the rows of the one kun picture from
        // the cut, not kuns drawn again: both columns have the same width,
        // so a second drawing would give the very same rows, and the
        // plain-text copy would hold the continued lines twice. Each line
        // keeps the x it was drawn at; a continued sub-meaning drawn afresh
        // would start after the number drawn last in the first column, which
        // may be another kun's. Going on inside the first kun, the column
        // opens with that kun's header rows, the rows up to the cut left out.
        const int head = b.Section == 'K' && b.Column > 0 ? kunHeadRows : 0;
        label->setPicture(picture, b.From, std::max(1, b.To - b.From));
        if (head > 0) label->setHead(kunHeadBands, kunHeadClip);
        const QSize part = label->partSize();
        label->setProperty("from", b.From);
        int boxX = b.X >= 0 ? b.X : columnX(b.Column);
        int boxW = b.Width >= 0 ? b.Width : colW + 2;
        // A box set in from its column moves back, as far as the column's
        // own x, rather than pass the frame's right edge, and one still too
        // wide is cut to the frame: its line ends and bar would be out of
        // reach.
        if (b.X >= 0 && boxX + boxW > width()) {
            const int column = ThirdColumnX > 0 && boxX >= ThirdColumnX ? ThirdColumnX
                               : boxX >= SecondColumnX                  ? SecondColumnX
                                                                        : boxX;
            // Never back over a box of the column before it (a kun box
            // widened for its bar): that box's rows or bar would be covered.
            int clear = column;
            for (const QScrollArea* other : KBoxes + MBoxes)
                if (other != box && other->isVisibleTo(this) && other->x() + other->width() <= boxX &&
                    other->y() < b.Y + b.Height && b.Y < other->y() + other->height())
                    clear = std::max(clear, other->x() + other->width());
            boxX = std::max(clear, width() - boxW);
            boxW = std::max(1, std::min(boxW, width() - boxX));
        }
        box->setGeometry(boxX, b.Y, boxW, std::max(0, b.Height));
        // Scrolled to its end, the box still starts with a whole line: the
        // picture gets blank room below it up to the next line's top.
        if (const int end = part.height() - std::max(0, b.Height); end > 0) {
            int top = end;
            for (int t : boxLineTops(box))
                if (t >= end && t < part.height()) {
                    top = t;
                    break;
                }
            label->resize(part.width(), top + std::max(0, b.Height));
        }
        box->verticalScrollBar()->setValue(0);
        box->setProperty("restedAt", 0);
        box->show();
    }
    if (m_columns.HeadingY < 0 || InCompoundsLabel->text().isEmpty()) {
        InCompoundsLabel->hide();
        InCompoundsBevel1->hide();
        InCompoundsBevel2->hide();
        CompoundReadingImage->hide();
    }
    placeNamesBox(limit, UnfoldingLevel >= 3 ? SecondColumnX : columnX(1), basic - 23 + 2, columnTop, separators);
    if (closeGapBox > 0) closeMeaningGap(closeGapBox, limit);
    keepBarRoom();
    placeSplitter();
    // Made equal again once the names have placed theirs: a line before names
    // in the third column is set only now.
    EqualPartitionHeights(separators);
    QList<QRect> links;
    for (const QLabel* item : LinkImage + LinkLabel)
        if (item->isVisibleTo(this)) links << item->geometry();
    KeepLinesOffItems(separators, links);
    for (int i = 0; i < separators.size() && i < Partition.size(); ++i) {
        const Separator& s = separators[i];
        if (s.Height <= 0) continue;
        Partition[i]->setGeometry(s.X, s.Top, 1, s.Height);
        Partition2[i]->setGeometry(s.X + 2, s.Top, 1, s.Height);
        Partition[i]->show();
        Partition2[i]->show();
    }
}

// A meaning box a few rows too long for the frame loses that much of the
// blank room above the first rhomb-marked word rather than scroll for it.
void TEntry::closeMeaningGap(int index, int limit) {
    if (ScreenScale != 1.0 || m_namesLine >= 0 || !m_meaningPicture) return;
    int gapStart = -1;
    for (int i = 1; i < m_meaningLines.size() && i < m_meaningPaint.LineBottoms.size(); ++i)
        if (m_meaningLines[i].RhombGap) {
            gapStart = m_meaningPaint.LineBottoms[i - 1];
            break;
        }
    if (gapStart < 1) return;
    int mi = 0;
    for (ColumnBox& b : m_columns.Boxes) {
        if (b.Section != 'M') continue;
        QScrollArea* box = MBoxes.value(mi++);
        if (mi != index) continue;
        if (!box || b.Hidden || gapStart < b.From || gapStart >= b.To) return;
        const int part = b.To - b.From;
        const int overflow = part + box->y() - (limit + 1);
        if (overflow <= 0 || overflow >= 22) return;
        auto* picture = qobject_cast<SectionPicture*>(box->widget());
        picture->setGap(gapStart + overflow, overflow);
        b.Height = part - overflow;
        box->resize(box->width(), b.Height);
        box->verticalScrollBar()->setValue(0);
        return;
    }
}

void TEntry::placeSeparator(QList<Separator>& separators, int index, int x, int top, int height) const {
    // A line that would reach the frame's bottom stops a little higher.
    if (top + height + 28 > this->height()) height -= 5;
    while (separators.size() <= index) separators << Separator{};
    separators[index] = {x, top, std::max(0, height)};
}

// The names box: under the meanings, cut to whole lines where the frame
// ends; in a one-column entry a cut box stands on the frame's bottom when
// there is room, in a wider one it moves to the top of the second column.
bool TEntry::NamesWithoutHeading() const {
    if (m_namesLine < 0) return false;
    if (m_namesLine + 1 >= m_meaningLines.size()) return true;
    for (const EntryRun& r : m_meaningLines[m_namesLine + 1].Runs)
        if (r.Style == RunStyle::NamesReading || r.Style == RunStyle::NamesKanaReading) return false;
    return true;
}

void TEntry::placeNamesBox(int limit, int secondColumnX, int boxWidth, int columnTop, QList<Separator>& separators) {
    QScrollArea* box = NPanelScrollBox;
    auto* picture = qobject_cast<SectionPicture*>(box->widget());
    box->hide();
    if (m_namesFrom < 0 || !m_meaningPicture) return;
    const int namesHeight = std::max(1, pictureHeight(m_meaningPicture) - m_namesFrom);
    // The bottoms of the names' lines, from the box's top.
    QList<int> nameEdges;
    for (int i = m_namesLine; i < m_meaningPaint.LineBottoms.size() && i < m_meaningLines.size(); ++i)
        nameEdges << m_meaningPaint.LineBottoms[i] - m_namesFrom;
    const int frame = height();
    // Cut to the last line that ends inside the frame.
    const auto fit = [&] {
        if (box->y() + box->height() <= frame) return;
        int h = 0;
        for (int e : nameEdges)
            if (box->y() + e < frame) h = e;
        if (h == 0 && !nameEdges.isEmpty()) h = std::max(0, frame - 10 - box->y());
        box->resize(box->width(), std::max(0, h));
    };
    picture->setPicture(m_meaningPicture, m_namesFrom, namesHeight);
    picture->setProperty("from", m_namesFrom);
    box->verticalScrollBar()->setValue(0);
    box->setProperty("restedAt", 0);
    // The shown meaning boxes, in order.
    QList<QScrollArea*> meaningBoxes;
    {
        int mi = 0;
        for (const ColumnBox& b : m_columns.Boxes)
            if (b.Section == 'M') {
                QScrollArea* mb = MBoxes.value(mi++);
                meaningBoxes << (b.Hidden ? nullptr : mb);
            }
    }
    QScrollArea* first = meaningBoxes.value(0);
    // The last meaning box after the first (the third, when there are three):
    // names placed under it stand over no other meanings.
    QScrollArea* second = nullptr;
    for (qsizetype i = 1; i < meaningBoxes.size(); ++i)
        if (meaningBoxes[i]) second = meaningBoxes[i];
    // A second meaning box with a first one shown beside it: the top of its
    // column is free, so it may rise to make room for the names.
    const bool secondMayRise = second && first;
    // The only meaning box may stand in the second column itself: the names
    // then go under it there, not over it.
    if (!second && first && UnfoldingLevel > 2 && first->x() >= secondColumnX) second = first;
    bool secondColumn = second && UnfoldingLevel > 2;
    int bottom = 0;
    if (!secondColumn) {
        // Under the meanings (or the kuns), and not over the header.
        QScrollArea* kuns = KPanelScrollBox;
        int top = 117;
        if (first && first->isVisibleTo(this)) top = first->y() + first->height() + 16;
        else if (kuns->isVisibleTo(this)) top = kuns->y() + kuns->height() + 16;
        bottom = top - 16;
        top = std::max(top, m_onBottom + 20);
        box->setGeometry(10, top, boxWidth, namesHeight);
        fit();
        secondColumn = UnfoldingLevel > 2 && box->height() < namesHeight;
    }
    // The heading and the first line of names: what a names box shows at least.
    const int need = std::min(namesHeight, nameEdges.value(1, namesHeight));
    // A meaning box with the names under it gives them room: cut to whole
    // lines, it keeps half its height or more when the names then show
    // whole within the limit, and less when only that leaves the names'
    // first line whole above the frame's bottom. False when even no meaning
    // line at all would leave that room.
    const auto giveNamesRoom = [&](QScrollArea* above) {
        const int most = frame - 17 - need - above->y();
        if (most <= 0) return false;
        const int room = std::min(most, std::max(above->height() / 2, limit - namesHeight - 16 - above->y()));
        int h = 0;
        for (const int t : boxLineTops(above))
            if (t <= room) h = std::max(h, t);
        if (h <= 0) h = room;
        above->resize(above->width(), std::min(above->height(), h));
        // Scrolling now, it keeps room for its bar right of its longest
        // line, as a box laid out to scroll does: a box as wide as its
        // lines would have their ends under the bar.
        const auto* part = qobject_cast<const SectionPicture*>(above->widget());
        if (part && above->height() < part->partSize().height()) {
            const int from = part->property("from").toInt();
            int reach = 0;
            for (const RightReach& r : m_meaningPaint.Reaches)
                if (r.Top >= from && r.Top < from + part->partSize().height()) reach = std::max(reach, r.Right);
            const int wanted = std::min(reach + 20, width() - above->x());
            if (above->width() < wanted) above->resize(wanted, above->height());
        }
        box->move(box->x(), above->y() + above->height() + 16);
        box->resize(box->width(), namesHeight);
        fit();
        return true;
    };
    // At fold level 4 a third column that nothing stands in: the names'
    // room, rather than a shrunken meaning box beside it.
    const auto freeThirdColumn = [&]() {
        if (UnfoldingLevel < 4 || ThirdColumnX <= secondColumnX || ThirdColumnX + 11 + 100 > width()) return false;
        for (const QScrollArea* b : KBoxes + MBoxes)
            if (!b->isHidden() && b->x() + b->width() > ThirdColumnX) return false;
        return true;
    };
    // Whether the names, whole, fit at the top of the second column with
    // nothing there: no box (nor the 16 kept above one), no heading, no item
    // of the header or its links, and inside the limit.
    const auto topOfColumnFree = [&]() {
        if (columnTop + namesHeight > limit) return false;
        const int x = std::max(secondColumnX, std::min(secondColumnX + 11, width() - boxWidth));
        const QRect top(x, columnTop, std::min(boxWidth, width() - x), namesHeight);
        // The frame's own items and those of a layer as large as the frame.
        const auto layer = [&](const QWidget* w) { return w->parentWidget() == this && w->geometry().contains(rect()); };
        for (const QWidget* w : findChildren<QWidget*>()) {
            const QWidget* parent = w->parentWidget();
            if (w == box || layer(w) || !(parent == this || layer(parent)) || !w->isVisibleTo(this)) continue;
            if (Partition.contains(w) || Partition2.contains(w)) continue;
            const bool section = KBoxes.contains(w) || MBoxes.contains(w);
            const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
            if (r.adjusted(0, section ? -16 : 0, 0, 0).intersects(top)) return false;
        }
        return true;
    };
    // A box cut where it stood first (at the frame's bottom) takes back the
    // rows it lost as it rises to end at `bottom`: whole lines, up to y 10,
    // over nothing shown above it. Rising at its cut height, it scrolled
    // under blank room at its column's top.
    const auto regainRows = [&](QScrollArea* rising, int bottom) {
        auto* part = qobject_cast<SectionPicture*>(rising->widget());
        const int rows = boxRows(rising);
        if (!part || rising->height() >= rows) return;
        int h = 0;
        for (const int t : boxLineTops(rising))
            if (t <= bottom - 10 && t > h) h = t;
        if (rows <= bottom - 10) h = rows;
        if (h <= rising->height()) return;
        const QRect grown(rising->x(), bottom - h, rising->width(), h);
        QList<const QWidget*> others{InCompoundsLabel, CompoundReadingImage};
        for (const QScrollArea* b : KBoxes + MBoxes)
            if (b != rising) others << b;
        for (const QWidget* w : others)
            if (!w->isHidden() && w->geometry().intersects(grown)) return;
        rising->resize(rising->width(), h);
        // Scrolled to its end, it still starts with a whole line.
        int end = rows - h, top = std::max(0, end);
        for (const int t : boxLineTops(rising))
            if (t >= end && t < rows) {
                top = t;
                break;
            }
        part->resize(part->partSize().width(), end > 0 ? top + h : part->partSize().height());
    };
    if (secondColumn) {
        // At the top of the second column, or under the second meaning box.
        // Under the last meaning box, in its own column (the third, when the
        // kuns take two), so that they never stand over other meanings.
        int y = second ? second->y() + second->height() + 16 : columnTop;
        const int wantedX = second ? second->x() + 11 : secondColumnX + 11;
        // 11 in from its column, but never past the frame's right edge: the
        // names' ends and the box's bar would be out of reach.
        const int x = std::max(second ? second->x() : secondColumnX, std::min(wantedX, width() - boxWidth));
        box->setGeometry(x, y, std::min(boxWidth, width() - x), namesHeight);
        bool inThirdColumn = false;
        const bool cutUnderOnlyBox = second && !secondMayRise && box->y() + box->height() > limit;
        if (cutUnderOnlyBox && topOfColumnFree()) {
            // The top of the second column stands empty (its first kun placed
            // low, level with the first column's end): the names go there
            // whole, and the meanings keep their whole box.
            const int topX = std::max(secondColumnX, std::min(secondColumnX + 11, width() - boxWidth));
            box->setGeometry(topX, columnTop, std::min(boxWidth, width() - topX), namesHeight);
            fit();
        } else if (cutUnderOnlyBox && freeThirdColumn()) {
            // The third column stands empty: the names go to its top, and
            // the meanings keep their whole box.
            const int x3 = std::min(ThirdColumnX + 11, width() - boxWidth);
            box->setGeometry(std::max(ThirdColumnX, x3), columnTop, std::min(boxWidth, width() - std::max(ThirdColumnX, x3)),
                             namesHeight);
            fit();
            inThirdColumn = true;
        } else if (cutUnderOnlyBox) {
            // The only meaning box shown stands under the kuns of its column
            // or under its heading: rising, it would cover them. It gives the
            // names their room instead, cut to whole lines, and scrolls.
            giveNamesRoom(second);
        } else if (box->y() + box->height() > limit) {
            box->move(box->x(), limit - namesHeight);
            if (second) {
                regainRows(second, box->y() - 16);
                // The second meaning box ends 16 above the names; kept inside
                // the frame, the names under it are cut to whole lines.
                second->move(second->x(), box->y() - 16 - second->height());
                if (second->y() < 10) {
                    second->move(second->x(), 10);
                    box->move(box->x(), second->y() + second->height() + 16);
                    fit();
                    // Risen as far as it may, the box would leave the names
                    // less than a line: it gives them room and scrolls.
                    if (box->height() < need) giveNamesRoom(second);
                }
                columnTop = second->y();
            }
        }
        // The line before the names reaches as far down as the two columns
        // it separates: the first column may end below the names.
        const int columnsEnd = UnfoldingLevel >= 4 && ThirdColumnX > secondColumnX ? ThirdColumnX : width();
        int lowest = box->y() + box->height();
        if (first) lowest = std::max(lowest, first->y() + first->height());
        for (const QScrollArea* b : KBoxes + MBoxes)
            if (!b->isHidden() && b->x() < columnsEnd) lowest = std::max(lowest, b->y() + b->height());
        if (inThirdColumn) {
            // A line between the second column and the names.
            int right = 0, bottom = box->y() + box->height();
            for (const QScrollArea* b : KBoxes + MBoxes)
                if (!b->isHidden() && b->x() >= secondColumnX) {
                    right = std::max(right, b->x() + b->width());
                    bottom = std::max(bottom, b->y() + b->height());
                }
            placeSeparator(separators, 1, SeparatorX(right, box->x() - 11), 10, bottom - 10);
            // And one between the first two columns, when the columns set
            // none there (every meaning under the second kun column): the
            // names' line alone would leave those two run together.
            if (separators.isEmpty() || separators[0].Height <= 0) {
                int leftRight = 0, columnsBottom = 0;
                for (const QScrollArea* b : KBoxes + MBoxes)
                    if (!b->isHidden()) {
                        if (b->x() < secondColumnX) leftRight = std::max(leftRight, b->x() + b->width());
                        if (b->x() < ThirdColumnX) columnsBottom = std::max(columnsBottom, b->y() + b->height());
                    }
                if (leftRight > 0) placeSeparator(separators, 0, SeparatorX(leftRight, secondColumnX), 10, columnsBottom - 10);
            }
        }
        // This line replaces the one between the first two columns. It
        // starts as high as the second column does: kuns continued above the
        // column's heading stand beside the first column too.
        else if (wantedX == secondColumnX + 11) {
            int top = columnTop;
            for (const QScrollArea* b : KBoxes + MBoxes)
                if (!b->isHidden() && b->x() >= secondColumnX && b->x() < columnsEnd) top = std::min(top, std::max(10, b->y()));
            placeSeparator(separators, 0, secondColumnX - 5, top, lowest - top);
        }
        // Names under meanings set 11 in from the second column (under its
        // second kun box): the columns' line stays where it is and reaches
        // down to the names, or their last lines would stand beside none.
        else if (second && second->x() < columnsEnd && !separators.isEmpty() && separators[0].Height > 0 &&
                 lowest > separators[0].Top + separators[0].Height) {
            const Separator s = separators[0];
            placeSeparator(separators, 0, s.X, s.Top, lowest - s.Top);
        }
        m_columns.Columns = std::max(m_columns.Columns, 2);
    } else {
        QScrollArea* last = nullptr;
        for (QScrollArea* mb : meaningBoxes)
            if (mb) last = mb;
        if (box->height() < nameEdges.value(0) && last) {
            // Not even the names' heading fits under the meanings: the meaning box
            // scrolls on into them, or they could not be reached at all.
            auto* part = qobject_cast<SectionPicture*>(last->widget());
            const int from = part->property("from").toInt();
            const int rows = std::max(1, pictureHeight(m_meaningPicture) - from);
            part->setPicture(m_meaningPicture, from, rows);
            // Scrolled to its end, the box still starts with a whole line.
            const int end = rows - last->height();
            int top = std::max(0, end);
            for (int t : boxLineTops(last))
                if (t >= end && t < rows) {
                    top = t;
                    break;
                }
            if (end > 0) part->resize(part->partSize().width(), top + last->height());
            return;
        }
        if (box->height() < namesHeight && box->height() > 0 && limit - 17 - box->height() - 22 > bottom) {
            // Cut in one column with room to spare: the box stands on the frame's bottom.
            const QFont ref = EntryHeaderFont(dfKanjiPhonRefFont).Font;
            const int h = box->height() + (ref.pixelSize() > 0 ? ref.pixelSize() : int(std::lround(ref.pointSizeF()))) + 14;
            box->setGeometry(box->x(), frame - 6 - h, box->width(), h);
            if (WorkScale == 1.0) {
                // The meanings and their heading close up towards the kuns by 6.
                setInCompoundsLabel(0, InCompoundsLabel->y() - 6);
                if (first) {
                    // Never over the heading, which stays under the header's bottom.
                    int top = first->y() - 6;
                    const QLabel* l = InCompoundsLabel;
                    if (!l->isHidden()) top = std::max(top, l->y() + l->height());
                    if (!CompoundReadingImage->isHidden() && m_readingsUnderHeading)
                        top = std::max(top, CompoundReadingImage->y() + CompoundReadingImage->height());
                    first->move(first->x(), std::min(first->y(), top));
                    int mi = 0;
                    for (ColumnBox& b : m_columns.Boxes)
                        if (b.Section == 'M' && mi++ == 0) b.Y = first->y();
                }
            }
        }
    }
    if (box->height() > 0) box->show();
}

const QImage& TEntry::kunImage() const { return wholeImage(m_kunPicture); }

const QImage& TEntry::meaningImage() const { return wholeImage(m_meaningPicture); }

QList<int> TEntry::boxLineTops(const QScrollArea* box) const {
    const bool kuns = box->widget()->property("section").toString() == QLatin1String("K");
    const QList<int>& bottoms = kuns ? m_kunPaint.LineBottoms : m_meaningPaint.LineBottoms;
    const int from = box->widget()->property("from").toInt();
    const auto* part = qobject_cast<const SectionPicture*>(box->widget());
    const int gap = part ? part->gapRows() : 0;
    // Rows of a kun's header shown above the part push its lines down.
    const int head = part ? part->headRows() : 0;
    QList<int> tops{0};
    for (int e : bottoms) {
        if (head > 0 && e - 1 < from) continue;
        // Lines below a gap taken out of the part stand higher by it.
        const int t = head + e - 1 - from - (gap > 0 && e - 1 >= part->gapAt() ? gap : 0);
        if (t > 0) tops << t;
    }
    return tops;
}

// One column with both boxes, one of them cut: a handle at the frame's right
// edge between the boxes moves their boundary.
void TEntry::placeSplitter() {
    QScrollArea* k = KPanelScrollBox;
    QScrollArea* m = MPanelScrollBox;
    const int line = QFontMetrics(EntryStyleFont(RunStyle::Translation).Font).height();
    if (!PanelSplitterShouldAppear(UnfoldingLevel, !k->isHidden(), !m->isHidden(), boxRows(k), boxRows(m), line,
                                   k->height(), m->height()) ||
        m_columns.Columns != 1) {
        PanelSplitter->hide();
        return;
    }
    const int top = k->y() + k->height() + 1;
    PanelSplitter->setGeometry(width() - 41, top, 41, std::max(4, m->y() - top - 2));
    PanelSplitter->show();
    PanelSplitter->raise();
}

void TEntry::panelSplitterDrag(int proposedBoundary) {
    QScrollArea* k = KPanelScrollBox;
    QScrollArea* m = MPanelScrollBox;
    SplitterState s;
    s.KunTop = k->y();
    s.KunImageHeight = boxRows(k);
    s.MeaningBottom = m->y() + m->height();
    s.MeaningImageHeight = boxRows(m);
    s.KunShowsAll = k->height() >= s.KunImageHeight;
    s.MeaningShowsAll = m->height() >= s.MeaningImageHeight;
    const int f = PanelSplitterBoundary(proposedBoundary, s);
    const int delta = f - (k->y() + k->height() + 1);
    if (delta == 0) return;
    // The kun box takes what the meaning box gives; the heading's line
    // follows the boundary (13 under it with the reading group under the
    // label, else 14) and the meanings keep their distance to the heading.
    k->resize(k->width(), std::max(0, k->height() + delta));
    const int labelBefore = InCompoundsLabel->y();
    const int labelY = setInCompoundsLabel(0, f + (m_readingsUnderHeading ? 13 : 14));
    const int moved = labelY - labelBefore;
    m->setGeometry(m->x(), m->y() + moved, m->width(), std::max(0, m->height() - moved));
    PanelSplitter->move(PanelSplitter->x(), PanelSplitter->y() + delta);
}

int TEntry::setInCompoundsLabel(int left, int top) {
    QLabel* l = InCompoundsLabel;
    const int frame = BasicWidth > 0 ? std::min(BasicWidth, width()) : width();
    const HeadingPlace place = PlaceInCompoundsHeading(left, top, l->width(), l->height(), !m_headingIsNote,
                                                       HeadingRuleWidth, frame, m_onBottom);
    m_headingLine = top;
    // The heading reaches past the meanings drawn: the first meaning box is as wide.
    if (m_mEdges.Right[1] < place.Reached) m_mEdges.backupRightEdge(1, place.Reached, top);
    if (l->text().isEmpty()) {
        l->hide();
        InCompoundsBevel1->hide();
        InCompoundsBevel2->hide();
        CompoundReadingImage->hide();
        return place.Y;
    }
    const int middle = place.Y + l->height() / 2 - 1;
    if (m_headingIsNote) {
        l->move(left + 11, place.Y);
        InCompoundsBevel1->hide();
        InCompoundsBevel2->hide();
    } else {
        l->move(left + 37, place.Y);
        InCompoundsBevel1->setGeometry(left + 11, middle, HeadingRuleWidth, 1);
        InCompoundsBevel2->setGeometry(l->x() + l->width() + 5, middle, HeadingRuleWidth, 1);
        InCompoundsBevel1->show();
        InCompoundsBevel2->show();
    }
    l->show();
    QLabel* r = CompoundReadingImage;
    if (r->pixmap().isNull()) {
        r->hide();
        return place.Y;
    }
    // Beside the heading, centred on it; under it when too wide for the frame.
    if (m_readingsUnderHeading) r->move(left + 15, place.Y + l->height());
    else r->move(l->x() + l->width() + 8, place.Y + (l->height() - r->height()) / 2 - 1);
    r->show();
    r->raise();
    return place.Y;
}

// The reading group of a usage note, drawn in the compound readings' font
// (its kana font under kana transcription).
void TEntry::newCompoundReadingImage(const QString& readings) {
    QLabel* r = CompoundReadingImage;
    r->setPixmap(QPixmap());
    r->setProperty("rawReading", readings);
    m_readingsUnderHeading = false;
    if (readings.isEmpty() || !m_headingIsNote) {
        r->hide();
        return;
    }
    const bool kana = CurrentTranscriptionSettings.B_hiragana() || CurrentTranscriptionSettings.B_katakana();
    const EntryFontAndColor f = EntryHeaderFont(kana ? dfReadingsInCompoundsKanaFont : dfReadingsInCompoundsFont);
    const QFontMetrics fm(f.Font);
    const int h = int(std::lround(fm.height() * 1.15));
    ImageSurface surface(500, h);
    PrepareImageBitmap(surface, 0x00000000, 0);
    int x = 1;
    // The copy has the group already: nothing drawn here goes into it.
    ReadingPlainCopy* const copy = std::exchange(ReadingCopy, nullptr);
    const double size = f.Font.pixelSize() > 0 ? f.Font.pixelSize() : f.Font.pointSizeF() * 4.0 / 3.0;
    // In kana too the group keeps the colour of the letters' font.
    const QRgb colour = EntryHeaderFont(dfReadingsInCompoundsFont).Color;
    DrawReadingsText(surface, x, (h - fm.height()) / 2, readings, colour, f.Font, size);
    ReadingCopy = copy;
    EndImageScene(surface);
    const int w = std::clamp(x + 2, 1, surface.Bitmap.width());
    const QImage image = surface.Bitmap.copy(0, 0, w, surface.Bitmap.height());
    r->setPixmap(QPixmap::fromImage(image));
    r->resize(w, h);
    // The note stands at 11: too wide beside it at fold level 2, the group goes under it.
    m_readingsUnderHeading = UnfoldingLevel == 2 && 11 + InCompoundsLabel->width() + 8 + w > width() - 23;
}

QScrollArea* TEntry::sectionBox(char section, int column) const {
    int k = 0, m = 0;
    for (const ColumnBox& b : m_columns.Boxes) {
        QScrollArea* box = b.Section == 'K' ? KBoxes.value(k++) : MBoxes.value(m++);
        if (b.Section == section && b.Column == column && !b.Hidden) return box;
    }
    return nullptr;
}

void TEntry::SetUnfoldingLevel(int level) {
    level = std::clamp(level, 2, 4);
    JustUnfolded = level > UnfoldingLevel;
    UnfoldingLevel = level;
    // Widened, a folded entry is composed anew with its translations whole.
    if (JustUnfolded && KAI > 0 && !NotInTheDatabase && m_composedFolded) {
        InsertEntry(KAI);
    } else if (KAI > 0 && !NotInTheDatabase) {
        paintSections();
        layoutBody();
    }
}
