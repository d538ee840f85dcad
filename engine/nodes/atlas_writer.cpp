/*
 * Writes the two halves of an atlas: the encrypted texture and the plist that gives each frame's
 * place in it. Text and file output of the list go through the same map builder, so both describe
 * a frame alike.
 */
#include "engine/nodes/atlas_writer.h"

#include "engine/base/log.h"
#include "engine/nodes/atlas_texture.h"
#include "engine/services/file_utils.h"
#include "engine/services/plist.h"

namespace engine {

namespace {

ValueMap frameList(const std::vector<AtlasFrameEntry>& frames, const std::string& textureFileName,
                   int textureWidth, int textureHeight) {
    ValueMap frameMap;
    for (const AtlasFrameEntry& f : frames) {
        ValueMap entry{{"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}};
        // Offset and source size go in together or not at all: a frame with sourceW 64 and sourceH
        // 0 keeps only x, y, w and h.
        if (f.sourceW > 0 && f.sourceH > 0) {
            entry["offsetX"] = f.offsetX;
            entry["offsetY"] = f.offsetY;
            entry["sourceW"] = f.sourceW;
            entry["sourceH"] = f.sourceH;
        }
        // Frames are keyed by name, so a later frame of the same name replaces the earlier one.
        frameMap[f.name] = std::move(entry);
    }
    ValueMap metadata{{"texture", textureFileName},
                      {"size", "{" + std::to_string(textureWidth) + "," + std::to_string(textureHeight) + "}"}};
    return ValueMap{{"frames", std::move(frameMap)}, {"metadata", std::move(metadata)}};
}

}  // namespace

bool AtlasWriter::writeEncryptedTexture(const std::string& pngBytes, const AtlasKey& key,
                                        const std::string& path) {
    const auto sealed = sealAtlasTexture(pngBytes, key);
    // When sealing fails nothing is written, and a file already at the path stays as it was.
    return sealed && FileUtils::instance().writeFileAtomically(path, *sealed);
}

std::string AtlasWriter::frameListText(const std::vector<AtlasFrameEntry>& frames,
                                       const std::string& textureFileName, int textureWidth,
                                       int textureHeight) {
    return serializePlist(frameList(frames, textureFileName, textureWidth, textureHeight));
}

bool AtlasWriter::writeFrameList(const std::vector<AtlasFrameEntry>& frames, const std::string& textureFileName,
                                 int textureWidth, int textureHeight, const std::string& path) {
    return writePlist(frameList(frames, textureFileName, textureWidth, textureHeight), path);
}

}  // namespace engine
