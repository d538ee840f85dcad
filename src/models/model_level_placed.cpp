// The automatic cross-off's question to a puzzle: which clues the player's
// own marks prove placed. Each line is asked on its own, as a line solver
// would; the solution only gives the clue numbers the player sees anyway.

#include "models/model_level.h"
#include "models/placed_clues.h"

namespace {

std::vector<CellValues::Run> runsOf(const std::vector<ModelCondStruct>& conds) {
    std::vector<CellValues::Run> runs;
    runs.reserve(conds.size());
    for (const ModelCondStruct& cond : conds) runs.push_back({static_cast<int>(cond.color), cond.count});
    return runs;
}

}  // namespace

std::vector<int32_t> ModelLevel::getProvenPlacedCondTags() const {
    std::vector<int32_t> tags;
    if (userSequence_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) return tags;
    for (int row = 0; row < height_; ++row) {
        const std::string marks = userSequence_.substr(static_cast<size_t>(row) * width_, width_);
        const std::vector<bool> placed = PlacedClues::proven(runsOf(getLCondInRow(row)), marks);
        for (size_t j = 0; j < placed.size(); ++j) {
            if (placed[j]) tags.push_back(__getTagByLCondPoint(engine::Vec2(static_cast<float>(j), static_cast<float>(row))));
        }
    }
    for (int column = 0; column < width_; ++column) {
        std::string marks;
        marks.reserve(static_cast<size_t>(height_));
        for (int row = 0; row < height_; ++row) marks.push_back(userSequence_[static_cast<size_t>(column + row * width_)]);
        const std::vector<bool> placed = PlacedClues::proven(runsOf(getTCondInCol(column)), marks);
        for (size_t j = 0; j < placed.size(); ++j) {
            if (placed[j]) tags.push_back(__getTagByTCondPoint(engine::Vec2(static_cast<float>(column), static_cast<float>(j))));
        }
    }
    return tags;
}
