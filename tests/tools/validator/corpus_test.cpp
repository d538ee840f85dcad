// Published puzzles from outside the project: the solver must reach each
// stored goal from the clues alone.

#include "tools/validator/puzzle_sources.h"
#include "tools/validator/validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

using namespace validator;

namespace {

// A directory that cannot be opened sets ec and yields no entries, so a missing corpus gives an
// empty list here instead of an exception.
std::vector<std::string> corpusFiles() {
    std::vector<std::string> files;
    const std::filesystem::path dir = std::filesystem::path(TESSARINE_CORPUS_DIR) / "nonogram-db";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".non") files.push_back(e.path().string());
    // Directory iteration has no specified order; sorting keeps the order of the cases the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// With an empty list CorpusPuzzle would have no case left to fail, so the number of files is
// checked on its own.
TEST(Corpus, IsThere) { EXPECT_GE(corpusFiles().size(), 13u); }

class CorpusPuzzle : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusPuzzle, SolvesToItsGoal) {
    PuzzleSet set;
    readPuzzleFile(GetParam(), set);
    // These checks are fatal because the lines below index the first puzzle and compare with its
    // goal.
    ASSERT_TRUE(set.problems.empty()) << set.problems.front();
    ASSERT_EQ(set.puzzles.size(), 1u);
    Puzzle& p = set.puzzles[0];
    ASSERT_FALSE(p.solution.empty()) << "every corpus file carries its goal";
    ValidationOptions options;
    options.limits = {300.0, 200'000'000};  // some of these are large; this is about answers, not speed
    const PuzzleReport r = validatePuzzle(p, options);
    EXPECT_TRUE(r.ok) << r.problem;
    ASSERT_FALSE(r.result.solutions.empty());
    EXPECT_EQ(r.result.solutions[0], p.solution);
}

INSTANTIATE_TEST_SUITE_P(NonogramDb, CorpusPuzzle, ::testing::ValuesIn(corpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // gtest accepts only letters, digits and underscores in a case name
                             // and needs each name to be unique, so two file stems must not differ
                             // in punctuation alone.
                             std::string n = std::filesystem::path(param.param).stem().string();
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
