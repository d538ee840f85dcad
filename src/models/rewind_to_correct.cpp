/*
 * Compares grids with the solution cell by cell and walks the undo history from its newest end, so
 * the first grid without a mistake is the latest. The history is searched only when the current
 * grid has one.
 */
#include "models/rewind_to_correct.h"

#include "models/cell_values.h"

bool RewindToCorrect::hasMistake(const std::string& grid, const std::string& solution) {
    if (grid.size() != solution.size()) return true;
    for (size_t i = 0; i < grid.size(); ++i) {
        const int decided = CellValues::valueOf(grid[i]);
        // Against "110", "1?0" has no mistake but "1?1" does.
        if (decided != CellValues::kNotAValue && decided != CellValues::valueOf(solution[i])) return true;
    }
    return false;
}

RewindToCorrect::Answer RewindToCorrect::find(const std::vector<std::string>& history, const std::string& current,
                                              const std::string& solution) {
    if (!hasMistake(current, solution)) return {Outcome::NoMistake, -1};
    for (int i = static_cast<int>(history.size()) - 1; i >= 0; --i) {
        if (!hasMistake(history[static_cast<size_t>(i)], solution)) return {Outcome::Found, i};
    }
    return {Outcome::NoneInHistory, -1};
}
