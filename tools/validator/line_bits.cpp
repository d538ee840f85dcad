#include "tools/validator/line_bits.h"

#include <cstdint>

namespace validator {

namespace {

using Bits = std::uint64_t;

// Positions reachable from `seeds` moving up one cell at a time, entering
// position q only when cell q - 1 may be blank. An addition does it: a bit
// added at the foot of a run of enterable positions carries through the run
// and flips it, and stops at the run's end.
[[gnu::always_inline]] inline Bits spreadUp(Bits seeds, Bits blank) {
    const Bits enter = blank << 1;
    const Bits first = (seeds << 1) & enter;
    return seeds | ((((enter + first) ^ enter) | first) & enter);
}

// Positions reachable from `seeds` moving down, entering q when cell q may
// be blank.
[[gnu::always_inline]] inline Bits spreadDown(Bits seeds, Bits blank) {
    Bits enter = blank;
    seeds |= enter & (seeds >> 1);
    enter &= enter >> 1;
    seeds |= enter & (seeds >> 2);
    enter &= enter >> 2;
    seeds |= enter & (seeds >> 4);
    enter &= enter >> 4;
    seeds |= enter & (seeds >> 8);
    enter &= enter >> 8;
    seeds |= enter & (seeds >> 16);
    enter &= enter >> 16;
    seeds |= enter & (seeds >> 32);
    return seeds;
}

// Positions p where cells p .. p + length - 1 may all be filled.
Bits runsFrom(Bits filled, int length) {
    Bits runs = filled;
    for (int covered = 1; covered < length;) {
        const int step = covered < length - covered ? covered : length - covered;
        runs &= runs >> step;
        covered += step;
    }
    return runs;
}

// The cells covered by runs of `length` starting at `starts`.
Bits coverOf(Bits starts, int length) {
    Bits cover = starts;
    for (int covered = 1; covered < length;) {
        const int step = covered < length - covered ? covered : length - covered;
        cover |= cover << step;
        covered += step;
    }
    return cover;
}

}  // namespace

bool fitsBitLine(const ClueLine& clues, const int* slots, const CellMask* in, int length) {
    if (length < 1 || length > kMostBitLineCells || clues.size() > static_cast<size_t>(length)) return false;
    const int slot = clues.empty() ? 1 : slots[0];
    for (size_t j = 1; j < clues.size(); ++j) {
        if (slots[j] != slot) return false;
    }
    const CellMask allowed = static_cast<CellMask>(kBlankBit | (1u << slot));
    for (int i = 0; i < length; ++i) {
        if (in[i] & ~allowed) return false;
    }
    return true;
}

bool solveBitLine(const ClueLine& clues, int slot, const CellMask* in, int length, CellMask* out) {
    const int n = length;
    const CellMask colourBit = static_cast<CellMask>(1u << slot);
    Bits filled = 0, blank = 0;
    for (int i = 0; i < n; ++i) {
        if (in[i] & colourBit) filled |= Bits{1} << i;
        if (in[i] & kBlankBit) blank |= Bits{1} << i;
    }
    if (!solveBitWords(clues, n, filled, blank)) return false;
    for (int i = 0; i < n; ++i) {
        CellMask m = 0;
        if ((blank >> i) & 1) m |= kBlankBit;
        if ((filled >> i) & 1) m |= colourBit;
        out[i] = m;
    }
    return true;
}

bool solveBitWords(const ClueLine& clues, int length, std::uint64_t& filled, std::uint64_t& blank) {
    const int n = length;
    const int k = static_cast<int>(clues.size());
    const Bits cells = (Bits{1} << n) - 1;
    // Past the last cell lies one more that is always blank, so that every
    // run is followed by a blank; positions run up to n + 1.
    const Bits blankEnd = blank | (Bits{1} << n);
    const Bits positions = n + 2 >= 64 ? ~Bits{0} : (Bits{1} << (n + 2)) - 1;

    // ends[j]: where run j may start (the first j runs placed before it,
    // with a blank after the last). starts[j]: where runs j.. may begin
    // their part of the line and finish it.
    Bits ends[kMostBitLineCells + 1], starts[kMostBitLineCells + 2], runs[kMostBitLineCells];
    ends[0] = spreadUp(Bits{1}, blankEnd) & positions;
    for (int j = 0; j < k; ++j) {
        const int len = clues[static_cast<size_t>(j)].count;
        runs[j] = len > n ? 0 : runsFrom(filled, len);
        // A run longer than the line fits nowhere; shifting by its length
        // would be undefined.
        const Bits runEnds = len > n ? 0 : ((ends[j] & runs[j]) << len) & blankEnd;
        ends[j + 1] = spreadUp(runEnds << 1, blankEnd) & positions;
    }
    if (!((ends[k] >> (n + 1)) & 1)) return false;
    starts[k] = spreadDown(Bits{1} << (n + 1), blankEnd) & positions;
    for (int j = k - 1; j >= 0; --j) {
        const int len = clues[static_cast<size_t>(j)].count;
        const Bits followed = blankEnd & (starts[j + 1] >> 1);  // a blank at e, the rest from e + 1
        starts[j] = spreadDown(runs[j] & (followed >> len), blankEnd) & positions;
    }

    Bits mayFill = 0, mayBlank = 0;
    for (int j = 0; j <= k; ++j) {
        mayBlank |= ends[j] & blank & (starts[j] >> 1);
        if (j == k) break;
        const int len = clues[static_cast<size_t>(j)].count;
        const Bits followed = blankEnd & (starts[j + 1] >> 1);
        const Bits placed = ends[j] & runs[j] & (followed >> len);
        mayFill |= coverOf(placed, len);
        mayBlank |= placed << len;  // the blank that closes the run
    }
    mayFill &= filled & cells;
    mayBlank &= blank & cells;
    if ((mayFill | mayBlank) != cells) return false;
    filled = mayFill;
    blank = mayBlank;
    return true;
}

}  // namespace validator
