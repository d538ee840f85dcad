#pragma once

// Tags of the selector's nodes, for the automation scripts and the tests.

enum GameSelectorTag : int {
    kTagSelectorClose = 460001,
    kTagSelectorPrevPage = 460002,
    kTagSelectorNextPage = 460003,
    kTagSelectorFirstRow = 460004,
    kTagSelectorSecondRow = 460005,
    // Items by their place on the page: the first is 460010.
    kTagSelectorFirstItem = 460010,
};
