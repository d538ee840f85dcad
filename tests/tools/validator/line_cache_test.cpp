#include "tools/validator/line_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace validator;

namespace {

// The answer a line would have, made up from its key so that every key's
// answer is known without a solver.
std::uint64_t answerOf(int line, std::uint64_t filled, std::uint64_t blank) {
    return (filled ^ (blank << 1) ^ static_cast<std::uint64_t>(line)) * 0x9e3779b97f4a7c15ull;
}

TEST(BitLineCache, GivesBackOnlyTheAnswerStoredForTheSameLine) {
    // Far more lines than the table holds, so that slots are taken over and
    // keys that differ in one word or only in the line meet in one slot.
    std::mt19937_64 rng(5);
    BitLineCache cache;
    struct Key {
        int line;
        std::uint64_t filled, blank;
    };
    std::vector<Key> keys;
    for (int n = 0; n < 400'000; ++n) {
        const Key k{static_cast<int>(rng() % 60), rng() & 0xff, rng() & 0xff};
        keys.push_back(k);
        const bool ok = k.filled % 7 != 0;
        cache.store(k.line, k.filled, k.blank, ok, answerOf(k.line, k.filled, k.blank), ~answerOf(k.line, k.filled, k.blank));
    }
    int known = 0;
    for (const Key& k : keys) {
        std::uint64_t filled = k.filled, blank = k.blank;
        const int found = cache.find(k.line, filled, blank);
        if (found < 0) {
            EXPECT_EQ(filled, k.filled);
            EXPECT_EQ(blank, k.blank);
            continue;
        }
        ++known;
        ASSERT_EQ(found, k.filled % 7 != 0 ? 1 : 0);
        if (found == 1) {
            EXPECT_EQ(filled, answerOf(k.line, k.filled, k.blank));
            EXPECT_EQ(blank, ~answerOf(k.line, k.filled, k.blank));
        }
    }
    // The table keeps the latest line of each slot, a good share of them.
    EXPECT_GT(known, 1000);
    std::uint64_t filled = 1, blank = 2;
    EXPECT_EQ(BitLineCache{}.find(0, filled, blank), -1);
}

}  // namespace
