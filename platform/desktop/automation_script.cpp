/*
 * Turns the script's text into a list of steps, line by line. The first word picks an entry of the
 * grammar table, which tells whether the rest is a text or a run of numbers, and each number is
 * checked against its range before it is stored. Parsing stops at the first bad line. The steps
 * before that line stay in the result, so a caller has to check ok() before playing them.
 */
#include "platform/desktop/automation_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "platform/desktop/key_names.h"

namespace desktop {
namespace {

// What may follow a command. The two counts are inclusive: a drag has 4 or 5 numbers, the fifth
// being the optional step count. The counts are not consulted when takesText is set; open-puzzle
// is such a command and has its trailing number parsed separately.
struct Grammar {
    ScriptOp op;
    int minNumbers;
    int maxNumbers;
    bool takesText;
};

const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> table = {
        {"wait", {ScriptOp::Wait, 1, 1, false}},
        {"tap", {ScriptOp::Tap, 2, 2, false}},
        {"drag", {ScriptOp::Drag, 4, 5, false}},
        {"press", {ScriptOp::Press, 2, 2, false}},
        {"move", {ScriptOp::Move, 2, 2, false}},
        {"release", {ScriptOp::Release, 2, 2, false}},
        {"tap-node", {ScriptOp::TapNode, 1, 1, false}},
        {"tap-image", {ScriptOp::TapImage, 0, 0, true}},
        {"screenshot", {ScriptOp::Screenshot, 0, 0, true}},
        {"dump", {ScriptOp::Dump, 0, 0, true}},
        {"background", {ScriptOp::Background, 0, 0, false}},
        {"foreground", {ScriptOp::Foreground, 0, 0, false}},
        {"back", {ScriptOp::Back, 0, 0, false}},
        {"quit", {ScriptOp::Quit, 0, 0, false}},
        {"open-puzzle", {ScriptOp::OpenPuzzle, 0, 0, true}},
        {"right-drag", {ScriptOp::RightDrag, 4, 5, false}},
        {"middle-drag", {ScriptOp::MiddleDrag, 4, 5, false}},
        {"wheel", {ScriptOp::Wheel, 3, 3, false}},
        {"key", {ScriptOp::Key, 0, 0, true}},
        {"resize", {ScriptOp::Resize, 2, 2, false}},
    };
    return table;
}

// Leaves `out` as it was when the word is not a number.
bool parseNumber(const std::string& word, double& out) {
    const std::optional<double> value = engine::parseReal(word);
    if (!value) return false;
    out = *value;
    return true;
}

// Every number of the language has a range, checked in double before it is
// narrowed: a float cannot hold every tag, and a wait of 1e30 s would never
// count down by a frame.
constexpr double kMaxWaitSeconds = 24.0 * 60.0 * 60.0;
// The largest screen the host opens is 16384 pixels a side; a touch may
// start that far off it too.
constexpr double kMaxCoordinate = 16384.0;
constexpr double kMaxDragSteps = 10000.0;
constexpr double kMaxWheelSteps = 100.0;
// A window smaller than this has no room for a board; larger than the
// largest screen the host opens it cannot be.
constexpr double kMinScreenSide = 320.0;

// NaN fails this test because it does not equal itself. Infinity passes it, so callers need a
// range check as well.
bool isWhole(double v) { return v == std::floor(v); }

// Empty when `value`, the `index`th number of `op`, is in range; otherwise
// what the range is.
std::string rangeProblem(ScriptOp op, size_t index, double value) {
    // The index counts from 0, so index 2 is the third number of a line. Each test is written as
    // "inside the range", which makes NaN fail it and be refused.
    switch (op) {
        case ScriptOp::Wait:
            return value >= 0.0 && value <= kMaxWaitSeconds ? "" : "seconds from 0 to 86400";
        case ScriptOp::TapNode:
            // A double holds every int exactly, so both limits are exact: 2147483647 passes and
            // 2147483648 does not. The later cast to int depends on this.
            return isWhole(value) && value >= static_cast<double>(std::numeric_limits<int>::min()) &&
                           value <= static_cast<double>(std::numeric_limits<int>::max())
                       ? ""
                       : "a tag is a whole number from -2147483648 to 2147483647";
        case ScriptOp::Resize:
            return isWhole(value) && value >= kMinScreenSide && value <= kMaxCoordinate
                       ? ""
                       : "a screen side is a whole number of pixels from 320 to 16384";
        case ScriptOp::Wheel:
            if (index == 2) return std::fabs(value) <= kMaxWheelSteps ? "" : "wheel steps from -100 to 100";
            return std::fabs(value) <= kMaxCoordinate ? "" : "a screen pixel from -16384 to 16384";
        case ScriptOp::Drag:
        case ScriptOp::RightDrag:
        case ScriptOp::MiddleDrag:
            if (index == 4) {
                return isWhole(value) && value >= 1.0 && value <= kMaxDragSteps
                           ? ""
                           : "drag steps are a whole number from 1 to 10000";
            }
            // The first four numbers of a drag are pixels, like those of a tap.
            [[fallthrough]];
        default:
            // Commands without numbers get here too: the 5 of "quit 5" passes as a pixel and is
            // then refused by the count.
            return std::fabs(value) <= kMaxCoordinate ? "" : "a screen pixel from -16384 to 16384";
    }
}

}  // namespace

ScriptParse parseScript(const std::string& source, const std::string& fileName) {
    ScriptParse result;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments are counted too, so messages give the line an editor shows.
        ++lineNo;
        const std::string line = engine::trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = fileName + " line " + std::to_string(lineNo) + ": ";

        // Only the first gap splits the line, so a text may contain spaces: "tap-image big
        // star.png" gives the text "big star.png". A command on its own leaves `rest` empty.
        const auto space = line.find_first_of(" \t");
        const std::string command = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : engine::trimmed(line.substr(space));
        const auto found = grammar().find(command);
        if (found == grammar().end()) {
            result.error = where + "unknown command '" + command + "'";
            return result;
        }
        const Grammar& g = found->second;
        ScriptStep step;
        step.op = g.op;
        step.line = lineNo;

        if (g.takesText) {
            if (rest.empty()) {
                result.error = where + command + " needs a name";
                return result;
            }
            step.text = rest;
            if (g.op == ScriptOp::Key) {
                const std::optional<KeyChord> chord = parseKeyChord(rest);
                if (!chord) {
                    result.error = where + "key takes a letter, a digit or a key name (Left, Right, Up, Down, "
                                           "Space, Backspace, Escape, F1 to F12) with Ctrl+, Shift+ or Alt+ before it";
                    return result;
                }
                // For a key step the tag carries the key code instead of a node's tag; the text
                // keeps the chord as written.
                step.tag = chord->key;
                step.modifiers = chord->modifiers;
            }
            if (g.op == ScriptOp::OpenPuzzle) {
                // The text is split again here: "open-puzzle easy 12" gives the text "easy" and
                // the tag 12. A missing number or a third word is an error, so a list name cannot
                // contain spaces.
                std::istringstream words(rest);
                std::string list, idx, extra;
                double value = 0;
                words >> list >> idx;
                // The order matters: parseNumber fills `value` before its range is tested. The
                // tag's range is borrowed because the number ends up in the same int field.
                if (idx.empty() || (words >> extra) || !parseNumber(idx, value) ||
                    !rangeProblem(ScriptOp::TapNode, 0, value).empty()) {
                    result.error = where + "open-puzzle takes a list name and a whole puzzle number";
                    return result;
                }
                step.text = list;
                step.tag = static_cast<int>(value);
            }
            result.steps.push_back(step);
            continue;
        }

        std::istringstream words(rest);
        std::string word;
        std::vector<double> values;
        while (words >> word) {
            double value = 0;
            if (!parseNumber(word, value)) {
                result.error = where + "bad number '" + word + "' for " + command;
                return result;
            }
            // The count of numbers read so far is the index of this one. In "drag 0 0 10 10 0" the
            // last 0 has index 4 and is refused as a step count, while the first two are valid
            // pixels. Surplus numbers are range-checked as well, before the count is.
            if (const std::string problem = rangeProblem(g.op, values.size(), value); !problem.empty()) {
                result.error = where + "bad number '" + word + "' for " + command + ": " + problem;
                return result;
            }
            values.push_back(value);
        }
        const int n = static_cast<int>(values.size());
        // "drag 1 2" fails here with "drag takes 4 to 5 numbers, got 2".
        if (n < g.minNumbers || n > g.maxNumbers) {
            result.error = where + command + " takes " +
                           (g.minNumbers == g.maxNumbers ? std::to_string(g.minNumbers)
                                                         : std::to_string(g.minNumbers) + " to " +
                                                               std::to_string(g.maxNumbers)) +
                           " numbers, got " + std::to_string(n);
            return result;
        }
        for (const double v : values) step.numbers.push_back(static_cast<float>(v));
        // Taken from the double, not from the float stored above: 16777217 would become 16777216
        // as a float. The first value exists because the grammar demands exactly one.
        if (g.op == ScriptOp::TapNode) step.tag = static_cast<int>(values[0]);
        result.steps.push_back(step);
    }
    return result;
}

}  // namespace desktop
