// Archive parts and descriptions damaged at random: the reader never
// crashes or reads outside the part (run under the sanitizers), and what it
// accepts is exactly what the bytes hold.

#include "entry/StrokeOrderArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace entry;

namespace {

TEST(StrokeOrderArchiveFuzz, DamagedPartsNeverReadPastTheirEnd) {
    std::mt19937 rng(20261213);
    std::vector<StrokeOrderDiagram> diagrams;
    for (int k = 1; k <= 5; ++k) diagrams.push_back({k, k % SourceCount, QByteArray("GIF89a") + QByteArray(k * 7, char(k))});
    const QByteArray good = ArchivePartBytes(diagrams);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray part = good;
        const int changes = 1 + int(rng() % 4);
        for (int c = 0; c < changes; ++c) {
            switch (rng() % 3) {
            case 0: part[qsizetype(rng() % part.size())] = char(rng()); break;
            case 1: part.truncate(qsizetype(rng() % (part.size() + 1))); break;
            default: part.insert(qsizetype(rng() % (part.size() + 1)), char(rng())); break;
            }
            if (part.isEmpty()) break;
        }
        const auto parsed = ParseArchivePart(part);
        if (!parsed) continue;
        ++accepted;
        // Whatever was accepted accounts for every byte of the part.
        qint64 total = 4 + qint64(parsed->size()) * 8;
        for (const StrokeOrderDiagram& d : *parsed) {
            EXPECT_GE(d.kanji, 1);
            EXPECT_GE(d.source, 0);
            EXPECT_LT(d.source, int(SourceCount));
            total += d.gif.size();
        }
        EXPECT_EQ(total, part.size());
    }
    // Changes inside the diagrams' bodies keep a part valid; most others do not.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 3000);
}

TEST(StrokeOrderArchiveFuzz, RandomDescriptionsAreReadOrRefused) {
    std::mt19937 rng(7);
    const QByteArray alphabet = "0123456789 ,.;:SODpartsbytes\n\r\t-+";
    for (int round = 0; round < 5000; ++round) {
        QByteArray text;
        const int n = int(rng() % 40);
        for (int i = 0; i < n; ++i) text += alphabet[qsizetype(rng() % alphabet.size())];
        const auto d = ParseArchiveDescription(text);
        if (!d) continue;
        EXPECT_GE(d->parts, 1);
        EXPECT_LE(d->parts, 100000);
        EXPECT_GE(d->bytes, 0);
    }
}

}  // namespace
