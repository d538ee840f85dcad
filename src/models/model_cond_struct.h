#pragma once

// One clue: a maximal run of cells of one colour, as shown beside a row or
// above a column.

#include <cstdint>

#include "models/draw_tool_type.h"

struct ModelCondStruct {
    kDrawToolType color = kDrawToolNone;
    int32_t count = 0;

    bool operator==(const ModelCondStruct& other) const = default;
};
