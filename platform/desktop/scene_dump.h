#pragma once

// The running scene's tree as JSON, for scripts and bug reports: anyone can
// check what a screen shows without reading pixels. Positions and sizes are
// screen pixels from the top-left, the way a person (and a script) taps.

#include <string>

namespace engine {
class Node;
}

namespace desktop {

// The class of a node as the game names it ("LoaderScene", "Sprite").
std::string nodeClassName(const engine::Node& node);

// `screenHeight` turns the engine's y-up world into screen rows.
std::string dumpSceneTree(const engine::Node& root, float screenHeight);

}  // namespace desktop
