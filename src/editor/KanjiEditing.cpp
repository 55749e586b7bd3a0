#include "editor/KanjiEditing.h"

namespace editor {

namespace {

struct Entry {
    QString label;
    QString word;
};

std::vector<Entry> entries(const QString& compounds) {
    std::vector<Entry> out;
    for (const QString& e : compounds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int colon = int(e.indexOf(QLatin1Char(':')));
        if (colon <= 0) {
            out.push_back({QString(), e});  // kept as it was
            continue;
        }
        out.push_back({e.left(colon).trimmed(), e.mid(colon + 1)});
    }
    return out;
}

// The order of a label: groups by number, names last, anything else kept where it is.
int rank(const QString& label) {
    if (label == QLatin1String("N")) return 1000000;
    bool ok = false;
    const int n = label.toInt(&ok);
    return ok ? n : -1;
}

}  // namespace

MeaningGroupButtons GroupButtonsFromMeanings(const QString& meaningText, const QString& kunyomi) {
    MeaningGroupButtons b;
    b.names = kunyomi.contains(QLatin1String("||"));
    if (meaningText.isEmpty()) return b;
    const qsizetype start = meaningText.indexOf(QLatin1Char('|'), 1);
    int n = 0;
    for (qsizetype i = start < 0 ? 0 : start; i < meaningText.size(); ++i)
        if (meaningText[i] == QLatin1Char('|') || meaningText[i] == QLatin1Char('/')) ++n;
    b.count = n == 0 ? 1 : n;
    return b;
}

MeaningGroupButtons GroupButtonsFromCompounds(const QString& compounds) {
    MeaningGroupButtons b;
    for (const Entry& e : entries(compounds)) {
        if (e.label == QLatin1String("N")) {
            b.names = true;
            continue;
        }
        bool ok = false;
        const int n = e.label.toInt(&ok);
        if (ok && n > 0) b.count = n;  // the last numbered entry
    }
    return b;
}

QString InsertCompoundCode(const QString& compounds, const QString& group, const QString& word) {
    const QString w = word.trimmed();
    if (w.isEmpty() || group.isEmpty()) return compounds;
    std::vector<Entry> list = entries(compounds);
    const int r = rank(group);
    // After the last entry whose group is not after this one, also when the
    // next group has no entries: the entry view counts a group's compounds
    // from where the groups rise, so one left behind a higher group would
    // count as a later compound and could be folded away.
    size_t at = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (rank(list[i].label) <= r) at = i + 1;
    list.insert(list.begin() + qsizetype(at), Entry{group, w});
    QStringList parts;
    for (const Entry& e : list) parts << (e.label.isEmpty() ? e.word : e.label + QLatin1Char(':') + e.word);
    return parts.join(QLatin1Char(','));
}

std::vector<int> CompoundWords(const QString& compounds, const QString& group) {
    std::vector<int> out;
    for (const Entry& e : entries(compounds)) {
        if (!group.isEmpty() && e.label != group) continue;
        QString digits;
        for (QChar c : e.word) {
            if (!c.isDigit()) break;
            digits += c;
        }
        if (!digits.isEmpty()) out.push_back(digits.toInt());
    }
    return out;
}

}  // namespace editor
