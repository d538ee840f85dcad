/*
 * Checks the source reader and the JSON dump built on it. readSource takes text from memory, fills
 * a PuzzleSet and returns the file's keys and blocks with their line numbers; dumpSourcesJson
 * takes paths, so its tests first write files into a temporary folder. The first two tests share
 * kPack, so moving a line in it changes the line numbers expected in both. The last test covers
 * input that fails to read and must leave the output string as it was.
 */
#include "tools/validator/puzzle_sources.h"
#include "tools/validator/source_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tests/support/temp_folder.h"

using namespace validator;

namespace {

const char* kPack =
    "# a pack\n"
    "pack: offline-pack-01\n"
    "idx: 1\n"
    "name-ru: \xd0\x9f\xd0\xb5\xd1\x80\xd0\xb2\xd1\x8b\xd0\xb5\n"  // UTF-8 passes as it is
    "\n"
    "puzzle: 7\n"
    "name-en: A \"quoted\" cherry\n"
    "palette: .=0 o=2\n"
    "grid:\n"
    ".o\n"
    "oo\n"
    "\n"
    "tier: line\n"  // after the grid, still the block's
    "puzzle: 8\n"
    "grid:\n"
    "#.\n";

// Joins each key into text such as "idx=1@3", so one assertion covers key, value, line and order,
// and a mismatch prints readably.
std::vector<std::string> keyNames(const std::vector<SourceKey>& keys) {
    std::vector<std::string> out;
    for (const SourceKey& k : keys) out.push_back(k.key + "=" + k.value + "@" + std::to_string(k.line));
    return out;
}

TEST(SourceReader, HandsBackTheFileAsWritten) {
    PuzzleSet set;
    const SourceFile file = readSource(kPack, "pack.txt", set);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(set.problems.empty()) << set.problems.front();
    EXPECT_EQ(keyNames(file.keys), (std::vector<std::string>{"pack=offline-pack-01@2", "idx=1@3",
                                                             "name-ru=\xd0\x9f\xd0\xb5\xd1\x80\xd0\xb2\xd1\x8b\xd0\xb5@4"}));
    ASSERT_EQ(file.blocks.size(), 2u);
    EXPECT_EQ(file.blocks[0].line, 6);
    EXPECT_EQ(keyNames(file.blocks[0].keys),
              (std::vector<std::string>{"puzzle=7@6", "name-en=A \"quoted\" cherry@7", "palette=.=0 o=2@8", "grid=@9",
                                        "tier=line@13"}));
    // A block's puzzle is an index into set.puzzles, not the number written after "puzzle:". The
    // block for puzzle 8 holds 1.
    ASSERT_EQ(file.blocks[1].puzzle, 1);
    // Rows are joined from the top, one digit per cell: ".o" and "oo" with .=0 and o=2 give "02"
    // and "22". The second block has no palette line, and its "#." reads as "10".
    EXPECT_EQ(set.puzzles[static_cast<size_t>(file.blocks[0].puzzle)].solution, "0222");
    EXPECT_EQ(set.puzzles[1].solution, "10");
}

class SourceDump : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        // The stream below is a temporary that closes at the end of its statement, so the text is
        // on disk before the path is returned. Binary mode keeps each newline as one byte.
        const std::string path = (std::filesystem::path(folder_.path()) / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    tessarine::test::TempFolder folder_{"source-dump"};
};

TEST_F(SourceDump, IsJsonOfWhatTheReaderRead) {
    const std::string pack = write("01-pack.txt", kPack);
    const std::string root = write("collection.txt", "collection: offline\ntitle-en: Packs\n");
    std::string json;
    std::vector<std::string> problems;
    ASSERT_TRUE(dumpSourcesJson({pack, root}, json, problems)) << problems.front();
    const auto doc = engine::JsonDocument::parse(json);
    ASSERT_TRUE(doc);
    const auto files = doc->get("files");
    ASSERT_TRUE(files && files->size() == 2u) << json;

    const engine::JsonValue first = *files->at(0);
    EXPECT_EQ(first.getString("file"), pack);
    // Each key is a [key, value, line] array, which keeps the file's order. The value stays a
    // string even for "1", while the line is a number.
    EXPECT_EQ(first.get("keys")->toJson(),
              R"([["pack","offline-pack-01",2],["idx","1",3],["name-ru","Первые",4]])");
    const auto puzzles = first.get("puzzles");
    ASSERT_TRUE(puzzles && puzzles->size() == 2u);
    const engine::JsonValue cherry = *puzzles->at(0);
    EXPECT_EQ(cherry.getInt("line"), 6);
    EXPECT_EQ(cherry.getInt("width"), 2);
    EXPECT_EQ(cherry.getInt("height"), 2);
    EXPECT_EQ(cherry.getString("sequence"), "0222");
    EXPECT_EQ(cherry.get("keys")->at(1)->toJson(), R"(["name-en","A \"quoted\" cherry",7])");

    const engine::JsonValue second = *files->at(1);
    EXPECT_EQ(second.get("keys")->size(), 2u);
    // A file with keys but no puzzle still has a puzzles array, of size 0.
    EXPECT_EQ(second.get("puzzles")->size(), 0u);
}

TEST_F(SourceDump, AFileThatDoesNotReadWritesNothing) {
    struct Case {
        const char* name;
        const char* text;  // null: the file is not there
        const char* problem;
    };
    const Case cases[] = {
        {"missing.txt", nullptr, "missing.txt: cannot be read"},
        {"letter.txt", "puzzle: 1\ngrid:\n#x\n", "letter.txt:1: letter 'x' is not in the palette"},
        {"colon.txt", "pack: p\nno colon here\n", "colon.txt:2: expected \"key: value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The readable file goes first in the list, so the unchanged json shows that nothing is
        // written for it before the second file fails.
        const std::string good = write("good.txt", "puzzle: 1\ngrid:\n#\n");
        // No folder named "good.txt.not-there" is made, so this path cannot be opened, yet it
        // still ends in the name the expected message starts with.
        const std::string path = c.text ? write(c.name, c.text) : good + ".not-there/" + c.name;
        std::string json = "untouched";
        std::vector<std::string> problems;
        EXPECT_FALSE(dumpSourcesJson({good, path}, json, problems));
        EXPECT_EQ(json, "untouched");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
