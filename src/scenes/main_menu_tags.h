#pragma once

// Tags of the main menu's nodes, for the automation scripts and the tests.
// The exit button is the base scene's close button (DummyScene::kTagCloseButton).

enum MainMenuTag : int {
    kTagMainMenuLogo = 450001,
    kTagMainMenuCountLine = 450002,
    // The big buttons in their order: collections, online, last game.
    kTagMainMenuFirstButton = 450010,
};
