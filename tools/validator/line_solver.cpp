/*
 * Solves one line by the cheapest route that applies: word operations for a short line of one
 * colour, a plain check for a line already decided, and otherwise tables of reachable states. The
 * table route fills the prefix states left to right and the suffix states right to left, then
 * keeps each run start and blank on which both agree. The tables are members reused from call to
 * call, so one object serves one `solve` at a time. `stride_`, `slots_` and `blockedPrefix_` must
 * be set before the helpers read them.
 */
#include "tools/validator/line_solver.h"

#include "tools/validator/line_bits.h"

#include <algorithm>
#include <array>
#include <bit>

namespace validator {

// Subtracts two prefix counts, so a run of any length is tested in constant time. With cell 1 of
// three blocked the row is 0, 0, 1, 1: cells [2, 3) give 1 - 1 = 0 and fit, [0, 2) gives 1 and
// does not. Needs 0 <= from <= to <= length and a slot whose row this solve has filled.
bool LineSolver::placeable(int slot, int from, int to) const {
    const int* row = &blockedPrefix_[static_cast<std::size_t>(slot) * stride_];
    return row[to] - row[from] == 0;
}

// Prefix states, for j clues placed within the first i cells:
//   blankEnd_(j, i)  cell i-1 is blank (or i == 0 and j == 0);
//   blockEnd_(j, i)  run j-1 ends exactly at cell i-1.
// Suffix states, for clues j.. placed within cells i..:
//   blankStart_(j, i) cell i is blank (or i == length and j == all);
//   blockStart_(j, i) run j starts exactly at cell i.
// The distinction matters only where two runs of one colour would touch.
bool LineSolver::solve(const ClueLine& clues, const CellMask* in, int length, CellMask* out) {
    const int n = length;
    const int k = static_cast<int>(clues.size());
    if (n <= 0) return k == 0;
    stride_ = n + 1;

    slots_.resize(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j) {
        const int s = valueSlot(clues[j].color);
        if (s <= 0 || clues[j].count < 1) return false;
        slots_[j] = s;
    }

    // Without clues there is no slots_[0] to read, so slot 1 stands in.
    if (fitsBitLine(clues, slots_.data(), in, n)) return solveBitLine(clues, k > 0 ? slots_[0] : 1, in, n, out);

    // A line whose every cell is decided only needs checking.
    bool decided = true;
    // Clearing the lowest bit leaves 0 for a single value but also for an empty mask, hence the
    // second test. An empty cell goes on to the tables, which find no placement.
    for (int i = 0; i < n && decided; ++i) decided = (in[i] & (in[i] - 1)) == 0 && in[i] != 0;
    if (decided) return checkDecided(clues, in, n, out);

    // Only rows of slots in `used` are refilled; the others may hold counts from an earlier line
    // and must not be read.
    CellMask used = kBlankBit;
    for (int s : slots_) used |= static_cast<CellMask>(1u << s);
    blockedPrefix_.resize(static_cast<std::size_t>(kValueCount) * stride_);
    for (int s = 0; s < kValueCount; ++s) {
        if (!((used >> s) & 1)) continue;
        int* row = &blockedPrefix_[static_cast<std::size_t>(s) * stride_];
        row[0] = 0;
        for (int i = 0; i < n; ++i) row[i + 1] = row[i] + ((in[i] >> s) & 1 ? 0 : 1);
    }
    auto canBlank = [&](int i) { return (in[i] & kBlankBit) != 0; };

    const std::size_t states = static_cast<std::size_t>(k + 1) * stride_;
    blankEnd_.assign(states, 0);
    blockEnd_.assign(states, 0);
    blankStart_.assign(states, 0);
    blockStart_.assign(states, 0);

    blankEnd_[at(0, 0)] = 1;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= k; ++j) {
            const bool afterBlank = blankEnd_[at(j, i)];
            const bool afterBlock = blockEnd_[at(j, i)];
            if (!afterBlank && !afterBlock) continue;
            if (i < n && canBlank(i)) blankEnd_[at(j, i + 1)] = 1;
            if (j < k) {
                const int len = clues[j].count, s = slots_[j];
                // blockEnd_ is never set for j == 0, so slots_[j - 1] exists whenever it is read.
                // Clues 2 and 1 of one colour do not fit three cells, because the first run ends
                // at i = 2 and the second may not start there; in two colours they do.
                const bool mayStart = afterBlank || (afterBlock && slots_[j - 1] != s);
                if (mayStart && len <= n - i && placeable(s, i, i + len)) blockEnd_[at(j + 1, i + len)] = 1;
            }
        }
    }
    if (!blankEnd_[at(k, n)] && !blockEnd_[at(k, n)]) return false;

    blankStart_[at(k, n)] = 1;
    // Runs are at least one cell long, so both tables are complete for every position to the right
    // that a state looks up.
    for (int i = n; i >= 0; --i) {
        for (int j = k; j >= 0; --j) {
            if (i < n && canBlank(i) && (blankStart_[at(j, i + 1)] || blockStart_[at(j, i + 1)]))
                blankStart_[at(j, i)] = 1;
            if (j < k) {
                const int len = clues[j].count, s = slots_[j];
                if (len > n - i || !placeable(s, i, i + len)) continue;
                const int e = i + len;
                const bool mayEnd = blankStart_[at(j + 1, e)] ||
                                    (j + 1 < k && blockStart_[at(j + 1, e)] && slots_[j + 1] != s);
                if (mayEnd) blockStart_[at(j, i)] = 1;
            }
        }
    }

    coverage_.assign(static_cast<std::size_t>(kValueCount) * stride_, 0);  // small: 7 x (length + 1)
    for (int j = 0; j < k; ++j) {
        const int len = clues[j].count, s = slots_[j];
        int* cover = &coverage_[static_cast<std::size_t>(s) * stride_];
        for (int i = 0; i <= n - len; ++i) {
            if (!blockStart_[at(j, i)]) continue;
            const bool mayStart = blankEnd_[at(j, i)] || (blockEnd_[at(j, i)] && j > 0 && slots_[j - 1] != s);
            if (!mayStart) continue;
            // A run of 3 starting at cell 2 adds 1 at 2 and takes it off at 5, so the running sum
            // is positive over cells 2 to 4. The extra column of the stride holds the mark of a
            // run that ends with the line.
            ++cover[i];
            --cover[i + len];
        }
    }

    std::array<int, kValueCount> running{};
    for (int i = 0; i < n; ++i) {
        CellMask m = 0;
        for (int j = 0; j <= k; ++j) {
            if ((blankEnd_[at(j, i)] || blockEnd_[at(j, i)]) && blankStart_[at(j, i)]) {
                m |= kBlankBit;
                break;
            }
        }
        for (int s = 1; s < kValueCount; ++s) {
            if (!((used >> s) & 1)) continue;
            running[s] += coverage_[static_cast<std::size_t>(s) * stride_ + i];
            if (running[s] > 0) m |= static_cast<CellMask>(1u << s);
        }
        // in[i] is read for the last time before out[i] is written, which is what lets both be one
        // array.
        m &= in[i];
        if (m == 0) return false;
        out[i] = m;
    }
    return true;
}

// Reads the cells as runs and matches them with the clues in order. Slot 0 is blank and closes
// without using up a clue. Two runs of one colour with no blank between them merge into one longer
// run and fail on its length.
bool LineSolver::checkDecided(const ClueLine& clues, const CellMask* in, int n, CellMask* out) const {
    size_t next = 0;
    int runSlot = 0, runLength = 0;
    auto closeRun = [&]() {
        if (runSlot == 0) return true;
        if (next >= clues.size() || slots_[next] != runSlot || clues[next].count != runLength) return false;
        ++next;
        return true;
    };
    for (int i = 0; i < n; ++i) {
        const int slot = std::countr_zero(static_cast<unsigned>(in[i]));
        if (slot == runSlot) {
            ++runLength;
            continue;
        }
        if (!closeRun()) return false;
        runSlot = slot;
        runLength = 1;
    }
    // A run that touches the end has no later cell to close it; after that, a clue left over means
    // failure.
    if (!closeRun() || next != clues.size()) return false;
    if (out != in) std::copy(in, in + n, out);
    return true;
}

}  // namespace validator
