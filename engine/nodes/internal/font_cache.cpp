/*
 * Fonts are opened on first request, after a lazy start of SDL_ttf, and then served from a map
 * that owns them. Callers get a bare pointer that stays valid only until the map is emptied, by
 * clear() or by a later request that finds it full.
 */
#include "engine/nodes/internal/font_cache.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/services/file_utils.h"

namespace engine {

namespace {
constexpr std::size_t kMaxOpenFonts = 64;
}  // namespace

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

bool FontCache::ready() {
    if (initialised_) return true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        logTagged("label", std::string("cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    initialised_ = true;
    return true;
}

TTF_Font* FontCache::font(const std::string& fontFile, int pixelSize) {
    if (fontFile.empty() || !ready()) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(fontFile, pixelSize);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();

    const std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    sdl::FontPtr opened(path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize));
    if (!opened) {
        // The resolved path is part of the key, so a font that was not found and later resolves to
        // an unreadable file is logged again.
        if (reported_.insert(fontFile + "|" + path).second) {
            logTagged("label", "cannot open font " + fontFile +
                                   (path.empty() ? ": not found" : ": " + std::string(TTF_GetError())));
        }
        return nullptr;
    }
    // Zooming labels ask for many sizes; labels keep no font between calls,
    // so the cache can simply start over when it grows large.
    if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
    // Taken before the move, which leaves the smart pointer empty.
    TTF_Font* raw = opened.get();
    fonts_.emplace(key, std::move(opened));
    return raw;
}

void FontCache::clear() {
    fonts_.clear();
    reported_.clear();
}

}  // namespace engine
