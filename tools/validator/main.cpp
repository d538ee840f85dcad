// puzzle-validator: proves each puzzle given has exactly its stored solution
// and tells how hard it is. Exit status 1 when any puzzle fails.

#include "tools/validator/line_sweeps.h"
#include "tools/validator/source_dump.h"
#include "tools/validator/puzzle_sources.h"
#include "tools/validator/validation.h"

#include "engine/base/number_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace validator;

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: puzzle-validator [options] FILE...\n"
                 "  FILE            puzzle sources (.txt), catalogue documents (.json), .non puzzles\n"
                 "  --seconds S     time budget per puzzle (default 20)\n"
                 "  --nodes N       probe and branch budget per puzzle (default 5000000)\n"
                 "  --max-tier T    fail puzzles that need more than T (line, probing, search)\n"
                 "  --min-line-share F  fail unless this share of puzzles needs line logic only\n"
                 "  --ignore-recorded-tier  do not compare with the tier a source records\n"
                 "  --near-copy-share F  two pictures of one size with this share of cells the same\n"
                 "                  are near-copies, a failure (default 0.85)\n"
                 "  --no-near-copies  skip the check for identical grids and near-copies\n"
                 "  --tsv           one tab-separated line per puzzle: id verdict tier seconds nodes ok problem\n"
                 "                  line-sweeps cells-after-line-logic\n"
                 "  --quiet         print only failures and the summary\n"
                 "  --dump-json     validate nothing: print the puzzle sources (.txt) as read, as JSON\n");
}

// Cuts the row-by-row cell string into lines of `width`, which must be at least 1, since the index
// advances by it.
void printGrid(const std::string& cells, int width) {
    for (size_t i = 0; i < cells.size(); i += static_cast<size_t>(width))
        std::printf("    %s\n", cells.substr(i, static_cast<size_t>(width)).c_str());
}

}  // namespace

// Reads all files into one set, checks the set as a whole, then validates puzzle by puzzle. Status
// 2 means a bad command line, 1 a failed puzzle, problem or share, 0 success.
int main(int argc, char** argv) {
    ValidationOptions options;
    // Below 0 means no minimum was asked for; `number` refuses negative input, so the command line
    // cannot set this by accident.
    double minLineShare = -1.0;
    double nearCopyShare = kNearCopyShare;
    bool tsv = false, quiet = false, dump = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own `i`, so a value is consumed with its option and is not taken for
        // a file name afterwards. Ends the process when the value is missing.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        // A budget or share that is no number would quietly become 0 and fail
        // every puzzle for the wrong reason: refuse it instead.
        auto number = [&]() -> double {
            const std::string text = next();
            const std::optional<double> value = engine::parseReal(text);
            if (!value || *value < 0) {
                std::fprintf(stderr, "%s wants a number of at least 0, not \"%s\"\n", a.c_str(), text.c_str());
                std::exit(2);
            }
            return *value;
        };
        if (a == "--seconds") {
            options.limits.seconds = number();
        } else if (a == "--nodes") {
            const std::string text = next();
            const std::optional<long long> nodes = engine::parseInteger(text);
            if (!nodes || *nodes < 1) {
                std::fprintf(stderr, "--nodes wants a whole number of at least 1, not \"%s\"\n", text.c_str());
                return 2;
            }
            options.limits.nodes = static_cast<std::uint64_t>(*nodes);
        } else if (a == "--max-tier") {
            Tier t;
            if (!parseTier(next(), t)) {
                usage();
                return 2;
            }
            options.maxTier = t;
        } else if (a == "--min-line-share") {
            minLineShare = number();
        } else if (a == "--near-copy-share") {
            nearCopyShare = number();
        } else if (a == "--no-near-copies") {
            // Any share above 1 switches the near-copy check off below, so 2.0 serves as the off
            // value. It shares its variable with --near-copy-share, and the later of the two
            // options wins.
            nearCopyShare = 2.0;
        } else if (a == "--ignore-recorded-tier") {
            options.checkRecordedTier = false;
        } else if (a == "--tsv") {
            tsv = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--dump-json") {
            dump = true;
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // Any other argument with a leading dash is refused rather than read as a file; a file
            // so named has to be given with a path in front, such as ./-name.
            usage();
            return 2;
        } else if (std::find(files.begin(), files.end(), a) == files.end()) {
            // A name given twice is read once, or its puzzles would meet themselves in the checks
            // over the whole set. Names are compared as text, so two spellings of one path still
            // count as two files.
            files.push_back(a);
        }
    }
    if (files.empty()) {
        usage();
        return 2;
    }
    if (dump) {
        std::string json;
        std::vector<std::string> problems;
        // The JSON is printed even when reading met problems; those go to stderr, and the exit
        // status tells whether the dump is complete enough to count as read.
        const bool read = dumpSourcesJson(files, json, problems);
        for (const std::string& problem : problems) std::fprintf(stderr, "problem: %s\n", problem.c_str());
        std::fputs(json.c_str(), stdout);
        return read ? 0 : 1;
    }

    PuzzleSet set;
    for (const std::string& f : files) readPuzzleFile(f, set);
    // These checks compare puzzles with each other, so they wait until every file is read. What
    // they find joins the reading problems: it fails the run without adding to the count of failed
    // puzzles.
    for (const std::string& d : duplicateNumbers(set.puzzles, set.packIdx)) set.problems.push_back(d);
    if (nearCopyShare <= 1.0)
        for (const std::string& d : nearCopies(set.puzzles, nearCopyShare)) set.problems.push_back(d);

    int failed = 0, lineOnly = 0;
    int byTier[3] = {0, 0, 0};
    for (Puzzle& p : set.puzzles) {
        const PuzzleReport r = validatePuzzle(p, options);
        if (r.ok) {
            // The tier's number is the index, in the order line, probing, search that the summary
            // prints. Only puzzles that passed are counted, so the three add up to the passed
            // total.
            ++byTier[static_cast<int>(r.result.tier)];
            if (r.result.tier == Tier::Line) ++lineOnly;
        } else {
            ++failed;
        }
        if (tsv) {
            // Sweeps are measured only for puzzles that passed; a failed one shows 0 in the last
            // two columns.
            const Sweeps sweeps = r.ok ? lineSweeps(p) : Sweeps{};
            std::printf("%s\t%s\t%s\t%.4f\t%llu\t%s\t%s\t%d\t%d\n", r.id.c_str(), verdictName(r.result.verdict),
                        tierName(r.result.tier), r.result.seconds, static_cast<unsigned long long>(r.result.nodes),
                        r.ok ? "ok" : "fail", r.problem.c_str(), sweeps.count, sweeps.decided);
            // Leaves before the --quiet test, so with --tsv every puzzle gets its line, passed or
            // not.
            continue;
        }
        if (r.ok && quiet) continue;
        std::printf("%-4s %-13s %-7s %8.3fs %9llu nodes  %s%s%s\n", r.ok ? "ok" : "FAIL",
                    verdictName(r.result.verdict), tierName(r.result.tier), r.result.seconds,
                    static_cast<unsigned long long>(r.result.nodes), r.id.c_str(), r.problem.empty() ? "" : ": ",
                    r.problem.c_str());
        if (!r.otherSolution.empty()) {
            std::printf("  another solution:\n");
            printGrid(r.otherSolution, p.width);
        }
    }
    for (const std::string& problem : set.problems) std::fprintf(stderr, "problem: %s\n", problem.c_str());

    const int total = static_cast<int>(set.puzzles.size());
    // Failed puzzles stay in the divisor and so lower the share: 8 line-only puzzles among 10 give
    // 0.8, whatever became of the other two. An empty set gives 0 instead of a division by zero.
    const double share = total ? static_cast<double>(lineOnly) / total : 0.0;
    // The minimum is a fraction, not a percentage: with a share of 0.8, a minimum of 0.85 fails
    // and 0.8 passes. Percentages appear only in the messages.
    bool shareFailed = minLineShare >= 0.0 && share < minLineShare;
    std::fprintf(stderr, "%d puzzles: %d passed, %d failed; tiers line %d, probing %d, search %d; line share %.1f%%\n",
                 total, total - failed, failed, byTier[0], byTier[1], byTier[2], share * 100.0);
    if (shareFailed) std::fprintf(stderr, "line-logic share below the required %.1f%%\n", minLineShare * 100.0);
    // A run that found no puzzles has proved nothing and counts as a failure, so a wrong or empty
    // source cannot pass unnoticed.
    return (failed || !set.problems.empty() || shareFailed || total == 0) ? 1 : 0;
}
