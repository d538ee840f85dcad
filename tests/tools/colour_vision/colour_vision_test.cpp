// The colour distance and the dichromacy simulation behind the colour-blind
// report: CIEDE2000 against the published test pairs, and simulations that
// keep greys grey and fold red onto green as the deuteranope sees them.

#include <gtest/gtest.h>

#include "models/draw_tool_type.h"
#include "tools/colour_vision/colour_vision.h"

namespace {

using colour_vision::Lab;
using colour_vision::Vision;

TEST(ColourVisionTest, DeltaE2000MatchesThePublishedTestPairs) {
    struct Case {
        Lab x, y;
        double expected;
    };
    // Sharma, Wu and Dalal (2005), pairs 1, 2, 7, 17, 18, 19, 20 and 25.
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(colour_vision::deltaE2000(c.x, c.y), c.expected, 1e-4) << c.y.L << " " << c.y.a << " " << c.y.b;
        EXPECT_NEAR(colour_vision::deltaE2000(c.y, c.x), c.expected, 1e-4) << "symmetric";
    }
    EXPECT_EQ(colour_vision::deltaE2000({40, 10, -10}, {40, 10, -10}), 0.0);
}

TEST(ColourVisionTest, WhiteIsLabWhiteAndGreysStayGreyForEveryVision) {
    const Lab white = colour_vision::toLab(colour_vision::toLinear(engine::Color3B::white()));
    EXPECT_NEAR(white.L, 100.0, 1e-3);
    EXPECT_NEAR(white.a, 0.0, 1e-2);
    EXPECT_NEAR(white.b, 0.0, 1e-2);
    for (Vision vision : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        for (uint8_t level : {0, 150, 255}) {
            const auto grey = colour_vision::toLinear(engine::Color3B(level, level, level));
            const Lab seen = colour_vision::toLab(colour_vision::simulate(grey, vision));
            EXPECT_LT(colour_vision::deltaE2000(seen, colour_vision::toLab(grey)), 0.05) << int(level);
        }
    }
}

TEST(ColourVisionTest, TheDeuteranopeCannotTellTheRedFromTheGreen) {
    // Why the colours carry glyphs: apart for everyone else, all but equal here.
    const auto pairs = colour_vision::pairsSeenWith({kDrawToolColor2, kDrawToolColor3}, Vision::Deuteranopia);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_LT(pairs[0].deltaE2000, 5.0);
    EXPECT_GT(colour_vision::pairsSeenWith({kDrawToolColor2, kDrawToolColor3}, Vision::Normal)[0].deltaE2000, 50.0);
}

TEST(ColourVisionTest, PairsComeClosestFirstAndCoverEveryPair) {
    const auto pairs = colour_vision::pairsSeenWith(
        {kDrawToolColor1, kDrawToolColor2, kDrawToolColor3, kDrawToolColor4, kDrawToolColor5, kDrawToolColor9},
        Vision::Tritanopia);
    ASSERT_EQ(pairs.size(), 15u);
    for (size_t i = 1; i < pairs.size(); ++i) EXPECT_LE(pairs[i - 1].deltaE2000, pairs[i].deltaE2000);
}

}  // namespace
