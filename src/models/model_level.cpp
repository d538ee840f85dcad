/*
 * Builds a puzzle from one catalogue entry and derives its clues from the solution.
 * initWithGameSelectorItem checks the entry before it takes over size and solution, drops the undo
 * and redo steps and lists the values in use. Clues are worked out on each call by cutting a row
 * or column from the solution, which is stored row after row; only the longest clue counts are
 * cached, until the next init.
 */
#include "models/model_level.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/log.h"
#include "models/cell_values.h"

ModelLevel::ModelLevel(ModelLevel* other) {
    if (!other) return;
    wikiText_ = other->wikiText_;
    wikiStep_ = other->wikiStep_;
    wikiLastStep_ = other->wikiLastStep_;
    // Builds afresh from the shared entry, so the other level's undo and redo steps are not
    // carried over.
    initWithGameSelectorItem(other->item_);
}

const std::string& ModelLevel::getPuzzleName(bool russian) const {
    // The result is a reference, so the empty name must outlive the call.
    static const std::string kNone;
    return item_ != nullptr ? item_->getName(russian) : kNone;
}

bool ModelLevel::initWithGameSelectorItem(std::shared_ptr<ModelGameSelectorItem> item) {
    if (!item) {
        engine::logTagged("ModelLevel", "no catalogue entry to build a puzzle from");
        return false;
    }
    // Widened before multiplying, so that huge sides cannot overflow ahead of the check.
    const int64_t cells = static_cast<int64_t>(item->getWidth()) * item->getHeight();
    // Nothing has been changed yet, so a refused entry leaves the level as it was. The length
    // check is what keeps the row and column reads below inside the solution.
    if (item->getWidth() < 0 || item->getHeight() < 0 ||
        !ModelGameSelectorItem::fitsLargestSide(item->getWidth(), item->getHeight()) ||
        cells != static_cast<int64_t>(item->getSequence().size())) {
        engine::logTagged("ModelLevel", "puzzle " + std::to_string(item->getIdx()) + " refused: " +
                                            std::to_string(item->getWidth()) + "x" +
                                            std::to_string(item->getHeight()) + " with a solution of " +
                                            std::to_string(item->getSequence().size()) + " cells");
        return false;
    }

    levelIndex_ = item->getIdx();
    build_ = item->getBuild();
    width_ = item->getWidth();
    height_ = item->getHeight();
    etalonSequence_ = item->getSequence();
    // Moved last, because the lines above still read from item.
    item_ = std::move(item);

    colors_.clear();
    undoStack_.clear();
    redoStack_.clear();
    // 0 means "not worked out yet", so the new puzzle's lengths are measured on the next request.
    maxLengthTCondCache_ = 0;
    maxLengthLCondCache_ = 0;

    initUserData();

    // Only the values a solution may hold are counted; 6, 7 and 8 are none.
    std::array<int64_t, 10> counts{};
    for (char c : etalonSequence_) {
        const int value = CellValues::valueOf(c);
        if (value >= 0) ++counts[static_cast<size_t>(value)];
    }
    // This order is the order of colors_, each value at most once: a solution "2207" gives blank,
    // then colour 2, and the 7 is left out.
    for (int value : {0, 1, 2, 3, 4, 5, 9}) {
        if (counts[static_cast<size_t>(value)] > 0) colors_.push_back(static_cast<kDrawToolType>(value));
    }
    return true;
}

kDrawToolType ModelLevel::getPenColorInSequence(int position, const std::string& sequence) {
    // A cellIndex of -1 ends here, so a point beside the grid reads as blank.
    if (position < 0 || static_cast<size_t>(position) >= sequence.size()) return kDrawToolEmpty;
    return static_cast<kDrawToolType>(CellValues::valueOf(sequence[static_cast<size_t>(position)]));
}

int ModelLevel::cellIndex(const engine::Vec2& point) const {
    // A point beside the grid must not wrap round into the next row.
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    // In a grid 5 wide, (2, 1) is index 7; without the check (5, 0) would give 5, the first cell
    // of the second row.
    return y * width_ + x;
}

kDrawToolType ModelLevel::getEtalonPenColorByPoint(const engine::Vec2& point) const {
    return getPenColorInSequence(cellIndex(point), etalonSequence_);
}

std::vector<ModelCondStruct> ModelLevel::getCondInSubSequence(const std::string& sequence) {
    std::vector<ModelCondStruct> conds;
    // "1102" gives two clues: colour 1 twice, then colour 2 once.
    for (const CellValues::Run& run : CellValues::cluesOf(sequence)) {
        conds.push_back({static_cast<kDrawToolType>(run.value), run.length});
    }
    return conds;
}

std::vector<ModelCondStruct> ModelLevel::getLCondInRow(int row) const {
    if (row < 0 || row >= height_) return {};
    // In a grid 10 wide, row 2 is the ten characters from index 20.
    return getCondInSubSequence(etalonSequence_.substr(static_cast<size_t>(row) * width_, width_));
}

std::vector<ModelCondStruct> ModelLevel::getTCondInCol(int column) const {
    if (column < 0 || column >= width_) return {};
    std::string cells;
    cells.reserve(static_cast<size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        // The cells of a column lie width_ apart, so they are gathered into a string of their own
        // first.
        cells.push_back(etalonSequence_[static_cast<size_t>(column + row * width_)]);
    }
    return getCondInSubSequence(cells);
}

int ModelLevel::getMaxLengthLCond() {
    // A puzzle without clues has length 0, which is never taken as cached, so it is measured again
    // on each call.
    if (maxLengthLCondCache_ != 0) return maxLengthLCondCache_;
    size_t longest = 0;
    for (int row = 0; row < height_; ++row) longest = std::max(longest, getLCondInRow(row).size());
    maxLengthLCondCache_ = static_cast<int32_t>(longest);
    return maxLengthLCondCache_;
}

int ModelLevel::getMaxLengthTCond() {
    if (maxLengthTCondCache_ != 0) return maxLengthTCondCache_;
    size_t longest = 0;
    for (int column = 0; column < width_; ++column) longest = std::max(longest, getTCondInCol(column).size());
    maxLengthTCondCache_ = static_cast<int32_t>(longest);
    return maxLengthTCondCache_;
}

int32_t ModelLevel::__getTagByLCondPoint(const engine::Vec2& point) {
    // Point (3, 12) gives 2003012. Tags stay distinct while both coordinates are from 0 to 999,
    // well above the largest side.
    return static_cast<int32_t>(point.x) * 1000 + static_cast<int32_t>(point.y) + 2000000;
}

int32_t ModelLevel::__getTagByTCondPoint(const engine::Vec2& point) {
    // The higher base keeps these tags apart from the row clues' in that same range: (3, 12) gives
    // 3003012 here.
    return static_cast<int32_t>(point.x) * 1000 + static_cast<int32_t>(point.y) + 3000000;
}
