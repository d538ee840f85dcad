#include "tools/validator/line_bits.h"
#include "tools/validator/line_solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace validator;

namespace {

// Every filling of the line that keeps to the masks and gives the clues,
// ORed together: the answer an exact solver must give. Empty when none fits.
std::vector<CellMask> byEnumeration(const ClueLine& clues, const std::vector<CellMask>& in) {
    const int n = static_cast<int>(in.size());
    std::vector<CellMask> out(in.size(), 0);
    bool any = false;
    for (unsigned fill = 0; fill < (1u << n); ++fill) {
        std::string cells;
        bool fits = true;
        for (int i = 0; i < n && fits; ++i) {
            const CellMask value = (fill >> i & 1) ? CellMask{2} : kBlankBit;
            fits = (in[static_cast<size_t>(i)] & value) != 0;
            cells.push_back((fill >> i & 1) ? '1' : '0');
        }
        if (!fits || cluesOfCells(cells) != clues) continue;
        any = true;
        for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] |= (fill >> i & 1) ? CellMask{2} : kBlankBit;
    }
    if (!any) out.clear();
    return out;
}

TEST(BitLine, AgreesWithEveryFillingOnRandomLines) {
    std::mt19937 rng(7);
    int solvable = 0;
    for (int round = 0; round < 3000; ++round) {
        const int n = 1 + static_cast<int>(rng() % 14);
        // Clues of a random picture, then cells opened or forced at random,
        // sometimes against the picture so that some lines have no answer.
        std::string picture;
        for (int i = 0; i < n; ++i) picture.push_back(rng() % 2 ? '1' : '0');
        const ClueLine clues = cluesOfCells(picture);
        std::vector<CellMask> in(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const unsigned r = rng() % 8;
            in[static_cast<size_t>(i)] = r < 5 ? CellMask{3} : r < 7 ? (picture[i] == '1' ? CellMask{2} : kBlankBit)
                                                              : (picture[i] == '1' ? kBlankBit : CellMask{2});
        }
        std::vector<int> slots(clues.size(), 1);
        ASSERT_TRUE(fitsBitLine(clues, slots.data(), in.data(), n));
        const std::vector<CellMask> expected = byEnumeration(clues, in);
        std::vector<CellMask> got(in.size());
        const bool ok = solveBitLine(clues, 1, in.data(), n, got.data());
        ASSERT_EQ(ok, !expected.empty()) << "round " << round << " line " << picture;
        if (ok) {
            EXPECT_EQ(got, expected) << "round " << round << " line " << picture;
            ++solvable;
        }
    }
    EXPECT_GT(solvable, 1000);  // the table is not all contradictions
}

TEST(BitLine, TakesOnlyOneColourLinesThatFitAWord) {
    const ClueLine black = {{1, 2}, {1, 1}};
    const ClueLine mixed = {{1, 2}, {2, 1}};
    const std::vector<int> blackSlots = {1, 1}, mixedSlots = {1, 2};
    const std::vector<CellMask> open(10, 3), withRed(10, 7), wide(63, 3);
    EXPECT_TRUE(fitsBitLine(black, blackSlots.data(), open.data(), 10));
    EXPECT_FALSE(fitsBitLine(mixed, mixedSlots.data(), open.data(), 10));
    EXPECT_FALSE(fitsBitLine(black, blackSlots.data(), withRed.data(), 10));
    EXPECT_FALSE(fitsBitLine(black, blackSlots.data(), wide.data(), 63));
    // A full-width line of 62 cells: one run of 62.
    const std::vector<CellMask> longest(62, 3);
    const ClueLine full = {{1, 62}};
    const std::vector<int> one = {1};
    ASSERT_TRUE(fitsBitLine(full, one.data(), longest.data(), 62));
    std::vector<CellMask> out(62);
    ASSERT_TRUE(solveBitLine(full, 1, longest.data(), 62, out.data()));
    EXPECT_EQ(out, std::vector<CellMask>(62, 2));
}

}  // namespace
