#pragma once

// The keys of the desktop by name, for the automation script ("Shift+Right",
// "Ctrl+Z", "F1"), and the window's keys (SDL key codes) in the engine's
// codes. One table holds both, so a script can press every key a player can.

#include <optional>
#include <string>

namespace desktop {

struct KeyChord {
    int key = 0;             // engine::KeyCode, or a lower-case letter or digit
    unsigned modifiers = 0;  // engine::KeyModifier bits
};

// "Ctrl+Shift+Z", "shift+right", "x", "F11": modifiers (Ctrl, Shift, Alt)
// joined by '+' before one key name; names are read in any case. Nothing
// for an unknown name or a chord without a key.
std::optional<KeyChord> parseKeyChord(const std::string& chord);

// The key's name as a script writes it ("Left", "Space", "Z", "5").
std::string keyName(int key);

// The engine's code for an SDL key code (SDL_Keycode); nothing for a key the
// game does not use.
std::optional<int> keyFromSdl(int sdlKeycode);

}  // namespace desktop
