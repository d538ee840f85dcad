#pragma once

// The controls and texts of one how-to-play page: close, the arrows to the
// neighbouring pages, the title of the solving steps, the page text and, on
// the last page, the legend of every tool and the link to more examples.
// The tutorial's gameplay screen draws them instead of its toolbars.

#include <string>

class DummyScene;
class ModelLevel;

class WikiPage {
public:
    static constexpr int kLastSolvingStep = 7;
    static constexpr const char* kMoreSamplesPath = "/appts/howtoplayMore";

    // Draws the page of `model` onto `screen`; true when the page shows a
    // board (pages 1 to 8), which the screen then builds.
    static bool drawNavigationsAndData(DummyScene* screen, const ModelLevel& model);

    // "How to Solve Puzzle\nStep N / 7" for the solving steps, else empty.
    static std::string titleForPage(int page);
    // The game server's page of further examples in the player's language.
    static std::string moreSamplesUrl();

private:
    static void drawLegend(DummyScene* screen);
    static void drawMoreSamplesLink(DummyScene* screen);
};
