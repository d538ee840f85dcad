#pragma once

// Reads every header and source of the game (src/) and names each include
// that runs against the layers of src/layers.txt: a file reaching a layer
// below its own, a file in no layer, an engine header that is the engine's
// own business, a library header the game must not see, or a header that
// belongs to neither the game nor the engine.

#include <string>
#include <vector>

namespace structure {

struct LayerTable {
    struct Layer {
        std::string name;
        std::vector<std::string> places;  // "lib/" (a folder) or "lib/popup_layer" (a file)
    };
    std::vector<Layer> layers;  // lowest first
    std::vector<std::string> enginePrivate;
    std::vector<std::string> enginePublic;
    std::vector<std::string> engineInternal;  // folder names: "internal"
    std::vector<std::string> generated;
    std::vector<std::string> errors;  // lines the reader did not understand

    static LayerTable read(const std::string& path);

    // The index of the layer of a file named relative to src/ (with its
    // ending), or -1 when no place holds it.
    int layerOf(const std::string& file) const;
};

// One line per offence, "src/models/a.cpp:8: ...", in file order. `root`
// holds src/ and engine/.
std::vector<std::string> checkIncludes(const std::string& root);

}  // namespace structure
