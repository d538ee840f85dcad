#pragma once

// What both options screens share: the background, the logo at the top and
// the close button, a menu in the top-left corner.

#include <functional>

class DummyScene;

void drawOptionsFrame(DummyScene* screen, int closeTag, std::function<void()> onClose);
