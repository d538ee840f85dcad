#include "tools/validator/grid_solver.h"

#include "tools/validator/line_bits.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace validator {

const char* tierName(Tier tier) {
    switch (tier) {
        case Tier::Line: return "line";
        case Tier::Probing: return "probing";
        case Tier::Search: return "search";
    }
    return "?";
}

const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Unique: return "unique";
        case Verdict::Multiple: return "multiple";
        case Verdict::NoSolution: return "no-solution";
        case Verdict::OutOfBudget: return "out-of-budget";
    }
    return "?";
}

bool parseTier(const std::string& name, Tier& tier) {
    for (Tier t : {Tier::Line, Tier::Probing, Tier::Search}) {
        if (name == tierName(t)) {
            tier = t;
            return true;
        }
    }
    return false;
}

GridSolver::GridSolver(const Puzzle& puzzle, Limits limits)
    : puzzle_(puzzle), limits_(limits), width_(puzzle.width), height_(puzzle.height),
      lineWords_((std::max(0, width_ + height_) + 63) / 64) {
    if (static_cast<int>(puzzle.rows.size()) != height_ || static_cast<int>(puzzle.columns.size()) != width_ ||
        width_ < 1 || height_ < 1 || width_ > kMostBitLineCells || height_ > kMostBitLineCells)
        return;
    int slot = 0;
    for (const auto* lines : {&puzzle.rows, &puzzle.columns}) {
        for (const ClueLine& line : *lines) {
            for (const Clue& c : line) {
                const int s = valueSlot(c.color);
                if (s <= 0 || c.count < 1 || (slot && s != slot)) return;
                slot = s;
            }
        }
    }
    bitLines_ = true;
    colourBit_ = static_cast<CellMask>(1u << (slot ? slot : 1));
}

void GridSolver::packLines(const Grid& grid) {
    lineFilled_.assign(static_cast<size_t>(width_ + height_), 0);
    lineBlank_.assign(lineFilled_.size(), 0);
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c) {
            const CellMask m = grid[static_cast<size_t>(r) * width_ + c];
            if (m & colourBit_) {
                lineFilled_[static_cast<size_t>(r)] |= std::uint64_t{1} << c;
                lineFilled_[static_cast<size_t>(height_ + c)] |= std::uint64_t{1} << r;
            }
            if (m & kBlankBit) {
                lineBlank_[static_cast<size_t>(r)] |= std::uint64_t{1} << c;
                lineBlank_[static_cast<size_t>(height_ + c)] |= std::uint64_t{1} << r;
            }
        }
    }
}

void GridSolver::writeCell(Grid& grid, int cell, CellMask value) {
    grid[static_cast<size_t>(cell)] = value;
    if (!bitLines_) return;
    const int r = cell / width_, c = cell % width_;
    const auto put = [](std::uint64_t& word, int bit, bool on) {
        word = on ? word | std::uint64_t{1} << bit : word & ~(std::uint64_t{1} << bit);
    };
    put(lineFilled_[static_cast<size_t>(r)], c, value & colourBit_);
    put(lineFilled_[static_cast<size_t>(height_ + c)], r, value & colourBit_);
    put(lineBlank_[static_cast<size_t>(r)], c, value & kBlankBit);
    put(lineBlank_[static_cast<size_t>(height_ + c)], r, value & kBlankBit);
}

// Lines wait in a queue: a sweep over every line to find the few that
// changed cost more than solving them. The order does not matter, since each
// line answer only narrows.
bool GridSolver::propagateBitLines(Grid& grid, std::vector<std::uint8_t>& dirty) {
    const int lines = width_ + height_;
    lineQueue_.clear();
    for (int line = 0; line < lines; ++line)
        if (dirty[static_cast<size_t>(line)]) lineQueue_.push_back(line);
    for (size_t next = 0; next < lineQueue_.size(); ++next) {
        const int line = lineQueue_[next];
        dirty[static_cast<size_t>(line)] = 0;
        const bool isRow = line < height_;
        const int index = isRow ? line : line - height_;
        const std::uint64_t filled = lineFilled_[static_cast<size_t>(line)], blank = lineBlank_[static_cast<size_t>(line)];
        std::uint64_t newFilled = filled, newBlank = blank;
        const int known = bitLineCache_.find(line, newFilled, newBlank);
        if (known == 0) return false;
        if (known < 0) {
            const bool ok = solveBitWords(isRow ? puzzle_.rows[static_cast<size_t>(index)]
                                                : puzzle_.columns[static_cast<size_t>(index)],
                                          isRow ? width_ : height_, newFilled, newBlank);
            bitLineCache_.store(line, filled, blank, ok, newFilled, newBlank);
            if (!ok) return false;
        }
        lineFilled_[static_cast<size_t>(line)] = newFilled;
        lineBlank_[static_cast<size_t>(line)] = newBlank;
        const std::uint64_t here = std::uint64_t{1} << index;  // this line's place in a crossing line
        for (std::uint64_t changed = (filled ^ newFilled) | (blank ^ newBlank); changed; changed &= changed - 1) {
            const int i = std::countr_zero(changed);
            const int cell = isRow ? index * width_ + i : i * width_ + index;
            const int crossing = isRow ? height_ + i : i;
            if (trail_) {
                trail_->push_back({cell, grid[static_cast<size_t>(cell)]});
            } else if (memo_) {
                noteChange(cell);
            }
            // Cells only narrow: a bit that changed was cleared.
            if ((filled ^ newFilled) >> i & 1) {
                lineFilled_[static_cast<size_t>(crossing)] &= ~here;
            } else {
                lineBlank_[static_cast<size_t>(crossing)] &= ~here;
            }
            grid[static_cast<size_t>(cell)] = static_cast<CellMask>(((newFilled >> i) & 1 ? colourBit_ : 0) |
                                                                    ((newBlank >> i) & 1 ? kBlankBit : 0));
            if (!dirty[static_cast<size_t>(crossing)]) {
                dirty[static_cast<size_t>(crossing)] = 1;
                lineQueue_.push_back(crossing);
            }
        }
    }
    return true;
}

GridSolver::Grid GridSolver::initialGrid() const {
    // A cell can only take a colour that both of its lines use.
    std::vector<CellMask> rowColours(static_cast<size_t>(height_), kBlankBit);
    std::vector<CellMask> columnColours(static_cast<size_t>(width_), kBlankBit);
    for (int r = 0; r < height_; ++r)
        for (const Clue& c : puzzle_.rows[r]) rowColours[r] |= static_cast<CellMask>(1u << std::max(0, valueSlot(c.color)));
    for (int col = 0; col < width_; ++col)
        for (const Clue& c : puzzle_.columns[col])
            columnColours[col] |= static_cast<CellMask>(1u << std::max(0, valueSlot(c.color)));
    Grid grid(static_cast<size_t>(width_) * height_);
    for (int r = 0; r < height_; ++r)
        for (int col = 0; col < width_; ++col) grid[static_cast<size_t>(r) * width_ + col] = rowColours[r] & columnColours[col];
    return grid;
}

bool GridSolver::solved(const Grid& grid) const {
    for (CellMask m : grid)
        if (!isSingle(m)) return false;
    return true;
}

std::string GridSolver::sequenceOf(const Grid& grid) const {
    std::string s(grid.size(), '?');
    for (size_t i = 0; i < grid.size(); ++i)
        if (isSingle(grid[i])) s[i] = valueChar(slotValue(std::countr_zero(grid[i])));
    return s;
}

// Lines 0..height-1 are rows, height.. are columns.
void GridSolver::markCell(std::vector<std::uint8_t>& dirty, int cell) const {
    dirty[static_cast<size_t>(cell / width_)] = 1;
    dirty[static_cast<size_t>(height_ + cell % width_)] = 1;
}

bool GridSolver::propagate(Grid& grid) {
    std::vector<std::uint8_t> dirty(static_cast<size_t>(width_ + height_), 1);
    if (bitLines_) packLines(grid);
    return propagateLines(grid, dirty);
}

bool GridSolver::propagateLines(Grid& grid, std::vector<std::uint8_t>& dirty) {
    if (bitLines_) return propagateBitLines(grid, dirty);
    const int lines = width_ + height_;
    lineIn_.resize(static_cast<size_t>(std::max(width_, height_)));
    lineOut_.resize(lineIn_.size());
    bool again = true;
    while (again) {
        again = false;
        for (int line = 0; line < lines; ++line) {
            if (!dirty[line]) continue;
            dirty[line] = 0;
            const bool isRow = line < height_;
            const int index = isRow ? line : line - height_;
            const int length = isRow ? width_ : height_;
            const int first = isRow ? index * width_ : index;
            const int step = isRow ? 1 : width_;
            for (int i = 0; i < length; ++i) lineIn_[i] = grid[static_cast<size_t>(first + i * step)];
            if (!solveLine(line, length, lineIn_.data(), lineOut_.data())) return false;
            for (int i = 0; i < length; ++i) {
                if (lineOut_[i] == lineIn_[i]) continue;
                const int cell = first + i * step;
                if (trail_) {
                    trail_->push_back({cell, grid[static_cast<size_t>(cell)]});
                } else if (memo_) {
                    noteChange(cell);
                }
                grid[static_cast<size_t>(cell)] = lineOut_[i];
                // Only the crossing line learns something new.
                const int crossing = isRow ? height_ + cell % width_ : cell / width_;
                if (!dirty[crossing]) {
                    dirty[crossing] = 1;
                    again = true;
                }
            }
        }
    }
    return true;
}

bool GridSolver::solveLine(int line, int length, const CellMask* in, CellMask* out) {
    const int known = lineCache_.find(line, in, length, out);
    if (known >= 0) return known == 1;
    const bool isRow = line < height_;
    const ClueLine& clues = isRow ? puzzle_.rows[line] : puzzle_.columns[line - height_];
    const bool ok = line_.solve(clues, in, length, out);
    lineCache_.store(line, in, length, ok, out);
    return ok;
}

std::string GridSolver::storedSolution() {
    if (puzzle_.solution.size() != static_cast<size_t>(width_) * height_) return {};
    Grid grid(puzzle_.solution.size());
    for (size_t i = 0; i < grid.size(); ++i) {
        const int slot = valueSlot(charValue(puzzle_.solution[i]));
        if (slot < 0) return {};
        grid[i] = static_cast<CellMask>(1u << slot);
    }
    // A decided line either matches its clues exactly or fails. The line
    // cache is bypassed: these lines are never met again.
    std::vector<CellMask> line(static_cast<size_t>(std::max(width_, height_)));
    for (int l = 0; l < width_ + height_; ++l) {
        const bool isRow = l < height_;
        const int index = isRow ? l : l - height_;
        const int length = isRow ? width_ : height_;
        for (int i = 0; i < length; ++i)
            line[static_cast<size_t>(i)] = grid[static_cast<size_t>(isRow ? index * width_ + i : i * width_ + index)];
        if (!line_.solve(isRow ? puzzle_.rows[index] : puzzle_.columns[index], line.data(), length, line.data())) return {};
    }
    return sequenceOf(grid);
}

bool GridSolver::spend() {
    if (exhausted_) return false;
    ++nodes_;
    if (nodes_ > limits_.nodes) exhausted_ = true;
    if ((nodes_ & 63) == 0) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        if (elapsed > limits_.seconds) exhausted_ = true;
    }
    return !exhausted_;
}

// Tries every open value of every open cell. A value that leads to a
// contradiction is removed; a cell value that every surviving trial agrees on
// is kept. Rounds repeat until a round teaches nothing.
void GridSolver::addSolution(const Grid& grid, std::vector<std::string>& found) const {
    std::string s = sequenceOf(grid);
    if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(std::move(s));
}

void GridSolver::noteChange(int cell) {
    const std::uint64_t now = ++clock_;
    memo_->lineChanged[static_cast<size_t>(cell / width_)] = now;
    memo_->lineChanged[static_cast<size_t>(height_ + cell % width_)] = now;
}

// A cell's trials read its two lines and the lines crossing every cell they
// changed, nothing else. While none of those lines has changed, its trials
// would change the same cells the same way, which taught nothing the last
// time: the grid has taken all of it in since. One exception: a trial that
// decided every cell still open would now complete a picture.
bool GridSolver::probeStillHolds(const ProbeMemo& memo, size_t cell) const {
    const std::uint64_t at = memo.probedAt[cell];
    if (at == 0) return false;
    const std::uint64_t* words = &memo.lines[cell * static_cast<size_t>(lineWords_)];
    for (int w = 0; w < lineWords_; ++w) {
        for (std::uint64_t bits = words[w]; bits; bits &= bits - 1) {
            if (memo.lineChanged[static_cast<size_t>(w * 64 + std::countr_zero(bits))] > at) return false;
        }
    }
    return true;
}

// Trials change the grid in place and are undone from the trail of the
// cells they changed: copying the whole grid per trial cost more than most
// trials do. What the surviving trials agree on is gathered over the cells
// they changed; a cell no trial changed keeps its values anyway.
//
// A cell whose memo still holds is not tried again but counted as tried:
// the node count is the effort probing stands for (the content tools grade
// puzzles by it), the same whether the trials run or are known.
GridSolver::Outcome GridSolver::probe(Grid& grid, std::vector<std::string>& found, ProbeMemo& memo) {
    const size_t cells = grid.size();
    const size_t lineCount = static_cast<size_t>(width_ + height_);
    if (memo.probedAt.size() != cells) {
        memo.probedAt.assign(cells, 0);
        memo.lines.assign(cells * static_cast<size_t>(lineWords_), 0);
        memo.score.assign(cells, 0.0);
        memo.mostDecided.assign(cells, 0);
        memo.lineChanged.assign(lineCount, 0);
    }
    memo_ = &memo;
    if (bitLines_) packLines(grid);
    std::vector<std::uint8_t> dirty(lineCount, 0);
    std::vector<CellMask> agreed(cells, 0);
    std::vector<int> agreeingTrials(cells, 0);
    std::vector<unsigned> probeStamp(cells, 0), trialStamp(cells, 0);
    std::vector<int> touched;
    std::vector<TrailEntry> trail;
    unsigned probeNumber = 0, trialNumber = 0;
    // A cell probed since the grid last changed would only repeat its
    // trials; its score from then is kept for choosing where to branch.
    unsigned version = 1;
    std::vector<unsigned> probedAt(cells, 0);
    // Open cells, counted again after each change: a trial completes a
    // picture when it decides all of them.
    unsigned openCountedAt = 0;
    int openCells = 0;
    const auto countOpen = [&] {
        if (openCountedAt != version) {
            openCells = static_cast<int>(std::count_if(grid.begin(), grid.end(), hasSeveral));
            openCountedAt = version;
        }
        return openCells;
    };
    // The words of every line are put back whole: fewer than the cells a
    // trial changes.
    std::vector<std::uint64_t> filledBefore, blankBefore;
    const auto undo = [&] {
        for (auto it = trail.rbegin(); it != trail.rend(); ++it) grid[static_cast<size_t>(it->cell)] = it->before;
        if (bitLines_) {
            lineFilled_ = filledBefore;
            lineBlank_ = blankBefore;
        }
        trail.clear();
    };
    bool progress = true;
    while (progress && !solved(grid)) {
        progress = false;
        probeBranchCell_ = -1;
        double bestScore = 0.0;
        for (size_t cell = 0; cell < cells; ++cell) {
            const CellMask open = grid[cell];
            if (!hasSeveral(open)) continue;
            if (probedAt[cell] != version && limits_.probeMemo && probeStillHolds(memo, cell)) {
                if (memo.mostDecided[cell] != countOpen()) {
                    for (int n = std::popcount(static_cast<unsigned>(open)); n > 0; --n)
                        if (!spend()) return Outcome::OutOfBudget;
                    probedAt[cell] = version;
                }
            }
            if (probedAt[cell] == version) {
                if (memo.score[cell] > bestScore) {
                    bestScore = memo.score[cell];
                    probeBranchCell_ = static_cast<int>(cell);
                }
                continue;
            }
            ++probeNumber;
            touched.clear();
            CellMask survivors = 0;
            int surviving = 0, mostDecided = 0;
            double score = 1.0;  // product over this cell's trials of the cells each decides
            const std::uint64_t probedClock = clock_;
            const int openBefore = countOpen();  // before a trial changes the grid
            std::uint64_t* linesRead = &memo.lines[cell * static_cast<size_t>(lineWords_)];
            std::fill(linesRead, linesRead + lineWords_, 0);
            const auto readLinesOf = [&](int c) {
                const int row = c / width_, column = height_ + c % width_;
                linesRead[row / 64] |= std::uint64_t{1} << (row % 64);
                linesRead[column / 64] |= std::uint64_t{1} << (column % 64);
            };
            for (int slot = 0; slot < kValueCount; ++slot) {
                const CellMask bit = static_cast<CellMask>(1u << slot);
                if (!(open & bit)) continue;
                if (!spend()) return Outcome::OutOfBudget;
                if (bitLines_) {
                    filledBefore = lineFilled_;
                    blankBefore = lineBlank_;
                }
                trail.push_back({static_cast<int>(cell), grid[cell]});
                writeCell(grid, static_cast<int>(cell), bit);
                std::fill(dirty.begin(), dirty.end(), 0);
                markCell(dirty, static_cast<int>(cell));
                trail_ = &trail;
                const bool consistent = propagateLines(grid, dirty);
                trail_ = nullptr;
                for (const TrailEntry& e : trail) readLinesOf(e.cell);
                if (!consistent) {
                    undo();
                    continue;
                }
                survivors |= bit;
                ++surviving;
                ++trialNumber;
                size_t decided = 0;
                int singles = 0;
                for (const TrailEntry& e : trail) {
                    const auto c = static_cast<size_t>(e.cell);
                    if (trialStamp[c] == trialNumber) continue;
                    trialStamp[c] = trialNumber;
                    ++decided;
                    singles += isSingle(grid[c]);
                    if (probeStamp[c] != probeNumber) {
                        probeStamp[c] = probeNumber;
                        agreed[c] = 0;
                        agreeingTrials[c] = 0;
                        touched.push_back(e.cell);
                    }
                    agreed[c] |= grid[c];
                    ++agreeingTrials[c];
                }
                mostDecided = std::max(mostDecided, singles);
                if (singles == openBefore) {
                    addSolution(grid, found);
                    if (found.size() >= 2) {
                        undo();
                        return Outcome::Done;
                    }
                }
                score *= static_cast<double>(decided + 1);
                undo();
            }
            // Branching where the trials decide the most keeps the tree small.
            if (hasSeveral(survivors) && score > bestScore) {
                bestScore = score;
                probeBranchCell_ = static_cast<int>(cell);
            }
            probedAt[cell] = version;
            memo.probedAt[cell] = probedClock;
            memo.score[cell] = hasSeveral(survivors) ? score : 0.0;
            memo.mostDecided[cell] = mostDecided;
            if (survivors == 0) return Outcome::Contradiction;
            bool narrowed = false;
            for (const int t : touched) {
                const auto c = static_cast<size_t>(t);
                // A surviving trial that left the cell alone allows all its values.
                const CellMask allowed = agreeingTrials[c] < surviving ? grid[c] : agreed[c];
                const CellMask m = grid[c] & allowed;
                if (m != grid[c]) {
                    writeCell(grid, t, m);
                    markCell(dirty, t);
                    noteChange(t);
                    narrowed = true;
                }
            }
            if (narrowed) {
                ++version;
                progress = true;
                if (!propagateLines(grid, dirty)) return Outcome::Contradiction;
                if (solved(grid)) break;
            }
        }
    }
    return Outcome::Done;
}

// The open cell with the fewest values, preferring one whose lines are
// nearly decided: such a branch fails or succeeds quickly.
int GridSolver::chooseBranchCell(const Grid& grid) const {
    std::vector<int> openInRow(static_cast<size_t>(height_), 0), openInColumn(static_cast<size_t>(width_), 0);
    for (size_t i = 0; i < grid.size(); ++i) {
        if (hasSeveral(grid[i])) {
            ++openInRow[i / width_];
            ++openInColumn[i % width_];
        }
    }
    int best = -1;
    long bestScore = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        const int count = std::popcount(grid[i]);
        if (count < 2) continue;
        const long score = static_cast<long>(count) * 10000 + openInRow[i / width_] + openInColumn[i % width_];
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

// Depth-first search that stops at the second solution. Every node is probed
// first: that costs more per node but cuts the tree by far more. A child
// starts from its parent's memo, so that only the cells near its guess are
// tried again.
GridSolver::Outcome GridSolver::search(const Grid& start, int depth, std::vector<std::string>& found) {
    Grid grid = start;
    switch (probe(grid, found, memos_[static_cast<size_t>(depth)])) {
        case Outcome::Contradiction: return Outcome::Done;
        case Outcome::OutOfBudget: return Outcome::OutOfBudget;
        case Outcome::Done: break;
    }
    if (found.size() >= 2) return Outcome::Done;
    if (solved(grid)) {
        addSolution(grid, found);
        return Outcome::Done;
    }
    const int cell = probeBranchCell_ >= 0 && hasSeveral(grid[static_cast<size_t>(probeBranchCell_)])
                         ? probeBranchCell_
                         : chooseBranchCell(grid);
    std::vector<std::uint8_t> dirty(static_cast<size_t>(width_ + height_), 0);
    // The stored solution's value first. Another picture usually differs from
    // it in a small patch; following the stored picture down keeps the grid
    // nearly decided where the other values are tried on the way back, and
    // there a wrong guess fails after a few cells. Forcing a difference at the
    // top instead asks to refute guesses on a nearly empty board.
    int storedSlot = -1;
    if (puzzle_.solution.size() == grid.size()) storedSlot = valueSlot(charValue(puzzle_.solution[static_cast<size_t>(cell)]));
    std::vector<int> order;
    if (storedSlot >= 0 && ((grid[cell] >> storedSlot) & 1)) order.push_back(storedSlot);
    for (int slot = 0; slot < kValueCount; ++slot)
        if ((grid[cell] >> slot) & 1 && slot != storedSlot) order.push_back(slot);
    for (int slot : order) {
        if (!spend()) return Outcome::OutOfBudget;
        Grid trial = grid;
        if (memos_.size() <= static_cast<size_t>(depth) + 1) memos_.emplace_back();
        memos_[static_cast<size_t>(depth) + 1] = memos_[static_cast<size_t>(depth)];
        memo_ = &memos_[static_cast<size_t>(depth) + 1];
        if (bitLines_) packLines(trial);
        writeCell(trial, cell, static_cast<CellMask>(1u << slot));
        noteChange(cell);
        std::fill(dirty.begin(), dirty.end(), 0);
        markCell(dirty, cell);
        const bool consistent = propagateLines(trial, dirty);
        memo_ = nullptr;
        if (!consistent) continue;
        if (search(trial, depth + 1, found) == Outcome::OutOfBudget) return Outcome::OutOfBudget;
        if (found.size() >= 2) return Outcome::Done;
    }
    return Outcome::Done;
}

SolveResult GridSolver::solve() {
    started_ = std::chrono::steady_clock::now();
    nodes_ = 0;
    exhausted_ = false;
    SolveResult result;
    auto finish = [&](Verdict v, Tier t) {
        result.verdict = v;
        result.tier = t;
        result.nodes = nodes_;
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        return result;
    };
    if (static_cast<int>(puzzle_.rows.size()) != height_ || static_cast<int>(puzzle_.columns.size()) != width_ ||
        width_ < 1 || height_ < 1) {
        return finish(Verdict::NoSolution, Tier::Line);
    }

    Grid grid = initialGrid();
    if (!propagate(grid)) return finish(Verdict::NoSolution, Tier::Line);
    if (solved(grid)) {
        result.solutions.push_back(sequenceOf(grid));
        return finish(Verdict::Unique, Tier::Line);
    }

    memos_.assign(1, ProbeMemo{});
    clock_ = 1;
    const Outcome probed = probe(grid, result.solutions, memos_.front());
    memo_ = nullptr;
    switch (probed) {
        case Outcome::Contradiction: return finish(Verdict::NoSolution, Tier::Probing);
        case Outcome::OutOfBudget: return finish(Verdict::OutOfBudget, Tier::Probing);
        case Outcome::Done: break;
    }
    // Trials that happened to complete two different pictures settle it.
    if (result.solutions.size() >= 2) return finish(Verdict::Multiple, Tier::Search);
    if (solved(grid)) {
        result.solutions.assign(1, sequenceOf(grid));
        return finish(Verdict::Unique, Tier::Probing);
    }

    if (!limits_.search) {
        result.solutions.clear();
        return finish(Verdict::OutOfBudget, Tier::Search);
    }
    // A stored picture that fits every clue is one solution already: the
    // only question left is whether any other picture fits, so the first
    // different one settles it, be it from a trial above or from the search.
    std::vector<std::string> known;
    if (std::string stored = storedSolution(); !stored.empty()) {
        known.push_back(std::move(stored));
        for (const std::string& s : result.solutions) {
            if (s == known.front()) continue;
            known.push_back(s);
            result.solutions = std::move(known);
            return finish(Verdict::Multiple, Tier::Search);
        }
    }
    // Otherwise a picture a trial completed is found again by the search.
    result.solutions = std::move(known);
    if (search(grid, 0, result.solutions) == Outcome::OutOfBudget) return finish(Verdict::OutOfBudget, Tier::Search);
    if (result.solutions.empty()) return finish(Verdict::NoSolution, Tier::Search);
    return finish(result.solutions.size() == 1 ? Verdict::Unique : Verdict::Multiple, Tier::Search);
}

}  // namespace validator
