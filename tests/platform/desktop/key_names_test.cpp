/*
 * Checks the key tables from both ends: a code reported by SDL and a name written in a script must
 * resolve to the same engine key, and that key must turn back into the same name. A key outside
 * the tables gives an empty result on either route. The tests call free functions and share no
 * state.
 */
#include "platform/desktop/key_names.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/event_listener_desktop.h"

namespace {

// Every key the game answers to, as the window reports it and as a script
// names it: the two must meet in the same engine code.
TEST(KeyNames, TheWindowsKeysAndTheScriptsNamesMeet) {
    struct Case {
        int sdl;
        const char* name;
        int key;
    };
    // Letters are lower case as key codes but upper case as names: SDLK_x gives 'x', and
    // keyName('x') gives "X".
    const Case cases[] = {
        {SDLK_LEFT, "Left", engine::kKeyLeft},
        {SDLK_RIGHT, "Right", engine::kKeyRight},
        {SDLK_UP, "Up", engine::kKeyUp},
        {SDLK_DOWN, "Down", engine::kKeyDown},
        {SDLK_SPACE, "Space", engine::kKeySpace},
        {SDLK_BACKSPACE, "Backspace", engine::kKeyBackspace},
        {SDLK_ESCAPE, "Escape", engine::kKeyEscape},
        {SDLK_F1, "F1", engine::kKeyF1},
        {SDLK_F11, "F11", engine::kKeyF11},
        {SDLK_x, "X", 'x'},
        {SDLK_z, "Z", 'z'},
        {SDLK_y, "Y", 'y'},
        {SDLK_1, "1", '1'},
        {SDLK_6, "6", '6'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::keyFromSdl(c.sdl), c.key) << c.name;
        const auto chord = desktop::parseKeyChord(c.name);
        // An ASSERT, because the next line reads through the optional.
        ASSERT_TRUE(chord.has_value()) << c.name;
        EXPECT_EQ(chord->key, c.key) << c.name;
        EXPECT_EQ(desktop::keyName(c.key), c.name);
    }
}

TEST(KeyNames, ThePhonesBackKeyAndTheNumberPadFollowTheirKeyboardTwins) {
    EXPECT_EQ(desktop::keyFromSdl(SDLK_AC_BACK), engine::kKeyEscape);
    EXPECT_EQ(desktop::keyFromSdl(SDLK_KP_1), '1');
    EXPECT_EQ(desktop::keyFromSdl(SDLK_KP_6), '6');
}

TEST(KeyNames, KeysTheGameDoesNotUseAreLeftOut) {
    for (const int sdl : {SDLK_RETURN, SDLK_TAB, SDLK_LSHIFT, SDLK_LCTRL, SDLK_CAPSLOCK, SDLK_PRINTSCREEN}) {
        EXPECT_FALSE(desktop::keyFromSdl(sdl).has_value()) << sdl;
    }
}

TEST(KeyNames, ModifiersComeBeforeTheKey) {
    const auto chord = desktop::parseKeyChord("Ctrl+Shift+Z");
    ASSERT_TRUE(chord.has_value());
    EXPECT_EQ(chord->key, 'z');
    EXPECT_EQ(chord->modifiers, engine::kKeyModifierCtrl | engine::kKeyModifierShift);
    // In order: no text, a modifier without a key, an empty modifier, a modifier after the key, an
    // unknown modifier, a modifier in the key's place, and a key name that is not in the table.
    for (const char* bad : {"", "Shift+", "+Z", "Z+Shift", "Hyper+Z", "Shift+Shift", "Enter"}) {
        EXPECT_FALSE(desktop::parseKeyChord(bad).has_value()) << bad;
    }
}

}  // namespace
