/*
 * Turns a mouse position over a drawn picture into a hit, and a hit into an action, using only the
 * records and options passed in. Hit testing tries the kanji first and then the areas, speakers
 * and marks, and the click decision reads the resulting hit; the hint texts are looked up from a
 * bare mark or arrow type. Records and mouse must share picture pixels, so a cut picture needs its
 * records shifted before the next lookup. The rules for references and for the splitter stand
 * apart from this path.
 */
#include "entry/EntryInteraction.h"
#include "toolkit/DictionaryLabels.h"

#include <algorithm>

void PanelRecords::shiftUp(int fromY, int dy) {
    for (ClickableKanjiRecord& r : Kanji)
        if (r.Y >= fromY) r.Y -= dy;
    // The top edge alone decides, and both edges move together, so the height is kept. With fromY
    // 100 and dy 30, an area at 100..115 goes to 70..85, while one at 95..110 stays whole where it
    // is.
    for (TTrHint& h : Hints)
        if (h.Y1 >= fromY) {
            h.Y1 -= dy;
            h.Y2 -= dy;
        }
    for (TSpecialMarks& m : Marks)
        if (m.Y >= fromY) m.Y -= dy;
}

int SearchForKanjiCode(const QList<ClickableKanjiRecord>& records, int x, int y, int* hintCode, QChar* kind) {
    for (const ClickableKanjiRecord& r : records) {
        if (r.Code == 0) break;
        // The border itself does not count: with X 10 and Size 20, x hits from 11 to 29.
        if (r.X < x && x < r.X + r.Size && r.Y < y && y < r.Y + r.Size) {
            if (hintCode) *hintCode = r.HintCode;
            if (kind) *kind = r.Kind;
            return r.Code;
        }
    }
    // On a miss hintCode and kind are left untouched, so the caller must initialise them.
    return 0;
}

namespace {

bool inArea(const TTrHint& h, int x, int y) { return h.X1 <= x && x <= h.X2 && h.Y1 <= y && y <= h.Y2; }

// Only areas that carry a word have a speaker after them.
bool onSpeaker(const TTrHint& h, int x, int y, int iconSize) {
    // The icon starts 5 pixels right of the area: with X2 100 and iconSize 16, x hits from 105 to
    // 121, both ends included.
    return !h.W.isEmpty() && h.X2 + 5 <= x && x <= h.X2 + iconSize + 5 && h.Y1 <= y && y <= h.Y2 + 2;
}

int markAt(const QList<TSpecialMarks>& marks, int x, int y) {
    for (int i = 0; i < marks.size(); ++i) {
        const TSpecialMarks& m = marks[i];
        if (m.X <= x && x <= m.X + m.H && m.Y <= y && y <= m.Y + m.H) return i;
    }
    return -1;
}

}  // namespace

EntryHit HitTest(const PanelRecords& records, QChar letter, int x, int y, const HoverOptions& options) {
    EntryHit hit;
    int hintCode = 0;
    QChar kind;
    const int code = SearchForKanjiCode(records.Kanji, x, y, &hintCode, &kind);
    if (code != 0) {
        hit.What = EntryHit::Kanji;
        hit.Code = code;
        // Only a kun picture uses the separate hint kanji; elsewhere the hint belongs to the
        // clicked code itself.
        hit.HintCode = letter == QLatin1Char('K') ? hintCode : code;
        hit.ArrowKind = code < 0 ? kind : QChar();
        return hit;
    }
    // With both options off the search ends here, before the marks are tested.
    if (options.TranscriptionHintMode < 1 && !options.SpeakerInEntry) return hit;
    // Each of the three lambdas fills hit only when it returns true, so the short-circuit chains
    // below stop at the first match and a failed test leaves no traces.
    auto area = [&]() {
        if (options.TranscriptionHintMode < 1) return false;
        for (int i = 0; i < records.Hints.size(); ++i)
            if (inArea(records.Hints[i], x, y)) {
                hit.What = EntryHit::Transcription;
                hit.Index = i;
                hit.Tr = records.Hints[i].Tr;
                return true;
            }
        return false;
    };
    auto speaker = [&]() {
        if (!options.SpeakerInEntry) return false;
        for (int i = 0; i < records.Hints.size(); ++i) {
            const TTrHint& h = records.Hints[i];
            if (!onSpeaker(h, x, y, options.SpeakerIconSize)) continue;
            // A bracketed transcription in the meanings is no word of its own.
            if (letter == QLatin1Char('M') && h.Tr.startsWith(QLatin1Char('(')) && h.Tr.endsWith(QLatin1Char(')')))
                continue;
            // Under a heading, a point at or above FirstNamesEdge finds no speaker.
            if (letter == QLatin1Char('N') && !options.NamesWithoutHeading && y <= options.FirstNamesEdge) continue;
            hit.What = EntryHit::Speaker;
            hit.Index = i;
            hit.SpeakerT = h.T;
            hit.SpeakerW = h.W;
            return true;
        }
        return false;
    };
    auto mark = [&]() {
        const int i = markAt(records.Marks, x, y);
        if (i < 0) return false;
        hit.What = EntryHit::SpecialMark;
        hit.Index = i;
        hit.Mark = records.Marks[i].M;
        return true;
    };
    // The order matters where records overlap: in a kun picture a transcription area or speaker
    // wins over a mark, in the others the mark wins.
    if (letter == QLatin1Char('K')) {
        if (!area() && !speaker()) mark();
    } else {
        if (!mark() && !area()) speaker();
    }
    return hit;
}

QString SpecialMarkHint(int M, int language) {
    const bool ru = language == 2;
    switch (M) {
    case 1: return ru ? QStringLiteral("Нестандартное чтение") : QStringLiteral("Non-standard reading");
    case 2: return ru ? QStringLiteral("Нестандартное значение") : QStringLiteral("Non-standard meaning");
    case 3:
        return ru ? QStringLiteral("Имя, записанное<br>одиночным иероглифом")
                  : QStringLiteral("Name written by<br>a single kanji");
    case 5: return CommonWordHint(1); // same wording as everywhere the common-word mark shows
    default: return QString();
    }
}

QString ArrowHint(QChar type, bool anyKanjiHintOption, int language, bool russianData) {
    if (!anyKanjiHintOption) return QString();
    struct Row {
        char type;
        const char *en, *ru, *it;
    };
    static const Row rows[] = {
        {'A', "click to open the reference", "раскрыть ссылку", "cliccare per la consultazione"},
        {'B', "all meanings", "все значения", "tutti i significati"},
        {'G', "full definition", "полное толкование", "definizione completa"},
        {'L', "Latin name", "латинское название", "nome latino"},
        {'R', "hyperlink", "гиперссылка", "collegamento ipertestuale"},
        {'T', "all readings", "все чтения", "tutte le letture"},
    };
    for (const Row& r : rows)
        if (type == QLatin1Char(r.type)) {
            // Language 2 without russianData falls through to the English text.
            if (language == 2 && russianData) return QString::fromUtf8(r.ru);
            if (language == 3) return QString::fromUtf8(r.it);
            return QString::fromUtf8(r.en);
        }
    return QString();
}

bool RefEnabled(const QString& mark, const RefOptions& options) {
    if (mark.isEmpty() || !options.RefBox) return false;
    const QChar k = mark[0];
    // The concise format is checked first. The kinds it lets through, 0, 4 and 5, are in neither
    // list below, so Ref1Box and Ref2Box do not affect them.
    if (options.Concise && !QStringLiteral("045").contains(k)) return false;
    if (QStringLiteral("39ir").contains(k)) return options.Ref1Box;
    if (QStringLiteral("1678Se").contains(k)) return options.Ref2Box;
    return true;
}

PanelAction PanelClickAction(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const EntryHit& hit,
                             int dragCount) {
    if (button == Qt::RightButton) return PanelAction::PopupMenu;
    if (button != Qt::LeftButton) return PanelAction::Nothing;
    // Tested before the hit, so a long drag asks first even when it ends on a kanji.
    if (dragCount >= DragMovesForTextView) return PanelAction::AskTextView;
    // Other modifier bits, such as the keypad's, are dropped because the comparisons below need
    // exact equality. Ctrl+Alt therefore matches none of them and does nothing.
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Arrows are handled before the modifiers, so they open the word card whichever keys are held.
    if (hit.What == EntryHit::Kanji && hit.Code < 0) return PanelAction::WordCard;
    if (hit.What == EntryHit::Kanji) {
        if (m == Qt::ControlModifier) return PanelAction::OpenExtraLeft;
        if (m == (Qt::ControlModifier | Qt::ShiftModifier)) return PanelAction::OpenExtraRight;
        if (m == Qt::ShiftModifier) return PanelAction::WordSearch;
        if (m == Qt::AltModifier) return PanelAction::AddToDrill;
        if (m == Qt::NoModifier) return PanelAction::OpenKanji;
        return PanelAction::Nothing;
    }
    if (hit.What == EntryHit::Speaker) return PanelAction::Pronounce;
    return PanelAction::Nothing;
}

int PanelSplitterBoundary(int proposed, const SplitterState& s) {
    const int a = proposed;
    int f;
    // A proposal within 50 units of KunTop snaps to KunTop + 26, unless MeaningShowsAll is set.
    // Otherwise the boundary is held low enough for the meaning picture: with MeaningBottom 500,
    // MeaningImageHeight 300 and no offset, a proposed 160 becomes 166.
    if (a - s.KunTop > 50 || s.MeaningShowsAll)
        f = std::max(a, s.MeaningBottom - s.MeaningImageHeight - 34 - s.CompoundOffset);
    else
        f = s.KunTop + 26;
    // This test uses the proposed position, not f. Near the bottom the result of the first step is
    // replaced: with MeaningBottom 500 and KunShowsAll false, a proposed 460 gives 447.
    if (s.MeaningBottom - a > 52 || s.KunShowsAll) {
        if (a - s.KunTop > s.KunImageHeight + 1) f = std::min(f, s.KunImageHeight + s.KunTop + 1);
    } else {
        f = s.MeaningBottom - 53;
    }
    return f;
}

bool PanelSplitterShouldAppear(int level, bool kunVisible, bool meaningVisible, int kunImageHeight,
                               int meaningImageHeight, int lineHeight, int kunBoxHeight, int meaningBoxHeight) {
    if (level != 2 || !kunVisible || !meaningVisible) return false;
    if (kunImageHeight <= lineHeight + 10 || meaningImageHeight <= lineHeight + 10) return false;
    if (kunBoxHeight < kunImageHeight) return true;
    // One missing unit is tolerated here: for a picture of 100, a box of 99 does not count as cut,
    // one of 98 does.
    return meaningBoxHeight + 1 < meaningImageHeight;
}
