#pragma once

#include <cstdint>

// What a catalogue list holds.
enum kGameSelectorType : int32_t {
    kGameSelectorTypePacks = 0,
    kGameSelectorTypePuzzles = 1,
};
