/*
 * Turns kanji numbers into records of sort keys and puts them in the order chosen for the results.
 * PutToSorter looks each number up and has MakeSorter work out its keys; SortResults then orders
 * the records through SorterLess and returns bare numbers. The keys depend on the transcription
 * settings at the time they are made, so records built before a change of settings keep the old
 * romaji key. ChooseResultOrder settles which order tag applies.
 */
#include "search/ResultSorter.h"

#include "data/KanjiArrays.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <algorithm>
#include <numeric>

namespace search {

namespace {

int toIntOrZero(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool isLowerLatin(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }

QChar foldLatin(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}

template <typename T>
int cmp(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

TSorter MakeSorter(int N, const QString& str, const QString& utility, const QString& onyomi,
                   const TranscriptionSettings& settings)
{
    TSorter s;
    s.N = N;
    s.Str = toIntOrZero(str);
    s.Utility = toIntOrZero(utility);
    // An empty reading keeps 0 and empty text as its keys, so it sorts ahead of real readings,
    // unlike "-" below.
    if (onyomi.isEmpty())
        return s;
    if (onyomi == QLatin1String("-")) {
        // No On reading: last in both On orders.
        s.OnyomiJap = 99999999;
        s.Onyomi = settings.B_cyrillic() ? QStringLiteral("яяяяя") : QStringLiteral("zzzzz");
        return s;
    }
    qsizetype i = 0;
    // Skips to the first Latin letter, then takes the lowercase letters and ":" that follow: "kan,
    // ken" gives "kan". If that first letter is a capital, the run is empty and the On keys stay
    // unset.
    while (i < onyomi.size() && !(isLowerLatin(onyomi[i]) || (onyomi[i] >= QLatin1Char('A') && onyomi[i] <= QLatin1Char('Z'))))
        ++i;
    qsizetype e = i;
    while (e < onyomi.size() && (isLowerLatin(onyomi[e]) || onyomi[e] == QLatin1Char(':')))
        ++e;
    const QString run = onyomi.mid(i, e - i);
    if (run.isEmpty())
        return s;
    s.Onyomi = TranscribeReading(run, 0, settings);
    // Unicode places ё (0x0451) after я (0x044F), and CompareRomaji goes by code, so ё would
    // otherwise sort behind the whole alphabet.
    if (settings.B_cyrillic())
        s.Onyomi.replace(QChar(0x0451), QChar(0x0435));

    const QString codes = RomajiToNotation(run);
    QString key1, key2;
    for (qsizetype k = 0; k + 1 < codes.size(); k += 2) {
        const QStringView syl = QStringView(codes).mid(k, 2);
        key1 += SyllableSortKey(syl, 0);
        key2 += SyllableSortKey(syl, 1);
    }
    // The keys are compared as numbers, so short ones are filled with zeros on the right to rank
    // from their first syllable on. Unpadded, "12" would come before "1105"; padded, 12000000
    // comes after 11050000.
    auto pad = [](QString& k) {
        if (k.size() == 6)
            k += QStringLiteral("00");
        else if (k.size() == 4)
            k += QStringLiteral("0000");
        else if (k.size() == 2)
            k += QStringLiteral("000000");
    };
    pad(key1);
    pad(key2);
    // Eighteen digits are sure to fit a qint64; a longer key would make toLongLong fail and return
    // 0.
    s.OnyomiJap = key1.left(18).toLongLong();
    s.OnyomiJap2 = key2.left(18).toLongLong();
    return s;
}

std::vector<TSorter> PutToSorter(const std::vector<int>& kanji)
{
    std::vector<TSorter> out;
    out.reserve(kanji.size());
    for (const int k : kanji) {
        // Index 0 counts as no kanji. A number out of range still gets a record, so the output has
        // one per input, in the same order.
        if (k > 0 && size_t(k) < KanjiArray.size()) {
            const TKanjiArrayElement& e = KanjiArray[size_t(k)];
            out.push_back(MakeSorter(k, e.Str, e.Utility, e.Onyomi, CurrentTranscriptionSettings));
        } else {
            TSorter s;
            s.N = k;
            out.push_back(s);
        }
    }
    return out;
}

int CompareRomaji(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ushort x = foldLatin(a[i]).unicode(), y = foldLatin(b[i]).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return cmp(a.size(), b.size());
}

// Each chain stops at the first key that differs, and c keeps that result. The gojuon order has no
// entry number at its end, so records equal in its four keys are left to the stability of the
// sort. An unknown order finds everything equal.
bool SorterLess(const TSorter& a, const TSorter& b, int order)
{
    int c = 0;
    switch (order) {
    case OrderByEntryNumber:
        c = cmp(a.N, b.N);
        break;
    case OrderByUtility:
        if (!(c = cmp(a.Utility, b.Utility)) && !(c = cmp(a.Str, b.Str)))
            c = cmp(a.N, b.N);
        break;
    case OrderByStrokes:
        if (!(c = cmp(a.Str, b.Str)) && !(c = cmp(a.Utility, b.Utility)))
            c = cmp(a.N, b.N);
        break;
    case OrderByOnGojuon:
        if (!(c = cmp(a.OnyomiJap, b.OnyomiJap)) && !(c = cmp(a.OnyomiJap2, b.OnyomiJap2)) &&
            !(c = cmp(a.Utility, b.Utility)))
            c = cmp(a.Str, b.Str);
        break;
    case OrderByOnRomaji:
        if (!(c = CompareRomaji(a.Onyomi, b.Onyomi)) && !(c = cmp(a.Utility, b.Utility)) &&
            !(c = cmp(a.Str, b.Str)))
            c = cmp(a.N, b.N);
        break;
    default:
        break;
    }
    return c < 0;
}

std::vector<int> SortResults(const std::vector<TSorter>& sorter, int order, bool descending)
{
    std::vector<size_t> idx(sorter.size());
    std::iota(idx.begin(), idx.end(), size_t(0));
    if (order >= OrderByUtility && order <= OrderByOnRomaji)
        std::stable_sort(idx.begin(), idx.end(),
                         [&](size_t x, size_t y) { return SorterLess(sorter[x], sorter[y], order); });
    std::vector<int> out;
    out.reserve(idx.size());
    for (const size_t i : idx)
        out.push_back(sorter[i].N);
    // Reversing comes after the sort, so records with equal keys also swap: two ties handed over
    // as 5, 9 come out as 9, 5.
    if (descending)
        std::reverse(out.begin(), out.end());
    return out;
}

// Filled marks the records not yet taken. Every record must come in with it true, since there is
// one round per record and each has to find a candidate; the flags are set back at the end.
std::vector<int> SortResultsBySelection(std::vector<TSorter>& sorter, int order, bool descending)
{
    std::vector<int> out;
    out.reserve(sorter.size());
    if (order < OrderByUtility || order > OrderByOnRomaji) {
        for (const TSorter& s : sorter)
            out.push_back(s.N);
    } else {
        for (size_t round = 0; round < sorter.size(); ++round) {
            size_t best = sorter.size();
            for (size_t i = 0; i < sorter.size(); ++i) {
                if (!sorter[i].Filled)
                    continue;
                // Only a strictly smaller record replaces the best one, so the earliest of equals
                // wins, as in the stable sort.
                if (best == sorter.size() || SorterLess(sorter[i], sorter[best], order))
                    best = i;
            }
            out.push_back(sorter[best].N);
            sorter[best].Filled = false;
        }
        for (TSorter& s : sorter)
            s.Filled = true;
    }
    if (descending)
        std::reverse(out.begin(), out.end());
    return out;
}

int ChooseResultOrder(bool asTheyAreVisible, int checkedOrder, bool originalOrderByDefault,
                      int orderWhenNotOriginal)
{
    if (asTheyAreVisible && originalOrderByDefault)
        return OrderAsTheyAre;
    // The checked item is no longer offered, so a fallback outside the sorting orders is itself
    // replaced by the utility order.
    if (!asTheyAreVisible && checkedOrder == OrderAsTheyAre)
        return (orderWhenNotOriginal >= OrderByUtility && orderWhenNotOriginal <= OrderByOnRomaji)
                   ? orderWhenNotOriginal
                   : OrderByUtility;
    return checkedOrder;
}

}  // namespace search
