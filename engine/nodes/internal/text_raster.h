#pragma once

// Lays out and rasterises label text: lines broken at "\n" and, inside a
// fixed width, at spaces (a word wider than the line is broken between
// characters); each line aligned in the box; an optional drop shadow drawn
// under the text into the same picture. Internal to Label.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/nodes/text_style.h"

// SDL_ttf's font handle, named without pulling in SDL's headers.
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int lineSkip = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

// Null font or empty text give an empty layout with the fixed box size.
TextLayout layoutText(TTF_Font* font, const std::string& text, const TextStyle& style);

struct TextPicture {
    int width = 0, height = 0;        // pixels
    std::vector<uint8_t> rgba;
    // Where the text box starts inside the picture (the shadow may reach
    // beyond the box): pixels from the picture's left and bottom edges.
    int boxLeft = 0, boxBottom = 0;
};

TextPicture rasteriseText(TTF_Font* font, const TextLayout& layout, const TextStyle& style);

}  // namespace engine
