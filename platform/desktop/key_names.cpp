/*
 * Translates keys between three forms: names in a script, the engine's codes and SDL key codes.
 * Letters and digits are handled by arithmetic on their characters, and the other keys are found
 * by a linear search of one constant table that the lookups in both directions share. A chord is
 * read by peeling off modifiers up to the last '+' and looking up what remains as the key. Nothing
 * here keeps state between calls.
 */
#include "platform/desktop/key_names.h"

#include <SDL.h>

#include <array>
#include <cctype>

#include "engine/input/event_listener_desktop.h"

namespace desktop {
namespace {

// One key in all three forms; a new row makes it known to scripts and to the window at once, and
// the array size has to grow with it.
struct NamedKey {
    const char* name;
    int key;
    SDL_Keycode sdl;
};

// The keys that have no character of their own; letters and digits are
// their own names.
constexpr std::array<NamedKey, 20> kNamedKeys = {{
    {"Left", engine::kKeyLeft, SDLK_LEFT},
    {"Right", engine::kKeyRight, SDLK_RIGHT},
    {"Up", engine::kKeyUp, SDLK_UP},
    {"Down", engine::kKeyDown, SDLK_DOWN},
    {"Space", engine::kKeySpace, SDLK_SPACE},
    {"Backspace", engine::kKeyBackspace, SDLK_BACKSPACE},
    {"Escape", engine::kKeyEscape, SDLK_ESCAPE},
    {"F1", engine::kKeyF1, SDLK_F1},
    {"F2", engine::kKeyF1 + 1, SDLK_F2},
    {"F3", engine::kKeyF1 + 2, SDLK_F3},
    {"F4", engine::kKeyF1 + 3, SDLK_F4},
    {"F5", engine::kKeyF1 + 4, SDLK_F5},
    {"F6", engine::kKeyF1 + 5, SDLK_F6},
    {"F7", engine::kKeyF1 + 6, SDLK_F7},
    {"F8", engine::kKeyF1 + 7, SDLK_F8},
    {"F9", engine::kKeyF1 + 8, SDLK_F9},
    {"F10", engine::kKeyF1 + 9, SDLK_F10},
    {"F11", engine::kKeyF11, SDLK_F11},
    {"F12", engine::kKeyF12, SDLK_F12},
    // The phone's back key, where a keyboard has one.
    {"Back", engine::kKeyEscape, SDLK_AC_BACK},
}};

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold.
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A letter's code is its lower-case character, so "Z" and "z" both give 'z'. An empty name matches
// no row and gives nothing.
std::optional<int> keyOfName(const std::string& name) {
    const std::string wanted = lowered(name);
    if (wanted.size() == 1) {
        const char c = wanted[0];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (lowered(named.name) == wanted) return named.key;
    }
    return std::nullopt;
}

std::optional<unsigned> modifierOfName(const std::string& name) {
    const std::string wanted = lowered(name);
    if (wanted == "ctrl" || wanted == "control") return engine::kKeyModifierCtrl;
    if (wanted == "shift") return engine::kKeyModifierShift;
    if (wanted == "alt") return engine::kKeyModifierAlt;
    return std::nullopt;
}

}  // namespace

// For "Ctrl+Shift+Z" the loop sets two modifier bits and leaves "Z", which becomes 'z'. "Ctrl+"
// leaves an empty key name and is refused, as is any unknown word before a '+'. Repeating a
// modifier changes nothing.
std::optional<KeyChord> parseKeyChord(const std::string& chord) {
    KeyChord result;
    std::string rest = chord;
    for (auto plus = rest.find('+'); plus != std::string::npos; plus = rest.find('+')) {
        const std::optional<unsigned> modifier = modifierOfName(rest.substr(0, plus));
        if (!modifier) return std::nullopt;
        result.modifiers |= *modifier;
        rest = rest.substr(plus + 1);
    }
    const std::optional<int> key = keyOfName(rest);
    if (!key) return std::nullopt;
    result.key = *key;
    return result;
}

// The first matching row wins, so the code shared by "Escape" and "Back" is named "Escape"; the
// order of those rows matters. An unknown code gives an empty string.
std::string keyName(int key) {
    if (key >= 'a' && key <= 'z') return std::string(1, static_cast<char>(key - 'a' + 'A'));
    if (key >= '0' && key <= '9') return std::string(1, static_cast<char>(key));
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.name;
    }
    return "";
}

// SDL's codes for letters and digits are their ASCII characters, lower case for letters, so they
// pass through unchanged.
std::optional<int> keyFromSdl(int sdlKeycode) {
    if ((sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) || (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)) {
        return sdlKeycode;
    }
    // The number pad's digits pick colours as the row above the letters does.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9) return '1' + (sdlKeycode - SDLK_KP_1);
    // SDL numbers the pad's zero after its nine, so it does not fit the formula above, where
    // SDLK_KP_3 gives '1' + 2, which is '3'.
    if (sdlKeycode == SDLK_KP_0) return '0';
    for (const NamedKey& named : kNamedKeys) {
        if (named.sdl == sdlKeycode) return named.key;
    }
    return std::nullopt;
}

}  // namespace desktop
