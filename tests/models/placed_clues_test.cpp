/*
 * Pins down when a line's clue counts as proven, meaning its position is certain and its cells are
 * painted. A table of named lines gives the expected answers by hand, then thousands of random
 * short lines are compared with a brute-force oracle. The oracle lists the arrangements of the
 * clues, keeps those that agree with the marks and looks for clues that start at the same cell in
 * each of them. PlacedClues::proven must give the same flags, in clue order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "models/cell_values.h"
#include "models/placed_clues.h"

namespace {

using Runs = std::vector<CellValues::Run>;

// Marks: "1".."5" painted, "0" marked blank, "?" undecided.
struct LineCase {
    const char* name;
    // A run is written as colour then length, so {1, 3} means three cells of colour 1.
    Runs clues;
    const char* marks;
    // One flag per clue, in the order of clues; a line without clues expects an empty vector.
    std::vector<bool> placed;
};

TEST(PlacedCluesTest, KnownLines) {
    const LineCase cases[] = {
        {"a painted cell at the edge is the first clue", {{1, 1}, {1, 1}}, "1????", {true, false}},
        {"a lone cell in the middle could be either", {{1, 1}, {1, 1}}, "??1??", {false, false}},
        {"a run longer than the second clue is the first", {{1, 2}, {1, 1}}, "?11??", {true, false}},
        {"undecided cells prove nothing", {{1, 3}}, "?????", {false}},
        {"the only clue, painted, without blank marks", {{1, 3}}, "?111?", {true}},
        {"a run not yet as long as its clue", {{1, 3}, {1, 1}}, "?11?????", {false, false}},
        {"the last clue at the far edge", {{1, 2}, {1, 2}}, "????11", {false, true}},
        {"the first clue, the second still fits after it", {{1, 2}, {1, 2}}, "?11???", {true, false}},
        {"bounded by a blank mark and the edge", {{1, 2}, {1, 3}}, "??????0111", {false, true}},
        {"bounded by a blank mark, nothing fits before", {{1, 3}, {1, 3}}, "0111??????", {true, false}},
        {"bounded on one side only: could be either", {{1, 2}, {1, 2}}, "???0110???", {false, false}},
        {"blank-bounded in the middle but either clue fits", {{1, 3}, {1, 3}}, "????0111?0????", {false, false}},
        {"both clues painted and apart", {{1, 1}, {1, 2}}, "1?11", {true, true}},
        {"a finished line", {{1, 2}, {1, 1}, {1, 3}}, "0110100111", {true, true, true}},
        {"two colours touch without a blank", {{1, 1}, {2, 1}}, "?2?", {false, true}},
        {"the colour tells the clues apart", {{1, 1}, {2, 1}, {1, 1}}, "???2???", {false, true, false}},
        {"the wrong colour on a clue's only cells", {{2, 3}}, "111", {false}},
        {"marks no arrangement agrees with prove nothing", {{1, 1}}, "11", {false}},
        {"too many runs prove nothing", {{1, 1}, {1, 1}}, "10101", {false, false}},
        {"a line without clues", {}, "000", {}},
        {"undecided characters of no value", {{1, 2}}, "7117", {true}},
    };
    // EXPECT rather than ASSERT, so one wrong line does not hide the results of the lines after
    // it.
    for (const LineCase& c : cases) EXPECT_EQ(PlacedClues::proven(c.clues, c.marks), c.placed) << c.name;
}

// Every arrangement of `clues` on `n` cells, as the start of each clue.
void arrangements(const Runs& clues, int n, size_t i, int from, std::vector<int>& starts,
                  std::vector<std::vector<int>>& out) {
    // A start has been chosen for every clue. Without clues this is reached at once and records
    // one empty arrangement, which stands for the wholly blank line.
    if (i == clues.size()) {
        out.push_back(starts);
        return;
    }
    // When the clue no longer fits before the end of the line the loop does not run, and this
    // branch adds nothing to out.
    for (int s = from; s + clues[i].length <= n; ++s) {
        starts.push_back(s);
        const bool sameNext = i + 1 < clues.size() && clues[i + 1].value == clues[i].value;
        // Neighbouring clues of one colour need a blank between them or they would read as a
        // single run, while different colours may touch. A clue of length 2 at cell 0 lets the
        // next one start at cell 3 if the colour is the same, at cell 2 otherwise.
        arrangements(clues, n, i + 1, s + clues[i].length + (sameNext ? 1 : 0), starts, out);
        starts.pop_back();
    }
}

// Slow but simple reference answer, workable because the random lines have at most ten cells.
std::vector<bool> bruteForce(const Runs& clues, const std::string& marks) {
    const int n = static_cast<int>(marks.size());
    std::vector<std::vector<int>> all;
    std::vector<int> starts;
    arrangements(clues, n, 0, 0, starts, all);
    std::vector<std::vector<int>> agreeing;
    for (const std::vector<int>& a : all) {
        // Draws the arrangement as a full line, blanks included, so it can be compared with the
        // marks character by character.
        std::string line(static_cast<size_t>(n), '0');
        for (size_t i = 0; i < clues.size(); ++i) {
            for (int p = a[i]; p < a[i] + clues[i].length; ++p) line[static_cast<size_t>(p)] = char('0' + clues[i].value);
        }
        bool agrees = true;
        for (int p = 0; p < n; ++p) {
            // An undecided mark rules nothing out; a decided one, blank or coloured, must match
            // exactly.
            if (CellValues::valueOf(marks[p]) != CellValues::kNotAValue && marks[p] != line[p]) agrees = false;
        }
        if (agrees) agreeing.push_back(a);
    }
    std::vector<bool> placed(clues.size(), false);
    // Marks that contradict the clues prove nothing. Returning here also keeps agreeing[0] below
    // from reading an empty vector.
    if (agreeing.empty()) return placed;
    for (size_t i = 0; i < clues.size(); ++i) {
        bool same = true;
        for (const std::vector<int>& a : agreeing) same = same && a[i] == agreeing[0][i];
        bool painted = true;
        for (int p = agreeing[0][i]; p < agreeing[0][i] + clues[i].length; ++p) {
            painted = painted && CellValues::valueOf(marks[p]) == clues[i].value;
        }
        placed[i] = same && painted;
    }
    return placed;
}

TEST(PlacedCluesTest, AgreesWithEveryArrangementOnShortLines) {
    // The seed is fixed and the numbers come straight from the generator with %, so a failing
    // round comes back on every run.
    std::mt19937 random(20261223);
    int provenSeen = 0;
    for (int round = 0; round < 20000; ++round) {
        const int n = 1 + static_cast<int>(random() % 10);
        const int colours = 1 + static_cast<int>(random() % 2);
        std::string truth(static_cast<size_t>(n), '0');
        for (char& c : truth) c = random() % 2 ? char('0' + 1 + random() % colours) : '0';
        // The clues are read off the true line, so marks that merely hide some of its cells leave
        // at least one agreeing arrangement.
        const Runs clues = CellValues::cluesOf(truth);
        // Mostly the truth partly uncovered, sometimes any marks at all (a
        // player's mistakes), so lines no arrangement fits are tried as well.
        std::string marks = truth;
        const bool anyMarks = random() % 4 == 0;
        for (char& c : marks) {
            // With one colour the index stops at 2, which keeps '2' out of the marks; with two
            // colours all four characters can come up.
            if (anyMarks) c = "0?12"[random() % (colours == 1 ? 3 : 4)];
            else if (random() % 3 == 0) c = '?';
        }
        const std::vector<bool> expected = bruteForce(clues, marks);
        for (const bool placed : expected) provenSeen += placed ? 1 : 0;
        // Stops at the first difference, since the message already holds the line and marks needed
        // to reproduce it.
        ASSERT_EQ(PlacedClues::proven(clues, marks), expected) << "line " << truth << " marks " << marks;
    }
    // The comparison would mean little if nothing were ever proven.
    EXPECT_GT(provenSeen, 1000);
}

}  // namespace
