// Random column texts: the decoding never crashes, never reads outside a
// column (run under the sanitizers), and never shows a kanji decoded before.

#include "common/TestSupport.h"
#include "entry/EntryComposer.h"
#include "entry/KanjiRowDecoder.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Characters of the notations, with letters and digits; long runs of the
// marks are what truncated and malformed codes look like.
const QString kAlphabet = QStringLiteral("0123456789^_*|/!?#$&+-=>LQV[]~.,;:(){}@\"' NabcikmnstuyzАиёй");

// Both bounds are included, so a length of 0 occurs and empty columns are tested along with full
// ones. Drawing the length before the characters ties the text to the generator's state alone,
// which lets a seed repeat a run.
QString randomText(std::mt19937& rng, int maxLength) {
    std::uniform_int_distribution<int> len(0, maxLength);
    // The upper end of the distribution is included, hence the minus one: size() itself would
    // index past the alphabet.
    std::uniform_int_distribution<int> pick(0, int(kAlphabet.size()) - 1);
    QString s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) s += kAlphabet[pick(rng)];
    return s;
}

KanjiRowColumns randomRow(std::mt19937& rng) {
    KanjiRowColumns r;
    // Two draws in three leave the Concise column empty, so that most rows take the path without a
    // reduction. UC, Yo and UCN are emptied three times in four.
    r.Concise = rng() % 3 ? QString() : randomText(rng, 8);
    r.Compounds = randomText(rng, 40);
    r.Kunyomi = randomText(rng, 60);
    r.MeaningsColumn = randomText(rng, 80);
    r.Meanings = randomText(rng, 20);
    r.UC = rng() % 4 ? QString() : randomText(rng, 6);
    r.Yo = rng() % 4 ? QString() : randomText(rng, 6);
    r.Nick = randomText(rng, 10);
    r.RusNick = randomText(rng, 10);
    r.UCN = rng() % 4 ? QString() : randomText(rng, 6);
    r.KunUtility = randomText(rng, 40);
    return r;
}

// Compares field by field. The visible counts, ErrorText and Reduction are not compared, and a
// field added to DecodedKanji stays unchecked for leaks until it is listed here.
bool sameDecoding(const DecodedKanji& a, const DecodedKanji& b) {
    return a.KunArray == b.KunArray && a.KunTranslationArray == b.KunTranslationArray &&
           a.MeaningArray == b.MeaningArray && a.CompoundArray == b.CompoundArray &&
           a.CommentBlockArray == b.CommentBlockArray && a.KunUtilityString == b.KunUtilityString &&
           a.SilverLinks == b.SilverLinks && a.BigBlueLinks == b.BigBlueLinks && a.BlueLinks == b.BlueLinks &&
           a.ReadingsInCompounds == b.ReadingsInCompounds && a.ReadingsInNames == b.ReadingsInNames &&
           a.AllCompoundsWithSingleMeaning == b.AllCompoundsWithSingleMeaning && a.DataError == b.DataError;
}

TEST(KanjiRowDecoderFuzz, RandomColumnsNeverCrashAndNeverLeak) {
    ResetProgramState();
    const testsupport::FuzzBudget budget(4000, 20261213);
    std::mt19937 rng(quint32(budget.seed));
    // A well-formed kanji decoded first, after every random row its result must be the same.
    KanjiRowColumns reference;
    // The row fills many kinds of result at once: two of the columns give a kun, on-reading
    // groups, a name reading, a translation, a meaning, a link and a comment block. State left by
    // a random row then has many places to show.
    reference.Kunyomi = QStringLiteral("2*taberu*|ka/ki|na$");
    reference.MeaningsColumn = QStringLiteral("to eat|food*01234{=1note}");
    reference.Compounds = QStringLiteral("1:5");
    reference.KunUtility = QStringLiteral("1");
    const DecodedKanji expected = InitialDecoding(reference, DecodeOptions{});

    // Declared outside the loop because the report after it needs the number of rows done.
    qint64 i = 0;
    for (; budget.more(i); ++i) {
        DecodeOptions o;
        o.ConciseFormatIsSet = rng() % 2;
        o.WithQL = rng() % 2;
        o.RussianEdition = rng() % 2;
        o.CyrillicTranscription = rng() % 2;
        o.RussianData = rng() % 2;
        o.EditorModeOn = rng() % 4 == 0;
        o.EditionBuildRunning = rng() % 2;
        o.LatinNamesBox = rng() % 2;
        o.MinorMeaningsBox = rng() % 2;
        const KanjiRowColumns row = randomRow(rng);
        const DecodedKanji d = InitialDecoding(row, o);
        ASSERT_GE(d.KunUtilityString.size(), 32);
        ASSERT_LE(d.kunCount(), MaxKuns);
        // The composition reads what the decoding left, malformed or not.
        ComposeContext ctx;
        ctx.KanjiCode = 1;
        QList<EntryLine> lines;
        QStringList plain;
        QString heading;
        // The composed lines are not compared with anything. The calls are here so that a bad
        // index left by the decoding fails in its consumer.
        ComposeKuns(d, ctx, ComposeServices{}, lines, plain);
        ComposeMeanings(d, ctx, ComposeServices{}, lines, heading, plain);
        ParseKunHeader(row.Kunyomi, 1);
        // Checking at intervals keeps the loop fast. A failure at i = 400 points to the rows 201
        // to 400, and the check after the loop covers the rows since the last multiple.
        if (i % 200 == 0) {
            ASSERT_TRUE(sameDecoding(InitialDecoding(reference, DecodeOptions{}), expected)) << i;
        }
    }
    EXPECT_TRUE(sameDecoding(InitialDecoding(reference, DecodeOptions{}), expected));
    budget.report("kanji row decoder", i);
}

TEST(KanjiRowDecoderFuzz, TruncatedCodesOfAGoodRow) {
    ResetProgramState();
    // Every prefix of well-formed columns: a row cut anywhere decodes without harm.
    const QString kunyomi = QStringLiteral("!23!2_^1*taberu*kashi*kotobatsukaiwa*=xk-t-*/xalt*Vt*$212345*|ka,+ki/Q1|na$mi$||ko$");
    const QString meanings = QStringLiteral("&eat&&feed,=Latin/x(1)/*01234/$11111{=1note}{=2more}");
    const QString compounds = QStringLiteral("#1:10,12:345,N:77");
    // The bound is inclusive so that the whole column is decoded too, after all its shorter
    // prefixes.
    for (int cut = 0; cut <= kunyomi.size(); ++cut) {
        KanjiRowColumns r;
        r.Kunyomi = kunyomi.left(cut);
        // The shorter columns wrap round: the modulus is the size plus one, so each length from 0
        // to the full text comes up, paired with different cuts of the kunyomi.
        r.MeaningsColumn = meanings.left(cut % (meanings.size() + 1));
        r.Compounds = compounds.left(cut % (compounds.size() + 1));
        r.Concise = QStringLiteral("1^2[1]|2[1]||1").left(cut % 15);
        DecodeOptions o;
        o.ConciseFormatIsSet = true;
        const DecodedKanji d = InitialDecoding(r, o);
        EXPECT_EQ(d.KunUtilityString.size(), 32);
    }
}

}  // namespace
