// Random and mutated bytes through the group file reader. The number of
// rounds comes from KD_GROUP_FUZZ_ITERATIONS (small by default); a long run
// under the sanitizers is:
//   KD_GROUP_FUZZ_ITERATIONS=2000000 build-asan/tests/test_drills --gtest_filter='GroupFileFuzz.*'

#include "drills/GroupFile.h"

#include <gtest/gtest.h>

#include <random>

using namespace drills;

namespace {

int iterations() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KD_GROUP_FUZZ_ITERATIONS", &ok);
    return ok && n > 0 ? n : 2000;
}

std::vector<TDG> seedGroups() {
    TDG a, b;
    a.Name = QStringLiteral("kanji");
    a.Description = QStringLiteral("a\\nb");
    for (int i = 1; i <= 23; ++i) {
        DGItem it;
        it.Kanji = i * 500;
        it.Difficult = i % 3 == 0;
        it.Easy = i % 5 == 0;
        a.Items.push_back(it);
    }
    b.Name = QStringLiteral("слова");
    b.Kept = {{-4242424242LL, true, false}, {17, false, true}};
    return {a, b};
}

}  // namespace

TEST(GroupFileFuzz, MutatedAndRandomBytesNeverBreakTheReader) {
    std::mt19937 rng(20261213);
    const QByteArray seed = FormatGroupFile(seedGroups(), false);
    const char alphabet[] = ".,*#T-0123456789\r\nEND";
    // Every second word key resolves, so both paths run.
    const WordLookup words = [](qint64 key) -> std::optional<GroupWord> {
        if (key % 2) return std::nullopt;
        return GroupWord{int(key & 0xffff) + 1, QStringLiteral("w"), {}, {}, {}};
    };
    const int n = iterations();
    for (int round = 0; round < n; ++round) {
        QByteArray bytes;
        switch (round % 3) {
        case 0: {  // a valid file with a few changed, inserted or removed bytes
            bytes = seed;
            const int edits = 1 + int(rng() % 8);
            for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
                const int pos = int(rng() % quint32(bytes.size()));
                const char c = (rng() % 2) ? alphabet[rng() % (sizeof alphabet - 1)] : char(rng());
                switch (rng() % 3) {
                case 0: bytes[pos] = c; break;
                case 1: bytes.insert(pos, c); break;
                default: bytes.remove(pos, 1 + int(rng() % 20)); break;
                }
            }
            break;
        }
        case 1:  // the file cut anywhere
            bytes = seed.left(int(rng() % quint32(seed.size() + 1)));
            break;
        default: {  // bytes of the file's own alphabet, or anything
            const int len = int(rng() % 600);
            const bool any = rng() % 2;
            for (int i = 0; i < len; ++i) bytes.append(any ? char(rng()) : alphabet[rng() % (sizeof alphabet - 1)]);
            break;
        }
        }
        std::vector<TDG> groups;
        const GroupFileReport r = ParseGroupFile(bytes, words, groups);
        ASSERT_EQ(int(groups.size()), r.groupsRead);
        for (const TDG& g : groups) {
            for (const DGItem& it : g.Items) {
                if (!it.isWord()) {
                    ASSERT_GE(it.Kanji, 1);
                    ASSERT_LE(it.Kanji, MaxKanjiNumber);
                }
                ASSERT_FALSE(it.Difficult && it.Easy);
            }
        }
        // Whatever was read writes out and reads back the same.
        std::vector<TDG> again;
        const GroupFileReport r2 = ParseGroupFile(FormatGroupFile(groups, round % 2), words, again);
        ASSERT_EQ(r2.corruptedGroups, 0) << "round " << round;
        ASSERT_EQ(again.size(), groups.size()) << "round " << round;
    }
}
