/*
 * Checks a drill answer against its question and chooses the look of the answer box. CheckAnswer
 * sends the text to CheckTypedAnswer, which compares it with meanings and readings, or to
 * CheckDrawnAnswer, which compares it with the written form or, for a transcription, with the
 * reading. Readings are compared by their spellings: TypedReadingVariants lists those of the typed
 * text, and readingMatches does the same for the stored reading and looks for a common one.
 * Meanings are compared after folding. The question is only read, and no state is kept between
 * calls.
 */
#include "drills/AnswerCheck.h"

#include <algorithm>

#include "drills/DrillSettings.h"
#include "search/ReadingInput.h"
#include "toolkit/SpecialReadings.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"

namespace drills {

namespace {

// Letter case, "ё" and stress marks do not count; Cyrillic folds in either edition.
QString foldedMeaning(const QString& s) { return TrimAndCollapseBlanks(FoldYoAndStress(LowerCaseCyr(s).toLower())); }

// A pattern of the reading analysis as a plain notation: no wildcards or separators.
QString plainPattern(QString p) {
    // For example, "%shin''you*%" becomes "shin'you".
    p.remove(QLatin1Char('%'));
    p.remove(QLatin1Char('*'));
    p.replace(QStringLiteral("''"), QStringLiteral("'"));
    return p;
}

}  // namespace

// An answer of blanks only becomes empty, which CheckTypedAnswer takes as nothing entered.
QString PrepareTypedAnswer(const QString& text) {
    const QString t = TrimAndCollapseBlanks(text);
    return t == QLatin1String(" ") ? QString() : t;
}

// Looks only between the first and the last character, so "a/b" holds several answers while "/a"
// and "a," do not. A text of fewer than three characters is one answer whatever it contains.
bool SeveralAnswers(const QString& s, bool blankSeparates) {
    static const QString separators = QStringLiteral("/,;\\()[]|_");
    for (qsizetype i = 1; i + 1 < s.size(); ++i) {
        if (separators.contains(s[i])) return true;
        if (blankSeparates && s[i] == QLatin1Char(' ')) return true;
    }
    return false;
}

// Takes the readings out of a column parted by "*", each once and in their order. Without a "|"
// indexOf gives -1, and left(-1) keeps the whole text. From "5*hito*-0*hi-to|na" only "hito"
// remains: "5" and "-0" are utilities, and "hi-to" without its hyphen is a duplicate. A column of
// "-" gives an empty list, which CheckTypedAnswer takes as no kun reading.
QStringList KunReadings(const QString& kunyomi) {
    QStringList out;
    // The name readings after "|" are no kun readings.
    const QString readings = kunyomi.left(kunyomi.indexOf(QLatin1Char('|')));
    for (const QString& part : readings.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        if (part[0].isDigit() || part[0].isUpper()) continue;  // utility digits and verb marks
        QString r = part;
        r.remove(QLatin1Char('-'));
        // "-0", "-5": the utility of the reading before.
        if (!r.isEmpty() && !r[0].isDigit() && !out.contains(r)) out << r;
    }
    return out;
}

// Works in two steps: the text is cut into slots, then each slot into variants parted by "/", of
// which at most five readings are kept. A text that begins with a digit is the coded column and
// gives one slot; another text is cut at ", " and " / ". Unlike KunReadings, it keeps duplicates.
QStringList FetchKunyomi(const QString& ss, bool cyrillicI, bool* emptyKun) {
    QStringList slots;
    if (!ss.isEmpty() && ss.at(0).isDigit()) {
        // The coded column: its first reading only.
        for (qsizetype p = ss.indexOf(QLatin1Char('*')); p >= 0 && p + 1 < ss.size(); p = ss.indexOf(QLatin1Char('*'), p + 1)) {
            const QChar c = ss.at(p + 1);
            // Parts that do not begin with a small Latin letter are passed over: "1*Q2*miru*-0"
            // gives the slot "miru".
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                const qsizetype e = ss.indexOf(QLatin1Char('*'), p + 1);
                slots << ss.mid(p + 1, e < 0 ? -1 : e - p - 1);
                break;
            }
        }
    } else {
        QString cur;
        auto close = [&] {
            // Q/L marks after the reading: the whole rest of the slot is marks.
            qsizetype m = -1;
            for (qsizetype k = 0; k + 1 < cur.size(); ++k)
                if ((cur.at(k) == QLatin1Char('Q') || cur.at(k) == QLatin1Char('L')) && cur.at(k + 1).isDigit()) {
                    m = k;
                    break;
                }
            QString reading = m < 0 ? cur : cur.left(m);
            if (m >= 0 && cyrillicI) {
                // Each mark is a letter and a digit n: Q turns the n-th "i" into "и", L into "й".
                // Only the Latin "i" still left are counted, so "kiiQ1L1" gives "kий": after Q1
                // the second "i" has become the first. A digit 0 or any other character ends the
                // marks.
                for (qsizetype k = m; k + 1 < cur.size(); k += 2) {
                    const QChar kind = cur.at(k);
                    const int n = cur.at(k + 1).digitValue();
                    if ((kind != QLatin1Char('Q') && kind != QLatin1Char('L')) || n <= 0) break;
                    int seen = 0;
                    for (qsizetype j = 0; j < reading.size(); ++j)
                        if (reading.at(j) == QLatin1Char('i') && ++seen == n) {
                            reading[j] = kind == QLatin1Char('Q') ? QChar(0x0438) : QChar(0x0439);
                            break;
                        }
                }
            }
            slots << reading;
            cur.clear();
        };
        for (qsizetype k = 0; k < ss.size(); ++k) {
            // The blank is part of the separator. A "/" without blanks stays in the slot and parts
            // its variants later; a comma without a blank also stays, and ends the reading in the
            // scan below.
            if (ss.at(k) == QLatin1Char(',') && k + 1 < ss.size() && ss.at(k + 1) == QLatin1Char(' ')) {
                close();
                ++k;
            } else if (ss.mid(k, 3) == QLatin1String(" / ") && k + 3 < ss.size()) {
                close();
                k += 2;
            } else {
                cur += ss.at(k);
            }
        }
        if (!cur.isEmpty()) close();
    }
    QStringList out;
    bool firstGave = false;
    // The first empty slot ends the list, even when filled ones follow it.
    for (int n = 0; n < slots.size() && out.size() < 5 && !slots[n].isEmpty(); ++n) {
        for (const QString& variant : slots[n].split(QLatin1Char('/'))) {
            if (out.size() >= 5) break;
            qsizetype k = 0;
            while (k < variant.size() && variant.at(k) == QLatin1Char('!')) ++k;
            QString r;
            for (; k < variant.size(); ++k) {
                const QChar c = variant.at(k);
                const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                    c == QChar(0x0438) || c == QChar(0x0439);
                // The first character outside the notation ends the reading, while "+", ".", "[",
                // "]" and "~" are skipped: "!ta[be]ru(x)" gives "taberu".
                if (!letter && !QStringLiteral(" '+-.:[]~").contains(c)) break;
                if (!QStringLiteral("+.[]~").contains(c)) r += c;
            }
            r = r.trimmed();
            // What is left must begin with a small Latin letter; a reading that begins with a
            // capital or with "и" is left out.
            if (r.isEmpty() || !(r.at(0) >= QLatin1Char('a') && r.at(0) <= QLatin1Char('z'))) continue;
            out << r;
            if (n == 0) firstGave = true;
        }
    }
    // Tells about the first slot alone: it can be true although later slots gave readings.
    if (emptyKun) *emptyKun = !firstGave;
    return out;
}

namespace {
// Takes the parts up to the first mark and leaves out everything after it: "see*look*Q1*x" gives
// "see" and "look". The test is for capitals, so "look" is no mark.
QStringList meaningVariants(const QString& nick, bool fold) {
    QStringList out;
    const QStringList parts = nick.split(QLatin1Char('*'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& v = parts[i];
        // The first variant is always a meaning, even one that starts with "L" ("Latin").
        if (i > 0 && (v.startsWith(QLatin1Char('!')) || v.startsWith(QLatin1Char('Q')) || v.startsWith(QLatin1Char('L')))) break;
        const QString f = fold ? foldedMeaning(v) : TrimAndCollapseBlanks(v);
        if (!f.isEmpty()) out << f;
    }
    return out;
}
}  // namespace

QStringList MeaningVariants(const QString& nick) { return meaningVariants(nick, true); }

QStringList ShownMeaningVariants(const QString& nick) {
    // Unfolded, since these are for showing. The "_" removed here stays in MeaningVariants, and
    // CheckTypedAnswer refuses it there.
    QStringList out = meaningVariants(nick, false);
    out.removeAll(QStringLiteral("_"));
    return out;
}

QStringList TypedReadingVariants(const QString& text, int interfaceLanguage, bool russianEdition) {
    search::ReadingCheckContext ctx;
    ctx.source = search::SourceDrill;
    ctx.interfaceLanguage = interfaceLanguage;
    ctx.russianEdition = russianEdition;
    const search::ReadingCheck check = search::ReadingPreAnalysis(text, ctx);
    // A text the analysis rejects has no variants and so matches no reading.
    if (check.ReadingErrorState != 0) return {};
    QStringList out;
    for (const QString& p : search::ReadingAnalysis(text, search::SourceDrill, check).patterns) {
        const QString v = plainPattern(p);
        // The order of the analysis is kept, because CheckTypedAnswer looks only at the first few
        // variants.
        if (!v.isEmpty() && !out.contains(v)) out << v;
    }
    return out;
}

// A stored reading matches when one of its spellings is among the typed ones
// (a long vowel is stored "ou" and typed "ō", "o:" or "oo").
static bool readingMatches(const QStringList& typed, const QString& stored, int lang, bool russian) {
    // An empty stored reading matches nothing, so callers may pass on empty parts of a split
    // column.
    if (stored.isEmpty()) return false;
    if (typed.contains(stored)) return true;
    for (const QString& v : TypedReadingVariants(stored, lang, russian))
        if (typed.contains(v)) return true;
    return false;
}

AnswerCheckResult CheckTypedAnswer(const QString& text, const TypedQuestion& q) {
    AnswerCheckResult r;
    const QString s = PrepareTypedAnswer(text);
    // A blank parts two readings whenever a reading is asked for, of a kanji or a word.
    const bool kunAsked = q.guess == GuessKun && q.direction == 0;
    // The card's own "no kun" text has a blank inside, yet it is one answer,
    // and a right one: the blank rule would refuse it.
    const bool noKunText = !q.noKunMessage.isEmpty() && s == q.noKunMessage;
    // Without kunAsked a blank does not part answers: a meaning such as "to see" may hold one.
    // When several answers are found, entered is not filled.
    if (!noKunText && SeveralAnswers(s, kunAsked)) {
        r.several = true;
        return r;
    }
    r.entered = s;
    if (s.isEmpty()) return r;
    auto readings = [&](int first) {
        // The limit differs by question: 10 variants for kana and kun, 20 for a word, 5 for On,
        // and 1 for the "kokuji" test.
        QStringList v = TypedReadingVariants(s, q.interfaceLanguage, q.russianEdition);
        if (v.size() > first) v = v.mid(0, first);
        return v;
    };
    switch (q.kind) {
    case TypedQuestion::Kana: {
        const QString want = NormalizeNotation(KanaToNotation(q.kana));
        r.correct = !want.isEmpty() && readings(10).contains(want);
        break;
    }
    case TypedQuestion::Word: {
        // In direction 0 GuessKun asks for the reading alone, GuessMeaning for the meaning alone,
        // and another guess accepts either. In direction 1 either is accepted whatever the guess.
        const bool askMeaning = q.guess != GuessKun || q.direction == 1;
        const bool askReading = q.guess != GuessMeaning || (q.direction == 1 && q.guess != GuessKun);
        if (askMeaning) r.correct = foldedMeaning(s) == foldedMeaning(q.meaning) && !q.meaning.isEmpty();
        if (!r.correct && askReading) {
            // Only the first reading counts: of "a*b" that is "a".
            const QString want = q.reading.section(QLatin1Char('*'), 0, 0);
            r.correct = readingMatches(readings(20), want, q.interfaceLanguage, q.russianEdition);
        }
        break;
    }
    case TypedQuestion::Kanji: {
        // Meaning, kun and On are tried in turn, each only while nothing has matched. With
        // GuessAll one match of the three is enough, with GuessOnKun one of the two.
        if (q.guess == GuessMeaning || q.guess == GuessAll) {
            const QString f = foldedMeaning(s);
            // A lone "_" passes SeveralAnswers, which skips the edges, and would match a stored
            // "_" if it were not refused here.
            r.correct = f != QLatin1String("_") && MeaningVariants(q.nick).contains(f);
        }
        if (!r.correct && (q.guess == GuessKun || q.guess == GuessOnKun || q.guess == GuessAll)) {
            const QStringList kun = KunReadings(q.kunyomi);
            if (kun.isEmpty()) {
                // With no kun reading stored, the right answer is to say so: "-" or the card's own
                // text.
                r.correct = s == QLatin1String("-") || (!q.noKunMessage.isEmpty() && s == q.noKunMessage);
            } else {
                const QStringList typed = readings(10);
                for (const QString& k : kun)
                    if (readingMatches(typed, k, q.interfaceLanguage, q.russianEdition)) r.correct = true;
            }
        }
        if (!r.correct && (q.guess == GuessOn || q.guess == GuessOnKun || q.guess == GuessAll)) {
            if (q.onyomi == QLatin1String("-")) {
                // A kanji made in Japan has no On reading.
                const QStringList typed = readings(1);
                r.correct = s == QLatin1String("-") || (!typed.isEmpty() && typed.first() == QLatin1String("kokuji"));
            } else {
                const QStringList typed = readings(5);
                // The punctuation goes before the comparison, so "ken*(gen)" is matched as "ken"
                // and "gen".
                for (QString on : q.onyomi.split(QLatin1Char('*'))) {
                    for (QChar c : {u',', u';', u'(', u')', u'-'}) on.remove(c);
                    if (readingMatches(typed, on, q.interfaceLanguage, q.russianEdition)) r.correct = true;
                }
            }
        }
        break;
    }
    }
    return r;
}

// Also true for a word with WimTyping in direction 1, although CheckAnswer sends that one to
// CheckDrawnAnswer: its text is compared with the written word, not with a meaning or reading.
bool AnswerIsTyped(const TypedQuestion& q) {
    return q.direction == 0 || (q.kind == TypedQuestion::Word && (q.wordInput == WimTyping || q.wordInput == WimTypingRM));
}

namespace {

// Katakana as hiragana, so a reading drawn in either script meets the other.
QString asHiragana(const QString& s) {
    // The two blocks lie 0x60 apart: "カ", U+30AB, becomes "か", U+304B. Characters outside the
    // range, such as the long mark "ー", stay.
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6) c = QChar(c.unicode() - 0x60);
    return out;
}

// The whole answer is not its own beginning: of "たべる", "たべ" counts and "たべる" does not.
bool rightBeginning(const QString& input, const QString& right) {
    return !input.isEmpty() && input.size() < right.size() && right.startsWith(input);
}

}  // namespace

AnswerCheckResult CheckDrawnAnswer(const QString& text, const TypedQuestion& q) {
    AnswerCheckResult r;
    const QString s = text.trimmed();
    r.entered = s;
    if (s.isEmpty()) return r;
    // A kana or kanji must equal the written form exactly, and is never reported as partial.
    if (q.kind != TypedQuestion::Word) {
        r.correct = s == q.written;
        return r;
    }
    if (q.wordInput == WimTyping) {
        r.correct = s == q.written;
        r.partial = !r.correct && rightBeginning(s, q.written);
        return r;
    }
    if (q.wordInput == WimQuilloTranscription) {
        // The drawn kana against the word's reading: read as a reading, so
        // hiragana, katakana and the long-vowel spellings all meet it.
        const QString want = q.reading.section(QLatin1Char('*'), 0, 0);
        r.correct = readingMatches(TypedReadingVariants(s, q.interfaceLanguage, q.russianEdition), want, q.interfaceLanguage,
                                   q.russianEdition);
        // The second way to be right, and the only source of partial: with "たべる" as the kana, a
        // drawn "タベ" becomes "たべ" and counts as a beginning.
        QString kana = WordReadingInKana(q.written, q.reading);
        if (kana.isEmpty()) kana = q.written;  // a word written in kana is its own reading
        const QString drawn = asHiragana(FixSmallTsuInKana(s));
        const QString right = asHiragana(FixSmallTsuInKana(kana));
        if (!r.correct && !right.isEmpty()) r.correct = drawn == right;
        r.partial = !r.correct && rightBeginning(drawn, right);
        return r;
    }
    // Both sides get the same small-tsu treatment, but hiragana and katakana stay different here.
    const QString drawn = FixSmallTsuInKana(s);
    const QString right = FixSmallTsuInKana(q.written);
    r.correct = drawn == right;
    r.partial = !r.correct && rightBeginning(drawn, right);
    return r;
}

AnswerBoxLook AnswerBoxLookFor(const TypedQuestion& q) {
    AnswerBoxLook l;
    if (q.kind == TypedQuestion::Kana) {
        l.colour = 2;
        l.upperCase = true;
    } else if (q.kind == TypedQuestion::Word) {
        l.colour = 0;
        if (q.direction == 1 && q.wordInput == WimTyping) {
            l.fontPx = 42;
            l.height = 56;
            l.buttonGap = 16;
        }
    } else if (q.guess == 1) {
        // A kanji question with a guess other than 1 or 2 keeps the defaults of AnswerBoxLook.
        l.colour = 1;
    } else if (q.guess == 2) {
        l.colour = 2;
        l.upperCase = true;
    }
    return l;
}

int AnswerBoxFontPx(int basePx, int length) {
    // One pixel less for each full three characters past 18, never below 8: a base of 42 stays 42
    // at length 20, and is 41 at 21 and 38 at 30.
    const int px = length > 18 ? basePx - (length - 18) / 3 : basePx;
    return std::max(8, px);
}

AnswerCheckResult CheckAnswer(const QString& text, const TypedQuestion& q) {
    if (q.direction == 0 || (q.kind == TypedQuestion::Word && q.wordInput == WimTypingRM)) return CheckTypedAnswer(text, q);
    return CheckDrawnAnswer(text, q);
}

}  // namespace drills
