// The main atlas of each resolution loads through the engine with the build's
// content key, holds every listed image pixel for pixel, and registers
// nothing under any other key.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "engine/nodes/atlas_key.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/services/file_utils.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = TESSARINE_ASSETS_DIR;

// Reads one image name per line and skips blank lines and those starting with '#'. A list that
// cannot be opened yields an empty vector, which the size check in the pixel test catches.
std::vector<std::string> atlasList() {
    std::vector<std::string> names;
    std::ifstream in(fs::path(TESSARINE_SOURCE_DIR) / "art" / "atlas-main.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

// The parameter is the resolution suffix, so "hd" selects the folder "images-hd".
class MainAtlas : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(kAssets.string());
        // The resolution folder comes first, so its atlas and images win over those in the common
        // folder.
        files.setSearchPaths({std::string("images-") + GetParam(), "images"});
        useBuildKey();
        // The frame cache is shared by the whole process. Frames left by another resolution would
        // be found by the same names and hide a failed load.
        engine::SpriteFrameCache::instance().removeSpriteFrames();
    }
    void TearDown() override {
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        // One test installs a wrong key, so the build's key is put back for whatever runs next.
        useBuildKey();
    }
    static void useBuildKey() {
        const auto* k = build_settings::kAtlasKey;
        engine::setAtlasContentKey(k[0], k[1], k[2], k[3]);
    }
    // Follows the same order as the search paths: the resolution's own copy if there is one,
    // otherwise the common image.
    fs::path sourceOf(const std::string& name) const {
        const fs::path own = kAssets / (std::string("images-") + GetParam()) / name;
        return fs::is_regular_file(own) ? own : kAssets / "images" / name;
    }
};

TEST_P(MainAtlas, HoldsEveryListedImagePixelForPixel) {
    const auto names = atlasList();
    // Without a lower bound, an empty list would let the loop below pass without checking
    // anything.
    ASSERT_GT(names.size(), 150u);
    auto& cache = engine::SpriteFrameCache::instance();
    // The return value is the number of frames registered; it must equal the list exactly, so an
    // atlas with extra or absent frames fails before any pixel is read.
    ASSERT_EQ(cache.addSpriteFramesWithFile("atlas.main.plist"), static_cast<int>(names.size()));
    for (const auto& name : names) {
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        std::ifstream in(sourceOf(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        engine::Image source;
        ASSERT_TRUE(source.initWithBytes(bytes.str(), name));
        const engine::Rect& r = frame->getRect();
        ASSERT_EQ(static_cast<int>(r.size.width), source.width()) << name;
        ASSERT_EQ(static_cast<int>(r.size.height), source.height()) << name;
        // The frame's origin is where the image sits in the atlas texture. With an origin of (100,
        // 40), source pixel (3, 2) is compared with atlas pixel (103, 42).
        const int ox = static_cast<int>(r.origin.x), oy = static_cast<int>(r.origin.y);
        int differing = 0;
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                // Differences are counted and reported once per image, which keeps a badly wrong
                // image from flooding the output.
                if (frame->getTexture()->pixelAt(ox + x, oy + y) != source.pixelAt(x, y)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << name << " in " << GetParam();
    }
}

TEST_P(MainAtlas, WrongKeyRegistersNothing) {
    // Flips only the lowest bit of the first word and keeps the other three, so a key that is
    // almost right must fail as completely as any other.
    engine::setAtlasContentKey(build_settings::kAtlasKey[0] ^ 1u, build_settings::kAtlasKey[1],
                               build_settings::kAtlasKey[2], build_settings::kAtlasKey[3]);
    auto& cache = engine::SpriteFrameCache::instance();
    EXPECT_EQ(cache.addSpriteFramesWithFile("atlas.main.plist"), 0);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.getSpriteFrameByName("tools/tool-pause.png"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MainAtlas, ::testing::Values("hd", "nd", "md"));

}  // namespace
