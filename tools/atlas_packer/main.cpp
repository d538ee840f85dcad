// atlas-packer: packs the small images of one resolution into the main atlas.
//
//   atlas-packer ASSETS_DIR LIST_FILE RESOLUTION [TEXTURE_WIDTH]
//
// LIST_FILE names one image per line (as the game names it). Each is found
// the way the game finds it: ASSETS_DIR/images-RESOLUTION first, then
// ASSETS_DIR/images. Writes atlas.main.plist and atlas.main.pvr.ccz (sealed
// with the content key of the build settings) into ASSETS_DIR/images-RESOLUTION.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "engine/base/number_text.h"
#include "engine/nodes/atlas_writer.h"
#include "tools/atlas_packer/atlas_packer.h"

namespace fs = std::filesystem;

namespace {

// False means that the file could not be opened. An empty file gives true and an empty string.
bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

// Returns 2 for too few arguments, 1 for every later failure and 0 once both output files are
// written. All images are loaded and packed before the first write, so one that cannot be loaded
// stops the run with no output.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR LIST_FILE hd|nd|md [TEXTURE_WIDTH]\n", argv[0]);
        return 2;
    }
    const fs::path assets = argv[1];
    const std::string res = argv[3];
    const fs::path outDir = assets / ("images-" + res);
    // Any name other than hd or nd, md included, gets 512.
    const int defaultWidth = res == "hd" ? 2048 : res == "nd" ? 1024 : 512;
    const std::optional<long long> asked = argc > 4 ? engine::parseInteger(argv[4]) : defaultWidth;
    // The range is checked as long long, before the cast to int: 0, -5 and 3000000000 are all
    // refused. The default widths pass, so the message is reached only when argv[4] exists.
    if (!asked || *asked < 1 || *asked > std::numeric_limits<int>::max()) {
        std::fprintf(stderr, "bad atlas width %s\n", argv[4]);
        return 1;
    }
    const int width = static_cast<int>(*asked);

    std::ifstream list(argv[2]);
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<atlas_packer::Picture> pictures;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        fs::path source = outDir / line;
        // The shared folder is tried only when the resolution's own folder has no such file.
        if (!fs::is_regular_file(source)) source = assets / "images" / line;
        std::string bytes;
        atlas_packer::Picture picture;
        // The frame is named by the line in the list, not by the path, so its name is the same
        // whichever folder the image came from.
        picture.name = line;
        if (!readFile(source, bytes) || !picture.image.initWithBytes(bytes, source.string())) {
            std::fprintf(stderr, "cannot load %s for %s\n", line.c_str(), res.c_str());
            return 1;
        }
        pictures.push_back(std::move(picture));
    }

    // A gutter of 2 around each frame leaves 4 transparent pixels between neighbours and 2 at the
    // texture's left and top edges.
    const auto atlas = atlas_packer::pack(pictures, width, 2);
    const auto png = atlas ? atlas_packer::encodeRgbaPng(*atlas) : std::nullopt;
    // png is also empty when pack failed, so this one test covers both steps and atlas can be
    // dereferenced below.
    if (!png) return 1;
    const engine::AtlasKey key = {build_settings::kAtlasKey[0], build_settings::kAtlasKey[1], build_settings::kAtlasKey[2],
                                  build_settings::kAtlasKey[3]};
    const std::string texture = "atlas.main.pvr.ccz";
    // The frame list is written only after the texture has succeeded. It receives the bare texture
    // name, while the output folder goes into the paths of both files.
    if (!engine::AtlasWriter::writeEncryptedTexture(*png, key, (outDir / texture).string()) ||
        !engine::AtlasWriter::writeFrameList(atlas->frames, texture, atlas->width, atlas->height,
                                             (outDir / "atlas.main.plist").string())) {
        return 1;
    }
    std::printf("%s: %zu frames, %dx%d texture\n", res.c_str(), atlas->frames.size(), atlas->width, atlas->height);
    return 0;
}
