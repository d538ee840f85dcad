#pragma once

// Sprite creation that never leaves a screen without its picture: a missing
// image becomes a visible dot and a framed warning in the log.

#include <string>

namespace engine {
class Sprite;
}

class StageExt {
public:
    // The sprite frame called `name`, else the image file `name`; when neither
    // exists, null if `silent`, otherwise a warning and a sprite of "dot-black.png".
    static engine::Sprite* createSpriteSafely(const std::string& name, bool silent);
};
