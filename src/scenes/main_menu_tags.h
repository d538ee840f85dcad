#pragma once

// Tags of the main menu's nodes, for the automation scripts and the tests.

enum MainMenuTag : int {
    kTagMainMenuLogo = 450001,
    kTagMainMenuCountLine = 450002,
    kTagMainMenuExit = 450003,
    // The big buttons in their order: collections, online, last game.
    kTagMainMenuFirstButton = 450010,
};
