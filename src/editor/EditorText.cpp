/*
 * Rewrites strings for the word and kanji texts: translates marked labels, adds escapes, strips
 * glosses, lengthens dashes and picks one language of a bilingual pair. The public functions do
 * not call one another and keep no state beyond constant tables built on first use, so none
 * depends on an earlier call. Those that scan a text go from left to right and judge by the
 * characters of the source, not by the output already written.
 */
#include "editor/EditorText.h"

#include "toolkit/TextHelpers.h"

#include <QHash>

namespace {

// Built once, on the first call, and shared afterwards. Keys match exactly, with case and full
// stop: fig. is found, Fig. is not.
const QHash<QString, QString>& italianLabels() {
    static const QHash<QString, QString> table = [] {
        static const char* const pairs[][2] = {
            {"agr.", "agric."},       {"ant.", "anton."},        {"anthrop.", "antrop."},
            {"arch.", "arca."},       {"astr.", "astron."},      {"av.", "avia."},
            {"Buddh.", "budd."},      {"chem.", "chim."},        {"Christ.", "crist."},
            {"Conf.", "conf."},       {"col.", "colloq."},       {"constr.", "costr."},
            {"dent.", "odont."},      {"derog.", "dispreg."},    {"elec.", "elett."},
            {"esp.", "partic."},      {"euph.", "eufe."},        {"exch.", "borsa"},
            {"bound", "legato"},      {"after a verb", "dopo un verbo"},
            {"exclam.", "esclam."},   {"Ital.", "ital."},        {"fig.", "figur."},
            {"fin.", "finanz."},      {"Fr.", "franc."},         {"Germ.", "ted."},
            {"hist.", "stor."},       {"honor.", "onor."},       {"humble", "umile"},
            {"lit.", "scrit."},       {"mar.", "naut."},         {"math.", "mat."},
            {"mech.", "mecc."},       {"music", "musica"},       {"pharm.", "farmac."},
            {"philos.", "filos."},    {"physiol.", "fisiol."},   {"phon.", "fon."},
            {"phys.", "fis."},        {"with neg.", "con neg."}, {"pl.", "plur."},
            {"polite", "cortese"},    {"Portug.", "portog."},    {"psychol.", "psicol."},
            {"rare", "raro"},         {"rail.", "ferr."},        {"Sanskr.", "sanscr."},
            {"sl.", "gergo"},         {"slang", "gergo"},        {"surg.", "chirur."},
            {"syn.", "sin."},         {"Tagal.", "tagal."},      {"tech.", "tecn."},
            {"typogr.", "tipogr."},   {"usu.", "gener."},        {"vulg.", "volg."},
            {"adverb", "avverbio"},   {"smth.", "qlco."},        {"smb.", "qlcu."},
            {"smth.or smb.", "qlco.o qlcu."},                    {"smb.or smth.", "qlcu.o qlco."},
        };
        QHash<QString, QString> h;
        for (const auto& p : pairs) h.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return h;
    }();
    return table;
}

// Without the ASCII test the cast to char would cut off the high byte, and U+0126 would pass for &
// (0x26).
bool in(QChar c, const char* set) {
    const ushort u = c.unicode();
    if (u > 0x7F) return false;
    for (const char* p = set; *p; ++p)
        if (*p == char(u)) return true;
    return false;
}

// The lists behind PlusSpecialSymbols: which symbols take a backslash before them, which after
// them, and which neighbours make it needless. Digits are in the last two but not in the first, so
// a1b becomes a1\b.
const char* const kBeforeSymbols = "!\"#&()+,-/;?@[]^_{|}";
const char* const kAfterSymbols = "\"#&()+,-./0123456789;=[]_{|}~";
const char* const kNeighbours = "!\"#$&()*+,-./0123456789;=?@[]^_{|}~";

bool isEnglishRunChar(QChar c) {
    return IsLatinLetter(c) || c == QLatin1Char(' ') || c == QLatin1Char('"') || c == QLatin1Char('-');
}
bool isCyrillicRunChar(QChar c) {
    return IsCyrillicLetter(c) || c == QLatin1Char(' ') || c == QLatin1Char('"') || c == QLatin1Char('-');
}

}  // namespace

QString SubstitutePomety(const QString& s) {
    const auto& table = italianLabels();
    const int n = s.size();
    QString out;
    out.reserve(n + 8);
    int i = 0;
    while (i < n) {
        if (s[i] == QLatin1Char('#')) {
            // At least one character belongs to the label, so "##" does not
            // close an empty one; an unclosed label runs to the end.
            int close = i + 2 <= n ? s.indexOf(QLatin1Char('#'), i + 2) : -1;
            if (close < 0) close = n;
            // A label the table does not know is put back as it was.
            const QString label = s.mid(i + 1, close - i - 1);
            out += QLatin1Char('#') + table.value(label, label) + QLatin1Char('#');
            i = close + 1;
            // The character after a label is copied unexamined.
            if (i < n) out += s[i++];
        } else {
            out += s[i++];
        }
    }
    return out;
}

// Each character is tested for a backslash on either side, so a#b becomes a\#\b, and a run such as
// a##b is escaped only at its ends, a\##\b. The backslash is not among the neighbours, so text
// already escaped would gain further backslashes: pass raw text, once.
QString PlusSpecialSymbols(const QString& s) {
    const int n = s.size();
    QString out;
    out.reserve(n + n / 4 + 2);
    const QChar bs = QLatin1Char('\\');
    const QChar apos = QLatin1Char('\'');
    for (int k = 0; k < n; ++k) {
        const int i = k + 1;  // 1-based, as the rules count
        const QChar c = s[k];
        const bool hasPrev = k > 0;
        const bool hasNext = k + 1 < n;
        const QChar prev = hasPrev ? s[k - 1] : QChar();
        const QChar next = hasNext ? s[k + 1] : QChar();

        // An apostrophe counts only as part of a pair: a''b gives a\''\b, while a single one stays
        // bare.
        const bool wantBefore = (in(c, kBeforeSymbols) && i > 1) || (c == apos && hasNext && next == apos) ||
                                (c == QLatin1Char('&') && i > 2 && IsDigitChar(prev));
        if (wantBefore && (!hasPrev || !in(prev, kNeighbours))) out += bs;

        out += c;

        // A leading !, $ or @ and a leading >> get their backslash whatever follows, even at the
        // end of the text. None of them is in kAfterSymbols, so the test below cannot add a second
        // one.
        if (i == 1 && in(c, "!$@")) out += bs;
        if (i == 2 && s.startsWith(QLatin1String(">>"))) out += bs;

        const bool wantAfter = (in(c, kAfterSymbols) && i < n) || (c == apos && hasPrev && prev == apos);
        if (wantAfter && (!hasNext || !in(next, kNeighbours))) out += bs;
    }
    return out;
}

QString CyrByNumber(int n) {
    static const QString small = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    static const QString capital = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    // The strings hold ё in its alphabetical place, so the index alone decides: 7 gives ё, 8 gives
    // ж, 40 gives Ё. Arithmetic on code points would fail here, because Unicode keeps ё apart from
    // the run а to я.
    if (n >= 1 && n <= 33) return QString(small[n - 1]);
    if (n >= 34 && n <= 66) return QString(capital[n - 34]);
    return QStringLiteral(" ");
}

QString RemoveRubbish(const QString& q) {
    static const QString tags[] = {QStringLiteral("(vs)"), QStringLiteral("(an)"),   QStringLiteral("(uk)"),
                                   QStringLiteral("(USA)"), QStringLiteral("(a-no)"), QStringLiteral("(abbr)")};
    const int n = q.size();
    QString out;
    out.reserve(n);
    int a = 0;
    while (a < n) {
        // Drops a blank that follows a closing bracket, comma or semicolon, so "to go, to run"
        // becomes "to go,to run".
        if (q[a] == QLatin1Char(' ') && a > 0 && in(q[a - 1], "),;")) {
            ++a;
            continue;
        }
        // A tag is skipped within the same pass, so the blank after it escapes the test above. In
        // "run (vs) fast" the blank before the bracket goes and the one after it stays, which
        // gives "run fast".
        for (const QString& tag : tags)
            if (QStringView(q).mid(a).startsWith(tag)) a += tag.size();
        // The tag may have ended the text, and q[a] would then read past it.
        if (a >= n) break;
        if (QStringView(q).mid(a, 3) == QLatin1String(" & ")) {
            out += QLatin1String(" and ");
            a += 3;
            continue;
        }
        const QChar c = q[a];
        // Drops a final blank and one before an opening bracket, so "dog (animal)" becomes
        // "dog(animal)". The end test comes first and keeps q[a + 1] inside the text.
        if (c == QLatin1Char(' ') && (a == n - 1 || q[a + 1] == QLatin1Char('('))) {
            ++a;
            continue;
        }
        out += c;
        ++a;
    }
    return out;
}

QString LongerHyphens(const QString& s) {
    QString out = s;
    // Texts under six characters never enter the loop, so "a - b" stays as it is. In "ab - cd" the
    // hyphen at index 3 stands at the last place allowed (7 - 4) and becomes the dash.
    const int n = s.size();
    // 1-based p: 3 <= p <= n - 3, with a blank on both sides.
    for (int k = 2; k <= n - 4; ++k)
        if (s[k] == QLatin1Char('-') && s[k - 1] == QLatin1Char(' ') && s[k + 1] == QLatin1Char(' '))
            out[k] = QChar(0x2014);
    return out;
}

// Every backslash but one that ends the text marks a pair. Its halves reach left and right over
// letters of their script, blanks, double quotes and hyphens: (Tokyo\Токио) gives (Tokyo) for
// Zorvane and (Токио) for Velmora, with the brackets copied as ordinary text.
QString KeepEditionHalf(const QString& text, bool velmora) {
    const int n = text.size();
    QString out;
    out.reserve(n);
    int segment = 0;  // start of the text not yet copied
    int i = 0;
    while (i < n) {
        if (text[i] == QLatin1Char('\\') && i < n - 1) {
            // Going left stops at segment, so a pair cannot take back text that an earlier pair
            // has used up.
            int e = i;
            while (e > segment && isEnglishRunChar(text[e - 1])) --e;
            int c = i + 1;
            while (c < n && isCyrillicRunChar(text[c])) ++c;
            out += text.mid(segment, e - segment);
            out += velmora ? text.mid(i + 1, c - i - 1) : text.mid(e, i - e);
            // Copying resumes after the Cyrillic run, which leaves out the backslash and the half
            // that was not chosen.
            segment = c;
            i = c;
            continue;
        }
        ++i;
    }
    out += text.mid(segment);
    return out;
}

// None of the replacements is itself a case here, so text already converted needs no change on a
// second pass.
QChar MarkupLookAlike(QChar c) {
    switch (c.unicode()) {
    case '&': return QChar(0xFF06);
    case '~': return QChar(0x301C);
    case '^': return QChar(0xFF3E);
    case '#': return QChar(0xFF03);
    case '_': return QChar(0xFF3F);
    case '|': return QChar(0x00A6);
    case '*': return QChar(0x2217);
    case '@': return QChar(0xFF20);
    case '\\': return QChar(0xFF3C);
    case '<': return QChar(0x2039);
    case '>': return QChar(0x203A);
    case '=': return QChar(0xFF1D);
    case '$': return QChar(0xFF04);
    case '{': return QChar(0xFF5B);
    case '}': return QChar(0xFF5D);
    case '[': return QChar(0xFF3B);
    case ']': return QChar(0xFF3D);
    default: return QChar();
    }
}
