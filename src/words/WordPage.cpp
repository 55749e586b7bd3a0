#include "words/WordPage.h"

#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"

#include <cmath>

namespace words {

QList<WQType> ReadSamples(db::Connection& c, int nomer, bool russian) {
    QList<WQType> out;
    // Ordered by sense: the senses take their samples in turn, so one read
    // out of order would never be drawn.
    db::Statement st(c, QStringLiteral("Select * from Tango where Section=8 and Anchor=? order by MN, Nomer"));
    st.bind(1, nomer);
    const auto col = [&st](const char* name) { return st.columnIndex(QLatin1String(name)); };
    int meaning = col(russian ? "Russian" : "Meaning");
    if (meaning < 0) meaning = col(russian ? "Meaning" : "Russian");
    const auto text = [&st](int i) { return i >= 0 && !st.isNull(i) ? st.columnText(i) : QString(); };
    while (st.step()) {
        WQType w;
        w.Section = 8;
        w.Nomer = st.columnInt(col("Nomer"));
        w.Anchor = nomer;
        for (int k = 0; k < 4; ++k) {
            const int i = st.columnIndex(QStringLiteral("K%1").arg(k + 1));
            w.K[size_t(k)] = i >= 0 ? st.columnInt(i) : 0;
        }
        w.Kana = text(col("Kana"));
        w.Hyphens = text(col("Hyphens"));
        w.UC = text(col("UC"));
        w.Meaning = text(meaning);
        w.Yo = text(col("Yo"));
        const int mn = col("MN");
        w.MN = mn >= 0 ? st.columnInt(mn) : 0;
        out.append(w);
    }
    return out;
}

int WordPage::total() const {
    if (!m_found) return 0;
    return m_found->WQOrder.empty() ? int(m_found->WQ.size()) : int(m_found->WQOrder.size());
}

int WordPage::orderAt(int position) const {
    if (!m_found || position < 0) return -1;
    if (m_found->WQOrder.empty()) return position < int(m_found->WQ.size()) ? position : -1;
    if (position >= int(m_found->WQOrder.size())) return -1;
    const int i = m_found->WQOrder[size_t(position)];
    return (i >= 0 && i < int(m_found->WQ.size())) ? i : -1;
}

void WordPage::begin(const FoundWords* found, int first, const PageGeometry& g, const LayoutOptions& o,
                     const WordFonts* f, TargetLookup lookup) {
    ++m_generation;
    m_found = found;
    m_fonts = f;
    m_geometry = g;
    m_geometry.columns = std::clamp(g.columns, 1, 3);
    m_options = o;
    m_lookup = std::move(lookup);
    m_images.clear();
    m_wordIndex.clear();
    m_first = m_next = std::max(0, first);
    m_drawn = 0;
    m_section = 1;
    m_secondBackground = false;
    m_stopped = false;
    m_finished = m_next >= total();
    if (!m_finished) {
        const int i = orderAt(m_next);
        enterSection(i >= 0 ? m_found->WQ[size_t(i)].Section : 1);
        newImage(m_section == 2);
    }
}

void WordPage::enterSection(int section) {
    m_section = section;
    // Only the first two sections choose a background: the samples (section
    // 8) found after a second-section word stay on its colour.
    if (section == 1) m_secondBackground = false;
    else if (section == 2) m_secondBackground = true;
}

void WordPage::newImage(bool banner) {
    ResultImage im;
    // The first image fills column 1, the second column 2, and the rest go
    // on in the last column, whatever made them begin.
    const size_t n = m_images.size() + 1;
    im.column = n == 1 ? 1 : n == 2 ? std::min(2, m_geometry.columns) : m_geometry.columns;
    im.width = m_geometry.columnWidth[im.column - 1];
    im.banner = banner;
    im.secondSection = m_secondBackground;
    m_images.push_back(std::move(im));
    m_wordIndex.emplace_back();
    m_y = banner ? BannerHeight : TopMargin;
}

const WQType* WordPage::word(int image, int entry) const {
    if (image < 0 || image >= int(m_wordIndex.size())) return nullptr;
    const auto& idx = m_wordIndex[size_t(image)];
    if (entry < 0 || entry >= int(idx.size()) || !m_found) return nullptr;
    // The list read may have changed since (a caller's list, see WordResults::showFoundOf).
    const size_t i = size_t(idx[size_t(entry)]);
    return i < m_found->WQ.size() ? &m_found->WQ[i] : nullptr;
}

bool WordPage::step(int count) {
    if (m_finished) return false;
    for (int k = 0; k < count; ++k) {
        if (m_stopped || m_drawn >= PageSize || m_next >= total()) {
            m_finished = true;
            return false;
        }
        const int i = orderAt(m_next);
        // A position outside the arrays, or a word the table no longer has
        // (number 0), is skipped; the rest of the page is drawn.
        if (i < 0 || m_found->WQ[size_t(i)].Nomer <= 0) {
            ++m_next;
            continue;
        }
        const WQType& w = m_found->WQ[size_t(i)];
        if (w.Section != m_section) {
            enterSection(w.Section);
            if (m_section == 2 || !m_images.back().entries.empty()) newImage(m_section == 2);
        }
        ResultImage* im = &m_images.back();
        LayoutOptions o = m_options;
        o.width = im->width;
        SampleQuery samples;
        if (w.Section == 2 && samplesOf) samples.rows = samplesOf(w.Nomer);
        EntryLayout e = LayoutEntry(w, o, *m_fonts, m_lookup, &samples);
        const int c = im->column;
        // A column that must show without scrolling hands an entry that
        // would overflow it to the next column.
        if (c < m_geometry.columns && !im->entries.empty() && m_y + e.height > m_geometry.visibleHeight[c - 1]) {
            newImage(false);
            im = &m_images.back();
            if (im->width != o.width) {
                o.width = im->width;
                samples.at = 0;
                e = LayoutEntry(w, o, *m_fonts, m_lookup, &samples);
            }
        }
        // Kept for the page's life: without the lists' spare room.
        e.items.squeeze();
        e.chars.squeeze();
        e.refs.squeeze();
        e.hints.squeeze();
        e.marks.squeeze();
        e.plain.squeeze();
        e.hepburn.squeeze();
        im->tops.push_back(m_y);
        im->entries.push_back(std::move(e));
        m_wordIndex.back().push_back(i);
        m_y += im->entries.back().next;
        im->height = m_y;
        if (onEntry) onEntry(w, im->entries.back());
        ++m_next;
        ++m_drawn;
        if (int(im->entries.size()) >= MaxEntriesPerImage || m_y > m_geometry.imageHeightLimit - 500)
            if (m_drawn < PageSize && m_next < total()) newImage(false);
    }
    if (m_stopped || m_drawn >= PageSize || m_next >= total()) m_finished = true;
    return !m_finished;
}

HitResult WordPage::hitTest(int image, QPointF p) const {
    HitResult r;
    if (image < 0 || image >= int(m_images.size())) return r;
    const ResultImage& im = m_images[size_t(image)];
    const double xs = p.x(), ys = p.y();
    const int n = int(im.tops.size());
    for (int i = 0; i < n; ++i) {
        if (im.tops[size_t(i)] < ys && (i + 1 == n || ys < im.tops[size_t(i + 1)])) {
            r.entry = i;
            break;
        }
    }
    // Glyphs belong to the entry under the point...
    if (r.entry >= 0) {
        const EntryLayout& e = im.entries[size_t(r.entry)];
        const double ly = ys - im.tops[size_t(r.entry)];
        for (const CharArea& a : e.chars) {
            if (a.x <= xs && xs <= a.x + a.size && a.y <= ly && ly <= a.y + a.size) {
                r.onGlyph = true;
                if (a.isKanji) {
                    r.kanji = a.code;
                    return r;
                }
            }
        }
    }
    // ...references, hints, speaker icons and utility dots to the whole image.
    for (int i = 0; i < n; ++i) {
        const double top = im.tops[size_t(i)];
        for (const ReferenceArea& a : im.entries[size_t(i)].refs)
            if (a.code != 0 && a.x1 < xs && xs < a.x2 && top + a.y < ys && ys < top + a.y + a.h + a.h / 8) {
                r.reference = a.code;
                r.referenceAt = QPointF(a.x1, a.y + top);
                return r;
            }
    }
    for (int i = 0; i < n && r.hint < 0; ++i) {
        const double top = im.tops[size_t(i)];
        const auto& hs = im.entries[size_t(i)].hints;
        for (int k = 0; k < int(hs.size()); ++k)
            if (!hs[k].tr.isEmpty() && hs[k].x1 <= xs && xs <= hs[k].x2 && top + hs[k].y1 <= ys && ys <= top + hs[k].y2) {
                r.hint = k;
                r.entry = i;
                break;
            }
    }
    if (r.hint >= 0) return r;
    for (int i = 0; i < n; ++i) {
        const double top = im.tops[size_t(i)];
        const EntryLayout& e = im.entries[size_t(i)];
        for (const HintArea& h : e.hints)
            if (h.speaker && h.x2 + 5 <= xs && xs <= h.x2 + e.SpeakerIconSize + 5 && top + h.y1 - 2 <= ys &&
                ys <= top + h.y2 + 2) {
                r.speakerEntry = i;
                return r;
            }
    }
    if (r.onGlyph) return r;
    for (int i = 0; i < n; ++i) {
        const double top = im.tops[size_t(i)];
        for (const UtilitySpot& u : im.entries[size_t(i)].marks)
            if (u.x - 2 <= xs && xs <= u.x + u.size + 2 && top + u.y - 2 <= ys && ys <= top + u.y + u.size + 2) {
                r.utility = u.u;
                return r;
            }
    }
    return r;
}

QString WrittenWordAt(const QList<CharArea>& a, double x, double y, bool noBrackets, bool* firstInEntry) {
    if (firstInEntry) *firstInEntry = true;
    if (x < 0) return {};
    // The line at y is the lowest one starting at or above it (the areas go
    // down line by line: the headword, then the samples' writings)...
    int start = -1;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].y <= y) start = i;
    if (start < 0) return {};
    // ...read from its first area, and from the first line of a wrapped
    // writing it goes on.
    while (start > 0 && (a[start - 1].y >= a[start].y || a[start].continues)) --start;
    if (start > 0 && firstInEntry) *firstInEntry = false;
    QString out;
    double lineTop = a[start].y;
    for (int i = start; i < a.size() && (a[i].y <= lineTop || a[i].continues); ++i) {
        if (a[i].continues) lineTop = a[i].y;
        if (a[i].isKanji) {
            out += CodeToText(a[i].code);
            continue;
        }
        const QChar ch(char16_t(a[i].code));
        if (noBrackets && (ch == QChar(0x3010) || ch == QChar(0x3011) || ch == QChar(0xFF08) || ch == QChar(0xFF09)))
            continue;
        out += ch;
    }
    return out;
}

QString WordPage::textByPosition(int image, int entry, double x, double y, bool noBrackets, bool* firstInEntry) const {
    if (firstInEntry) *firstInEntry = true;
    if (image < 0 || image >= int(m_images.size())) return {};
    const ResultImage& im = m_images[size_t(image)];
    if (entry < 0 || entry >= int(im.entries.size())) return {};
    return WrittenWordAt(im.entries[size_t(entry)].chars, x, y - im.tops[size_t(entry)], noBrackets, firstInEntry);
}

QString WordPage::plainText() const {
    QStringList lines;
    for (const ResultImage& im : m_images) {
        // The second section's words come under the banner the drawn view has.
        if (im.banner) lines << QString() << QStringLiteral("  --- Данные из БЯРСа ---") << QString();
        for (const EntryLayout& e : im.entries) lines << e.plain;
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {
// The entry in view at v: the last one starting at or above it (the first
// when v is 0 or above every entry); -1 without entries. A top is taken as
// the whole position a key scrolls to for it: the view stands at 95 for an
// entry at 95.4, which must count as in view there, or Down would go to it
// again and again.
int EntryAt(const std::vector<double>& tops, double v) {
    if (tops.empty()) return -1;
    int at = 0;
    if (v != 0)
        for (int i = 0; i < int(tops.size()); ++i)
            if (double(std::lround(tops[size_t(i)])) <= v) at = i;
    return at;
}
}  // namespace

int ColumnKeyScroll(const std::vector<double>& tops, int v, int height, int maximum, ColumnKey key) {
    const auto clamp = [maximum](double x) { return int(std::clamp(std::lround(x), 0L, long(std::max(0, maximum)))); };
    if (tops.empty()) return v;
    switch (key) {
    case ColumnKey::Down: {
        const int next = EntryAt(tops, v) + 1;
        // At the last entry the view stays.
        return next < int(tops.size()) ? clamp(tops[size_t(next)]) : v;
    }
    case ColumnKey::Up: {
        int at = EntryAt(tops, v);
        if (std::lround(tops[size_t(at)]) == v && at > 0) --at;
        return clamp(tops[size_t(at)]);
    }
    case ColumnKey::PageDown: {
        const int down = clamp(v + height);
        if (down >= maximum) return down;  // at the end: no entry to align to
        const int aligned = clamp(tops[size_t(EntryAt(tops, down))]);
        // Within an entry taller than the view, aligning would not move on.
        return aligned > v ? aligned : down;
    }
    case ColumnKey::PageUp: {
        double at = v;
        if (v > 0) {
            const int next = EntryAt(tops, v) + 1;
            if (next < int(tops.size())) at = clamp(tops[size_t(next)]);
        }
        // An entry taller than the view at the top: twice the height.
        const int top = EntryAt(tops, at);
        const double bottom = top + 1 < int(tops.size()) ? tops[size_t(top + 1)] : maximum + height;
        at -= bottom - tops[size_t(top)] > height ? 2.0 * height : height;
        if (at <= 0) return 0;
        const int aligned = clamp(tops[size_t(EntryAt(tops, at))]);
        return aligned < v ? aligned : clamp(v - height);
    }
    }
    return v;
}

}  // namespace words
