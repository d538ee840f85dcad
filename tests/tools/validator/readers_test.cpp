/*
 * Tests how puzzles get in and what is refused on the way. Three readers, for block text, .non
 * clue files and JSON catalogues, add to one PuzzleSet, which gathers puzzles and problems side by
 * side, so a bad entry is reported as text and not thrown. The later tests pass puzzles on to the
 * checks of form, recorded tier, uniqueness and near copies. Problems are matched by a fragment,
 * which leaves the rest of their wording free to change.
 */
#include "tools/validator/puzzle_sources.h"
#include "tools/validator/validation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace validator;

namespace {

TEST(SourceReader, ReadsBlocksWithPalettes) {
    // Three blocks: a pack header, a puzzle with its own palette, and one that relies on the
    // default palette.
    const char* text =
        "pack: offline-pack-01\nidx: 1\nname-en: Test\n\n"
        "puzzle: 7\nname-en: Cherry\npalette: .=0 o=2 l=3\ntier: line\ngrid:\n.l.\noo.\noo.\n\n"
        "# a comment between blocks\n"
        "puzzle: 8\ngrid:\n#.#\n.#.\n";
    PuzzleSet set;
    readSourceText(text, "pack.txt", set);
    ASSERT_TRUE(set.problems.empty()) << set.problems.front();
    ASSERT_EQ(set.puzzles.size(), 2u);
    // With l=3 and o=2 the rows .l., oo. and oo. become 030, 220 and 220.
    EXPECT_EQ(set.puzzles[0].solution, "030220220");
    EXPECT_EQ(set.puzzles[0].idx, 7);
    EXPECT_EQ(set.puzzles[0].recordedTier, "line");
    EXPECT_EQ(set.puzzles[0].title, "Cherry");
    // No palette is given here, so '#' reads as 1 and '.' as 0.
    EXPECT_EQ(set.puzzles[1].solution, "101010");
    EXPECT_EQ(set.puzzles[1].width, 3);
    EXPECT_EQ(set.puzzles[1].height, 2);
    // The pack's own number is kept apart from the puzzles' numbers.
    ASSERT_EQ(set.packIdx.size(), 1u);
    EXPECT_EQ(set.packIdx[0].first, 1);
}

TEST(SourceReader, ReportsBrokenBlocks) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"puzzle: 1\ngrid:\n#.\n#\n", "different lengths"},
        {"puzzle: 1\ngrid:\n#x\n", "not in the palette"},
        {"puzzle: 1\npalette: .=0 #=7\ngrid:\n#.\n", "bad palette"},
        {"puzzle: 1\nname-en: Nothing\n", "without a grid"},
    };
    for (const Case& c : cases) {
        PuzzleSet set;
        readSourceText(c.text, "s.txt", set);
        // One broken block gives exactly one problem, and the check further down makes sure that
        // no half-read puzzle stays in the set.
        ASSERT_EQ(set.problems.size(), 1u) << c.text;
        EXPECT_NE(set.problems[0].find(c.expected), std::string::npos) << set.problems[0];
        EXPECT_TRUE(set.puzzles.empty());
    }
}

TEST(NonReader, ReadsCluesWithColoursAndEmptyLines) {
    // The blank line after "2a,1b" is the second row's empty clue, while the one before "rows"
    // only separates. The height of 2 tells how many lines belong to the block.
    const char* text =
        "title \"T\"\nwidth 3\nheight 2\n\nrows\n2a,1b\n\ncolumns\n1a\n1a\n1b\n";
    PuzzleSet set;
    readNonText(text, "t.non", set);
    ASSERT_TRUE(set.problems.empty()) << set.problems.front();
    ASSERT_EQ(set.puzzles.size(), 1u);
    const Puzzle& p = set.puzzles[0];
    EXPECT_EQ(p.title, "T");
    ASSERT_EQ(p.rows.size(), 2u);
    // The text puts the count before the colour letter, the clue holds the colour first: "2a"
    // becomes {1, 2} and "1b" becomes {2, 1}.
    EXPECT_EQ(p.rows[0], (ClueLine{{1, 2}, {2, 1}}));
    EXPECT_TRUE(p.rows[1].empty());
    EXPECT_EQ(p.columns[2], (ClueLine{{2, 1}}));
}

TEST(NonReader, RefusesMissingClueBlocks) {
    PuzzleSet set;
    // The columns block is absent altogether, which differs from columns with empty clues.
    readNonText("width 2\nheight 2\nrows\n1\n1\n", "t.non", set);
    EXPECT_TRUE(set.puzzles.empty());
    EXPECT_FALSE(set.problems.empty());
}

class CatalogueReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        // Tests within one process may share the name, because TearDown removes the directory
        // before the next SetUp.
        dir_ = std::filesystem::temp_directory_path() / ("validator-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // reader opens it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::filesystem::path dir_;
};

TEST_F(CatalogueReader, FollowsPacksToTheirFiles) {
    // An entry's path names its document: "pack-a" leads to local-db-pack-a.json. The second pack
    // has no such file.
    write("local-db-offline.json",
          R"({"status":"success","type":"packs","titleEn":"A","titleRu":"Б","list":[)"
          R"({"idx":1,"nameEn":"P","nameRu":"П","path":"pack-a","icon":"a"},)"
          R"({"idx":2,"nameEn":"Q","nameRu":"К","path":"pack-missing","icon":"b"}]})");
    write("local-db-pack-a.json",
          R"({"status":"success","type":"puzzles","titleEn":"A","titleRu":"Б","list":[)"
          R"({"idx":11,"build":1,"width":2,"height":1,"sequence":"10","tier":"line"},)"
          R"({"idx":11,"build":1,"width":2,"height":1,"sequence":"11"}]})");
    PuzzleSet set;
    readPuzzleFile((dir_ / "local-db-offline.json").string(), set);
    // Both entries numbered 11 are read, and the missing pack costs one problem without stopping
    // the others. Finding repeated numbers is left to duplicateNumbers.
    ASSERT_EQ(set.puzzles.size(), 2u);
    EXPECT_EQ(set.puzzles[0].recordedTier, "line");
    ASSERT_EQ(set.problems.size(), 1u);
    EXPECT_NE(set.problems[0].find("pack-missing"), std::string::npos);
    const auto dups = duplicateNumbers(set.puzzles, set.packIdx);
    ASSERT_EQ(dups.size(), 1u);
    EXPECT_NE(dups[0].find("idx 11"), std::string::npos);
}

TEST_F(CatalogueReader, RejectsBadDocumentsAndUnsafePaths) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"status":"success","type":"pack","list":[]})", "\"type\""},
        {R"({"status":"success","type":"puzzles","titleEn":"a","titleRu":"b"})", "no \"list\""},
        {R"({"status":"success","type":"packs","titleEn":"a","titleRu":"b","list":[{"idx":1,"nameEn":"x","nameRu":"y","icon":"i","path":"../etc"}]})",
         "[a-z0-9-]"},
    };
    for (const Case& c : cases) {
        PuzzleSet set;
        // Passes the text directly, along with the directory in which pack paths are looked up. A
        // path such as "../etc" would lead out of that directory, hence the narrow character set.
        readCatalogueText(c.json, "doc.json", dir_.string(), set);
        ASSERT_FALSE(set.problems.empty()) << c.json;
        EXPECT_NE(set.problems.back().find(c.expected), std::string::npos) << set.problems.back();
    }
}

TEST(FormCheck, CatchesMalformedPuzzles) {
    // In order: 8 cells where 3 x 3 needs 9, a 7 that is no cell value, a board that is blank
    // throughout, and a width of 0.
    struct Case {
        int width, height;
        const char* solution;
        const char* expected;
    } cases[] = {
        {3, 3, "10101010", "cells"},
        {2, 2, "1071", "outside"},
        {2, 1, "00", "no painted cell"},
        {0, 2, "", "not a board"},
    };
    for (const Case& c : cases) {
        Puzzle p;
        p.width = c.width;
        p.height = c.height;
        p.solution = c.solution;
        const auto problems = checkForm(p);
        ASSERT_FALSE(problems.empty()) << c.solution;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
    // A puzzle given by clues alone, without a solution. Its rows and columns both add up to 3
    // filled cells, so the totals agree and only the length of the row is wrong.
    Puzzle tooLong;
    tooLong.width = 3;
    tooLong.height = 1;
    tooLong.rows = {{{1, 2}, {1, 1}}};  // 2 + gap + 1 = 4 > 3
    tooLong.columns = {{{1, 1}}, {{1, 1}}, {{1, 1}}};
    const auto problems = checkForm(tooLong);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("do not fit"), std::string::npos);
}

TEST(Validation, RecordedTierAndMaxTierAreEnforced) {
    PuzzleSet set;
    // Line logic settles this board: the second row is full, and the column clues 2, 1, 2 then fix
    // the first. The recorded tier, probing, therefore disagrees with the one found.
    readSourceText("puzzle: 1\ntier: probing\ngrid:\n#.#\n###\n", "s.txt", set);
    ASSERT_EQ(set.puzzles.size(), 1u);
    ValidationOptions options;
    PuzzleReport r = validatePuzzle(set.puzzles[0], options);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.problem.find("recorded tier"), std::string::npos);

    PuzzleSet ambiguous;
    readSourceText("puzzle: 2\ngrid:\n#.\n.#\n", "s.txt", ambiguous);
    r = validatePuzzle(ambiguous.puzzles[0], options);
    EXPECT_FALSE(r.ok);
    // The stored diagonal is 1001, so the report has to show the opposite one as the second
    // answer.
    EXPECT_EQ(r.otherSolution, "0110");
}

// Inputs built to break the validator: each is refused with a problem, never
// a crash and never a pass.
TEST(HostileInput, NonFilesAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        // Clue sums that wrap round an int would pass as fitting.
        {"width 1\nheight 1\nrows\n2147483647,2\ncolumns\n1\n", "do not fit"},
        {"width 1\nheight 1\nrows\n1073741824,1073741824\ncolumns\n1\n", "do not fit"},
        {"height 1\nrows\n99999999999\n", "bad clue line"},
        {"width 99999999999\nheight 1\n", "bad width"},
    };
    for (const Case& c : cases) {
        PuzzleSet set;
        readNonText(c.text, "t.non", set);
        // A case may be refused by the reader or, if it reads well, by validatePuzzle; the first
        // problem from either stage is the one compared.
        std::string problem = set.problems.empty() ? "" : set.problems.front();
        if (problem.empty()) {
            // Reading without a problem must have produced the puzzle that the next line
            // validates.
            ASSERT_EQ(set.puzzles.size(), 1u) << c.text;
            problem = validatePuzzle(set.puzzles[0], ValidationOptions{}).problem;
        }
        EXPECT_NE(problem.find(c.expected), std::string::npos) << c.text << " -> " << problem;
    }
}

TEST_F(CatalogueReader, SizesTheGameCannotHoldAreRefused) {
    // 4294967297 narrows to 1 as an int; the game drops such an entry.
    for (const char* size : {R"("width":4294967297,"height":1)", R"("width":1,"height":-4294967295)"}) {
        // -4294967295 is 1 - 2^32 and would narrow to 1 as well, so either entry would look like a
        // proper 1 x 1 board for the sequence "1" if the size were checked after narrowing.
        const std::string json = std::string(R"({"status":"success","type":"puzzles","titleEn":"a","titleRu":"b",)") +
                                 R"("list":[{"idx":1,)" + size + R"(,"sequence":"1"}]})";
        PuzzleSet set;
        readCatalogueText(json, "doc.json", dir_.string(), set);
        EXPECT_TRUE(set.puzzles.empty()) << size;
        ASSERT_EQ(set.problems.size(), 1u) << size;
        EXPECT_NE(set.problems[0].find("out of range"), std::string::npos) << set.problems[0];
    }
}

TEST(NearCopies, FindsSameAndNearlySameGridsOfOneSize) {
    // The height follows from the number of cells, so the length of the string must be a multiple
    // of the width.
    auto puzzle = [](const char* id, int width, const char* cells) {
        Puzzle p;
        p.id = id;
        p.width = width;
        p.height = static_cast<int>(std::string(cells).size()) / width;
        p.solution = cells;
        return p;
    };
    struct Case {
        const char* name;
        std::vector<Puzzle> puzzles;
        std::vector<std::string> expected;  // a fragment of each problem, in order
    } cases[] = {
        {"identical", {puzzle("a", 2, "1001"), puzzle("b", 2, "1001")}, {"the same grid: a and b"}},
        // 17 of 20 cells the same is 85 %, 16 of 20 is not.
        {"at the share", {puzzle("a", 5, "11111111110000000000"), puzzle("b", 5, "11111110000000000000")},
         {"85.0 % of cells the same: a and b"}},
        {"below the share", {puzzle("a", 5, "11111111110000000000"), puzzle("b", 5, "11111100000000000000")}, {}},
        // Colour counts: the same shape in another colour is another picture.
        {"other colour", {puzzle("a", 2, "1111"), puzzle("b", 2, "2222")}, {}},
        // A 4 x 1 and a 2 x 2 board share their cells' string, not their picture.
        {"other size", {puzzle("a", 4, "1001"), puzzle("b", 2, "1001")}, {}},
        {"every pair", {puzzle("a", 1, "1"), puzzle("b", 1, "1"), puzzle("c", 1, "1")},
         {"a and b", "a and c", "b and c"}},
    };
    for (const Case& c : cases) {
        const auto problems = nearCopies(c.puzzles);
        // Fatal on a mismatch, because the loop below uses one index for both lists. Three equal
        // boards give three problems, one for each pair.
        ASSERT_EQ(problems.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << c.name << ": " << problems[i];
    }
}

}  // namespace
