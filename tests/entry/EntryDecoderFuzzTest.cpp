// The whole entry decoder on random stored text: the kanji row's columns and
// the rows of the words its compounds name. Decoding and composing every
// section (kuns with their references, meanings with their compound slots,
// names, links) never crashes and never reads outside an array, whatever
// number the text holds (run under the sanitizers, which check array indices).

#include "common/TestSupport.h"
#include "data/ProgramState.h"
#include "entry/EntryComposer.h"
#include "entry/EntryCompounds.h"
#include "entry/KanjiRowDecoder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Characters of the notations, digits weighted up: numbers are what index arrays.
const QString kAlphabet = QStringLiteral(
    "0123456789012345678901234567890123456789^_*|/!?#$&+-=>LQV[]~.,;:(){}{{@\"' NabcikmnstuyzАиёй\u201D\u00BB");

QString randomText(std::mt19937_64& rng, int maxLength) {
    QString s;
    const int n = int(rng() % quint64(maxLength + 1));
    for (int i = 0; i < n; ++i) s += kAlphabet[qsizetype(rng() % quint64(kAlphabet.size()))];
    return s;
}

// A compounds column of the stored form, "slot:item,slot:item", with items
// that are words, comment references and damage.
QString randomCompounds(std::mt19937_64& rng) {
    QString s;
    const int n = int(rng() % 12);
    for (int i = 0; i < n; ++i) {
        if (i) s += QLatin1Char(',');
        const int kind = int(rng() % 6);
        s += kind == 0 ? QStringLiteral("N") : QString::number(int(rng() % 40) - 2);
        s += QLatin1Char(':');
        switch (rng() % 4) {
        case 0: s += QLatin1Char('{') + QString::number(rng() % 12); break;
        case 1: s += QString::number(rng() % 200) + QString(QLatin1Char("!#&*@^"[rng() % 6])); break;
        case 2: s += QString::number(qint64(rng() % 4000000000ULL)); break;
        default: s += randomText(rng, 6);
        }
    }
    return s;
}

KanjiRowColumns randomRow(std::mt19937_64& rng) {
    KanjiRowColumns r;
    r.Concise = rng() % 3 ? QString() : randomText(rng, 8);
    r.Compounds = rng() % 2 ? randomCompounds(rng) : randomText(rng, 40);
    r.Kunyomi = randomText(rng, 60);
    r.MeaningsColumn = randomText(rng, 80);
    // Comment blocks with any number, so the compounds may name them.
    for (int b = int(rng() % 3); b > 0; --b)
        r.MeaningsColumn += QStringLiteral("{=") + QString::number(rng() % 12) + randomText(rng, 10) + QLatin1Char('}');
    r.Meanings = randomText(rng, 20);
    r.UC = rng() % 4 ? QString() : randomText(rng, 6);
    r.Yo = rng() % 4 ? QString() : randomText(rng, 6);
    r.Nick = randomText(rng, 10);
    r.RusNick = randomText(rng, 10);
    r.UCN = rng() % 4 ? QString() : randomText(rng, 6);
    r.KunUtility = randomText(rng, 40);
    return r;
}

TangoRow randomWord(std::mt19937_64& rng, int nomer) {
    TangoRow w;
    w.Nomer = nomer;
    for (int& k : w.K) k = int(rng() % 5) == 0 ? int(rng() % 20000) - 100 : int(rng() % 3000);
    w.Kana = randomText(rng, 16);
    w.Reading = randomText(rng, 16);
    w.Meaning = randomText(rng, 40);
    w.UC = rng() % 3 ? QString() : randomText(rng, 6);
    w.Yo = rng() % 3 ? QString() : randomText(rng, 6);
    w.Utility = int(rng() % 12);
    return w;
}

TEST(EntryDecoderFuzz, StoredTextNeverReadsOutsideAnArray) {
    ResetProgramState();
    const testsupport::FuzzBudget budget(2500, 44);
    std::mt19937_64 rng(budget.seed);
    qint64 done = 0, lines = 0;
    for (; budget.more(done); ++done) {
        DecodeOptions o;
        o.ConciseFormatIsSet = rng() % 2;
        o.WithQL = rng() % 2;
        o.RussianEdition = rng() % 2;
        o.CyrillicTranscription = rng() % 2;
        o.RussianData = rng() % 2;
        o.EditorModeOn = rng() % 4 == 0;
        o.LatinNamesBox = rng() % 2;
        o.MinorMeaningsBox = rng() % 2;
        const KanjiRowColumns row = randomRow(rng);
        const DecodedKanji d = InitialDecoding(row, o);
        ASSERT_GE(d.KunUtilityString.size(), 32);

        ComposeContext ctx;
        ctx.KanjiCode = 1 + int(rng() % 3000);
        ctx.RussianData = o.RussianData;
        ctx.ConciseFormat = d.ConciseFormat;
        ctx.NoSqBr = rng() % 2;
        ctx.KanaTranscription = rng() % 2;
        ctx.Options.InNamesBox = true;
        ctx.Options.UtilityMarksInEntry = rng() % 2;
        CompoundContext cctx;
        cctx.Base = ctx;
        cctx.Folded = rng() % 2;
        cctx.RussianEdition = o.RussianEdition;
        const quint64 wordSeed = rng();
        cctx.Lookup = [wordSeed](int nomer, TangoRow& w) {
            if (nomer <= 0 || nomer % 7 == 0) return false;  // words the table lacks
            std::mt19937_64 wordRng(wordSeed ^ quint64(nomer));
            w = randomWord(wordRng, nomer);
            return true;
        };
        ComposeServices services;
        services.ShowCompounds = [&](int slot, QList<EntryLine>& l, QStringList& p) {
            ComposeCompoundSlot(slot, d, cctx, l, p);
        };
        services.ShowKunReferences = [&](const QString& kunText, QList<EntryLine>& lines, qsizetype first, QString& plain) {
            ComposeKunReferences(kunText, ctx, cctx.Lookup, lines, first, plain);
        };
        QList<EntryLine> out;
        QStringList plain;
        QString heading;
        ComposeKuns(d, ctx, services, out, plain);
        ComposeMeanings(d, ctx, services, out, heading, plain);
        // Every slot, not only the ones the meanings reach, and slot numbers outside them.
        for (int slot = -1; slot <= NamesCompoundSlot + 1; ++slot) ComposeCompoundSlot(slot, d, cctx, out, plain);
        ComposeNames(d, cctx, out, plain);
        plain << LinksPlainText(d, ctx.Options);
        ParseKunHeader(row.Kunyomi, ctx.KanjiCode);
        lines += out.size();
    }
    EXPECT_GT(lines, 0);  // the inputs did reach the composition
    budget.report("entry decoder", done);
}

}  // namespace
