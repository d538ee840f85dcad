// The player's side of a puzzle: the grid of decisions, undo, crossed-out
// clues and the per-puzzle save file.

#include <algorithm>

#include "engine/base/log.h"
#include "lib/storage.h"
#include "models/model_level.h"
#include "models/model_level_inputs.h"

namespace {

// These names are the stored format. After a rename, existing files lose that value: without seq
// the load fails, without build the build check is skipped, and the others fall back to zero or an
// empty list.
constexpr const char* kKeyBuild = "build";
constexpr const char* kKeySeq = "seq";
constexpr const char* kKeyUsedStars = "usedStars";
constexpr const char* kKeyCondsOff = "condsOff";
constexpr const char* kKeySpendTime = "spendtime";

bool isNumber(const engine::Value& value) {
    const auto type = value.getType();
    return type == engine::Value::Type::Integer || type == engine::Value::Type::Float ||
           type == engine::Value::Type::Double;
}

// A file written by another program or cut short must not leave a
// half-loaded puzzle: every key that is present has to be of its kind.
bool hasExpectedKinds(const morvane::Storage& storage) {
    // The sequence is the one key that must be present; the others are checked only when found,
    // because loadUserData has a default for each.
    if (auto it = storage.find(kKeySeq); it == storage.end() || it->second.getType() != engine::Value::Type::String) {
        return false;
    }
    if (auto it = storage.find(kKeyBuild); it != storage.end() && it->second.getType() != engine::Value::Type::Integer) {
        return false;
    }
    if (auto it = storage.find(kKeyUsedStars); it != storage.end() && it->second.getType() != engine::Value::Type::Integer) {
        return false;
    }
    if (auto it = storage.find(kKeySpendTime); it != storage.end() && !isNumber(it->second)) return false;
    if (auto it = storage.find(kKeyCondsOff); it != storage.end()) {
        if (it->second.getType() != engine::Value::Type::Vector) return false;
        // Each tag is checked too, because the clue lookups later read them all with asInt.
        for (const auto& tag : it->second.asValueVector()) {
            if (tag.getType() != engine::Value::Type::Integer) return false;
        }
    }
    return true;
}

}  // namespace

kDrawToolType ModelLevel::getUserPenColorByPoint(const engine::Vec2& point) const {
    return getPenColorInSequence(cellIndex(point), userSequence_);
}

// With a valid point, -1 writes '?', 3 writes '3', and 12 is logged and leaves the cell as it was.
void ModelLevel::setUserPenColorByPoint(const engine::Vec2& point, int value) {
    const int index = cellIndex(point);
    if (index < 0 || static_cast<size_t>(index) >= userSequence_.size()) return;
    char cell = '?';
    if (value >= 0 && value <= 9) {
        cell = static_cast<char>('0' + value);
    } else if (value > 9) {
        // A cell holds one digit; anything larger is not a colour of the game.
        engine::logTagged("ModelLevel", "ignored cell value " + std::to_string(value));
        return;
    }
    userSequence_[static_cast<size_t>(index)] = cell;
}

namespace {

// The grid goes on top of the stack, which keeps its newest `limit` entries.
void pushBounded(std::vector<std::string>& stack, const std::string& grid, size_t limit) {
    stack.push_back(grid);
    if (stack.size() > limit) {
        // Drops the oldest entries from the front: with a limit of 250, the 251st push removes
        // one.
        stack.erase(stack.begin(), stack.begin() + static_cast<long>(stack.size() - limit));
    }
}

}  // namespace

// Call this before the first cell of a move is written, since it stores the grid as it stands at
// that moment.
void ModelLevel::pushStateToUndoStack() {
    pushBounded(undoStack_, userSequence_, kUndoLimit);
    redoStack_.clear();
}

bool ModelLevel::popStateFromUndoStack() {
    if (undoStack_.empty()) return false;
    // The current grid must be stored before the next line overwrites it, or redo would have
    // nothing to return to.
    pushBounded(redoStack_, userSequence_, kUndoLimit);
    userSequence_ = std::move(undoStack_.back());
    undoStack_.pop_back();
    return true;
}

bool ModelLevel::popStateFromRedoStack() {
    if (redoStack_.empty()) return false;
    // Pushes directly instead of through pushStateToUndoStack, which would clear the redo stack
    // about to be read.
    pushBounded(undoStack_, userSequence_, kUndoLimit);
    userSequence_ = std::move(redoStack_.back());
    redoStack_.pop_back();
    return true;
}

RewindToCorrect::Outcome ModelLevel::rewindToLastCorrectState() {
    const RewindToCorrect::Answer answer = RewindToCorrect::find(undoStack_, userSequence_, etalonSequence_);
    if (answer.outcome != RewindToCorrect::Outcome::Found) return answer.outcome;
    // Copied before the push, because a full undo stack drops its oldest entry and shifts the
    // indices: with 250 entries and index 0, the grid sought would be gone. The push also clears
    // the redo stack.
    std::string correct = undoStack_[static_cast<size_t>(answer.index)];
    pushStateToUndoStack();
    userSequence_ = std::move(correct);
    return answer.outcome;
}

bool ModelLevel::isCondHelperTurnedOff(int32_t tag) const {
    return std::any_of(condsOff_.begin(), condsOff_.end(), [tag](const engine::Value& v) { return v.asInt() == tag; });
}

// The list is rebuilt with the new tag in front: 7 added to [5, 9] gives [7, 5, 9]. A tag already
// in the list keeps its place.
void ModelLevel::turnOffCondHelperById(int32_t tag) {
    if (isCondHelperTurnedOff(tag)) return;
    engine::ValueVector updated;
    updated.reserve(condsOff_.size() + 1);
    updated.emplace_back(static_cast<int>(tag));
    for (auto& value : condsOff_) updated.push_back(std::move(value));
    condsOff_ = std::move(updated);
}

void ModelLevel::turnOnCondHelperById(int32_t tag) {
    auto it = std::find_if(condsOff_.begin(), condsOff_.end(), [tag](const engine::Value& v) { return v.asInt() == tag; });
    // One erase is enough because turnOffCondHelperById adds no tag twice; an absent tag changes
    // nothing.
    if (it != condsOff_.end()) condsOff_.erase(it);
}

// Index 12 and build 3 give "UserDataLevel12b3", and in generation 2 "UserDataLevel12b3user2". The
// generation is asked for on each call, so a new one makes saving and loading use another file.
std::string ModelLevel::getUserDataFilename() const {
    std::string name = "UserDataLevel" + std::to_string(levelIndex_) + "b" + std::to_string(build_);
    const int generation = ModelLevelInputs::generation();
    if (generation > 0) name += "user" + std::to_string(generation);
    return name;
}

// The undo and redo stacks are not written, so undo history does not survive a reload.
bool ModelLevel::saveUserData() const {
    morvane::Storage storage;
    storage.setValue(kKeyBuild, static_cast<int>(build_));
    storage.setValue(kKeySeq, userSequence_);
    storage.setValue(kKeyUsedStars, static_cast<int>(usedStars_));
    storage.setValue(kKeyCondsOff, condsOff_);
    storage.setValue(kKeySpendTime, spendTime_);
    return storage.saveDataToFile(getUserDataFilename());
}

bool ModelLevel::loadUserData() {
    morvane::Storage storage;
    const std::string name = getUserDataFilename();
    if (!storage.readDataFromFile(name)) return false;
    if (!hasExpectedKinds(storage)) {
        engine::logTagged("ModelLevel", "progress file " + name + " is damaged; starting afresh");
        return false;
    }
    // A file copied over from another build of the puzzle describes another grid.
    if (storage.find(kKeyBuild) != storage.end() && storage.getValueInt(kKeyBuild, build_) != build_) {
        engine::logTagged("ModelLevel", "progress file " + name + " was written for another build; starting afresh");
        return false;
    }
    // The default stands for a missing sequence, so a stored text equal to it is refused as well.
    std::string sequence = storage.getValueString(kKeySeq, "bad");
    if (sequence == "bad") return false;
    // A 5 x 5 puzzle needs exactly 25 characters; another length would put cell indices out of
    // step with the solution.
    if (sequence.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        engine::logTagged("ModelLevel", "progress file " + name + " does not fit the puzzle; starting afresh");
        return false;
    }
    // Members are assigned only after all checks have passed, so a false return leaves the model's
    // progress as it was.
    userSequence_ = std::move(sequence);
    usedStars_ = storage.getValueInt(kKeyUsedStars, 0);
    condsOff_ = storage.getValueVector(kKeyCondsOff, {});
    spendTime_ = storage.getValueFloat(kKeySpendTime, 0.0f);
    return true;
}

void ModelLevel::initUserData() {
    // The tutorial's entry has index -1, and its pages must not read or depend on a save file.
    if (levelIndex_ < 0) {
        loadUserData_forWiki();
        return;
    }
    if (!loadUserData()) resetUserData();
}

void ModelLevel::resetUserData() {
    condsOff_.clear();
    // Sized from the solution, because isGameComplete rejects a grid of any other length.
    userSequence_.assign(etalonSequence_.size(), '?');
    usedStars_ = 0;
    spendTime_ = 0.0f;
}
