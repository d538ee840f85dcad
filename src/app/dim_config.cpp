/*
 * Lists the sets largest first, because Dim::init stops at the first that fits.
 */
#include "app/dim_config.h"

std::vector<DimConfig> DimConfig::launchConfigs() {
    return {
        {2.0f, {1920.0f, 1280.0f}, {"images-hd", "images"}},
        {1.0f, {960.0f, 640.0f}, {"images-nd", "images"}},
        {0.5f, {480.0f, 320.0f}, {"images-md", "images"}},
    };
}
