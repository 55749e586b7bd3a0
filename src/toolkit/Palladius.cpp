#include "toolkit/Palladius.h"

#include <QHash>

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

constexpr char16_t kUmlautU = 0x00FC;

bool isConsonant(QChar c) { return QStringLiteral("bcdfghjklmnpqrstwxyz").contains(c); }
bool isVowelOrU(QChar c) { return QStringLiteral("aeiou").contains(c) || c == QChar(kUmlautU); }

QString initialText(const QString& i) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("b"), QStringLiteral("б")},  {QStringLiteral("c"), QStringLiteral("ц")},
        {QStringLiteral("ch"), QStringLiteral("ч")}, {QStringLiteral("d"), QStringLiteral("д")},
        {QStringLiteral("f"), QStringLiteral("ф")},  {QStringLiteral("g"), QStringLiteral("г")},
        {QStringLiteral("h"), QStringLiteral("х")},  {QStringLiteral("j"), QStringLiteral("цз")},
        {QStringLiteral("k"), QStringLiteral("к")},  {QStringLiteral("l"), QStringLiteral("л")},
        {QStringLiteral("m"), QStringLiteral("м")},  {QStringLiteral("n"), QStringLiteral("н")},
        {QStringLiteral("p"), QStringLiteral("п")},  {QStringLiteral("q"), QStringLiteral("ц")},
        {QStringLiteral("r"), QStringLiteral("ж")},  {QStringLiteral("s"), QStringLiteral("с")},
        {QStringLiteral("sh"), QStringLiteral("ш")}, {QStringLiteral("t"), QStringLiteral("т")},
        {QStringLiteral("w"), QStringLiteral("в")},  {QStringLiteral("x"), QStringLiteral("с")},
        {QStringLiteral("z"), QStringLiteral("цз")}, {QStringLiteral("zh"), QStringLiteral("чж")},
    };
    return table.value(i);
}

}  // namespace

QString PalladiusSyllable(const QString& syllable, int tone) {
    QString p = syllable.toLower();
    p.replace(QLatin1Char('v'), QChar(kUmlautU));  // typed pinyin writes ü as v
    if (p.isEmpty()) return {};

    // Initial, vowel part and final.
    qsizetype n = 0;
    while (n < p.size() && isConsonant(p[n])) ++n;
    const QString initial = p.left(n);
    QString rest = p.mid(n);
    QString final;
    if (rest.size() >= 2 && QStringLiteral("eio").contains(rest.back()) && isVowelOrU(rest[rest.size() - 2]) &&
        !p.contains(QStringLiteral("uo")) && !p.contains(QStringLiteral("ie"))) {
        final = rest.back();
        rest.chop(1);
    }
    while (!rest.isEmpty() && QStringLiteral("gmnr").contains(rest.back())) {
        final.prepend(rest.back());
        rest.chop(1);
    }
    const QString& vowels = rest;
    const bool afterY = initial == QLatin1String("y");

    QString init;
    if (afterY) {
        if (vowels == QLatin1String("o") && final != QLatin1String("ng")) init = QStringLiteral("й");
    } else if (!initial.isEmpty()) {
        init = initialText(initial);
        if (init.isEmpty()) return {};
    }

    QString fin;
    if (final == QLatin1String("i")) fin = QStringLiteral("й");
    else if (final == QLatin1String("n")) fin = QStringLiteral("нь");
    else if (final == QLatin1String("ng")) fin = QStringLiteral("н");
    else if (final == QLatin1String("o")) fin = QStringLiteral("о");
    else if (final == QLatin1String("e")) fin = QStringLiteral("э");
    else if (final == QLatin1String("m")) fin = QStringLiteral("м");
    else if (final == QLatin1String("r")) fin = QStringLiteral("р");

    QString vow;
    if (vowels == QLatin1String("a")) {
        vow = afterY ? QStringLiteral("я") : QStringLiteral("а");
    } else if (vowels == QLatin1String("i")) {
        const bool hard = initial == QLatin1String("c") || initial == QLatin1String("s") || initial == QLatin1String("z");
        vow = hard ? QStringLiteral("ы") : QStringLiteral("и");
    } else if (vowels == QLatin1String("ie")) {
        vow = QStringLiteral("е");
    } else if (vowels == QLatin1String("ia")) {
        vow = QStringLiteral("я");
    } else if (vowels == QLatin1String("iu") || vowels == QLatin1String("io")) {
        vow = QStringLiteral("ю");
    } else if (vowels == QLatin1String("e")) {
        vow = QStringLiteral("э");
    } else if (vowels == QLatin1String("o")) {
        if (final == QLatin1String("ng")) vow = afterY ? QStringLiteral("ю") : QStringLiteral("у");
        else vow = QStringLiteral("о");
    } else if (vowels == QLatin1String("ou")) {
        if (afterY) {
            vow = QStringLiteral("ю");
        } else {
            vow = QStringLiteral("о");
            fin.prepend(QStringLiteral("у"));
        }
    } else if (vowels == QLatin1String("u")) {
        if (afterY || initial == QLatin1String("q") || initial == QLatin1String("j") || initial == QLatin1String("x")) {
            vow = QStringLiteral("ю");
            if (final.isEmpty()) fin = QStringLiteral("й");
        } else if (initial == QLatin1String("h") && final == QLatin1String("i")) {
            vow = QStringLiteral("уэ");
        } else {
            vow = QStringLiteral("у");
        }
    } else if (vowels == QLatin1String("uo")) {
        vow = QStringLiteral("о");
    } else if (vowels == QLatin1String("ua")) {
        vow = QStringLiteral("уа");
    } else if (vowels == QString(QChar(kUmlautU))) {
        vow = QStringLiteral("ю");
        if (final.isEmpty()) fin = QStringLiteral("й");
    } else {
        return {};  // no pinyin syllable
    }
    return init + vow + PinyinToneMark(tone) + fin;
}
