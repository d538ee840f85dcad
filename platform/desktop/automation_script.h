#pragma once

// The automation script: a line per step, for tests, demos and bug reports.
//
//   wait SECONDS            play the game for that long
//   tap X Y                 press and release at a screen pixel (from the top-left)
//   drag X1 Y1 X2 Y2 [STEPS]
//   right-drag X1 Y1 X2 Y2 [STEPS] | middle-drag ...   the same with another mouse button
//   wheel X Y STEPS         turn the mouse wheel over a pixel (positive: away from the user)
//   key CHORD               press a key: a letter, a digit, Left, Right, Up, Down, Space,
//                           Backspace, Escape or F1..F12, after modifiers: "Shift+Right", "Ctrl+Z"
//   resize W H              the window takes that size in pixels, as a player's drag would
//   press X Y | move X Y | release X Y
//   tap-node TAG            tap the centre of the first visible node with the tag
//   tap-image NAME          ... or of the first visible node showing that image
//   screenshot FILE         write what is on screen as PNG
//   dump FILE               write the running scene's tree as JSON
//   open-puzzle LIST IDX    open puzzle IDX of the offline pack LIST, as the selector would
//   background | foreground | back | quit
//
// Blank lines and lines starting with '#' are skipped.

#include <string>
#include <vector>

namespace desktop {

enum class ScriptOp { Wait, Tap, Drag, Press, Move, Release, TapNode, TapImage, Screenshot, Dump,
                      Background, Foreground, Back, Quit, OpenPuzzle,
                      RightDrag, MiddleDrag, Wheel, Key, Resize };

struct ScriptStep {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;              // 1-based, for messages
    std::vector<float> numbers; // coordinates, seconds or steps
    int tag = 0;
    std::string text;          // file or image name
    unsigned modifiers = 0;    // of a key: engine::KeyModifier bits
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    std::string error;  // names the line; empty on success
    bool ok() const { return error.empty(); }
};

ScriptParse parseScript(const std::string& source, const std::string& fileName);

}  // namespace desktop
