#include "toolkit/Palladius.h"

QString PinyinToneMark(int tone) {
    switch (tone) {
    case 1: return QString(QChar(0x0304));
    case 2: return QString(QChar(0x0301));
    case 3: return QString(QChar(0x030C));
    case 4: return QString(QChar(0x0300));
    default: return {};
    }
}

namespace {
bool isPinyinVowel(QChar c) { return QStringLiteral("aeiouv").contains(c); }
}  // namespace

QString PalladiusFinal(const QString& syllable) {
    QString p = syllable.toLower();
    p.replace(QChar(0x00FC), QLatin1Char('v'));
    qsizetype start = 0;
    while (start < p.size() && !isPinyinVowel(p[start])) ++start;
    if (start >= p.size()) return {};
    // The Latin final: a closing e, i or o after a vowel (not in uo or ie),
    // with the g, m, n and r that end the syllable put before it.
    qsizetype end = p.size();
    while (end > start && QStringLiteral("gmnr").contains(p[end - 1])) --end;
    QString latin = p.mid(end);
    const bool ownVowel = end - start >= 2 && QStringLiteral("eio").contains(p[end - 1]) && isPinyinVowel(p[end - 2]) &&
                          !p.contains(QLatin1String("uo")) && !p.contains(QLatin1String("ie"));
    if (latin.isEmpty() && ownVowel) latin = p.mid(--end, 1);
    const QString vowels = p.mid(start, end - start);
    QString fin;
    if (latin == QLatin1String("i")) fin = QStringLiteral("й");
    else if (latin == QLatin1String("n")) fin = QStringLiteral("нь");
    else if (latin == QLatin1String("ng")) fin = QStringLiteral("н");
    else if (latin == QLatin1String("o")) fin = QStringLiteral("о");
    else if (latin == QLatin1String("e")) fin = QStringLiteral("э");
    else if (latin == QLatin1String("m")) fin = QStringLiteral("м");
    else if (latin == QLatin1String("r")) fin = QStringLiteral("р");
    const QChar before = start > 0 ? p[start - 1] : QChar();
    const bool afterY = start > 0 && p[0] == QLatin1Char('y');
    // ou takes its у into the final; u after j, q, x, y and ü close with й.
    if (vowels == QLatin1String("ou") && !afterY) fin.prepend(QStringLiteral("у"));
    if (latin.isEmpty() && (vowels == QLatin1String("v") ||
                            (vowels == QLatin1String("u") && QStringLiteral("jqxy").contains(before))))
        fin = QStringLiteral("й");
    return fin;
}

QString PinyinToPalladius(const QString& syllable, int tone) {
    // Whole initials and finals of the Palladius system, not a letter-by-letter
    // split: a split of the letters writes wu, ye, yuan, juan and quan as ву, э,
    // уань, цзуань and цуань, which no Russian reader would recognise.
    // Initials (longest first) and finals of the Palladius system, pinyin to Cyrillic.
    struct Pair {
        const char* latin;
        const char16_t* cyrillic;
    };
    static const Pair initials[] = {
        {"zh", u"чж"}, {"ch", u"ч"}, {"sh", u"ш"}, {"b", u"б"}, {"p", u"п"}, {"m", u"м"}, {"f", u"ф"},
        {"d", u"д"},   {"t", u"т"},  {"n", u"н"},  {"l", u"л"}, {"g", u"г"}, {"k", u"к"}, {"h", u"х"},
        {"j", u"цз"},  {"q", u"ц"},  {"x", u"с"},  {"r", u"ж"}, {"z", u"цз"}, {"c", u"ц"}, {"s", u"с"},
    };
    // Finals after an initial; "v" stands for "ü".
    static const Pair finals[] = {
        {"a", u"а"},     {"o", u"о"},      {"e", u"э"},     {"ai", u"ай"},    {"ei", u"эй"},    {"ao", u"ао"},
        {"ou", u"оу"},   {"an", u"ань"},   {"en", u"энь"},  {"ang", u"ан"},   {"eng", u"эн"},   {"ong", u"ун"},
        {"er", u"эр"},   {"i", u"и"},      {"ia", u"я"},    {"iao", u"яо"},   {"ie", u"е"},     {"iu", u"ю"},
        {"iou", u"ю"},   {"ian", u"янь"},  {"in", u"инь"},  {"iang", u"ян"},  {"ing", u"ин"},   {"iong", u"юн"},
        {"u", u"у"},     {"ua", u"уа"},    {"uo", u"о"},    {"uai", u"уай"},  {"ui", u"уй"},    {"uei", u"уй"},
        {"uan", u"уань"}, {"un", u"унь"},  {"uen", u"унь"}, {"uang", u"уан"}, {"v", u"юй"},     {"ve", u"юэ"},
        {"van", u"юань"}, {"vn", u"юнь"},
    };
    // Syllables without an initial.
    static const Pair whole[] = {
        {"yi", u"и"},    {"ya", u"я"},     {"yao", u"яо"},  {"ye", u"е"},     {"you", u"ю"},    {"yan", u"янь"},
        {"yin", u"инь"}, {"yang", u"ян"},  {"ying", u"ин"}, {"yong", u"юн"},  {"yo", u"йо"},    {"yu", u"юй"},
        {"yue", u"юэ"},  {"yuan", u"юань"}, {"yun", u"юнь"}, {"wu", u"у"},    {"wa", u"ва"},    {"wo", u"во"},
        {"wai", u"вай"}, {"wei", u"вэй"},  {"wan", u"вань"}, {"wen", u"вэнь"}, {"wang", u"ван"}, {"weng", u"вэн"},
        {"a", u"а"},     {"o", u"о"},      {"e", u"э"},     {"ai", u"ай"},    {"ei", u"эй"},    {"ao", u"ао"},
        {"ou", u"оу"},   {"an", u"ань"},   {"en", u"энь"},  {"ang", u"ан"},   {"eng", u"эн"},   {"er", u"эр"},
    };
    QString p = syllable.toLower();
    p.replace(QChar(0x00FC), QLatin1Char('v'));
    QString out;
    bool found = false;
    for (const Pair& w : whole)
        if (p == QLatin1String(w.latin)) {
            out = QString::fromUtf16(w.cyrillic);
            found = true;
            break;
        }
    if (!found) {
        for (const Pair& i : initials) {
            if (!p.startsWith(QLatin1String(i.latin))) continue;
            QString fin = p.mid(qsizetype(qstrlen(i.latin)));
            const QString initial = QString::fromUtf16(i.cyrillic);
            // After j, q and x a written "u" is "ü".
            if (QStringLiteral("jqx").contains(p[0]) && fin.startsWith(QLatin1Char('u'))) fin[0] = QLatin1Char('v');
            QString f;
            if (fin == QLatin1String("i") && QStringLiteral("zcs").contains(p[0]) && i.latin[1] == 0) f = QStringLiteral("ы");
            else if (fin == QLatin1String("ui") && p[0] == QLatin1Char('h')) f = QStringLiteral("уэй");
            else
                for (const Pair& g : finals)
                    if (fin == QLatin1String(g.latin)) {
                        f = QString::fromUtf16(g.cyrillic);
                        break;
                    }
            if (f.isEmpty()) return QString();
            out = initial + f;
            found = true;
            break;
        }
    }
    if (!found) return QString();
    const QString mark = PinyinToneMark(tone);
    if (mark.isEmpty()) return out;
    // The mark stands after the vowel part, before the final: xue is сю́э, hui хуэ̀й.
    const QString fin = PalladiusFinal(p);
    if (out.endsWith(fin) && out.size() > fin.size()) out.insert(out.size() - fin.size(), mark);
    else out += mark;
    return out;
}
