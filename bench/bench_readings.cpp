// Reading conversions over a large word list: kana to notation, decoding to
// kana codes, transcription into romaji and Cyrillic, romaji back to codes.
// The list is every kana reading of the system's EDICT file (Debian package
// edict); without it, the committed sample repeated.
#include "settings/TranscriptionSettings.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/Syllables.h"
#include "toolkit/Transcription.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace {

// EDICT comes first, and the sample is read only when no word was gathered, so an unreadable
// dictionary and one without a kana reading end the same way. If the sample cannot be opened
// either, the list is empty and the benchmarks loop over nothing.
QStringList loadKanaWords()
{
    QStringList words;
    QFile edict(QStringLiteral("/usr/share/edict/edict"));
    if (edict.open(QIODevice::ReadOnly)) {
        QStringDecoder decode("EUC-JP");
        const QString text = decode(edict.readAll());
        // Group 1 is the headword and group 2 the optional bracketed reading: "犬 [いぬ] /dog/"
        // yields いぬ from group 2, while "あっさり /easily/" has only group 1. The multiline option
        // lets ^ match at the start of each line instead of only at the start of the text.
        static const QRegularExpression entry(QStringLiteral("^(\\S+) (?:\\[([^\\]]+)\\] )?/"),
                                              QRegularExpression::MultilineOption);
        auto it = entry.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString reading = m.captured(2).isEmpty() ? m.captured(1) : m.captured(2);
            bool kana = !reading.isEmpty();
            for (QChar c : reading) {
                const char16_t u = c.unicode();
                // Accepts hiragana and katakana, the latter range ending with the middle dot and
                // the long-vowel mark. One character outside both ranges, such as the semicolon
                // between two readings, drops the whole word.
                kana = kana && ((u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FC));
            }
            if (kana)
                words << reading;
        }
    }
    if (words.isEmpty()) {
        QFile sample(QStringLiteral(KD_SOURCE_DIR "/tests/fixtures/readings/sample-words.txt"));
        if (sample.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QStringList lines = QString::fromUtf8(sample.readAll()).split(u'\n');
            // Repetition makes the small sample long enough to time: 100 usable lines become
            // 50,000 words. The # test looks at the untrimmed line, so a comment must start in the
            // first column to be skipped.
            for (int copy = 0; copy < 500; ++copy)
                for (const QString& line : lines)
                    if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
                        words << line.trimmed();
        }
    }
    return words;
}

// The three lists run in parallel: index i is the same word in each, because the constructor
// appends to both derived lists once per kana word.
struct Corpus {
    QStringList kana;
    QStringList notation;  // stored-reading form
    QStringList hepburn;   // typed-romaji form
    Corpus()
    {
        kana = loadKanaWords();
        const TranscriptionSettings hepburnSettings;
        for (const QString& k : kana) {
            notation << KanaTextToNotation(k);
            // Works from the notation just appended, so the line above must run first.
            hepburn << TranscribeReading(notation.back(), 1, hepburnSettings);
        }
    }
};

// Built on the first call and then shared. The benchmarks take their list before their timing
// loop, which keeps the loading and converting out of the figures.
const Corpus& corpus()
{
    static const Corpus c;
    return c;
}

void countReadings(benchmark::State& state, qsizetype perIteration)
{
    // The library turns this total into a rate: 3 iterations over 200,000 words count as 600,000
    // items.
    state.SetItemsProcessed(state.iterations() * perIteration);
}

void BM_KanaToNotation(benchmark::State& state)
{
    const QStringList& words = corpus().kana;
    for (auto _ : state)
        for (const QString& w : words)
            benchmark::DoNotOptimize(KanaTextToNotation(w));
    countReadings(state, words.size());
}
BENCHMARK(BM_KanaToNotation)->Unit(benchmark::kMillisecond);

void BM_DecodeReadingParts(benchmark::State& state)
{
    const QStringList& readings = corpus().notation;
    // Declared outside the loop so that the same buffers serve each word and their construction is
    // not timed.
    ReadingParts parts;
    ReadingNumbers numbers;
    for (auto _ : state) {
        for (const QString& r : readings) {
            // This flag is global, so it is reset before each word; otherwise a value left by one
            // reading could carry over into the next.
            KatakanaSection = false;
            DecodeReadingParts(r, parts, numbers);
            benchmark::DoNotOptimize(parts[0].data());
        }
    }
    countReadings(state, readings.size());
}
BENCHMARK(BM_DecodeReadingParts)->Unit(benchmark::kMillisecond);

void BM_NotationToKanaText(benchmark::State& state)
{
    const QStringList& readings = corpus().notation;
    for (auto _ : state)
        for (const QString& r : readings)
            benchmark::DoNotOptimize(ReadingToKanaText(r, false));
    countReadings(state, readings.size());
}
BENCHMARK(BM_NotationToKanaText)->Unit(benchmark::kMillisecond);

void BM_TranscribeReading(benchmark::State& state, TranscriptionSettings settings)
{
    const QStringList& readings = corpus().notation;
    for (auto _ : state)
        for (const QString& r : readings)
            benchmark::DoNotOptimize(TranscribeReading(r, 0, settings));
    countReadings(state, readings.size());
}
BENCHMARK_CAPTURE(BM_TranscribeReading, Hepburn, TranscriptionSettings{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TranscribeReading, Kunrei,
                  [] {
                      // The macro takes an expression as its argument, so the changed settings are
                      // built by a lambda that is called on the spot.
                      TranscriptionSettings s;
                      s.ApplyKunrei();
                      return s;
                  }())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TranscribeReading, Cyrillic,
                  [] {
                      TranscriptionSettings s;
                      s.Script = TranscriptionScript::Cyrillic;
                      return s;
                  }())
    ->Unit(benchmark::kMillisecond);

void BM_RomajiToNotation(benchmark::State& state)
{
    const QStringList& typed = corpus().hepburn;
    // The time covers both steps, the conversion from romaji and the normalising of its result.
    for (auto _ : state)
        for (const QString& r : typed)
            benchmark::DoNotOptimize(NormalizeNotation(RomajiToNotation(r)));
    countReadings(state, typed.size());
}
BENCHMARK(BM_RomajiToNotation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
