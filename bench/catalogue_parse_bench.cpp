// The catalogue parse of the largest document shipped (today the grand tour
// pack, 30 x 30 puzzles): the text read into a JSON document and the list
// turned into the catalogue cache's entries, as the selector does when a
// list arrives. Each iteration also times a bare simdjson DOM parse of the
// same bytes with one reused parser, the least any parse can cost; the
// counter "ratio" is the catalogue parse over the bare one, measured side by
// side so that a change in the machine's speed cancels out.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "engine/services/json.h"
#include "managers/catalogue_parser.h"
#include "managers/puzzle_cache_manager.h"

namespace {

// The largest catalogue among the offline and the online ones.
std::string largestDocument() {
    std::string largest;
    std::uintmax_t largestSize = 0;
    for (const char* folder : {"/assets/database", "/server-data"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(TESSARINE_SOURCE_DIR + std::string(folder), error)) {
            if (entry.path().extension() != ".json" || entry.file_size(error) <= largestSize) continue;
            largestSize = entry.file_size(error);
            largest = entry.path().string();
        }
    }
    return largest;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_CatalogueParse_Largest(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string document = largestDocument();
    const std::string text = readFile(document);
    const std::string path = "bench-grand-tour";
    simdjson::dom::parser bare;
    double catalogueSeconds = 0, bareSeconds = 0;
    size_t entries = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        simdjson::dom::element root;
        const bool bareOk = bare.parse(text.data(), text.size(), true).get(root) == simdjson::SUCCESS;
        const Clock::time_point t1 = Clock::now();
        const auto json = engine::JsonDocument::parse(text);
        const bool ok = parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path);
        const Clock::time_point t2 = Clock::now();
        if (!bareOk || !ok) {
            state.SkipWithError("the document did not parse");
            break;
        }
        benchmark::DoNotOptimize(root);
        const double catalogue = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(catalogue);
        catalogueSeconds += catalogue;
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        entries = PuzzleCacheManager::manager()->getDataListItems(path).size();
        // Nobody else holds the lists here, so they are freed between
        // iterations (untimed): the cache would otherwise keep them all.
        PuzzleCacheManager::manager()->clearAll();
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["bare_us"] = benchmark::Counter(bareSeconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = bareSeconds > 0 ? catalogueSeconds / bareSeconds : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::filesystem::path(document).filename().string());
}
BENCHMARK(BM_CatalogueParse_Largest)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
