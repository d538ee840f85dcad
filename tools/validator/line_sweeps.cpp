#include "tools/validator/line_sweeps.h"

#include "tools/validator/line_solver.h"

#include <bit>
#include <vector>

namespace validator {

Sweeps lineSweeps(const Puzzle& p) {
    Sweeps result;
    if (p.width < 1 || p.height < 1 || static_cast<int>(p.rows.size()) != p.height ||
        static_cast<int>(p.columns.size()) != p.width)
        return result;
    CellMask all = 0;
    for (int s = 0; s < kValueCount; ++s) all |= static_cast<CellMask>(1u << s);
    std::vector<CellMask> grid(static_cast<size_t>(p.width) * p.height, all);
    std::vector<CellMask> line;
    LineSolver solver;
    // One pass over the lines of one direction; false on a contradiction.
    auto pass = [&](bool rows, bool& changed, int& decided) {
        const int lines = rows ? p.height : p.width, length = rows ? p.width : p.height;
        for (int l = 0; l < lines; ++l) {
            line.resize(static_cast<size_t>(length));
            auto cell = [&](int i) -> CellMask& {
                return grid[rows ? static_cast<size_t>(l) * p.width + i : static_cast<size_t>(i) * p.width + l];
            };
            for (int i = 0; i < length; ++i) line[i] = cell(i);
            if (!solver.solve(rows ? p.rows[l] : p.columns[l], line.data(), length, line.data())) return false;
            for (int i = 0; i < length; ++i) {
                if (line[i] == cell(i)) continue;
                decided += std::popcount(static_cast<unsigned>(line[i])) == 1;
                cell(i) = line[i];
                changed = true;
            }
        }
        return true;
    };
    // Narrowing a cell's colours without deciding it may still help a later
    // sweep, so sweeps go on while anything changes; only those that decided
    // cells count.
    for (;;) {
        bool changed = false;
        int decided = 0;
        if (!pass(true, changed, decided) || !pass(false, changed, decided)) {
            result.contradiction = true;
            break;
        }
        if (!changed) break;
        if (decided > 0) ++result.count;
        result.decided += decided;
    }
    return result;
}

}  // namespace validator
