#pragma once

// One asset set: its scale from design units (pixels of the 960 x 640 set),
// the smallest screen it is chosen for (also its design size), and the asset
// folders it adds to the file search paths.

#include <string>
#include <vector>

#include "engine/base/geometry.h"

struct DimConfig {
    float scale = 1.0f;
    engine::Size size;
    std::vector<std::string> searchPaths;

    // The three sets of the launch, largest first.
    static std::vector<DimConfig> launchConfigs();
};
