// Every image the game loads by name must exist in all three resolutions, at
// the size its resolution implies, found the way the game finds it: the
// resolution folder first, then the common "images" folder.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/image.h"

namespace {

namespace fs = std::filesystem;

struct ManifestEntry {
    std::string name;
    // True for an image that has a single copy in images/ shared by all resolutions; false for one
    // that needs a copy in each resolution folder.
    bool common = false;
};

const fs::path kAssets = TESSARINE_ASSETS_DIR;

// A line holds a name and, optionally, the marker "common"; blank lines and those starting with
// '#' are skipped. Words are split at whitespace, so a name cannot contain spaces. A manifest that
// cannot be opened gives an empty list.
std::vector<ManifestEntry> readManifest() {
    std::vector<ManifestEntry> out;
    std::ifstream in(kAssets / "manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ManifestEntry e;
        std::string marker;
        words >> e.name >> marker;
        e.common = marker == "common";
        // A line made only of spaces passes the check above but yields no name.
        if (!e.name.empty()) out.push_back(e);
    }
    return out;
}

// Gives an empty string when the file cannot be opened, leaving the decoder to report the failure.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool decode(const fs::path& p, engine::Image& image) {
    return image.initWithBytes(readFile(p), p.string());
}

// The scale is relative to images-nd, whose own scale is 1.
struct Resolution {
    const char* folder;
    double scale;
};

void PrintTo(const Resolution& r, std::ostream* os) { *os << r.folder; }

const Resolution kResolutions[] = {{"images-hd", 2.0}, {"images-nd", 1.0}, {"images-md", 0.5}};

// The search order of the game: resolution folder, then the common folder.
fs::path resolve(const Resolution& res, const std::string& name) {
    // The first folder that holds the file wins. An empty path means that neither does.
    for (const fs::path& dir : {kAssets / res.folder, kAssets / "images"}) {
        if (fs::is_regular_file(dir / name)) return dir / name;
    }
    return {};
}

TEST(AssetManifest, ListsEveryFamilyTheGameBuildsNamesFrom) {
    std::set<std::string> names;
    for (const auto& e : readManifest()) {
        // insert reports false in second when the name was already in the set, which exposes a
        // duplicate line.
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice: " << e.name;
    }
    // Names written out in full; the loops below add the families that are numbered or come in on
    // and off variants.
    std::vector<std::string> required = {
        "dot-black.png", "null.png", "rule.png", "rule-active.png", "background.png", "splash.png",
        "logo.png", "loader-back.png", "loader-icon.png", "loader-icon2.png", "dialog-back.png",
        "ico-star.png", "badge-complete.png", "pellamy-avatar.png", "point-star.png", "point-star-off.png",
        "point-rule.png", "point-erase.png", "tools/tool-yes.png", "tools/tool-videoads4.png",
        "selector/selector-pack-back.png", "selector/selector-puzzle-back.png",
        "selector/selector-puzzle-empty.png", "mainmenu-collections.png", "mainmenu-online-puzzles.png",
        "mainmenu-lastgame.png", "shop/shopitem-time-reward.png", "shop/off/shopitem-time-reward.png",
        "shop/shopitem-videoad4.png", "shop/off/shopitem-videoad4.png"};
    // The values are not contiguous: 9 follows 5. Value 0 has a cell and tools but no condback
    // image.
    for (int v : {0, 1, 2, 3, 4, 5, 9}) {
        required.push_back("point" + std::to_string(v) + ".png");
        required.push_back("tools/tool-point" + std::to_string(v) + ".png");
        required.push_back("tools/tool-point" + std::to_string(v) + "-on.png");
        if (v != 0) required.push_back("condback" + std::to_string(v) + ".png");
    }
    // One image for each number from 1 to 50, both ends included.
    for (int n = 1; n <= 50; ++n) required.push_back("condvalues/condvalue-" + std::to_string(n) + ".png");
    for (int f = 0; f <= 9; ++f) required.push_back("tools/tool-yes-f" + std::to_string(f) + ".png");
    for (int d = 1; d <= 5; ++d) {
        required.push_back("daily-rewards/day" + std::to_string(d) + ".png");
        required.push_back("daily-rewards/off/day" + std::to_string(d) + ".png");
    }
    for (const char* tool : {"star", "zoom-n-move", "eraser", "rule", "hint-size1", "hint-size2",
                             "hint-size3", "chessgrid", "marksgrid"}) {
        required.push_back(std::string("tools/tool-") + tool + ".png");
        required.push_back(std::string("tools/tool-") + tool + "-on.png");
    }
    // Checks one direction only: a required name must be listed, while the manifest may hold
    // further names.
    for (const auto& name : required) EXPECT_TRUE(names.count(name)) << "missing from manifest: " << name;
}

class ManifestInResolution : public ::testing::TestWithParam<Resolution> {};

TEST_P(ManifestInResolution, EveryNameResolvesAndDecodes) {
    const Resolution res = GetParam();
    const auto entries = readManifest();
    // Keeps an unreadable or nearly empty manifest from passing because the loop has nothing to
    // check.
    ASSERT_GT(entries.size(), 200u);
    for (const auto& e : entries) {
        const fs::path found = resolve(res, e.name);
        ASSERT_FALSE(found.empty()) << e.name << " not found for " << res.folder;
        engine::Image image;
        EXPECT_TRUE(decode(found, image)) << found;
        // The resolution folder is searched first, so a stray copy of a common image there is
        // found instead of the shared one and fails this check. In the other branch, a name that
        // falls back to images/ fails because it lacks its own copy.
        if (e.common) {
            EXPECT_EQ(found.parent_path(), kAssets / "images") << e.name << " must live in images/ only";
        } else {
            EXPECT_EQ(found, kAssets / res.folder / e.name) << e.name << " needs its own " << res.folder << " copy";
        }
    }
}

TEST_P(ManifestInResolution, SizesFollowTheResolutionScale) {
    const Resolution res = GetParam();
    for (const auto& e : readManifest()) {
        // A common image has one size for all resolutions, so there is no scale to check.
        if (e.common) continue;
        engine::Image design, scaled;
        // The images-nd copy is the reference. For the images-nd run itself, both paths lead to
        // the same file.
        ASSERT_TRUE(decode(kAssets / "images-nd" / e.name, design)) << e.name;
        ASSERT_TRUE(decode(resolve(res, e.name), scaled)) << e.name;
        // Halves round away from zero: a design width of 25 at scale 0.5 is 12.5 and must be
        // stored as 13. The lower bound keeps the expected size from reaching zero.
        EXPECT_EQ(scaled.width(), std::max(1L, std::lround(design.width() * res.scale))) << e.name;
        EXPECT_EQ(scaled.height(), std::max(1L, std::lround(design.height() * res.scale))) << e.name;
    }
}

TEST_P(ManifestInResolution, CellsShowTheExactModelColours) {
    const Resolution res = GetParam();
    // Keys are the numbers in the "point" file names; the colours must match exactly, with no
    // tolerance for resampling.
    const std::map<int, engine::Color4B> colours = {
        {1, {0, 0, 0, 255}},     {2, {222, 0, 0, 255}},   {3, {0, 150, 0, 255}},
        {4, {50, 120, 255, 255}}, {5, {200, 180, 0, 255}}, {9, {150, 150, 150, 255}}};
    for (const auto& [value, rgb] : colours) {
        engine::Image cell;
        const std::string name = "point" + std::to_string(value) + ".png";
        ASSERT_TRUE(decode(resolve(res, name), cell)) << name;
        // A cell is 40 design units wide: 80, 40 or 20 pixels in the three resolutions.
        EXPECT_EQ(cell.width(), std::lround(40 * res.scale)) << name;
        // Samples the centre and a pixel just inside two opposite corners, which shows that the
        // colour fills the cell. For a 40 pixel cell these are (20, 20), (1, 1) and (38, 38).
        for (auto [x, y] : {std::pair{cell.width() / 2, cell.height() / 2}, std::pair{1, 1},
                            std::pair{cell.width() - 2, cell.height() - 2}}) {
            const engine::Color4B px = cell.pixelAt(x, y);
            EXPECT_TRUE(px.r == rgb.r && px.g == rgb.g && px.b == rgb.b && px.a == 255)
                << name << " at " << x << "," << y << " in " << res.folder;
        }
    }
}

// Fifty cells of 40 units make 2000, so the strip must be at least 4000, 2000 or 1000 pixels wide.
// Its height is exact: 120, 60 or 30.
TEST_P(ManifestInResolution, RulerSpansTheLongestLine) {
    const Resolution res = GetParam();
    for (const char* name : {"rule.png", "rule-active.png"}) {
        engine::Image strip;
        ASSERT_TRUE(decode(resolve(res, name), strip));
        EXPECT_GE(strip.width(), std::lround(50 * 40 * res.scale)) << name;
        EXPECT_EQ(strip.height(), std::lround(60 * res.scale)) << name;
    }
}

// The reverse of the resolving test: every PNG on disk, in subfolders too, must be listed, apart
// from the pack icons.
TEST_P(ManifestInResolution, NoImageFileIsMissingFromTheManifest) {
    const Resolution res = GetParam();
    std::set<std::string> listed;
    for (const auto& e : readManifest()) listed.insert(e.name);
    for (const fs::path& dir : {kAssets / res.folder, kAssets / "images"}) {
        // The directory iterator throws on a folder that does not exist, so such a folder is
        // passed over.
        if (!fs::is_directory(dir)) continue;
        for (const auto& f : fs::recursive_directory_iterator(dir)) {
            if (!f.is_regular_file() || f.path().extension() != ".png") continue;
            // The path relative to its root, with forward slashes, has the form of a manifest name
            // such as tools/tool-pause.png.
            const std::string rel = fs::relative(f.path(), dir).generic_string();
            // Pack icons follow the catalogue and belong to the content tools.
            if (rel.rfind("selector/selector-pack-icon-", 0) == 0) continue;
            EXPECT_TRUE(listed.count(rel)) << "unlisted image " << (dir / rel);
        }
    }
}

// Dropping the seven characters of "images-" leaves the suffix as the test name: images-hd becomes
// hd.
INSTANTIATE_TEST_SUITE_P(Resolutions, ManifestInResolution, ::testing::ValuesIn(kResolutions),
                         [](const auto& tp) { return std::string(tp.param.folder).substr(7); });

// Read straight from images/, so it runs once and not for each resolution.
TEST(AssetManifest, OnePixelImagesAreOnePixel) {
    engine::Image dot;
    ASSERT_TRUE(decode(kAssets / "images" / "dot-black.png", dot));
    EXPECT_EQ(dot.width(), 1);
    EXPECT_EQ(dot.height(), 1);
    const engine::Color4B px = dot.pixelAt(0, 0);
    EXPECT_TRUE(px.r == 0 && px.g == 0 && px.b == 0 && px.a == 255);
}

}  // namespace
