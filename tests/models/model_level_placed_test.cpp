#include <gtest/gtest.h>

#include "models/cell_values.h"
#include "models/model_level.h"
#include "models_fixture.h"

namespace {

class ModelLevelPlacedTest : public ModelsFixture {};

TEST_F(ModelLevelPlacedTest, ProvenCluesOfAPartlySolvedGridAreTaggedByRowAndColumn) {
    // Rows: [1] [3 1] [4] [1 1] [1 1]; columns: [4] [3] [4] [1] [1].
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(41, 1, 5, 5, "0100011101111101010010100")));
    const char* grid = "?1???"
                       "111??"
                       "?????"
                       "1?1??"
                       "????1";
    for (int i = 0; i < 25; ++i) {
        level.setUserPenColorByPoint(engine::Vec2(static_cast<float>(i % 5), static_cast<float>(i / 5)),
                                     CellValues::valueOf(grid[i]));
    }
    const auto row = [](int clue, int r) { return ModelLevel::__getTagByLCondPoint(engine::Vec2(clue, r)); };
    const auto column = [](int c, int clue) { return ModelLevel::__getTagByTCondPoint(engine::Vec2(c, clue)); };
    // Row 2's 1 is not painted yet. Row 5's last cell is a mistake, but the
    // marks alone say a cell at the edge can only be the last 1, and the
    // solution is never asked; column 5's single 1 the same.
    EXPECT_EQ(level.getProvenPlacedCondTags(),
              (std::vector<int32_t>{row(0, 0), row(0, 1), row(0, 3), row(1, 3), row(1, 4), column(4, 0)}));
}

}  // namespace
