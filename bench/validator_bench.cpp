// Speed of the puzzle validator: the outside corpus one puzzle at a time,
// and seeded random 30 x 30 black-and-white boards at half fill, validated
// as the content compiler does (clues with the stored picture) and from the
// clues alone (as a clue-only file is). Each random case runs the same
// boards in every repetition and reports the median, the 99th percentile
// and the worst board's time, how many boards needed more than line logic,
// and the verdicts as counters, and how many boards would have run out of
// the validator's default budget (this run gives every board more).
//
// TESSARINE_BENCH_BOARDS=FOLDER writes the random boards there as .non
// files (clues and goal), so another solver can be timed on the same boards;
// each set in a folder of its own, named by its seed. The larger set, drawn
// from another seed, holds the rare boards whose search tree is large.

#include "tools/validator/grid_solver.h"
#include "tools/validator/puzzle_sources.h"
#include "tools/validator/validation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

using namespace validator;

namespace {

constexpr int kSide = 30;

struct BoardSet {
    const char* name;
    unsigned seed;
    int boards;
};
constexpr BoardSet kSmallSet{"300boards", 20240601, 300}, kLargeSet{"1000boards", 20240604, 1000};

void solveCorpusPuzzle(benchmark::State& state, const std::string& file) {
    PuzzleSet set;
    readPuzzleFile(file, set);
    if (set.puzzles.empty()) {
        state.SkipWithError("unreadable corpus file");
        return;
    }
    Puzzle p = set.puzzles[0];
    checkForm(p);
    SolveResult r;
    for (auto _ : state) {
        GridSolver solver(p, Limits{300.0, 500'000'000});
        r = solver.solve();
        benchmark::DoNotOptimize(r);
    }
    state.counters["unique"] = r.verdict == Verdict::Unique;
    state.counters["tier"] = static_cast<double>(static_cast<int>(r.tier));
}

std::vector<Puzzle> randomBoards(const BoardSet& set) {
    std::mt19937 rng(set.seed);
    std::vector<Puzzle> boards(static_cast<size_t>(set.boards));
    for (Puzzle& p : boards) {
        p.width = p.height = kSide;
        for (int i = 0; i < kSide * kSide; ++i) p.solution.push_back(rng() & 1 ? '1' : '0');
        deriveClues(p);
    }
    return boards;
}

std::string clueText(const ClueLine& line) {
    std::string text;
    for (const Clue& c : line) text += (text.empty() ? "" : ",") + std::to_string(c.count);
    return text.empty() ? "0" : text;
}

void writeBoards(const std::vector<Puzzle>& boards, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (size_t n = 0; n < boards.size(); ++n) {
        const Puzzle& p = boards[n];
        std::ofstream out(folder / ("random-" + std::to_string(n) + ".non"));
        out << "width " << p.width << "\nheight " << p.height << "\n\nrows\n";
        for (const ClueLine& line : p.rows) out << clueText(line) << "\n";
        out << "\ncolumns\n";
        for (const ClueLine& line : p.columns) out << clueText(line) << "\n";
        out << "\ngoal \"" << p.solution << "\"\n";
    }
}

void randomBoardSet(benchmark::State& state, const BoardSet& set, bool withPicture) {
    std::vector<Puzzle> boards = randomBoards(set);
    if (const char* folder = std::getenv("TESSARINE_BENCH_BOARDS"))
        writeBoards(boards, std::filesystem::path(folder) / ("seed-" + std::to_string(set.seed)));
    if (!withPicture) {
        for (Puzzle& p : boards) p.solution.clear();
    }
    std::vector<double> times;
    int beyondLine = 0, unique = 0, outOfBudget = 0, worstBoard = 0, beyondDefault = 0;
    std::uint64_t mostNodes = 0;
    for (auto _ : state) {
        times.clear();
        beyondLine = unique = outOfBudget = beyondDefault = 0;
        mostNodes = 0;
        double worst = -1.0;
        for (int n = 0; n < set.boards; ++n) {
            const auto start = std::chrono::steady_clock::now();
            const SolveResult r = GridSolver(boards[static_cast<size_t>(n)], Limits{20.0, 50'000'000}).solve();
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (t > worst) {
                worst = t;
                worstBoard = n;
            }
            times.push_back(t);
            beyondLine += r.tier != Tier::Line;
            unique += r.verdict == Verdict::Unique;
            outOfBudget += r.verdict == Verdict::OutOfBudget;
            beyondDefault += r.nodes > Limits{}.nodes;
            mostNodes = std::max(mostNodes, r.nodes);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
    state.counters["p99_ms"] = times[times.size() * 99 / 100] * 1000.0;
    state.counters["worst_ms"] = times.back() * 1000.0;
    state.counters["worst_board"] = worstBoard;
    state.counters["beyond_line"] = beyondLine;
    state.counters["unique"] = unique;
    state.counters["out_of_budget"] = outOfBudget;
    state.counters["beyond_default_budget"] = beyondDefault;
    state.counters["most_nodes"] = static_cast<double>(mostNodes);
}

const bool registered = [] {
    const std::filesystem::path dir = std::filesystem::path(TESSARINE_SOURCE_DIR) / "tests" / "data" / "corpus" / "nonogram-db";
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".non") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
        benchmark::RegisterBenchmark(("Corpus/" + std::filesystem::path(f).stem().string()).c_str(), solveCorpusPuzzle, f)
            ->Unit(benchmark::kMillisecond);
    for (const bool withPicture : {true, false}) {
        benchmark::RegisterBenchmark((std::string("Random30x30/") + kSmallSet.name +
                                         (withPicture ? "/CluesAndPicture" : "/CluesOnly"))
                                         .c_str(),
                                     randomBoardSet, kSmallSet, withPicture)
            ->Unit(benchmark::kSecond)
            ->Iterations(1)
            ->Repetitions(3);
    }
    // Clue-only only: there the search is widest, and one run is long enough.
    benchmark::RegisterBenchmark((std::string("Random30x30/") + kLargeSet.name + "/CluesOnly").c_str(), randomBoardSet,
                                 kLargeSet, false)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    return true;
}();

}  // namespace
