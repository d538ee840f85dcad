#pragma once

// Open TrueType fonts, one per (file, pixel size). Internal to the drawable
// nodes. A font that cannot be opened is looked for again next time (the
// asset folders may have been set up since) but reported only once.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/render/internal/sdl_handles.h"

namespace engine {

class FontCache {
public:
    static FontCache& instance();

    // Null when the file is missing or is not a font.
    TTF_Font* font(const std::string& fontFile, int pixelSize);
    void clear();

private:
    FontCache() = default;
    bool ready();

    bool initialised_ = false;
    std::map<std::pair<std::string, int>, sdl::FontPtr> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine
