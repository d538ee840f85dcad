/*
 * Runs structure::checkIncludes on the real source tree and on a small made-up one. The first test
 * fails with the list of offences when the game's own includes break its layer table. The other
 * tests get a fresh tree from SetUp, add source files to it and compare the returned lines
 * exactly, so a change in the checker's wording or order shows up here. Since a check covers the
 * whole tree, the files SetUp writes must raise no offence themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "include_check.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Puts each offence on its own line, so that a failure message reads as a list.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(IncludeDirection, TheGameKeepsItsLayers) {
    const std::vector<std::string> offences = structure::checkIncludes(TESSARINE_SOURCE_DIR);
    EXPECT_TRUE(offences.empty()) << "against src/layers.txt:\n" << joined(offences);
}

// A small tree of the same shape: two layers and an engine with one header
// that hides a library and one that hands out a document type.
class IncludeCheckTree : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path root_ would be empty too, and write() would create src/ and engine/
        // relative to the working directory.
        ASSERT_FALSE(folder_.path().empty());
        root_ = folder_.path();
        // Two places overlap on purpose: lib/dialog is lifted out of lib/ into high, and
        // app/settings is lowered out of app/ into low. The expected results hold only if the
        // longer place wins over its folder: app/settings.h is in layer 0, while app/delegate.h is
        // in layer 2.
        write("src/layers.txt",
              "# lowest first\n"
              "layer low   lib/ app/settings\n"
              "layer high  managers/ lib/dialog\n"
              "layer top   app/\n"
              "engine-private SDL curl/\n"
              "engine-public engine/doc.h\n"
              "engine-internal internal\n"
              "generated build_settings.h\n");
        write("engine/plain.h", "#pragma once\n#include <string>\n");
        write("engine/window.h", "#pragma once\n#include <SDL.h>\n");
        // Names no library itself and reaches SDL.h only through window.h, so privacy has to be
        // followed through includes.
        write("engine/uses_window.h", "#pragma once\n#include \"engine/window.h\"\n");
        // Includes a curl header, as a private header would, but the engine-public line of the
        // table exempts it.
        write("engine/doc.h", "#pragma once\n#include <curl/curl.h>\n");
        // Private for its folder alone, as it includes nothing but a standard header.
        write("engine/render/internal/cache.h", "#pragma once\n#include <string>\n");
        write("engine/uses_cache.h", "#pragma once\n#include \"engine/render/internal/cache.h\"\n");
        write("src/lib/store.h", "#pragma once\n");
        write("src/managers/rules.h", "#pragma once\n");
        write("src/lib/dialog.h", "#pragma once\n");
        write("src/app/settings.h", "#pragma once\n");
        write("src/app/delegate.h", "#pragma once\n");
    }

    void write(const std::string& name, const std::string& text) {
        const fs::path path = fs::path(root_) / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before check() reads it. An existing file of that name is overwritten.
        std::ofstream(path) << text;
    }

    void remove(const std::string& name) { fs::remove(fs::path(root_) / name); }

    std::vector<std::string> check() { return structure::checkIncludes(root_); }

private:
    tessarine::test::TempFolder folder_{"include-check"};
    std::string root_;
};

TEST_F(IncludeCheckTree, DownwardAndSideways) {
    // A file of high includes its own layer, a lower folder, the lowered settings file, two
    // allowed engine headers, a generated header and a standard one.
    write("src/managers/rules.cpp",
          "#include \"managers/rules.h\"\n#include \"lib/store.h\"\n#include \"app/settings.h\"\n"
          "#include \"engine/plain.h\"\n#include \"engine/doc.h\"\n#include \"build_settings.h\"\n#include <map>\n");
    // Sideways, since the longer place puts dialog.cpp in high beside managers/; under plain lib/
    // it would be an upward include.
    write("src/lib/dialog.cpp", "#include \"managers/rules.h\"\n");
    // The bare name resolves against the including file's folder, to lib/store.h.
    write("src/lib/store.cpp", "#include \"store.h\"\n");
    EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(IncludeCheckTree, NamesEveryOffenceByFileAndLine) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* offence;
    };
    // The number in an offence is the line of the include: the first case expects 2 because its
    // first include is allowed, and the engine/window.h case expects 2 because of the blank line
    // before it. The last case has no number, since the whole file is at fault, and its include
    // adds no second offence.
    const Case cases[] = {
        {"up a layer", "src/lib/store.cpp", "#include \"lib/store.h\"\n#include \"managers/rules.h\"\n",
         "src/lib/store.cpp:2: low includes managers/rules.h of high, a higher layer"},
        {"the named file keeps the folder's order", "src/app/settings.cpp", "#include \"app/delegate.h\"\n",
         "src/app/settings.cpp:1: low includes app/delegate.h of top, a higher layer"},
        {"relative to its folder", "src/lib/a.cpp", "  #  include \"dialog.h\"\n",
         "src/lib/a.cpp:1: low includes lib/dialog.h of high, a higher layer"},
        {"an engine-private header", "src/managers/a.cpp", "\n#include \"engine/window.h\"\n",
         "src/managers/a.cpp:2: includes engine/window.h, a header private to the engine"},
        {"private through another header", "src/managers/a.cpp", "#include \"engine/uses_window.h\"\n",
         "src/managers/a.cpp:1: includes engine/uses_window.h, a header private to the engine"},
        {"a header of an internal folder", "src/managers/a.cpp", "#include \"engine/render/internal/cache.h\"\n",
         "src/managers/a.cpp:1: includes engine/render/internal/cache.h, a header private to the engine"},
        {"internal through another header", "src/managers/a.cpp", "#include \"engine/uses_cache.h\"\n",
         "src/managers/a.cpp:1: includes engine/uses_cache.h, a header private to the engine"},
        {"a library header", "src/managers/a.cpp", "#include <SDL2/SDL.h>\n",
         "src/managers/a.cpp:1: includes <SDL2/SDL.h>, which only the engine may use"},
        {"outside the game", "src/managers/a.cpp", "#include \"platform/host.h\"\n",
         "src/managers/a.cpp:1: includes platform/host.h, which is neither a game nor an engine header"},
        {"a folder of no layer", "src/screens/a.cpp", "#include \"lib/store.h\"\n",
         "src/screens/a.cpp: belongs to no layer of src/layers.txt"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        write(tc.file, tc.text);
        // Compares the whole vector, so an extra offence fails the case as a missing one does.
        // EXPECT rather than ASSERT lets the loop go on to the removal and the remaining cases.
        EXPECT_EQ(check(), std::vector<std::string>{tc.offence});
        // A file left behind would add its offence to the next case's result.
        remove(tc.file);
    }
}

}  // namespace
