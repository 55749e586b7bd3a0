/*
 * Rewrites a reading kept in Latin notation as the romaji or Cyrillic to be shown, or as a Hepburn
 * form that the kana decoder can take. TranscribeReading picks one of two left-to-right passes,
 * and both ask isParticleHa, keepsDoubleO and DropsFinalU about the same notation. Long vowels may
 * leave a pass as ":"; ApplyLongVowelMarks then puts in the chosen mark, and NormalizeLongVowels
 * turns such marks back into ":". ReadingToKanaText runs the Hepburn pass first and decodes its
 * result. The flags KatakanaSection, KatakanaWord and WordHasHa are shared state that must be set
 * before a call.
 */
#include "toolkit/Transcription.h"

#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"

namespace {

// Lower-case Latin vowels count here; the capital O of the notation and Cyrillic vowels do not.
inline bool isVowel(char16_t c)
{
    return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o';
}
// A zero character, which Text yields beyond either end, matches no set, so a rule that should
// also hold at the end of the text has to test for 0 itself.
inline bool isOneOf(char16_t c, const char* set)
{
    if (c == 0)
        return false;
    for (; *set; ++set)
        if (c == char16_t(static_cast<unsigned char>(*set)))
            return true;
    return false;
}
// Ё (0x0401) is tested apart because it lies outside the А to Я range.
inline bool isCapitalLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= 0x0410 && c <= 0x042F) || c == 0x0401;
}

// A view that does not own its characters, so the source string must outlive it. Indexes outside
// the text give 0, which lets the rules look several letters back or ahead without bounds checks.
struct Text {
    const char16_t* p;
    qsizetype n;
    explicit Text(QStringView v) : p(v.utf16()), n(v.size()) {}
    char16_t operator[](qsizetype i) const { return (i >= 0 && i < n) ? p[i] : char16_t(0); }
    // A word that would begin before the text or run past its end fails, since the 0 read there
    // equals no letter of word.
    bool matches(qsizetype at, const char* word) const
    {
        for (qsizetype k = 0; word[k]; ++k)
            if ((*this)[at + k] != char16_t(static_cast<unsigned char>(word[k])))
                return false;
        return true;
    }
};

inline void put(QString& out, char16_t c) { out.append(QChar(c)); }
inline void put(QString& out, const char* latin) { out.append(QLatin1StringView(latin)); }
inline void put(QString& out, const char16_t* text) { out.append(QStringView(text)); }

// The second o of "oo" at i stays an o (rather than lengthening the first)
// before ":", after a third o, and where the letters around the pair mirror
// each other.
bool keepsDoubleO(const Text& s, qsizetype i)
{
    // In "ooo" the second o becomes ":" and the third stays, giving "o:o". Before ":" the second o
    // is itself the lengthened vowel.
    if (s[i + 1] == u':' || s[i - 2] == u'o')
        return true;
    // With i on the second o, "akooka" has k and a on both sides and keeps "oo", while "tookyoo"
    // becomes "to:kyo:". The bounds tests matter: for a bare "oo" the zeros outside the text would
    // otherwise match each other and count as a mirror.
    return i - 3 >= 0 && i + 2 < s.n && s[i - 2] == s[i + 1] && s[i - 3] == s[i + 2];
}

// The particle は at the h at i: "hh" outside katakana (the second h is then
// consumed), or "-ha " while the word on show holds "ha".
bool isParticleHa(const Text& s, qsizetype i, bool section, qsizetype& consumed)
{
    // The caller steps over both letters, so "hha" yields one consonant and its vowel. In a
    // katakana section each h is handled as an ordinary one.
    if (s[i + 1] == u'h' && !section) {
        consumed = 2;
        return true;
    }
    // The hyphen has already been written by the time the h is reached, so one letter is consumed.
    // WordHasHa is a flag from outside and is not worked out from s.
    if (s[i - 1] == u'-' && s[i + 1] == u'a' && s[i + 2] == u' ' && WordHasHa) {
        consumed = 1;
        return true;
    }
    return false;
}

// The romaji spelling choices, settled once per call so that the pass need not ask the settings
// for each letter. For most of them true selects the Hepburn spelling.
struct Choices {
    bool shi, sha, tsu, ji, ja, zu, chi, cha, fu, mma, wa, wo, ou, romaji;
    bool kanaPrep;
};

// Kana preparation writes the Hepburn forms and keeps ":" whatever the
// romaji choices: the kana decoding reads those, while "hu" for every f
// (ファ as は), "tya" (ちゃ as てゃ), "zya" (no kana at all) or "ou" for a long
// vowel (ー as オ) would give the wrong kana.
Choices choicesFor(const TranscriptionSettings& st, bool kanaPrep)
{
    Choices c{};
    c.kanaPrep = kanaPrep;
    c.shi = kanaPrep || st.B_shi();
    c.sha = kanaPrep || st.B_sha();
    c.tsu = kanaPrep || st.B_tsu();
    c.ji = kanaPrep || st.B_ji();
    c.ja = kanaPrep || st.B_ja();
    // Unlike its neighbours this is not forced for kana preparation: romajiPass tests kanaPrep
    // beside zu, wa and wo wherever it uses them. A new use of these three needs the same test.
    c.zu = st.B_zu();
    c.chi = kanaPrep || st.B_chi();
    c.cha = kanaPrep || st.B_cha();
    c.fu = kanaPrep || st.B_fu();
    c.mma = kanaPrep || st.B_mma();
    c.wa = st.B_wa();
    c.wo = st.B_wo;
    c.ou = !kanaPrep && st.B_ou();
    c.romaji = st.B_romaji();
    return c;
}

// Rules read their neighbours from the source and not from out, so a replacement already written
// cannot trigger another rule. Each case writes its text and sets step to the number of source
// letters it has used up.
QString romajiPass(const Text& s, const TranscriptionSettings& st, const Choices& x)
{
    QString out;
    out.reserve(s.n + 8);
    // The pass starts in the state the caller left in the flag and follows the section marks in
    // this local copy, so the global stays unchanged.
    bool section = KatakanaSection;
    qsizetype i = 0;
    while (i < s.n) {
        const char16_t c = s[i], prev = s[i - 1], next = s[i + 1], after = s[i + 2];
        qsizetype step = 1;
        switch (c) {
        case u'^':
        case u'@':
            // "^" opens a katakana section and "@" closes it; both marks are kept in the output.
            section = c == u'^';
            put(out, c);
            break;
        case u'c':
            if (next == u'h') {
                // With the choices off, "chi" becomes "ti" and "cha" becomes "tya".
                if (after == u'i')
                    put(out, x.chi ? "ch" : "t");
                else if (isOneOf(after, "aeou"))
                    put(out, x.cha ? "ch" : "ty");
                else
                    put(out, "ch");
                step = 2;  // the vowel follows by its own rule
            } else {
                put(out, c);
            }
            break;
        case u'd':
            // With zu chosen, "tsuduku" reads "tsuzuku" and "di" reads "ji". Katakana sections
            // keep the d, and so does kana preparation, because di and ji are different kana.
            if ((next == u'i' || next == u'u') && !section && !x.kanaPrep && x.zu)
                put(out, next == u'u' ? u'z' : u'j');
            else
                put(out, u'd');
            break;
        case u'f':
            put(out, x.fu ? u'f' : u'h');
            break;
        case u'h': {
            qsizetype consumed = 1;
            if (isParticleHa(s, i, section, consumed)) {
                // Kana are spelled by the written は, so preparation keeps the h even when the wa
                // choice is on.
                put(out, (x.kanaPrep || !x.wa) ? u'h' : u'w');
                step = consumed;
            } else {
                put(out, u'h');
            }
            break;
        }
        case u'j':
            if (next == u'i')
                put(out, x.ji ? "j" : "z");
            else if (isOneOf(next, "aeou"))
                put(out, x.ja ? "j" : "zy");
            else
                put(out, u'j');
            break;
        case u'n':
            // "kanpai" becomes "kampai" when the choice is on.
            put(out, (isOneOf(next, "bmp") && x.mma) ? u'm' : u'n');
            break;
        case u'o':
            // The pair is turned into "o:" here so that it later takes the same long vowel mark as
            // a written ":". With the ou choice on, "oo" stays as two letters.
            put(out, (prev == u'o' && x.romaji && !x.ou && !keepsDoubleO(s, i)) ? u':' : u'o');
            break;
        case u's':
            put(out, u's');
            if (next == u'h') {
                // With the choices off, "shi" becomes "si" and "sha" becomes "sya"; the vowel is
                // left to the next round.
                if (after == u'i') {
                    if (x.shi)
                        put(out, u'h');
                } else if (isOneOf(after, "aeou")) {
                    put(out, x.sha ? u'h' : u'y');
                } else {
                    put(out, u'h');
                }
                step = 2;
            } else if (!x.kanaPrep && DropsFinalU(QStringView(s.p, s.n), i, st)) {
                step = 2;
            }
            break;
        case u't':
            put(out, u't');
            if (next == u's') {
                if (x.tsu)
                    put(out, u's');
                // The s is used up whether or not it was written: "tsu" gives "tsu" or "tu".
                step = 2;
            }
            break;
        case u'w':
            // With wo off, "hon-wo" becomes "hon-o". At the start of the text or after a blank the
            // w stays.
            if (!(next == u'o' && i > 0 && prev != u' ' && !x.wo && !x.kanaPrep))
                put(out, u'w');
            break;
        case u':':
            // Spells the length out as a letter: "kyo:" becomes "kyou", but "oo" in a katakana
            // section, and a, e and i are doubled.
            if (x.ou) {
                if (prev == u'a' || prev == u'e' || prev == u'i')
                    put(out, prev);
                else if (prev == u'o' && section)
                    put(out, u'o');
                else
                    put(out, u'u');
            } else {
                put(out, u':');
            }
            break;
        // The o that does not lengthen: the merge rule looks for a lower-case o in the source, so
        // neither "oO" nor "Oo" becomes "o:".
        case u'O':
            put(out, u'o');
            break;
        case u'и':
            put(out, u'i');
            break;
        default:
            put(out, c);
            break;
        }
        i += step;
    }
    return out;
}

// Follows the same scheme as romajiPass, but a consonant and its vowel often make one Cyrillic
// letter, so many cases use up the vowel too. A ":" is copied unchanged for ApplyLongVowelMarks.
QString cyrillicPass(const Text& s, const TranscriptionSettings& st)
{
    QString out;
    out.reserve(s.n + 8);
    bool section = KatakanaSection;
    qsizetype i = 0;
    while (i < s.n) {
        const char16_t c = s[i], prev = s[i - 1], next = s[i + 1], after = s[i + 2];
        qsizetype step = 1;
        switch (c) {
        case u'^':
        case u'@':
            section = c == u'^';
            put(out, c);
            break;
        case u'a': put(out, u'а'); break;
        case u'b': put(out, u'б'); break;
        case u'e': put(out, u'э'); break;
        case u'f': put(out, u'ф'); break;
        case u'g': put(out, u'г'); break;
        case u'k': put(out, u'к'); break;
        case u'm': put(out, u'м'); break;
        case u'p': put(out, u'п'); break;
        case u'r': put(out, u'р'); break;
        case u'u': put(out, u'у'); break;
        case u'v': put(out, u'в'); break;
        case u'\'':
            // "kin'en" becomes "кинъэн". The end of the text needs its own test because isOneOf
            // answers false for 0.
            put(out, (prev == u'n' && next != 0 && !isOneOf(next, " ),-")) ? u'ъ' : u'\'');
            break;
        case u'O':
            // The o that never merges: a Cyrillic о like every other o. A Latin
            // o inside a Cyrillic word looks the same but breaks copying,
            // searching and sorting of the shown text.
            put(out, u'о');
            break;
        case u'c':
            if (next == u'h') {
                switch (after) {
                case u'a': put(out, u"тя"); break;
                case u'e': put(out, u"те"); break;
                case u'i': put(out, u"ти"); break;
                case u'o': put(out, u"тё"); break;
                case u'u': put(out, u"тю"); break;
                default: break;
                }
                step = after ? 3 : 2;
            } else {
                put(out, c);
            }
            break;
        case u'd':
            // "du" outside katakana gives "дзу"; in a section it gives "ду".
            put(out, ((next == u'i' || next == u'u') && !section) ? u"дз" : u"д");
            break;
        case u'h': {
            qsizetype consumed = 1;
            if (isParticleHa(s, i, section, consumed)) {
                put(out, u'в');
                step = consumed;
            } else {
                put(out, u'х');
            }
            break;
        }
        case u'i': {
            bool shortI;
            // After a, e or u the i is short, as in "kai", "кай". Before an n that no vowel
            // follows it stays full outside katakana: "kain" gives "каин", but "кайн" in a
            // section.
            if (prev == u'a' || prev == u'e' || prev == u'u') {
                const bool finalN = next == u'n' && !isVowel(after);
                shortI = !(finalN && !section);
            } else {
                const bool atBoundary = next == 0 || isOneOf(next, "\"'*,");
                // Elsewhere a short й needs a word boundary after it. In "oishii" the first i
                // stays и and the last becomes й, giving "оисий"; in "aii" the last i follows a
                // vowel pair and stays и.
                const bool afterVowelPair = prev == u'i' && isOneOf(s[i - 2], "aeiu");
                shortI = atBoundary && (prev == u'.' || prev == u'o' || (prev == u'i' && !afterVowelPair));
            }
            put(out, shortI ? u'й' : u'и');
            break;
        }
        case u'j': {
            // k marks the j whose vowel decides the syllable. For "jji" it moves to the second j,
            // "ддзи" is written and step comes to 3.
            qsizetype k = i;
            if (next == u'j') {
                put(out, u'д');
                k = i + 1;
            }
            switch (s[k + 1]) {
            case u'a': put(out, u"дзя"); break;
            case u'e': put(out, u"дзе"); break;
            case u'i': put(out, u"дзи"); break;
            case u'o': put(out, u"дзё"); break;
            case u'u': put(out, u"дзю"); break;
            default: break;
            }
            step = (k - i) + (s[k + 1] ? 2 : 1);
            break;
        }
        case u'n':
            put(out, isOneOf(next, "bmp") ? u'м' : u'н');
            break;
        case u'o':
            // No setting is asked here: Cyrillic marks the long o with ":" even when the ou choice
            // is on.
            put(out, (prev == u'o' && !keepsDoubleO(s, i)) ? u':' : u'о');
            break;
        case u's':
            // "sh" without a vowel after it falls to the plain s rule, and the h is then handled
            // in its own round.
            if (next == u'h' && isVowel(after)) {
                switch (after) {
                case u'a': put(out, u"ся"); break;
                case u'e': put(out, u"се"); break;
                case u'i': put(out, u"си"); break;
                case u'o': put(out, u"сё"); break;
                default: put(out, u"сю"); break;
                }
                step = 3;
            } else {
                put(out, u'с');
                if (DropsFinalU(QStringView(s.p, s.n), i, st))
                    step = 2;
            }
            break;
        case u't':
            if (next == u's') {
                put(out, u'ц');
                step = 2;
            } else {
                put(out, u'т');
            }
            break;
        case u'w':
            // The same places as in romajiPass lose the w, but regardless of the wo choice.
            if (!(next == u'o' && i > 0 && prev != u' '))
                put(out, u'в');
            break;
        case u'y':
            // The glide and its vowel become one letter, so "kyo:" gives "кё:".
            if (next == u'a')
                put(out, u'я');
            else if (next == u'o')
                put(out, u'ё');
            else if (next == u'u')
                put(out, u'ю');
            step = next ? 2 : 1;
            break;
        case u'z':
            // The first z of a double gives the bare stop and the second the full sound: "zzu"
            // becomes "ддзу".
            put(out, next == u'z' ? u"д" : u"дз");
            break;
        default:
            put(out, c);
            break;
        }
        i += step;
    }
    return out;
}

}  // namespace

// Tells whether the u of the "su" at Position is left unwritten. Position is that of the s in the
// whole text, since the answer depends on the letters before it and on where the word ends.
bool DropsFinalU(QStringView TextView, qsizetype Position, const TranscriptionSettings& Settings)
{
    const Text s(TextView);
    const qsizetype p = Position;
    if (s[p] != u's' || s[p + 1] != u'u')
        return false;
    const bool endsWord = p + 2 == s.n || s[p + 2] == u' ';
    // "desu" as a word of its own.
    if (s.matches(p - 2, "desu") && (p - 2 == 0 || s[p - 3] == u' ') && endsWord
        && (Settings.B_des() || Settings.B_cyrillic()))
        return true;
    // "-masu" after i or e at the end of a word.
    if (!(s[p - 2] == u'm' && s[p - 1] == u'a'))
        return false;
    // и is accepted beside i because readings may hold that Cyrillic letter, which romajiPass
    // writes as i.
    const char16_t before = s[p - 3];
    if (!(before == u'i' || before == u'e' || before == u'и'))
        return false;
    if (!(p + 2 == s.n || s[p + 2] == u' ' || s[p + 2] == u')'))
        return false;
    // A separator must stand before the stem vowel: "benkyou shimasu" loses its u, while "kimasu"
    // alone keeps it.
    for (qsizetype k = 0; k < p - 3; ++k)
        if (s[k] == u' ' || s[k] == u'-' || s[k] == u'(')
            return true;
    // A single word that drops its u without a separator: in "gozaimasu" the s is at index 7, so
    // the match starts at 0.
    return s.matches(p - 7, "gozaimasu");
}

// Mode 2 forces Cyrillic whatever script is set. Mode 0 with a kana script gives the form meant
// for decoding, and other modes give romaji under the user's spelling choices. An empty reading
// gives an empty result.
QString TranscribeReading(QStringView Reading, int Mode, const TranscriptionSettings& Settings)
{
    if (Reading.isEmpty())
        return {};
    const Text s(Reading);
    if (Settings.B_cyrillic() || Mode == 2)
        return cyrillicPass(s, Settings);
    const bool kanaPrep = Mode == 0 && (Settings.B_hiragana() || Settings.B_katakana());
    return romajiPass(s, Settings, choicesFor(Settings, kanaPrep));
}

QString TranscribeReading(QStringView Reading, int Mode)
{
    return TranscribeReading(Reading, Mode, CurrentTranscriptionSettings);
}

// Result may be the very string that Reading views, because the new text is complete before it is
// assigned.
void TranscribeReading(QStringView Reading, int Mode, QString& Result)
{
    Result = TranscribeReading(Reading, Mode, CurrentTranscriptionSettings);
}

// Returns a UTF-16 code. Macron and circumflex are combining marks, so they must follow their
// vowel, which is where the notation has its ":". Capital counts just when it is exactly 1, and
// just for the Ou style.
int LongVowelMark(int Capital, const TranscriptionSettings& Settings)
{
    switch (Settings.LongVowel) {
    case LongVowelStyle::Macron: return 0x0304;
    case LongVowelStyle::Cap: return 0x0302;
    case LongVowelStyle::Semicolon: return ':';
    case LongVowelStyle::Ou: return Capital == 1 ? 'U' : 'u';
    }
    return ':';
}

int LongVowelMark(int Capital)
{
    return LongVowelMark(Capital, CurrentTranscriptionSettings);
}

// Each ":" is replaced one for one, so length and positions stay the same. A ":" at the very start
// has no letter to lengthen and is kept. The case of the mark comes from the letter before it: in
// the Ou style "O:" gives "OU" and "o:" gives "ou".
QString ApplyLongVowelMarks(QStringView TextView, const TranscriptionSettings& Settings)
{
    QString out;
    out.reserve(TextView.size());
    for (qsizetype i = 0; i < TextView.size(); ++i) {
        const QChar c = TextView[i];
        if (i > 0 && c == u':')
            out.append(QChar(char16_t(LongVowelMark(isCapitalLetter(TextView[i - 1].unicode()) ? 1 : 0, Settings))));
        else
            out.append(c);
    }
    return out;
}

QString ApplyLongVowelMarks(QStringView TextView)
{
    return ApplyLongVowelMarks(TextView, CurrentTranscriptionSettings);
}

// Brings typed or shown long vowels back to the ":" notation. The text may grow, as "ō" is one
// character and "o:" two.
QString NormalizeLongVowels(QStringView TextView)
{
    auto isVowelLetter = [](char16_t c) {
        return isVowel(c) || isOneOf(c, "AIUEO") || c == u'а' || c == u'и' || c == u'у' || c == u'э'
               || c == u'о' || c == u'я' || c == u'ю' || c == u'ё';
    };
    QString out;
    out.reserve(TextView.size() + 4);
    for (qsizetype i = 0; i < TextView.size(); ++i) {
        const char16_t c = TextView[i].unicode();
        const char16_t prev = i > 0 ? TextView[i - 1].unicode() : 0;
        switch (c) {
        case 0x0304:  // combining macron
        case 0x0302:  // combining circumflex
            // A combining mark after anything but a listed vowel is kept, so accents on other
            // letters survive. The Cyrillic vowels in the list are lower-case.
            if (isVowelLetter(prev))
                out.append(u':');
            else
                out.append(QChar(c));
            break;
        case 0x2019: out.append(u'\''); break;
        // Capitals come out in lower case: "Ō" gives "o:", just as "ō" does.
        case u'ō': case u'Ō': case u'ô': case u'Ô': out.append(u"o:"); break;
        case u'ū': case u'Ū': case u'û': case u'Û': out.append(u"u:"); break;
        case u'ā': case u'Ā': case u'â': case u'Â': out.append(u"a:"); break;
        case u'ī': case u'Ī': case u'î': case u'Î': out.append(u"i:"); break;
        case u'ē': case u'Ē': case u'ê': case u'Ê': out.append(u"e:"); break;
        default: out.append(QChar(c)); break;
        }
    }
    return out;
}

QString ReadingToKanaText(QStringView Reading, bool Katakana)
{
    // A copy, so forcing the kana script here leaves the settings in use elsewhere unchanged. With
    // either kana script, Mode 0 below yields the Hepburn form that decoding needs.
    TranscriptionSettings settings = CurrentTranscriptionSettings;
    settings.Script = Katakana ? TranscriptionScript::Katakana : TranscriptionScript::Hiragana;
    // The okurigana mark of a kun reading only divides stem and okurigana;
    // the decoder would take it and the letter after it for a syllable.
    QString reading = Reading.toString();
    reading.remove(u'.');
    const QString prepared = TranscribeReading(reading, 0, settings);

    // The decoding works through this global flag, so the caller's value is kept here and put back
    // at the end; a return added in between would have to restore it too.
    const bool callerSection = KatakanaSection;
    const bool startSection = Katakana || KatakanaWord;
    KatakanaSection = startSection;
    ReadingParts parts;
    ReadingNumbers numbers;
    DecodeReadingParts(prepared, parts, numbers);
    // Set again so that the conversion to kana starts from the same state, whatever value the
    // decoding left in the flag.
    KatakanaSection = startSection;
    // The first part is converted even when empty; later parts follow in order, with nothing put
    // between them.
    QString kana = KanaCodesToText(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty())
            kana += KanaCodesToText(parts[i]);
    KatakanaSection = callerSection;
    return kana;
}
