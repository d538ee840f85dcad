/*
 * Exercises a key-value facade over the settings store: which value a read returns, which key a
 * write lands on and when changes are flushed to disk. With no scene bound, a plain set flushes at
 * once. With one bound, a save node in that scene waits for a quiet second, and unbinding or
 * binding another scene flushes early. Facade and store are shared by the whole process, so the
 * fixture resets both around a test and points the store at a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/scene.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/drive.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using morvane::Drive;

class DriveTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The test's name goes into the folder name so that two tests don't meet in one folder,
        // and leftovers of an aborted run are deleted first.
        folder_ = fs::temp_directory_path() /
                  ("drive-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        previous_ = engine::FileUtils::instance().getWritablePath();
        // The path has to change before the store is reset, or the store would go on with the
        // files of the previous folder.
        engine::FileUtils::instance().setWritablePath(folder_.string());
        store().reset();
        drive()->init();
        drive()->setKeyPrefix("uvm:");
    }
    void TearDown() override {
        drive()->init();
        store().reset();
        EngineFixture::TearDown();
        // The old path comes back only after the store and the engine have been reset, and the
        // folder is deleted last, when nothing should write to it again.
        engine::FileUtils::instance().setWritablePath(previous_);
        fs::remove_all(folder_);
    }
    static Drive* drive() { return Drive::shared(); }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
    // Counts from the reset in SetUp, so tests can compare with absolute numbers.
    uint64_t flushes() const { return store().flushCount(); }
    // A shown scene with the facade bound to it.
    engine::Scene* showBoundScene() {
        engine::Scene* scene = showEmptyScene();
        drive()->bindActiveScene(scene);
        return scene;
    }

    fs::path folder_;
    std::string previous_;
};

TEST_F(DriveTest, TheFirstReadOfAKeyFixesItsValue) {
    // The key isn't in the store, so the default 5 is returned and remembered; the later default 7
    // has no effect.
    EXPECT_EQ(drive()->getInt("x", 5), 5);
    EXPECT_EQ(drive()->getInt("x", 7), 5);
    EXPECT_FLOAT_EQ(drive()->getFloat("f", 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(drive()->getFloat("f", 9.0f), 0.25f);
    EXPECT_EQ(drive()->getString("s", "first"), "first");
    EXPECT_EQ(drive()->getString("s", "second"), "first");
    // Reads write nothing, and later changes of the store are not seen.
    EXPECT_FALSE(store().hasKey("uvm:x"));
    store().setIntegerForKey("uvm:x", 99);
    EXPECT_EQ(drive()->getInt("x", 0), 5);
    EXPECT_EQ(flushes(), 0u);
}

TEST_F(DriveTest, PlainKeysCarryThePrefixAndLowLevelKeysDoNot) {
    // Both entries are written straight to the store, before the facade reads them, since a first
    // read would fix the value.
    store().setIntegerForKey("uvm:hints", 12);
    store().setIntegerForKey("hints", 3);
    store().setStringForKey("uvm:Basic:UserID", "u-1");
    EXPECT_EQ(drive()->getInt("hints", 0), 12);
    EXPECT_EQ(drive()->getLowLevelInt("hints", 0), 3);
    EXPECT_EQ(drive()->getString("Basic:UserID", ""), "u-1");

    drive()->setFloat("ratio", 0.5f);
    EXPECT_FLOAT_EQ(store().getFloatForKey("uvm:ratio", 0.0f), 0.5f);
    drive()->setLowLevelString("raw", "text");
    EXPECT_EQ(store().getStringForKey("raw", ""), "text");
    EXPECT_FALSE(store().hasKey("uvm:raw"));
}

TEST_F(DriveTest, WithNoSceneBoundEveryChangeFlushesAtOnce) {
    drive()->setInt("a", 1);
    EXPECT_EQ(flushes(), 1u);
    drive()->setString("b", "two");
    EXPECT_EQ(flushes(), 2u);
    drive()->setInt("a", 1);  // unchanged: nothing to flush
    EXPECT_EQ(flushes(), 2u);
    EXPECT_FALSE(drive()->hasUnsavedChanges());

    // The flushed values are on disk.
    store().reset();
    // The reset has dropped the values held in memory, so these reads have to come from the file.
    EXPECT_EQ(store().getIntegerForKey("uvm:a", 0), 1);
    EXPECT_EQ(store().getStringForKey("uvm:b", ""), "two");
}

// Low-level sets only mark the data as changed, even with no scene bound, and leave the flush to
// an explicit save. A save with nothing pending isn't counted as a flush.
TEST_F(DriveTest, LowLevelSetsMarkUnsavedWithoutFlushing) {
    drive()->setLowLevelInt("k", 4);
    EXPECT_TRUE(drive()->hasUnsavedChanges());
    EXPECT_EQ(flushes(), 0u);
    drive()->saveVerbose();
    EXPECT_EQ(flushes(), 1u);
    drive()->saveLowLevelDataNow();  // nothing new
    EXPECT_EQ(flushes(), 1u);
}

TEST_F(DriveTest, ABurstFlushesOnceOneSecondAfterItsLastChange) {
    showBoundScene();
    drive()->setInt("a", 1);
    advance(0.5f);
    drive()->setInt("a", 2);
    // This is 1.45 s after the first set, so a timer that had not been restarted by the second
    // would already have fired.
    advanceFrames(57);  // 0.95 s after the second set
    EXPECT_EQ(flushes(), 0u);
    EXPECT_TRUE(drive()->hasUnsavedChanges());
    advanceFrames(5);  // 1.03 s
    EXPECT_EQ(flushes(), 1u);
    EXPECT_FALSE(drive()->hasUnsavedChanges());
    advance(3.0f);
    EXPECT_EQ(flushes(), 1u);
}

TEST_F(DriveTest, SettingTheSameValueWritesNothingButRestartsTheTimer) {
    showBoundScene();
    drive()->setInt("a", 1);
    // Planted behind the facade's back: if the repeated set wrote to the store, the 50 would turn
    // back into 1.
    store().setIntegerForKey("uvm:a", 50);  // someone else's write, to see ours
    advance(0.5f);
    drive()->setInt("a", 1);
    EXPECT_EQ(store().getIntegerForKey("uvm:a", 0), 50);
    // Still unsaved because of the first set; the repeated one merely moves the flush to a second
    // after itself.
    EXPECT_TRUE(drive()->hasUnsavedChanges());
    advanceFrames(57);
    EXPECT_EQ(flushes(), 0u);
    advanceFrames(5);
    EXPECT_EQ(flushes(), 1u);
}

TEST_F(DriveTest, UnbindingAnotherSceneChangesNothing) {
    engine::Scene* bound = showBoundScene();
    engine::Scene* other = engine::Scene::create();
    drive()->setInt("a", 1);
    // Neither a scene that isn't bound nor null may end the binding or bring the flush forward;
    // the running timer still saves after its second.
    drive()->unbindActiveScene(other);
    drive()->unbindActiveScene(nullptr);
    EXPECT_EQ(flushes(), 0u);
    EXPECT_EQ(drive()->getBoundScene(), bound);
    EXPECT_TRUE(drive()->hasUnsavedChanges());
    advance(1.1f);
    EXPECT_EQ(flushes(), 1u);
}

TEST_F(DriveTest, LeavingTheBoundSceneFlushesAndTakesTheSaveNodeAway) {
    engine::Scene* scene = showBoundScene();
    engine::Node* saveNode = drive()->getSaveNode();
    ASSERT_NE(saveNode, nullptr);
    EXPECT_EQ(saveNode->getParent(), scene);
    // Counted with the save node in place, so one child less after unbinding means that only this
    // node went.
    const size_t children = scene->getChildrenCount();

    drive()->setInt("a", 1);
    drive()->unbindActiveScene(scene);
    EXPECT_EQ(flushes(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
    EXPECT_EQ(drive()->getBoundScene(), nullptr);
    EXPECT_EQ(drive()->getSaveNode(), nullptr);
    // Waits past the old deadline to show that the removed timer doesn't flush a second time.
    advance(2.0f);
    EXPECT_EQ(flushes(), 1u);
}

TEST_F(DriveTest, BindingANewSceneFlushesTheOldOnesChangesAtOnce) {
    engine::Scene* first = showBoundScene();
    drive()->setInt("a", 1);
    engine::Scene* second = show(engine::Scene::create());
    drive()->bindActiveScene(second);
    EXPECT_EQ(flushes(), 1u);
    EXPECT_EQ(drive()->getBoundScene(), second);
    EXPECT_EQ(drive()->getSaveNode()->getParent(), second);
    (void)first;

    drive()->setInt("a", 2);
    // The second change waits on the new scene's own timer, which makes it the second flush.
    advance(1.1f);
    EXPECT_EQ(flushes(), 2u);
}

TEST_F(DriveTest, ASceneDestroyedWhileBoundLeavesNoDanglingTimer) {
    // A bare node that is never shown, so its life depends only on the references handled here.
    engine::Node* scene = engine::Node::create();
    scene->retain();
    drive()->bindActiveScene(scene);
    drive()->setInt("a", 1);  // waits on the scene's timer
    advance(0.1f);
    // Unlike unbinding, destruction flushes nothing: the change to a stays pending, and the facade
    // must forget the scene and its save node by itself.
    scene->release();
    advance(0.1f);  // the pool lets go of its reference too
    EXPECT_EQ(drive()->getBoundScene(), nullptr);
    EXPECT_EQ(drive()->getSaveNode(), nullptr);

    drive()->setInt("b", 2);  // no screen: at once, with the change that was waiting
    // One flush carries both a and b, as the set of b finds no scene and saves at once.
    EXPECT_EQ(flushes(), 1u);
    EXPECT_FALSE(drive()->hasUnsavedChanges());

    engine::Scene* next = showBoundScene();
    EXPECT_EQ(drive()->getBoundScene(), next);
}

}  // namespace
