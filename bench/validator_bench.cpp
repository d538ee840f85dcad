// Speed of the puzzle validator: the outside corpus one puzzle at a time, and
// 1,000 seeded random 30 x 30 black-and-white boards at half fill. The random
// run reports its median and worst time (and which board that was), how many
// boards needed more than line logic, and the verdicts as counters.

#include "tools/validator/grid_solver.h"
#include "tools/validator/puzzle_sources.h"
#include "tools/validator/validation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

using namespace validator;

namespace {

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

void randomBoards(benchmark::State& state) {
    constexpr int kBoards = 1000, kSide = 30;
    std::vector<double> times;
    int beyondLine = 0, unique = 0, outOfBudget = 0, under100ms = 0, worstBoard = 0;
    double worst = 0.0;
    for (auto _ : state) {
        std::mt19937 rng(20240601);
        times.clear();
        beyondLine = unique = outOfBudget = under100ms = worstBoard = 0;
        for (int n = 0; n < kBoards; ++n) {
            Puzzle p;
            p.width = p.height = kSide;
            for (int i = 0; i < kSide * kSide; ++i) p.solution.push_back(rng() & 1 ? '1' : '0');
            deriveClues(p);
            const auto start = std::chrono::steady_clock::now();
            const SolveResult r = GridSolver(p, Limits{30.0, 50'000'000}).solve();
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (times.empty() || t > worst) {
                worst = t;
                worstBoard = n;
            }
            times.push_back(t);
            beyondLine += r.tier != Tier::Line;
            unique += r.verdict == Verdict::Unique;
            outOfBudget += r.verdict == Verdict::OutOfBudget;
            under100ms += t < 0.1;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
    state.counters["worst_ms"] = times.back() * 1000.0;
    state.counters["worst_board"] = worstBoard;
    state.counters["beyond_line"] = beyondLine;
    state.counters["unique"] = unique;
    state.counters["out_of_budget"] = outOfBudget;
    state.counters["under_100ms_pct"] = 100.0 * under100ms / kBoards;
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
    benchmark::RegisterBenchmark("Random30x30/1000boards", randomBoards)->Unit(benchmark::kSecond)->Iterations(1);
    return true;
}();

}  // namespace
