/*
 * Turns the coded text columns of a kanji record into strings and small item lists that can be
 * shown as they are. Each parser walks its field once from left to right, taking single characters
 * such as "*", "_", "!", "#" or "-" as marks that split, join or decorate the text around them.
 * The functions don't call one another to build an entry; a caller picks the one for its column.
 * What they share is global state read at call time: the transcription settings and the
 * RussianData flag, so a result must be made anew after either changes.
 */
#include "entry/EntryText.h"

#include "data/ProgramState.h"
#include "toolkit/EnglishStandIn.h"
#include "toolkit/Palladius.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"

// The one definition of the global declared in the header. It holds the struct's default values
// until something writes to it, and no function here reads it.
EntryOptions CurrentEntryOptions;

// Copies field by field, so a new box has to be added here as well as to both structs. The
// speaker, transcription, utility mark and concise format options have no counterpart here and
// keep their values.
void ApplyEntryFormat(EntryOptions& o, const EntryFormatSettings& f) {
    o.MinorKunsBox = f.MinorKunsBox;
    o.MinorMeaningsBox = f.MinorMeaningsBox;
    o.LatinNamesBox = f.LatinNamesBox;
    o.ReduplicativeWordsBox = f.ReduplicativeWordsBox;
    o.RefBox = f.RefBox;
    o.Ref1Box = f.Ref1Box;
    o.Ref2Box = f.Ref2Box;
    o.RareFormsBox = f.RareFormsBox;
    o.UsuallyBox = f.UsuallyBox;
    o.CompoundWordsBox = f.CompoundWordsBox;
    o.CompoundTranslationsBox = f.CompoundTranslationsBox;
    o.ShortenBox = f.ShortenBox;
    o.InNamesBox = f.InNamesBox;
    o.ChineseBox = f.ChineseBox;
    o.ChineseComboBox = f.ChineseComboBox;
}

namespace {
// A combining acute accent: it attaches to the character before it, so it must be inserted after
// the stressed vowel.
const QChar kStress(0x0301);

// Takes its texts as English, Russian, Italian, while Tr3 is handed Russian first. Keep the two
// orders in mind when adding a call.
QString byInterface(const char* en, const char* ru, const char* it) {
    return Tr3(QString::fromUtf8(ru), QString::fromUtf8(en), QString::fromUtf8(it));
}
}  // namespace

// The word comes with its leading blank, so the caller appends it straight to the number.
QString StrokeWord(int n, bool russianData) {
    if (!russianData) return n == 1 ? QStringLiteral(" stroke") : QStringLiteral(" strokes");
    // The numbers are listed whole because the last digit alone misleads: 21 takes the singular,
    // but 11 to 14 fall through to the final form.
    if (n == 1 || n == 21 || n == 31) return QStringLiteral(" штрих");
    if ((n >= 2 && n <= 4) || (n >= 22 && n <= 24) || (n >= 32 && n <= 34)) return QStringLiteral(" штриха");
    return QStringLiteral(" штрихов");
}

// Builds the whole string in one pass, closing a quote at each "*" and opening the next one only
// if a further variant follows. "river*stream" gives two quoted, capitalized variants joined by a
// comma.
QString PTNick(const QString& storedNick, const QString& userName) {
    QString text = ConvertDoubledQuotes(storedNick, false);
    // The "@" is a marker and never part of the name, so it goes even when there is no user name
    // to put in its place.
    if (text.endsWith(QLatin1Char('@'))) {
        text.chop(1);
        if (!userName.isEmpty()) text = userName;
    }
    if (text.isEmpty()) return QString();
    text = CapitalizeFirstLetter(text);
    QString out = QuoteOpen;
    bool capitalNext = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('_')) continue;
        if (c == QLatin1Char('*')) {
            // "*!n" at the end is the stress suffix, no new variant.
            const bool stressFollows = CharAt(text, i + 1) == QLatin1Char('!') && IsDigitChar(CharAt(text, i + 2));
            // "*_*" joins two parts on one line: one separator, no empty variant.
            if (capitalNext && out.endsWith(QuoteOpen)) continue;
            // After a stress suffix the quote is already closed; the test keeps the next "*" from
            // closing it twice.
            if (!out.endsWith(QuoteClose)) out += QuoteClose;
            // A "*" that ends the text, or one that only introduces the stress digit, closes the
            // variant without opening an empty one.
            if (i + 1 < n && !stressFollows) {
                out += QStringLiteral(", ") + QuoteOpen;
                capitalNext = true;
            }
            continue;
        }
        if (c == QLatin1Char('!') && IsDigitChar(CharAt(text, i + 1))) {
            const int k = text[i + 1].unicode() - '0';
            // Counted from the start of the result, the opening quote being the first.
            const qsizetype pos = k + 1;
            // For "вода*!4" the result so far is the opening quote, four letters and the closing
            // quote; position 5 is right after the fourth letter. A digit pointing past the end is
            // ignored.
            if (pos <= out.size()) out.insert(pos, kStress);
            qsizetype j = text.indexOf(QLatin1Char('*'), i + 2);
            // Steps to just before the next "*", so that the loop's own increment lands on it and
            // it opens the next variant. With no "*" left the loop ends.
            i = (j < 0 ? n : j) - 1;
            continue;
        }
        out += capitalNext ? c.toUpper() : c;
        capitalNext = false;
    }
    if (!out.endsWith(QuoteClose)) out += QuoteClose;
    return out;
}

// Only spacing and marks change here: "KA(GA),KE" becomes "KA (GA), KE".
QString PTOnyomi(const QString& pto) {
    QString w;
    for (const QChar c : pto) {
        if (c == QLatin1Char('*') || c == QLatin1Char('-')) continue;
        if (c == QLatin1Char('(')) w += QLatin1Char(' ');
        w += c;
        if (c == QLatin1Char(',') || c == QLatin1Char(';')) w += QLatin1Char(' ');
    }
    return w;
}

// Cuts the field into readings and single punctuation signs, each an item of its own, so that they
// can be styled separately. Every turn of the loop consumes at least one character.
OnReadings ParseOnReadings(const QString& onyomi, bool kana) {
    OnReadings r;
    QString o = onyomi;
    if (o.startsWith(QLatin1Char('-'))) {
        r.Kokuji = true;
        o.remove(0, 1);
    }
    // Once set it stays set: the reading directly before "**" and everything after it are pale. In
    // "KA,KE**" KA stays normal and KE is pale.
    bool pale = false;
    const qsizetype n = o.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && o[i] == QLatin1Char('*')) ++i;
        if (i >= n) break;
        qsizetype e = i;
        OnItem item;
        if (IsOneOf(o[i], "(),;")) {
            e = i + 1;
            item.Punctuation = true;
            item.Text = o.mid(i, 1);
            static const QString fw[] = {QStringLiteral("（"), QStringLiteral("）"), QStringLiteral(", "),
                                         QStringLiteral("; ")};
            // The array follows the order of "(),;", since the position in that string is the
            // index. Change both together.
            item.PlainText = fw[QStringLiteral("(),;").indexOf(o[i])];
        } else {
            while (e < n && !IsOneOf(o[e], "()*,;")) ++e;
            const QString reading = o.mid(i, e - i);
            // Kept in its stored spelling, before any transcription or change of case.
            item.Reading = reading;
            if (kana) {
                item.Text = ReadingToKanaText(reading.toLower(), CurrentTranscriptionSettings.B_katakana() ||
                                                                     CurrentTranscriptionSettings.OnByKatakana);
            } else {
                item.Text = UpperCaseCyr(ApplyLongVowelMarks(TranscribeReading(reading, 0)));
            }
            item.PlainText = item.Text;
        }
        if (o.mid(e, 2) == QLatin1String("**")) pale = true;
        // A punctuation item is pale when the reading after it is.
        if (item.Punctuation && !pale) {
            // Looks ahead past further punctuation to the end of the next reading. In "KA,KE**"
            // this makes the comma pale before the loop has reached KE.
            qsizetype f = e;
            while (f < n && IsOneOf(o[f], "*(),;")) ++f;
            while (f < n && !IsOneOf(o[f], "()*,;")) ++f;
            if (o.mid(f, 2) == QLatin1String("**") && f > e) item.Pale = true;
        }
        item.Pale = item.Pale || pale;
        r.Items << item;
        i = e;
    }
    return r;
}

// Unlike PTNick, which returns one quoted string, this keeps the variants apart, at most four of
// them, and notes which ones share a line.
NickParts SplitNick(const QString& storedNick, const QString& userName) {
    NickParts r;
    QString text = ConvertDoubledQuotes(storedNick, false);
    if (text.endsWith(QLatin1Char('@'))) {
        if (!userName.isEmpty()) {
            text = userName;
            r.UserNamed = true;
        }
    }
    if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
    if (text.isEmpty()) return r;
    // A single character is padded with a blank on both sides.
    if (text.size() == 1) text = QLatin1Char(' ') + UpperCaseCyr(text) + QLatin1Char(' ');
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && r.Parts.size() < 4) {
        qsizetype e = text.indexOf(QLatin1Char('*'), i);
        if (e < 0) e = n;
        NickPart part;
        part.Text = CapitalizeFirstLetter(text.mid(i, e - i));
        i = e + 1;
        // From here on i may lie beyond the end of the text, so characters are read through CharAt
        // and not by index.
        if (CharAt(text, i) == QLatin1Char('!') && IsDigitChar(CharAt(text, i + 1))) {
            const int k = text[i + 1].unicode() - '0';
            // Here the digit counts within this part alone, whereas PTNick counts from the start
            // of its whole result. Zero or a digit beyond the part leaves it unstressed.
            if (k >= 1 && k <= part.Text.size()) part.Text.insert(k, kStress);
            i += 2;
            if (CharAt(text, i) == QLatin1Char('*')) ++i;
        }
        if (CharAt(text, i) == QLatin1Char('_')) {
            // "a*_*b" yields a with this flag set, then b; the "*" after the underscore is
            // swallowed so that no empty part arises.
            part.SameLineAsNext = true;
            i += 1;
            if (CharAt(text, i) == QLatin1Char('*')) ++i;
        }
        if (!part.Text.isEmpty()) r.Parts << part;
    }
    // English standing in for a missing Russian name is marked, once, before its first box's text.
    if (!r.UserNamed && !r.Parts.isEmpty() && RussianData && IsEnglishStandIn(text))
        r.Parts[0].Text = WithEnglishMark(r.Parts[0].Text, true);
    return r;
}

// Letters gather in s until a tone digit ends the syllable; letters with no digit after them are
// not output.
PinyinForms PinyinReading(const QString& pinyin) {
    PinyinForms r;
    static const QStringList pairs = {QStringLiteral("ia"), QStringLiteral("ea"), QStringLiteral("oa"),
                                      QStringLiteral("ua"), QStringLiteral("io"), QStringLiteral("eo"),
                                      QStringLiteral("uo"), QStringLiteral("ie"), QStringLiteral("ue"),
                                      QStringLiteral("üe"), QStringLiteral("iu"), QStringLiteral("ui")};
    const QString vowels = QStringLiteral("aeiouü");
    int syllables = 0;
    QString s;
    const qsizetype n = pinyin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pinyin[i];
        if (c == QLatin1Char('^')) continue;
        // "u:" is the ASCII spelling of ü, and both characters are consumed.
        if (c == QLatin1Char('u') && CharAt(pinyin, i + 1) == QLatin1Char(':')) {
            s += QChar(0x00FC);
            ++i;
            continue;
        }
        if (!IsDigitChar(c)) {
            s += c;
            continue;
        }
        const int tone = c.unicode() - '0';
        qsizetype v = -1;
        for (qsizetype j = 0; j < s.size(); ++j)
            if (vowels.contains(s[j])) {
                v = j;
                break;
            }
        // The mark goes on the first vowel, or on the second when the two form a listed pair:
        // "hao3" marks the a, "guo2" the o, "liu2" the u.
        if (v >= 0 && v + 1 < s.size() && pairs.contains(s.mid(v, 2))) ++v;
        QString syllable = s;
        // Inserted as a combining mark after its vowel; the normalization below merges the two
        // into one letter. Other digits, such as 5, leave the syllable unmarked.
        if (v >= 0 && tone >= 1 && tone <= 4) syllable.insert(v + 1, PinyinToneMark(tone));
        syllable = syllable.normalized(QString::NormalizationForm_C);
        if (!syllable.isEmpty()) {
            if (syllables++) {
                r.Latin += QStringLiteral(", ");
                r.Cyrillic += QStringLiteral(", ");
            }
            r.Latin += syllable;
            // The Palladius form is made from the unmarked letters and the tone number, not from
            // the accented syllable.
            r.Cyrillic += PinyinToPalladius(s, tone);
        }
        s.clear();
        // One character is skipped whatever it is, so syllables must be separated by exactly one.
        ++i;  // the separator after the digit
    }
    r.Cyrillic = r.Cyrillic.normalized(QString::NormalizationForm_C);
    r.Plural = syllables > 1;
    return r;
}

// A value runs from its key to the next capital Latin letter or "#", "$", "*": in "H12N345" the
// key H gives "12". A key present without a value also gives an empty string.
QString NumberFromDict(const QString& dicts, QChar key) {
    const qsizetype k = dicts.indexOf(key);
    if (k < 0) return QString();
    qsizetype e = k + 1;
    while (e < dicts.size()) {
        const QChar c = dicts[e];
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || IsOneOf(c, "#$*")) break;
        ++e;
    }
    return dicts.mid(k + 1, e - k - 1);
}

// The two databases store the column differently: the master form gives the text before the first
// "*" or "/", the other needs a leading "*" and gives every field after it.
QStringList BushuKeys(const QString& bushu, bool masterDatabase) {
    QStringList keys;
    if (masterDatabase) {
        qsizetype e = 0;
        while (e < bushu.size() && !IsOneOf(bushu[e], "*/")) ++e;
        if (e > 0) keys << bushu.left(e);
        return keys;
    }
    if (!bushu.startsWith(QLatin1Char('*'))) return keys;
    // Older builds wrote "**" between two keys: an empty field is skipped.
    for (const QString& k : bushu.mid(1).split(QLatin1Char('*'), Qt::SkipEmptyParts)) keys << k;
    return keys;
}

// With code 60 both JIS texts stay empty, which hides them. Every other code gets the JIS X 0208
// notice, and 61 to 63 choose the texts on the later sets.
NotEditedNotice NotEditedTexts(const QString& utility) {
    NotEditedNotice t;
    if (utility == QLatin1String("60")) {
        t.Notice = byInterface("Entry not yet edited.", "Статья не отредактирована.", "Voce non ancora modificata.");
        t.Source = byInterface("Provisional data taken from\nKANJIDIC dictionary file.",
                               "Черновые данные взяты\nиз словарного файла KANJIDIC.",
                               "Dati provvisori presi\ndel dizionario KANJIDIC.");
        return t;
    }
    t.Notice = byInterface("This kanji is not included\nin JIS X 0208 character set.",
                           "Иероглиф не входит в\nкомпьютерный стандарт JIS X 0208.",
                           "Questo kanji non è incluso\nnella lista di caratteri JIS X 0208.");
    t.Source = byInterface("Provisional data taken from\nKANJIDIC2 dictionary file.",
                           "Черновые данные взяты\nиз словарного файла KANJIDIC2.",
                           "Dati provvisori presi\ndel dizionario KANJIDIC2.");
    bool ok = false;
    const int u = utility.trimmed().toInt(&ok);
    // Text that is no number becomes -1 and so takes the default branch.
    switch (ok ? u : -1) {
    case 61:
        t.Jis0212 = byInterface("It was included in JIS X 0212\nsupplementary set  (1990).",
                                "Был включен в дополнительный\nстандарт JIS X 0212  (1990).",
                                "È stato incluso nella lista\nsupplementare dei JIS X 0212 (1990).");
        t.Jis0213 = byInterface("Included now in JIS X 0213\nextension set.",
                                "Сегодня включен в стандарт\nрасширения JIS X 0213.",
                                "Incluso ora nella lista\nestesa dei JIS X 0213");
        break;
    // In this case and the next the two texts are halves of one sentence, so they read properly
    // only together and in this order.
    case 62:
        t.Jis0212 = byInterface("It was not included in JIS X 0212\nsupplementary set  (1990)",
                                "Не включался в дополнительный\nстандарт JIS X 0212  (1990),",
                                "Non è stato incluso nella lista\nsupplementare dei JIS X 0212 (1990)");
        t.Jis0213 = byInterface("but is included now in\nJIS X 0213 extension set.",
                                "но сегодня включен в стандарт\nрасширения JIS X 0213.",
                                "Ma è ora incluso nella lista\nestesa dei JIS X 0213.");
        break;
    case 63:
        t.Jis0212 = byInterface("It was included in JIS X 0212\nsupplementary set  (1990)",
                                "Был включен в дополнительный\nстандарт JIS X 0212  (1990),",
                                "È stato incluso nella lista\nsupplementare dei JIS X 0212  (1990)");
        t.Jis0213 = byInterface("but is not included now in\nJIS X 0213 extension set.",
                                "но не включен сегодня в стандарт\nрасширения JIS X 0213.",
                                "Ma ora non è incluso nella\nlista estesa dei JIS X 0213.");
        break;
    default:
        t.Jis0212 = byInterface("It was never included in\nany extension set either.",
                                "Никогда не был включен ни в один\nиз дополнительных стандартов.",
                                "Non è mai stato incluso\nin nessuna lista.");
        break;
    }
    return t;
}

// This heading and the two below follow the language of the data, not that of the interface as the
// notice does.
QString ProvisionalMeaningsHeading() {
    return RussianData ? QStringLiteral("Черновой список значений:") : QStringLiteral("Provisional list of meanings:");
}
QString ProvisionalKunsHeading() {
    return RussianData ? QStringLiteral("Черновой список кунъёми:") : QStringLiteral("Provisional list of Kun readings:");
}
QString ProvisionalOnHeading() {
    return RussianData ? QStringLiteral("Черновой список онъёми:") : QStringLiteral("Provisional list of On readings");
}

// "river (big)" gives "River " upright and "(big)" in italics. Text of nothing but blanks and
// separators gives an empty list.
QList<TextRun> ProvisionalRuns(const QString& text) {
    QList<TextRun> runs;
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < n && IsOneOf(text[p], " ,;")) ++p;
    };
    skipBlanks();
    if (p >= n) return runs;
    bool italic = false;
    if (text[p] == QLatin1Char('#')) {
        italic = true;
        ++p;
        skipBlanks();
    }
    QString run;
    bool first = true;
    for (; p < n; ++p) {
        const QChar c = text[p];
        // These signs vanish together with the digits after them, without ending the current run.
        if (IsOneOf(c, "$*?@^")) {
            // Only a first character that is no sign becomes a capital.
            first = false;
            while (IsDigitChar(CharAt(text, p + 1))) ++p;
            continue;
        }
        // "#" is never shown, and "(" is held back because it belongs to the run it opens; ")"
        // stays with the run it closes.
        if (c != QLatin1Char('#') && c != QLatin1Char('(')) run += first ? UpperCaseCyr(QString(c)) : QString(c);
        first = false;
        if (IsOneOf(c, "#()")) {
            if (!run.isEmpty()) runs << TextRun{run, italic};
            italic = !italic;
            run = c == QLatin1Char('(') ? QStringLiteral("(") : QString();
        }
    }
    if (!run.isEmpty()) runs << TextRun{run, false};
    return runs;
}
