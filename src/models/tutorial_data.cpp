/*
 * Holds the tutorial's one small puzzle and, for each page, the grid to show and the clues to
 * light. ModelLevel takes the entry from item, then reads pageGrid and turns off the listed clues
 * that are not lit. Grids, clue points and lit lists all describe the same solution, so they must
 * be changed together.
 */
#include "models/tutorial_data.h"

#include <algorithm>

namespace {

// Five cells per row: the second row, 11101, has runs of 3 and 1, hence row clue points (0, 1) and
// (1, 1).
constexpr const char* kSolution = "0100011101111101010010100";

constexpr const char* kPageGrids[] = {
    "?????????????????????????",  // 0: the introduction, nothing decided
    "?????11101???????????????",  // 1: row 2 fills the width exactly
    "????011101????0????0????0",  // 2: column 5 has its single cell
    "????01110111110????0????0",  // 3: row 3
    "???001110111110???00???00",  // 4: column 4
    "???0011101111101010010100",  // 5: rows 4 and 5
    "?1?0011101111101010010100",  // 6: column 2
    "0100011101111101010010100",  // 7: row 1, solved
    "0100011101111101010010100",  // 8: the solved picture
};

struct LitClues {
    std::vector<engine::Vec2> columns;
    std::vector<engine::Vec2> rows;
};

const LitClues& litOnPage(int page) {
    // Indexed by page, so the order matters. Page 8 is handled by kAllLitPage before this table is
    // asked, and pages past the end light nothing.
    static const std::vector<LitClues> kLit = {
        {{}, {}},
        {{}, {{0, 1}, {1, 1}}},
        {{{4, 0}}, {}},
        {{}, {{0, 2}}},
        {{{3, 0}}, {}},
        {{}, {{0, 3}, {1, 3}, {0, 4}, {1, 4}}},
        {{{1, 0}}, {}},
        {{}, {{0, 0}}},
    };
    static const LitClues kNone;
    if (page < 0 || page >= static_cast<int>(kLit.size())) return kNone;
    return kLit[static_cast<size_t>(page)];
}

bool contains(const std::vector<engine::Vec2>& points, const engine::Vec2& point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

constexpr int kAllLitPage = 8;

}  // namespace

const std::shared_ptr<ModelGameSelectorItem>& TutorialData::item() {
    // Built once and shared by all callers, so a change made through the pointer would show in
    // every tutorial model. Index -1 makes initUserData load a page instead of a save file.
    static const std::shared_ptr<ModelGameSelectorItem> entry = [] {
        auto made = std::make_shared<ModelGameSelectorItem>();
        made->setIdx(-1);
        made->setBuild(1);
        made->setWidth(5);
        made->setHeight(5);
        made->setNameEn("Step");
        made->setNameRu("Шаг");
        made->setSequence(kSolution);
        return made;
    }();
    return entry;
}

std::string TutorialData::pageGrid(int page) {
    constexpr int kPagesWithGrid = static_cast<int>(sizeof(kPageGrids) / sizeof(kPageGrids[0]));
    // Page 9, the last step, has no grid here; the empty answer makes the model show an undecided
    // board.
    if (page < 0 || page >= kPagesWithGrid) return {};
    return kPageGrids[page];
}

const std::vector<engine::Vec2>& TutorialData::columnCluePoints() {
    static const std::vector<engine::Vec2> kPoints = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    return kPoints;
}

const std::vector<engine::Vec2>& TutorialData::rowCluePoints() {
    static const std::vector<engine::Vec2> kPoints = {{0, 0}, {0, 1}, {1, 1}, {0, 2},
                                                      {0, 3}, {1, 3}, {0, 4}, {1, 4}};
    return kPoints;
}

bool TutorialData::isColumnClueLit(int page, const engine::Vec2& point) {
    if (page == kAllLitPage) return contains(columnCluePoints(), point);
    return contains(litOnPage(page).columns, point);
}

bool TutorialData::isRowClueLit(int page, const engine::Vec2& point) {
    if (page == kAllLitPage) return contains(rowCluePoints(), point);
    return contains(litOnPage(page).rows, point);
}
