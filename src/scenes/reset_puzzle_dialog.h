#pragma once

// The question asked before a puzzle's progress is thrown away, from the
// pause and the complete screens alike: "Reset?" with a yes and a no button.

#include <functional>

namespace engine {
class MenuItem;
}
class ModelLevel;

class ResetPuzzleDialog {
public:
    static constexpr int kTagYes = 101;
    static constexpr int kTagNo = 102;

    // Pops the dialog up over the running scene and plays the dialog sound;
    // `onClick` gets the button, then the dialog closes itself.
    static void show(const std::function<void(engine::MenuItem*)>& onClick);
    static bool isYes(const engine::MenuItem* button);
    // The answer: the click sound, and for yes a fresh, saved grid shown on
    // a new board, which replaces the asking screen.
    static void answer(const engine::MenuItem* button, ModelLevel* level);
};
