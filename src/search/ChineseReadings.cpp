/*
 * Splits a pinyin syllable into leading consonants, a vowel part and a final, turns each into
 * Cyrillic by its own rules, and joins them with a combining tone mark behind the vowel letters.
 * The split comes first because the rules look across it: the spelling of the initial depends on
 * vowel and final, and that of the vowel on both its neighbours. A part without a rule becomes an
 * empty string, not an error.
 */
#include "search/ChineseReadings.h"

namespace {

const QChar UUmlaut(0x00FC);

bool IsInitialLetter(QChar c)
{
    static const QString letters = QStringLiteral("bcdfghjklmnpqrstwxyz");
    return letters.contains(c);
}

bool IsVowelOrU(QChar c)
{
    return c == QLatin1Char('a') || c == QLatin1Char('e') || c == QLatin1Char('i') || c == QLatin1Char('o') ||
           c == QLatin1Char('u') || c == UUmlaut;
}

bool IsFinalConsonant(QChar c)
{
    return c == QLatin1Char('g') || c == QLatin1Char('m') || c == QLatin1Char('n') || c == QLatin1Char('r');
}

QString InitialInCyrillic(const QString& initial, const QString& vowel, const QString& fin)
{
    struct Pair { const char* latin; const char16_t* cyrillic; };
    static const Pair table[] = {
        {"b", u"б"}, {"c", u"ц"}, {"ch", u"ч"}, {"d", u"д"}, {"f", u"ф"}, {"g", u"г"}, {"h", u"х"},
        {"j", u"цз"}, {"k", u"к"}, {"l", u"л"}, {"m", u"м"}, {"n", u"н"}, {"p", u"п"}, {"q", u"ц"},
        {"r", u"ж"}, {"s", u"с"}, {"sh", u"ш"}, {"t", u"т"}, {"w", u"в"}, {"x", u"с"}, {"z", u"цз"},
        {"zh", u"чж"},
    };
    // A y is written as й just before an o that has no ng after it, as in yo: йо. Elsewhere it
    // gives nothing here, and the caller picks an iotated vowel where it has a rule for one: ya
    // gives я, yong gives юн.
    if (initial == QLatin1String("y"))
        return (vowel == QLatin1String("o") && fin != QLatin1String("ng")) ? QStringLiteral("й") : QString();
    // Whole strings are compared, so zh cannot match the entry for z and the order of the table
    // does not matter.
    for (const Pair& p : table)
        if (initial == QLatin1String(p.latin))
            return QString::fromUtf16(p.cyrillic);
    return {};
}

QString FinalInCyrillic(const QString& fin)
{
    if (fin == QLatin1String("i")) return QStringLiteral("й");
    // The soft sign keeps the two nasals apart: ban gives бань, bang gives бан.
    if (fin == QLatin1String("n")) return QStringLiteral("нь");
    if (fin == QLatin1String("ng")) return QStringLiteral("н");
    if (fin == QLatin1String("o")) return QStringLiteral("о");
    if (fin == QLatin1String("e")) return QStringLiteral("э");
    if (fin == QLatin1String("m")) return QStringLiteral("м");
    if (fin == QLatin1String("r")) return QStringLiteral("р");
    return {};
}

}  // namespace

QString PinyinToneMark(int tone)
{
    switch (tone) {
    case 1: return QString(QChar(0x0304));
    case 2: return QString(QChar(0x0301));
    case 3: return QString(QChar(0x030C));
    case 4: return QString(QChar(0x0300));
    default: return {};
    }
}

QString PinyinToPalladius(const QString& syllable, int tone)
{
    if (syllable.isEmpty())
        return {};
    int n = 0;
    while (n < syllable.size() && IsInitialLetter(syllable[n]))
        ++n;
    const QString initial = syllable.left(n);
    const QString rest = syllable.mid(n);

    QString fin;
    const QChar last = syllable.back();
    // A closing e, i or o right after another vowel is split off as the final: mai becomes m, a, i
    // and gives май. Syllables with uo or ie are left whole, since those pairs have vowel rules of
    // their own further down.
    if ((last == QLatin1Char('e') || last == QLatin1Char('i') || last == QLatin1Char('o')) && syllable.size() >= 2 &&
        IsVowelOrU(syllable[syllable.size() - 2]) && !syllable.contains(QLatin1String("uo")) &&
        !syllable.contains(QLatin1String("ie")) && !rest.isEmpty())
        fin = QString(last);
    int end = rest.size() - fin.size();
    // Trailing consonants are the final: zhuang has the rest uang, end goes from 4 to 2, and ua
    // and ng remain.
    while (end > 0 && IsFinalConsonant(rest[end - 1]))
        --end;
    fin = rest.mid(end, rest.size() - fin.size() - end) + fin;
    const QString vowel = rest.left(end);

    const QString initialOut = InitialInCyrillic(initial, vowel, fin);
    QString finalOut = FinalInCyrillic(fin);
    QString vowelOut;
    const bool afterY = initial == QLatin1String("y");
    if (vowel == QLatin1String("a")) {
        vowelOut = afterY ? QStringLiteral("я") : QStringLiteral("а");
    } else if (vowel == QLatin1String("i")) {
        // zi gives цзы, but zhi gives чжи, because its initial is zh and not z.
        const bool hard = initial == QLatin1String("c") || initial == QLatin1String("s") || initial == QLatin1String("z");
        vowelOut = hard ? QStringLiteral("ы") : QStringLiteral("и");
    } else if (vowel == QLatin1String("ie")) {
        vowelOut = QStringLiteral("е");
    } else if (vowel == QLatin1String("ia")) {
        vowelOut = QStringLiteral("я");
    } else if (vowel == QLatin1String("iu") || vowel == QLatin1String("io")) {
        vowelOut = QStringLiteral("ю");
    } else if (vowel == QLatin1String("e")) {
        vowelOut = QStringLiteral("э");
    } else if (vowel == QLatin1String("o")) {
        if (fin == QLatin1String("ng"))
            vowelOut = afterY ? QStringLiteral("ю") : QStringLiteral("у");
        else
            vowelOut = QStringLiteral("о");
    } else if (vowel == QLatin1String("ou")) {
        if (afterY) {
            vowelOut = QStringLiteral("ю");
        } else {
            vowelOut = QStringLiteral("о");
            // The у goes into the final so that the tone mark lands on the о, as in доу.
            finalOut = QStringLiteral("у") + finalOut;
        }
    } else if (vowel == QLatin1String("u")) {
        // After these initials a written u is sounded as ü, hence ю; without a final an й closes
        // it, so yu gives юй and yue gives юэ.
        if (initial == QLatin1String("q") || afterY || initial == QLatin1String("j") || initial == QLatin1String("x")) {
            vowelOut = QStringLiteral("ю");
            if (fin.isEmpty())
                finalOut = QStringLiteral("й");
        } else if (initial == QLatin1String("h") && fin == QLatin1String("i")) {
            vowelOut = QStringLiteral("уэ");
        } else {
            vowelOut = QStringLiteral("у");
        }
    } else if (vowel == QLatin1String("uo")) {
        vowelOut = QStringLiteral("о");
    } else if (vowel == QLatin1String("ua")) {
        vowelOut = QStringLiteral("уа");
    } else if (vowel == QString(UUmlaut)) {
        vowelOut = QStringLiteral("ю");
        if (fin.isEmpty())
            finalOut = QStringLiteral("й");
    }
    // The mark combines with the letter before it, so it has to follow the last vowel letter
    // directly: in хуэй (hui) it sits on the э.
    return initialOut + vowelOut + PinyinToneMark(tone) + finalOut;
}
