#include "editor/RussianGlosses.h"

#include <algorithm>
#include <set>
#include <utility>

namespace editor {

namespace {

bool isKanaOnly(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC ||
                          u == 0x30FB || u == 0x309D || u == 0x309E || u == 0x30FD || u == 0x30FE;
        if (!kana) return false;
    }
    return true;
}

bool isKatakanaOnly(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (!((u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC || u == 0x30FB || u == 0x30FD || u == 0x30FE)) return false;
    }
    return true;
}

bool isCyrillic(QChar c) {
    const ushort u = c.unicode();
    return u >= 0x0400 && u <= 0x04FF;
}

// dictd numbers: base64 digits, most significant first.
qint64 dictdNumber(QByteArrayView s) {
    qint64 v = 0;
    for (const char ch : s) {
        int d;
        if (ch >= 'A' && ch <= 'Z') d = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') d = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') d = ch - '0' + 52;
        else if (ch == '+') d = 62;
        else if (ch == '/') d = 63;
        else return -1;
        v = v * 64 + d;
        if (v > (qint64(1) << 40)) return -1;
    }
    return s.isEmpty() ? -1 : v;
}

QString key(const QString& writing, const QString& reading) { return writing + QLatin1Char('\t') + reading; }

// The dictionary names a gloss's field in English, in brackets before it
// ("[computer terminology] окно"); the Russian edition says it in Russian, as
// an italic note, and leaves out a field it has no word for.
QString russianField(const QString& english) {
    static const QHash<QString, QString> fields{
        {QStringLiteral("computer terminology"), QStringLiteral("комп.")},
        {QStringLiteral("linguistics terminology"), QStringLiteral("лингв.")},
        {QStringLiteral("mathematics"), QStringLiteral("матем.")},
        {QStringLiteral("physics terminology"), QStringLiteral("физ.")},
        {QStringLiteral("food term"), QStringLiteral("кулин.")},
        {QStringLiteral("music term"), QStringLiteral("муз.")},
        {QStringLiteral("martial arts term"), QStringLiteral("боев. иск.")},
        {QStringLiteral("anatomical term"), QStringLiteral("анат.")},
        {QStringLiteral("sports term"), QStringLiteral("спорт.")},
        {QStringLiteral("sumo term"), QStringLiteral("сумо")},
        {QStringLiteral("military"), QStringLiteral("воен.")},
        {QStringLiteral("architecture term"), QStringLiteral("архит.")},
        {QStringLiteral("astronomy, etc. term"), QStringLiteral("астр.")},
        {QStringLiteral("medicine, etc. term"), QStringLiteral("мед.")},
        {QStringLiteral("law, etc. term"), QStringLiteral("юр.")},
        {QStringLiteral("buddhist term"), QStringLiteral("будд.")},
        {QStringLiteral("ryuukyuu-ben"), QStringLiteral("рюкюск.")},
    };
    return fields.value(english.trimmed().toLower());
}

bool isEnglishName(QStringView s) {
    if (s.trimmed().isEmpty()) return false;
    for (const QChar c : s)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
              c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('.')))
            return false;
    return true;
}

// Leading English field names in brackets become Russian notes, or go.
QString withRussianFields(QString line) {
    QStringList notes;
    while (line.startsWith(QLatin1Char('['))) {
        const int close = line.indexOf(QLatin1Char(']'));
        if (close < 0 || !isEnglishName(QStringView(line).mid(1, close - 1))) break;
        const QString field = russianField(line.mid(1, close - 1));
        if (!field.isEmpty() && !notes.contains(field)) notes << field;
        line = line.mid(close + 1).trimmed();
    }
    if (notes.isEmpty() || line.isEmpty()) return line;
    return QLatin1Char('(') + notes.join(QStringLiteral(", ")) + QStringLiteral(") ") + line;
}

// The Russian part of a line: from its first Cyrillic letter, taking along
// the quotation marks and brackets that open it; cross references in braces
// at the start are dropped.
QString russianPart(QString line) {
    line = line.trimmed();
    while (line.startsWith(QLatin1Char('{'))) {
        const int close = line.indexOf(QLatin1Char('}'));
        if (close < 0) break;
        line = line.mid(close + 1);
        while (line.startsWith(QLatin1Char(',')) || line.startsWith(QLatin1Char(' '))) line.remove(0, 1);
    }
    line = withRussianFields(line);
    int first = -1;
    for (int i = 0; i < line.size(); ++i)
        if (isCyrillic(line[i])) {
            first = i;
            break;
        }
    if (first < 0) return {};
    if (line.startsWith(QLatin1String("Note:")) || line.contains(QLatin1String("Note: "))) {
        // A note runs into the gloss: keep only the Russian text.
        int start = first;
        while (start > 0 && QStringLiteral("\"«(„“").contains(line[start - 1])) --start;
        return line.mid(start).trimmed();
    }
    return line;
}

}  // namespace

RussianGlosses::Article RussianGlosses::parseArticle(const QString& text) {
    Article a;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty()) return a;
    // Headwords: "X /pron/" items separated by ", "; tags before an item are
    // in brackets or parentheses.
    const QString& head = lines.first();
    int i = 0;
    const int n = head.size();
    while (i < n) {
        while (i < n && (head[i] == QLatin1Char(' ') || head[i] == QLatin1Char(','))) ++i;
        if (i < n && (head[i] == QLatin1Char('[') || head[i] == QLatin1Char('('))) {
            const QChar close = head[i] == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char(')');
            const int c = head.indexOf(close, i);
            if (c < 0) break;
            i = c + 1;
            continue;
        }
        int e = i;
        while (e < n && head[e] != QLatin1Char(' ') && head[e] != QLatin1Char(',')) ++e;
        const QString word = head.mid(i, e - i);
        i = e;
        // Skip the pronunciation.
        while (i < n && head[i] == QLatin1Char(' ')) ++i;
        if (i < n && head[i] == QLatin1Char('/')) {
            const int c = head.indexOf(QLatin1Char('/'), i + 1);
            i = c < 0 ? n : c + 1;
        }
        if (word.isEmpty()) continue;
        if (isKanaOnly(word)) {
            if (!a.readings.contains(word)) a.readings << word;
        } else if (!a.writings.contains(word)) {
            a.writings << word;
        }
    }
    QStringList russian;
    for (int k = 1; k < lines.size(); ++k) {
        const QString r = russianPart(lines[k]);
        if (!r.isEmpty()) russian << r;
    }
    a.gloss = russian.join(QStringLiteral("; "));
    return a;
}

void RussianGlosses::add(const Article& a) {
    if (a.gloss.isEmpty() || a.readings.isEmpty()) return;
    ++m_articles;
    auto put = [this, &a](const QString& k) {
        QStringList& list = m_glosses[k];
        if (!list.contains(a.gloss)) list << a.gloss;
    };
    // A gloss naming the English word it was made from ("(en: gun)") is a
    // loanword's: an article that also lists a kanji writing with the same
    // sound (癌, がん, ガン) would give the kanji word the loanword's sense.
    if (a.gloss.contains(QLatin1String("(en: "))) {
        for (const QString& r : a.readings)
            if (isKatakanaOnly(r)) put(key(r, QString()));
        return;
    }
    for (const QString& w : a.writings)
        for (const QString& r : a.readings) put(key(w, r));
    for (const QString& r : a.readings) put(key(r, QString()));
}

void RussianGlosses::load(QByteArrayView dictText, QByteArrayView indexText) {
    m_glosses.clear();
    m_articles = 0;
    // Every article once, in file order.
    std::set<std::pair<qint64, qint64>> spans;
    qsizetype pos = 0;
    while (pos < indexText.size()) {
        qsizetype end = indexText.indexOf('\n', pos);
        if (end < 0) end = indexText.size();
        const QByteArrayView line = indexText.sliced(pos, end - pos);
        pos = end + 1;
        const qsizetype t1 = line.indexOf('\t');
        const qsizetype t2 = t1 < 0 ? -1 : line.indexOf('\t', t1 + 1);
        if (t2 < 0) continue;
        if (line.startsWith("00database") || line.startsWith("00-database")) continue;
        const qint64 off = dictdNumber(line.sliced(t1 + 1, t2 - t1 - 1));
        const qint64 len = dictdNumber(line.sliced(t2 + 1).trimmed());
        if (off < 0 || len <= 0 || off + len > dictText.size()) continue;
        spans.insert({off, len});
    }
    for (const auto& [off, len] : spans)
        add(parseArticle(QString::fromUtf8(dictText.sliced(off, len)).trimmed()));
}

QStringList RussianGlosses::glosses(const QString& writing, const QString& reading) const {
    return m_glosses.value(key(writing, reading));
}

}  // namespace editor
