#pragma once

// The built-in puzzle of the how-to-play tutorial and what each of its pages
// shows: the grid at that stage of solving and the clues its text talks
// about. Pages run from 0 (introduction) to 9 (legend of the tools).

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "models/model_game_selector_item.h"

class TutorialData {
public:
    static constexpr int kFirstPage = 0;
    static constexpr int kLastPage = 9;

    // The 5 x 5 puzzle "Step", index -1, build 1; one entry for the whole run.
    static const std::shared_ptr<ModelGameSelectorItem>& item();

    // The page's grid; empty for pages that show no board (9, out of range).
    static std::string pageGrid(int page);

    // Every clue point of the puzzle in the order the tutorial switches them
    // off: column clues (column, clue index) first, then row clues (clue
    // index, row).
    static const std::vector<engine::Vec2>& columnCluePoints();
    static const std::vector<engine::Vec2>& rowCluePoints();

    // Whether the page's text is about that clue, so it stays lit.
    static bool isColumnClueLit(int page, const engine::Vec2& point);
    static bool isRowClueLit(int page, const engine::Vec2& point);
};
