#include "data/CodeBook.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringTokenizer>
#include <QVarLengthArray>

namespace {

constexpr int FieldCount = 11;

bool toInt(QStringView s, int lo, int hi, int& out) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

int codePointCount(QStringView s) {
    int n = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// A line whose shape is not the code's own: the unknown-shape mark, or a
// character chosen only for holding the main part at the right stroke count.
bool holdsPlace(const CodeBookEntry& e) {
    return e.shape == QStringLiteral("\u3013") || e.clue.contains(QLatin1String("of that stroke count stands in"));
}

}  // namespace

void CodeBook::clear() {
    m_entries.clear();
    m_byCode.clear();
    m_byShape.clear();
    m_alias.clear();
    m_drawnAlias.clear();
    m_alsoDrawnAlias.clear();
    m_errors.clear();
}

bool CodeBook::load(const QString& path) {
    clear();
    QFile f(path);
    // A resource or a regular file; a pipe in its place would block the open.
    if (!path.startsWith(QLatin1Char(':')) && !QFileInfo(path).isFile()) {
        m_errors << QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        m_errors << QStringLiteral("%1: cannot open (%2)").arg(path, f.errorString());
        return false;
    }
    // The file is a few hundred lines; a damaged one that is huge is refused.
    if (f.size() > 16 * 1024 * 1024) {
        m_errors << QStringLiteral("%1: file too large").arg(path);
        return false;
    }
    parse(QString::fromUtf8(f.readAll()));
    return true;
}

void CodeBook::parse(const QString& text) { parse(text, {}); }

CodeBook CodeBook::shapesOnly(const QString& text, const std::function<bool(const CodeBookEntry&)>& keep) {
    CodeBook book;
    book.parse(text, keep);
    return book;
}

void CodeBook::parse(const QString& text, const std::function<bool(const CodeBookEntry&)>& keep) {
    clear();
    // A line refused by `keep` still takes its code: a later line giving it
    // again is refused as in the whole book.
    QSet<int> passedOver;
    QStringView body(text);
    if (body.startsWith(QChar(0xFEFF)))  // a byte-order mark left by an editor
        body = body.mid(1);
    // Lines and fields are read in place and only the stored texts are
    // copied: a copy of every line and field, freed between the kept texts,
    // would leave the heap holding them (a start worker's) full of holes.
    if (!keep) m_entries.reserve(body.count(QLatin1Char('\n')) + 1);
    int i = -1;
    for (QStringView line : QStringTokenizer(body, u'\n')) {
        ++i;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        CodeBookEntry e;
        QString error;
        if (!parseLine(line, e, error)) {
            m_errors << QStringLiteral("line %1: %2").arg(i + 1).arg(error);
            continue;
        }
        if (m_byCode.contains(e.code) || passedOver.contains(e.code)) {
            m_errors << QStringLiteral("line %1: code %2 given twice").arg(i + 1).arg(e.code);
            continue;
        }
        if (keep) {
            if (!keep(e)) {
                passedOver.insert(e.code);
                continue;
            }
            e.clue.clear();
            e.drawnShape.clear();
            e.alsoDrawnShape.clear();
            e.english.clear();
            e.russian.clear();
        }
        m_byCode.insert(e.code, int(m_entries.size()));
        m_byShape.insert(e.shape, int(m_entries.size()));
        m_entries.push_back(e);
    }
    m_entries.squeeze();  // kept for the whole run: no room for lines never coming
    makeAliases();
}

CodeBook CodeBook::without(const std::function<bool(const CodeBookEntry&)>& drop) const {
    CodeBook out;
    out.m_errors = m_errors;
    for (const CodeBookEntry& e : m_entries) {
        if (drop(e))
            continue;
        out.m_byCode.insert(e.code, int(out.m_entries.size()));
        out.m_byShape.insert(e.shape, int(out.m_entries.size()));
        out.m_entries.push_back(e);
    }
    out.makeAliases();
    return out;
}

void CodeBook::makeAliases() {
    m_alias.clear();
    m_drawnAlias.clear();
    m_alsoDrawnAlias.clear();
    const auto codeOfDrawn = [this](const QString& shape) {
        if (shape.isEmpty())
            return 0;
        const int drawn = decompositionCode(shape);
        // A radical-supplement spelling of a shape the book has as the ideograph.
        return drawn ? drawn : decompositionCode(shape.normalized(QString::NormalizationForm_KC));
    };
    for (const CodeBookEntry& e : m_entries) {
        if (e.code >= 6000)
            continue;
        const int d = holdsPlace(e) ? 0 : decompositionCode(e.shape);
        if (d > 0 && d != e.code)
            m_alias.insert(e.code, d);
        const int drawn = codeOfDrawn(e.drawnShape);
        if (drawn > 0 && drawn != e.code && drawn != d)
            m_drawnAlias.insert(e.code, drawn);
        const int also = codeOfDrawn(e.alsoDrawnShape);
        if (also > 0 && also != e.code && also != d && also != drawn)
            m_alsoDrawnAlias.insert(e.code, also);
    }
}

bool CodeBook::parseLine(QStringView line, CodeBookEntry& e, QString& error) const {
    const QList<QStringView> f = line.split(QLatin1Char('\t'));
    if (f.size() != FieldCount) {
        error = QStringLiteral("expected %1 tab-separated fields, found %2").arg(FieldCount).arg(f.size());
        return false;
    }
    if (!toInt(f[0], 1, 99999, e.code)) {
        error = QStringLiteral("bad code '%1'").arg(f[0]);
        return false;
    }
    e.shape = f[1].trimmed().toString();
    if (codePointCount(e.shape) != 1 || e.shape[0].isSpace()
        || (!e.shape[0].isPrint() && !e.shape[0].isHighSurrogate())) {
        error = QStringLiteral("shape of code %1 is not one character").arg(e.code);
        return false;
    }
    if (!toInt(f[2], 1, 64, e.strokes)) {
        error = QStringLiteral("bad stroke count '%1' for code %2").arg(f[2]).arg(e.code);
        return false;
    }
    if (!toInt(f[3], 0, 99999, e.glyph)) {
        error = QStringLiteral("bad glyph number '%1' for code %2").arg(f[3]).arg(e.code);
        return false;
    }
    if (!toInt(f[4], 0, 13108, e.kanji)) {
        error = QStringLiteral("bad kanji number '%1' for code %2").arg(f[4]).arg(e.code);
        return false;
    }
    if (!toInt(f[5], 0, 214, e.bushu)) {
        error = QStringLiteral("bad bushu number '%1' for code %2").arg(f[5]).arg(e.code);
        return false;
    }
    const QStringView cell = f[6].trimmed();
    if (cell != QLatin1String("-")) {
        const QList<QStringView> cr = cell.split(QLatin1Char('.'));
        if (cr.size() != 2 || !toInt(cr[0], 1, 10, e.column) || !toInt(cr[1], 1, 95, e.row)) {
            error = QStringLiteral("bad cell '%1' for code %2").arg(cell).arg(e.code);
            return false;
        }
    }
    const QStringView status = f[7].trimmed();
    if (status == QLatin1String("pinned"))
        e.pinned = true;
    else if (status != QLatin1String("chosen")) {
        error = QStringLiteral("status of code %1 must be pinned or chosen").arg(e.code);
        return false;
    }
    e.clue = f[8].trimmed().toString();
    // The census's evidence against a line that keeps its shape.
    static const QRegularExpression kept(QStringLiteral("kept: drawn as (\\S+) in \\d+"));
    if (const QRegularExpressionMatch m = kept.match(e.clue); m.hasMatch() && codePointCount(m.captured(1)) == 1)
        e.drawnShape = m.captured(1);
    static const QRegularExpression also(QStringLiteral("also drawn as (\\S+) in \\d+"));
    if (const QRegularExpressionMatch m = also.match(e.clue); m.hasMatch() && codePointCount(m.captured(1)) == 1)
        e.alsoDrawnShape = m.captured(1);
    if (e.pinned && e.clue.isEmpty()) {
        error = QStringLiteral("pinned code %1 names no clue").arg(e.code);
        return false;
    }
    e.english = f[9].trimmed().toString();
    e.russian = f[10].trimmed().toString();
    return true;
}

const CodeBookEntry* CodeBook::byCode(int code) const {
    const auto it = m_byCode.constFind(code);
    return it == m_byCode.constEnd() ? nullptr : &m_entries[*it];
}

QVector<const CodeBookEntry*> CodeBook::byShape(const QString& shape) const {
    QVarLengthArray<int, 8> idx;
    for (auto it = m_byShape.constFind(shape); it != m_byShape.constEnd() && it.key() == shape; ++it)
        idx.push_back(it.value());
    std::sort(idx.begin(), idx.end());
    QVector<const CodeBookEntry*> out;
    out.reserve(idx.size());
    for (int i : idx)
        out.push_back(&m_entries[i]);
    return out;
}

int CodeBook::decompositionCode(const QString& shape) const {
    // File order decides, as in byShape; no list is made, since the database
    // maker asks this for every part of every kanji it reads.
    int withCell = -1;
    int first = -1;
    for (auto it = m_byShape.constFind(shape); it != m_byShape.constEnd() && it.key() == shape; ++it) {
        const int i = it.value();
        const CodeBookEntry& e = m_entries[i];
        if (e.code >= 6000)
            continue;
        if (e.column > 0 && (withCell < 0 || i < withCell))
            withCell = i;
        if (first < 0 || i < first)
            first = i;
    }
    if (withCell >= 0)
        return m_entries[withCell].code;
    return first >= 0 ? m_entries[first].code : 0;
}

int CodeBook::searchAlias(int code) const {
    return m_alias.value(code, 0);
}

int CodeBook::drawnShapeAlias(int code) const {
    return m_drawnAlias.value(code, 0);
}

int CodeBook::alsoDrawnAlias(int code) const {
    return m_alsoDrawnAlias.value(code, 0);
}

QString CodeBook::shownShape(int code) const {
    const CodeBookEntry* e = byCode(code);
    if (!e)
        return {};
    return e->drawnShape.isEmpty() ? e->shape : e->drawnShape;
}

int CodeBook::shownCode(int code) const {
    const CodeBookEntry* e = byCode(code);
    if (!e || e->drawnShape.isEmpty())
        return code;
    // The drawn shape as spelled, not its normalised ideograph: 犭 drawn as
    // the radical form ⺨ shows that form, never 犬.
    const int drawn = decompositionCode(e->drawnShape);
    return drawn > 0 ? drawn : code;
}

QString CodeBook::defaultPath(const QString& sourceRoot) {
    return QDir(sourceRoot).filePath(QStringLiteral("data/radical-codes.txt"));
}

QString ShippedCodeBookText() {
    QFile f(QStringLiteral(":/data/radical-codes.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const CodeBook& ShippedCodeBook() {
    static const CodeBook book = [] {
        CodeBook b;
        b.load(QStringLiteral(":/data/radical-codes.txt"));
        return b;
    }();
    return book;
}
