/*
 * Decides whether a puzzle is acceptable, and finds repeats across a set. validatePuzzle starts
 * with the form check, which also fills in missing clues, then runs the solver and reads its
 * verdict, tier and solutions. The first failure ends it and becomes the report's one problem. The
 * two set-wide checks, for numbers used twice and for pictures that nearly match, work without the
 * solver and return their findings as text.
 */
#include "tools/validator/validation.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

namespace validator {
namespace {

// The least length a clue line needs: its runs, plus a blank between
// neighbours of one colour. Counted wide, since a clue may be as large as an
// int and a handful of them must not wrap round into "fits".
std::int64_t neededLength(const ClueLine& clues) {
    std::int64_t total = 0;
    for (size_t i = 0; i < clues.size(); ++i) {
        total += clues[i].count;
        // Runs of different colours may touch. Clues 2 and 3 need 6 cells in one colour but only 5
        // in two colours.
        if (i > 0 && clues[i - 1].color == clues[i].color) ++total;
    }
    return total;
}

}  // namespace

// Goes from size to solution to clues. A failure that would leave the later steps nothing sound to
// work on returns at once; the others are gathered, so the list can hold several problems.
std::vector<std::string> checkForm(Puzzle& p) {
    std::vector<std::string> problems;
    if (p.width < 1 || p.height < 1) {
        problems.push_back("size " + std::to_string(p.width) + "x" + std::to_string(p.height) + " is not a board");
        return problems;
    }
    // The cast comes first so that the product is formed in size_t and not in int.
    const size_t cells = static_cast<size_t>(p.width) * p.height;
    if (!p.solution.empty()) {
        if (p.solution.size() != cells) {
            problems.push_back("solution has " + std::to_string(p.solution.size()) + " cells, the board " +
                               std::to_string(cells));
            return problems;
        }
        std::set<char> colours;
        for (char c : p.solution) {
            if (charValue(c) < 0) {
                problems.push_back(std::string("solution holds '") + c + "', outside 0-5 and 9");
                return problems;
            }
            if (c != '0') colours.insert(c);
        }
        if (colours.empty()) problems.push_back("solution has no painted cell");
        if (colours.size() > 6) problems.push_back("more than six colours");
    }
    // Derives only when both lists are empty, so clues that came with the puzzle are never
    // overwritten. A puzzle with rows but no columns keeps them and fails the count below.
    if (p.rows.empty() && p.columns.empty() && !p.solution.empty()) deriveClues(p);
    if (static_cast<int>(p.rows.size()) != p.height || static_cast<int>(p.columns.size()) != p.width) {
        problems.push_back("clue lines do not match the size");
        return problems;
    }
    std::set<int> clueColours;
    auto checkLines = [&](const std::vector<ClueLine>& lines, int length, const char* what) {
        for (size_t i = 0; i < lines.size(); ++i) {
            for (const Clue& c : lines[i]) {
                clueColours.insert(c.color);
                // valueSlot gives -1 outside the alphabet and 0 for blank, so one test refuses
                // both as a clue colour.
                if (valueSlot(c.color) <= 0 || c.count < 1)
                    problems.push_back(std::string(what) + " " + std::to_string(i) + " has an invalid clue");
            }
            // An exact fit passes: clues 2 and 2 of one colour need 5 cells and fit a line of 5.
            if (neededLength(lines[i]) > length)
                problems.push_back(std::string(what) + " " + std::to_string(i) + ": clues do not fit its length");
        }
    };
    checkLines(p.rows, p.width, "row");
    checkLines(p.columns, p.height, "column");
    if (clueColours.size() > 6) problems.push_back("clues use more than six colours");
    if (!p.solution.empty()) {
        // Derived on a copy, so the puzzle's own clues remain to compare with. This matters for a
        // source that gives both clues and solution; clues derived above match anyway.
        Puzzle derived = p;
        deriveClues(derived);
        if (derived.rows != p.rows || derived.columns != p.columns)
            problems.push_back("the clues are not those of the stored solution");
    }
    return problems;
}

// The puzzle is not const because checkForm may fill its clues, and the caller keeps them.
PuzzleReport validatePuzzle(Puzzle& puzzle, const ValidationOptions& options) {
    PuzzleReport report;
    report.id = puzzle.id;
    const auto form = checkForm(puzzle);
    if (!form.empty()) {
        // Only the first problem of form is passed on. The solver has not run at this point, so
        // the report's result keeps its defaults.
        report.problem = form.front();
        return report;
    }
    Limits limits = options.limits;
    // Nobody needs the answer of a search that would fail the puzzle anyway.
    if (options.maxTier && *options.maxTier != Tier::Search) limits.search = false;
    GridSolver solver(puzzle, limits);
    report.result = solver.solve();
    const SolveResult& r = report.result;
    switch (r.verdict) {
        case Verdict::NoSolution: report.problem = "the clues have no solution"; return report;
        case Verdict::OutOfBudget:
            report.problem = limits.search ? "ran out of its budget before deciding"
                                           : "needs search, allowed up to " + std::string(tierName(*options.maxTier));
            return report;
        case Verdict::Multiple:
            report.problem = "more than one solution";
            // Takes the first solution unless that is the stored one, then the second, so the
            // report shows a picture that differs from the stored one.
            report.otherSolution = r.solutions[0] != puzzle.solution ? r.solutions[0] : r.solutions[1];
            return report;
        case Verdict::Unique: break;
    }
    // A source that gives only clues has nothing to compare, and a single solution is enough for
    // it.
    if (!puzzle.solution.empty() && r.solutions[0] != puzzle.solution) {
        report.problem = "the only solution differs from the stored one";
        report.otherSolution = r.solutions[0];
        return report;
    }
    // Compares tiers by their numeric value, so it relies on Tier being declared from easiest to
    // hardest.
    if (options.maxTier && static_cast<int>(r.tier) > static_cast<int>(*options.maxTier)) {
        report.problem = std::string("needs ") + tierName(r.tier) + ", allowed up to " + tierName(*options.maxTier);
        return report;
    }
    // Names must match exactly: a puzzle that turns out easier than recorded fails just like a
    // harder one.
    if (options.checkRecordedTier && !puzzle.recordedTier.empty() && puzzle.recordedTier != tierName(r.tier)) {
        report.problem = "recorded tier " + puzzle.recordedTier + " but it needs " + tierName(r.tier);
        return report;
    }
    report.ok = true;
    return report;
}

// emplace leaves the first holder of a number in place, so a number used three times gives two
// problems, both naming that first holder.
std::vector<std::string> duplicateNumbers(const std::vector<Puzzle>& puzzles,
                                          const std::vector<std::pair<long, std::string>>& packs) {
    std::vector<std::string> problems;
    std::map<long, std::string> seen;
    for (const Puzzle& p : puzzles) {
        // 0 is the default for a puzzle without a number, so such puzzles must not count as
        // duplicates of each other.
        if (p.idx == 0) continue;
        auto [it, fresh] = seen.emplace(p.idx, p.id);
        if (!fresh) problems.push_back("puzzle idx " + std::to_string(p.idx) + " used by " + it->second + " and " + p.id);
    }
    std::map<long, std::string> seenPacks;
    // There is no exception for 0 here: readSource records a pack number only when one was stated
    // and parsed, so two packs stating 0 are reported.
    for (const auto& [idx, origin] : packs) {
        auto [it, fresh] = seenPacks.emplace(idx, origin);
        if (!fresh) problems.push_back("pack idx " + std::to_string(idx) + " used in " + it->second + " and " + origin);
    }
    return problems;
}

// Grouping by width and height first means that compared pictures have the same layout; a 4x6
// never meets a 6x4. Within a group each pair is compared once, so the work grows with the square
// of the group's size.
std::vector<std::string> nearCopies(const std::vector<Puzzle>& puzzles, double share) {
    std::map<std::pair<int, int>, std::vector<const Puzzle*>> bySize;
    for (const Puzzle& p : puzzles)
        if (!p.solution.empty() && p.solution.size() == static_cast<size_t>(p.width) * p.height)
            bySize[{p.width, p.height}].push_back(&p);
    std::vector<std::string> problems;
    char percent[16];
    for (const auto& [size, group] : bySize) {
        const size_t cells = group.front()->solution.size();
        // Rounded up to keep the share a true minimum: 0.85 of 25 cells is 21.25, so 22 must
        // match.
        const size_t enough = static_cast<size_t>(std::ceil(share * static_cast<double>(cells)));
        for (size_t a = 0; a < group.size(); ++a) {
            for (size_t b = a + 1; b < group.size(); ++b) {
                const std::string& x = group[a]->solution;
                const std::string& y = group[b]->solution;
                size_t same = 0;
                // Blanks count like colours. Two 10x10 pictures with 5 painted cells each, all in
                // different places, still agree on 90 of 100 cells.
                for (size_t i = 0; i < cells; ++i) same += x[i] == y[i];
                if (same < enough) continue;
                const std::string pair = group[a]->id + " and " + group[b]->id;
                if (same == cells) {
                    problems.push_back("the same grid: " + pair);
                } else {
                    std::snprintf(percent, sizeof percent, "%.1f", 100.0 * static_cast<double>(same) / cells);
                    problems.push_back(std::string("near-copies, ") + percent + " % of cells the same: " + pair);
                }
            }
        }
    }
    return problems;
}

}  // namespace validator
