#pragma once

// One puzzle: its size, its solution (the "etalon"), the colours the solution
// uses, its clues ("conds": L-conds at the left of the rows, T-conds at the
// top of the columns) and the player's progress in it. The model is pure:
// screens read it and tell it what the player did; it never draws.
//
// Sequences are strings of width x height cells, row after row from the
// top-left cell: "0".."9" are values, anything else ("?") an undecided cell.
// Cell points are (x = column, y = row), truncated to integers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/services/value.h"
#include "models/draw_tool_type.h"
#include "models/model_cond_struct.h"
#include "models/model_game_selector_item.h"
#include "models/rewind_to_correct.h"

class ModelLevel {
public:
    // The most earlier grids kept for undo.
    static constexpr size_t kUndoLimit = 250;

    ModelLevel() = default;
    // A fresh build of `other`'s puzzle: the tutorial page is copied, the
    // progress is read again from its save file (so it is the last saved one).
    explicit ModelLevel(ModelLevel* other);
    ModelLevel(const ModelLevel&) = delete;
    ModelLevel& operator=(const ModelLevel&) = delete;

    // Builds the puzzle from a catalogue entry, which the model holds for as
    // long as it lives, and loads the player's progress. False, and nothing
    // changed, when the entry is null or its solution is not width x height
    // cells long.
    bool initWithGameSelectorItem(std::shared_ptr<ModelGameSelectorItem> item);

    // Valid for as long as the model.
    ModelGameSelectorItem* getItem() const { return item_.get(); }
    // The solved picture's name, in the player's language; empty when the
    // puzzle came without one.
    const std::string& getPuzzleName(bool russian) const;
    int32_t getLevelIndex() const { return levelIndex_; }
    int32_t getBuild() const { return build_; }
    int32_t getWidth() const { return width_; }
    int32_t getHeight() const { return height_; }
    const std::string& getEtalonSequence() const { return etalonSequence_; }
    const std::string& getUserSequence() const { return userSequence_; }

    // One cell of any sequence; 0 outside the string, -1 for a non-digit.
    static kDrawToolType getPenColorInSequence(int position, const std::string& sequence);
    kDrawToolType getEtalonPenColorByPoint(const engine::Vec2& point) const;

    // The values the solution uses, ascending; 0 counts when there are blank cells.
    int getColorsCount() const { return static_cast<int>(colors_.size()); }
    std::vector<kDrawToolType> getColorsList() const { return colors_; }

    // Maximal runs of one value above 0, in reading order.
    static std::vector<ModelCondStruct> getCondInSubSequence(const std::string& sequence);
    std::vector<ModelCondStruct> getLCondInRow(int row) const;
    std::vector<ModelCondStruct> getTCondInCol(int column) const;
    // The widest row clue list and the tallest column clue list, cached.
    int getMaxLengthLCond();
    int getMaxLengthTCond();

    // Clue tags, also the stored form of crossed-out clues. A row clue point
    // is (clue index, row), a column clue point (column, clue index).
    static int32_t __getTagByLCondPoint(const engine::Vec2& point);
    static int32_t __getTagByTCondPoint(const engine::Vec2& point);

    // --- the player's progress ---
    kDrawToolType getUserPenColorByPoint(const engine::Vec2& point) const;
    // A negative value writes an undecided cell; a point outside changes nothing.
    void setUserPenColorByPoint(const engine::Vec2& point, int value);

    // A new move: its earlier grid is kept for undo, and the moves undone
    // before it can no longer be redone.
    void pushStateToUndoStack();
    // The undone grid is kept for redo.
    bool popStateFromUndoStack();
    int getUndoStackLength() const { return static_cast<int>(undoStack_.size()); }
    // Takes back the last undo: false when nothing was undone since the last move.
    bool popStateFromRedoStack();
    int getRedoStackLength() const { return static_cast<int>(redoStack_.size()); }
    // Oldest first.
    const std::vector<std::string>& getUndoStack() const { return undoStack_; }
    // Back to the latest correct grid of the undo history. The grid left
    // behind becomes a single undo entry, so one undo takes the player back
    // to where they were; the older entries stay as they were below it.
    // Anything but Found changes nothing.
    RewindToCorrect::Outcome rewindToLastCorrectState();

    void incSpendTime(float seconds) { spendTime_ += seconds; }
    float getSpendTime() const { return spendTime_; }
    void fixUserDidUseStar() { ++usedStars_; }
    int32_t getUsedStars() const { return usedStars_; }

    bool isCondHelperTurnedOff(int32_t tag) const;
    // Most recently crossed out first; each tag once.
    void turnOffCondHelperById(int32_t tag);
    void turnOnCondHelperById(int32_t tag);
    const engine::ValueVector& getCondsOff() const { return condsOff_; }
    // The tags of the clues the player's grid proves placed (see
    // PlacedClues), whatever was crossed out by hand.
    std::vector<int32_t> getProvenPlacedCondTags() const;

    // "UserDataLevel<index>b<build>", plus "user<generation>" once all
    // puzzles were reset at least once.
    std::string getUserDataFilename() const;
    // False when the file could not be written.
    bool saveUserData() const;
    // True when the save file held usable progress for this puzzle.
    bool loadUserData();
    void initUserData();
    // A fresh grid; the undo stack is kept and nothing is saved.
    void resetUserData();

    // --- completion and experience ---
    // Undecided cells count as blank.
    bool isGameComplete() const;
    // Contains a random factor in [0.8, 1.5) drawn from morvane::Helper.
    int getExperienceValueForComplete() const;
    // The same value for a given random factor.
    int getExperienceValueForComplete(float randomFactor) const;
    int getExperienceValueForDiscovery() const;

    // --- the how-to-play tutorial ---
    static constexpr int kWikiLastStep = 9;
    void initForWiki(int page);
    void loadUserData_forWiki();
    int32_t getWikiStep() const { return wikiStep_; }
    int32_t getWikiLastStep() const { return wikiLastStep_; }
    const std::string& getWikiText() const { return wikiText_; }

private:
    int cellIndex(const engine::Vec2& point) const;

    std::shared_ptr<ModelGameSelectorItem> item_;
    int32_t levelIndex_ = 0;
    int32_t build_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::string userSequence_;
    std::string etalonSequence_;
    std::vector<kDrawToolType> colors_;
    std::vector<std::string> undoStack_;
    std::vector<std::string> redoStack_;  // newest last; as long as the undo stack at most
    engine::ValueVector condsOff_;
    float spendTime_ = 0.0f;
    int32_t maxLengthTCondCache_ = 0;
    int32_t maxLengthLCondCache_ = 0;
    int32_t usedStars_ = 0;
    int32_t wikiStep_ = 0;
    int32_t wikiLastStep_ = 0;
    std::string wikiText_;
};
