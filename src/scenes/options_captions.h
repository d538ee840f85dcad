#pragma once

// The white captions that hang below the buttons of the options screens.

#include <string>

namespace engine {
class Node;
}

// One-line captions take the factor 1.2, three-line ones 2.5, so that every
// caption sits below its button.
void addOptionsButtonCaption(engine::Node* button, const std::string& text, float heightFactor);
