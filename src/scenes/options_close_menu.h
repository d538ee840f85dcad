#pragma once

// The close button of the options screens: a menu in the top-left corner.

#include <functional>

namespace engine {
class Menu;
}
class DummyScene;

engine::Menu* addOptionsCloseMenu(DummyScene* screen, int tag, std::function<void()> onClose);
