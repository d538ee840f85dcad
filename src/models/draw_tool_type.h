#pragma once

// The one value type shared by board cells, clue colours and the selected
// drawing tool. Negative values are tools and previews, 0 is the blank mark,
// the rest are the painted colours (6, 7 and 8 are none: models/cell_values.h).

#include <cstdint>

#include "engine/base/geometry.h"

enum kDrawToolType : int32_t {
    kDrawToolNone = -100,
    kDrawToolStarOff = -4,
    kDrawToolStar = -3,
    kDrawToolRule = -2,
    kDrawToolEraser = -1,
    kDrawToolEmpty = 0,
    kDrawToolColor1 = 1,
    kDrawToolColor2 = 2,
    kDrawToolColor3 = 3,
    kDrawToolColor4 = 4,
    kDrawToolColor5 = 5,
    kDrawToolColor9 = 9,
};

// The colour thumbnails paint a value with; white for anything that is not
// one of the six colours.
engine::Color3B rgbForDrawTool(int value);
