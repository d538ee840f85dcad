/*
 * These tests walk the trail of selector pages that the scene manager keeps as a stack of path and
 * page. A change request names an operation, and the answer is the entry on top afterwards, or an
 * empty state when the trail has none. The stack lives in a singleton and outlasts a single test,
 * so the fixture clears it before and after.
 */
#include "managers/scene_manager.h"

#include <gtest/gtest.h>

namespace {

class SelectorPathTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::manager()->resetSelectorPathStack(); }
    void TearDown() override { SceneManager::manager()->resetSelectorPathStack(); }
    GameSelectorPathState change(int type, const std::string& path, int page) {
        return SceneManager::manager()->changeSelectorPathState(type, path, page);
    }
    size_t depth() const { return SceneManager::manager()->selectorPathStack().size(); }
};

TEST_F(SelectorPathTest, PushReplaceAndPopWalkTheTrail) {
    change(kGameSelectorChangePathTypeRoot, "offline", 0);
    change(kGameSelectorChangePathTypePush, "pack-a", 0);
    // Replace rewrites the top entry in place: the page goes from 0 to 1 while the depth stays at
    // 2 and the root below is untouched.
    GameSelectorPathState top = change(kGameSelectorChangePathTypeReplace, "pack-a", 1);
    EXPECT_EQ(top.path, "pack-a");
    EXPECT_EQ(top.page, 1);
    ASSERT_EQ(depth(), 2u);
    EXPECT_EQ(SceneManager::manager()->selectorPathStack()[0].path, "offline");

    top = change(kGameSelectorChangePathTypePop, "", 0);
    EXPECT_EQ(top.path, "offline");
    EXPECT_EQ(top.page, 0);
    // Popping the last entry leaves nothing to return to, so the answer is an empty path.
    top = change(kGameSelectorChangePathTypePop, "", 0);
    EXPECT_TRUE(top.path.empty());
    EXPECT_EQ(depth(), 0u);
}

TEST_F(SelectorPathTest, RootClearsAndEmptyTrailIgnoresReplaceAndPop) {
    change(kGameSelectorChangePathTypePush, "a", 3);
    change(kGameSelectorChangePathTypePush, "b", 4);
    // Root drops both pushed entries first, so the depth goes from 2 to 1 and not to 3.
    GameSelectorPathState top = change(kGameSelectorChangePathTypeRoot, "online", 2);
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(top.path, "online");
    EXPECT_EQ(top.page, 2);

    SceneManager::manager()->resetSelectorPathStack();
    EXPECT_TRUE(change(kGameSelectorChangePathTypeReplace, "x", 1).path.empty());
    EXPECT_TRUE(change(kGameSelectorChangePathTypePop, "", 0).path.empty());
    EXPECT_EQ(depth(), 0u);
}

TEST_F(SelectorPathTest, KeepAndUnknownTypesLeaveTheTrail) {
    // With an empty trail, Keep does not adopt the path it was given.
    EXPECT_TRUE(change(kGameSelectorChangePathTypeKeep, "ignored", 9).path.empty());
    change(kGameSelectorChangePathTypeRoot, "offline", 1);
    // The values 5 and -1 behave like Keep: the arguments are ignored and the current top is
    // returned.
    for (int type : {static_cast<int>(kGameSelectorChangePathTypeKeep), 5, -1}) {
        const GameSelectorPathState top = change(type, "other", 7);
        EXPECT_EQ(top.path, "offline") << type;
        EXPECT_EQ(top.page, 1) << type;
        EXPECT_EQ(depth(), 1u) << type;
    }
}

}  // namespace
