/*
 * Runs short scripts through the parser and the runner against a host that writes each request
 * into a log, then compares that log with the expected order. The runner is called once before
 * each frame: it carries out steps until one needs a frame to pass, which it reports as Running,
 * or until the script finishes, fails or quits. The tests add "frame" to the same log, so it also
 * shows which steps share a frame. The last two tests use a real scene, to check node lookup and
 * the conversion to screen coordinates.
 */
#include "platform/desktop/script_runner.h"

#include <gtest/gtest.h>

#include "engine/nodes/sprite.h"
#include "platform/desktop/key_names.h"
#include "platform/desktop/scene_dump.h"
#include "tests/support/engine_fixture.h"

namespace {

using desktop::ScriptRunner;

// Records what the runner asks for, frame by frame.
class RecordingHost : public desktop::ScriptHost {
public:
    void touchBegan(const engine::Vec2& p, engine::TouchButton button) override {
        // Indexed by the value of TouchButton, so the order must match the enum, and a new button
        // needs an entry here.
        const char* names[] = {"began", "began-right", "began-middle"};
        log.push_back(at(names[static_cast<int>(button)], p));
    }
    void touchMoved(const engine::Vec2& p) override { log.push_back(at("moved", p)); }
    void touchEnded(const engine::Vec2& p) override { log.push_back(at("ended", p)); }
    // The request is logged before the result is given, so a refused one still appears in the log.
    // The name fail.png is the way for a script to provoke a failure.
    bool screenshot(const std::string& f) override { log.push_back("shot " + f); return f != "fail.png"; }
    bool dump(const std::string& f) override { log.push_back("dump " + f); return true; }
    void background() override { log.push_back("background"); }
    void foreground() override { log.push_back("foreground"); }
    void scroll(const engine::Vec2& p, float steps) override {
        log.push_back(at("wheel", p) + " " + std::to_string(static_cast<int>(steps)));
    }
    void keyPressed(int key, unsigned modifiers) override {
        log.push_back("key " + desktop::keyName(key) + " " + std::to_string(modifiers));
    }
    void resize(int width, int height) override {
        log.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    void keyBack() override { log.push_back("back"); }
    bool openPuzzle(const std::string& list, int idx) override {
        log.push_back("open " + list + " " + std::to_string(idx));
        return list != "missing";
    }
    const engine::Node* runningScene() const override { return scene; }
    // The height against which y-up scene positions are flipped into the y-down points of a touch.
    float screenHeight() const override { return 800; }

    static std::string at(const char* what, const engine::Vec2& p) {
        // Fractions are cut off, not rounded: a move to 25,12.5 is logged as "25,12".
        return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y));
    }

    std::vector<std::string> log;
    const engine::Node* scene = nullptr;
};

ScriptRunner runnerFor(const std::string& source) {
    desktop::ScriptParse parsed = desktop::parseScript(source, "t.script");
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a parse error the runner is still built from whatever steps there are.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return ScriptRunner(parsed.steps, "t.script");
}

// Frames until the script ends, at most `limit`.
int framesToFinish(ScriptRunner& runner, RecordingHost& host, int limit = 1000) {
    for (int frame = 0; frame < limit; ++frame) {
        const ScriptRunner::Status status = runner.beforeFrame(host, 1.0f / 60.0f);
        // Any status but Running ends the count, failure and quitting included. The index equals
        // the number of frames played, so a script that ends in the first call gives 0; -1 means
        // the limit was reached.
        if (status != ScriptRunner::Status::Running) return frame;
        host.log.push_back("frame");
    }
    return -1;
}

TEST(ScriptRunner, WaitPlaysWholeFramesOfTheVirtualClock) {
    RecordingHost host;
    ScriptRunner runner = runnerFor("wait 1\nscreenshot a.png\nwait 0.5\n");
    // 60 frames for the first wait and 30 for the second; the screenshot between them takes none.
    EXPECT_EQ(framesToFinish(runner, host), 90);
    // The screenshot comes after exactly 60 frames.
    const auto shot = std::find(host.log.begin(), host.log.end(), "shot a.png");
    ASSERT_NE(shot, host.log.end());
    EXPECT_EQ(std::count(host.log.begin(), shot, "frame"), 60);
}

TEST(ScriptRunner, TheLongestWaitStillEndsOnTime) {
    RecordingHost host;
    // A day is 86400 * 60 = 5184000 frames, so the loop's bound of 6000000 leaves room to see a
    // late end. Adding 1/60 s to a float would drift: above 65536 floats lie 1/128 apart, and each
    // frame would add just 0.015625 s.
    ScriptRunner runner = runnerFor("wait 86400\n");
    int frames = 0;
    while (runner.beforeFrame(host, 1.0f / 60.0f) == ScriptRunner::Status::Running && frames < 6000000) ++frames;
    EXPECT_NEAR(frames, 86400 * 60, 1);
}

TEST(ScriptRunner, DragSpreadsItsMovesOverFrames) {
    RecordingHost host;
    ScriptRunner runner = runnerFor("drag 0 0 100 50 4\ntap 7 8\n");
    EXPECT_EQ(framesToFinish(runner, host), 4);
    // Each of the 4 moves covers a quarter of the way, 25 by 12.5. The touch begins before the
    // first frame, and the last move, the release and the whole tap fall into one call.
    const std::vector<std::string> expected = {"began 0,0", "frame", "moved 25,12", "frame", "moved 50,25",
                                               "frame", "moved 75,37", "frame", "moved 100,50",
                                               "ended 100,50", "began 7,8", "ended 7,8"};
    EXPECT_EQ(host.log, expected);
}

TEST(ScriptRunner, OtherMouseButtonsTheWheelAndKeysReachTheHost) {
    RecordingHost host;
    ScriptRunner runner = runnerFor("right-drag 0 0 10 0 1\nmiddle-drag 5 5 5 15 1\nwheel 30 40 -2\nkey ctrl+z\nkey q\n");
    EXPECT_EQ(framesToFinish(runner, host), 2);
    // Each one-move drag costs one frame; the wheel and the keys cost none. The number after a key
    // is its modifier mask, 1 for Ctrl and 0 for none, and "ctrl+z" in lower case is accepted.
    const std::vector<std::string> expected = {"began-right 0,0", "frame", "moved 10,0", "ended 10,0",
                                               "began-middle 5,5", "frame", "moved 5,15", "ended 5,15",
                                               "wheel 30,40 -2", "key Z 1", "key Q 0"};
    EXPECT_EQ(host.log, expected);
}

TEST(ScriptRunner, AResizeIsDrawnBeforeTheNextStep) {
    RecordingHost host;
    ScriptRunner runner = runnerFor("key Shift+Left\nresize 1920 1080\nscreenshot big.png\n");
    EXPECT_EQ(framesToFinish(runner, host), 1);
    // The resize gives up the rest of its call, so a frame at the new size passes before the
    // screenshot. The 2 after Left is the Shift bit.
    const std::vector<std::string> expected = {"key Left 2", "resize 1920x1080", "frame", "shot big.png"};
    EXPECT_EQ(host.log, expected);
}

TEST(ScriptRunner, FailuresNameTheLineAndStopTheScript) {
    RecordingHost host;
    ScriptRunner runner = runnerFor("wait 0\nscreenshot fail.png\nquit\n");
    // "wait 0" takes no frame, so the very first call already reaches the failing second line.
    // Calling again must keep the failure and not go on to quit.
    EXPECT_EQ(runner.beforeFrame(host, 1.0f / 60.0f), ScriptRunner::Status::Failed);
    EXPECT_EQ(runner.error(), "t.script line 2: cannot write screenshot fail.png");
    EXPECT_EQ(runner.beforeFrame(host, 1.0f / 60.0f), ScriptRunner::Status::Failed);

    ScriptRunner opens = runnerFor("open-puzzle offline-zoo 7\nopen-puzzle missing 1\n");
    EXPECT_EQ(opens.beforeFrame(host, 1.0f / 60.0f), ScriptRunner::Status::Failed);
    EXPECT_EQ(opens.error(), "t.script line 2: cannot open puzzle 1 of missing");
    // The log is shared by the three scripts here, so entries are counted from its end: the
    // refused "open missing 1" is last and this one stands before it.
    EXPECT_EQ(host.log[host.log.size() - 2], "open offline-zoo 7");

    ScriptRunner quits = runnerFor("background\nforeground\nback\nquit\ntap 1 1\n");
    EXPECT_EQ(quits.beforeFrame(host, 1.0f / 60.0f), ScriptRunner::Status::Quit);
    // Quit itself logs nothing and the tap after it must not run, so "back" stays the last entry.
    EXPECT_EQ(host.log.back(), "back");
    EXPECT_EQ(host.log[host.log.size() - 2], "foreground");
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the engine
// get a suite of their own.
class ScriptOnSceneTest : public EngineFixture {};

TEST_F(ScriptOnSceneTest, TapNodeAndTapImageFindTheFirstVisibleMatch) {
    engine::Scene* scene = showEmptyScene();
    engine::Node* hidden = engine::Node::create();
    hidden->setTag(42);
    // Shares tag 42 with the box and is added first, so a search that ignored visibility would
    // stop here.
    hidden->setVisible(false);
    scene->addChild(hidden);
    engine::Node* box = engine::Node::create();
    box->setContentSize(engine::Size(100, 40));
    box->setPosition(engine::Vec2(200, 700));  // bottom-left at y-up 700: the top 60 pixels of the screen
    box->setTag(42);
    scene->addChild(box);

    RecordingHost host;
    host.scene = scene;
    ScriptRunner runner = runnerFor("tap-node 42\ntap-node 7\n");
    EXPECT_EQ(runner.beforeFrame(host, 1.0f / 60.0f), ScriptRunner::Status::Failed);
    // The box's centre is 250,720 with y up, and 800 - 720 = 80 from the top.
    EXPECT_EQ(host.log[0], "began 250,80");
    EXPECT_EQ(runner.error(), "t.script line 2: no visible node with tag 7");

    engine::Vec2 at;
    EXPECT_FALSE(desktop::findNodeCentreByImage(*scene, "dot-black.png", 800, at));
}

TEST_F(ScriptOnSceneTest, DumpNamesClassesAndScreenGeometry) {
    engine::Scene* scene = showEmptyScene();
    engine::Node* box = engine::Node::create();
    box->setContentSize(engine::Size(100, 40));
    box->setPosition(engine::Vec2(200, 700));
    box->setTag(5);
    box->setName("box \"one\"");
    box->setScale(2.0f);
    scene->addChild(box, 3);

    const std::string json = desktop::dumpSceneTree(*scene, 800);
    EXPECT_EQ(json.rfind("{\"class\":\"Scene\"", 0), 0u) << json;
    // The position flips to y = 800 - 700 = 100. Scale 2 makes the box 200 x 80, so its top edge
    // lies at 800 - (700 + 80) = 20. The quotes in the name must come out escaped.
    EXPECT_NE(json.find("{\"class\":\"Node\",\"tag\":5,\"name\":\"box \\\"one\\\"\",\"z\":3,\"x\":200,\"y\":100,"
                        "\"left\":200,\"top\":20,\"width\":200,\"height\":80,\"scaleX\":2,\"scaleY\":2"),
              std::string::npos)
        << json;
    EXPECT_EQ(desktop::nodeClassName(*box), "Node");
}

}  // namespace
