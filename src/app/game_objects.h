#pragma once

// The game's process-wide objects (the settings facade, the managers, the
// gateways) are reached through their own accessors, Drive::shared(),
// OptionsManager::manager() and the like. This is the one place that knows
// all of them: the launch makes them here in the order they depend on each
// other, and tests return every one of them to a fresh launch's state with a
// single call instead of re-initialising them by hand.

class GameObjects {
public:
    // The settings key prefix the game's facade writes under.
    static constexpr const char* kSettingsKeyPrefix = "uvm:";

    // Makes every object, lower ones first, and sets it to its launch state.
    // The host has chosen the writable folder and the settings file before.
    static void createAll();

    // As a restart of the game would: forgets the settings held in memory
    // (the next reads come from the writable folder's files), then returns
    // every object, in the launch order, to its launch state.
    static void resetAll();
};
