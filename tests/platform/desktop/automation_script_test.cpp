/*
 * Feeds script texts to the parser and checks the steps or the error it returns. A script holds
 * one command per line, and every step carries an operation plus the fields that operation uses:
 * numbers, a tag, a text or key modifiers. The second argument names the script and starts each
 * error message, followed by the line number. The tests pair values just inside each range with
 * values just outside it.
 */
#include "platform/desktop/automation_script.h"

#include <gtest/gtest.h>

#include "engine/input/event_listener_desktop.h"

using desktop::parseScript;
using desktop::ScriptOp;

// The comment and the blank line produce no step, which leaves 15 steps, indexed in script order.
TEST(AutomationScript, ParsesEveryCommand) {
    const auto r = parseScript(
        "# a demo\n"
        "wait 1.5\n"
        "tap 10 20\n"
        "\n"
        "drag 1 2 3 4\n"
        "drag 1 2 3 4 7\n"
        "press 5 6\nmove 7 8\nrelease 9 10\n"
        "tap-node 1000005\n"
        "tap-image tools/tool-pen.png\n"
        "screenshot out dir/shot.png\n"
        "dump tree.json\n"
        "background\nforeground\nquit\n"
        "open-puzzle offline-first-steps 101\n",
        "s");
    ASSERT_TRUE(r.ok()) << r.error;
    // The checks below index into the steps, so a wrong count has to stop the test here.
    ASSERT_EQ(r.steps.size(), 15u);
    EXPECT_EQ(r.steps[0].op, ScriptOp::Wait);
    EXPECT_FLOAT_EQ(r.steps[0].numbers[0], 1.5f);
    EXPECT_EQ(r.steps[0].line, 2);
    EXPECT_EQ(r.steps[2].numbers.size(), 4u);
    // The fifth number of a drag is optional and sets how many steps the drag takes. Without it
    // the list stays at four, so a reader must check the size first.
    EXPECT_EQ(r.steps[3].numbers.size(), 5u);
    EXPECT_EQ(r.steps[7].tag, 1000005);
    EXPECT_EQ(r.steps[8].text, "tools/tool-pen.png");
    EXPECT_EQ(r.steps[9].text, "out dir/shot.png");  // names may hold spaces
    EXPECT_EQ(r.steps[13].op, ScriptOp::Quit);
    EXPECT_EQ(r.steps[14].op, ScriptOp::OpenPuzzle);
    // The command has two arguments of different kinds: the list name goes into the text and the
    // puzzle number into the tag.
    EXPECT_EQ(r.steps[14].text, "offline-first-steps");
    EXPECT_EQ(r.steps[14].tag, 101);
}

// Several cases fail for different reasons although they look alike. 1e39 is a valid double but
// exceeds the largest float, about 3.4e38, 1e400 exceeds a double as well, and 1e30 fits a float
// but lies far outside the range. Words after a command without arguments are read as numbers,
// which is why "quit now" complains about the number 'now'.
TEST(AutomationScript, ErrorsNameTheLine) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "s line 2: unknown command 'jump'"},
        {"tap 1 x\n", "s line 1: bad number 'x' for tap"},
        {"tap 1\n", "s line 1: tap takes 2 numbers, got 1"},
        {"drag 1 2 3\n", "s line 1: drag takes 4 to 5 numbers, got 3"},
        {"drag 1 2 3 4 0\n", "s line 1: bad number '0' for drag: drag steps"},
        {"wait -1\n", "s line 1: bad number '-1' for wait"},
        {"wait nan\n", "s line 1: bad number 'nan' for wait"},
        {"tap-node 1.5\n", "s line 1: bad number '1.5' for tap-node: a tag is a whole number"},
        // A float rounds this one up to 2^31, which no int holds.
        {"tap-node 2147483648\n", "s line 1: bad number '2147483648' for tap-node"},
        {"wait 1\nwait 1e39\n", "s line 2: bad number '1e39' for wait: seconds from 0 to 86400"},
        {"wait 1e30\n", "s line 1: bad number '1e30' for wait"},
        {"wait 86400.5\n", "s line 1: bad number '86400.5' for wait"},
        {"wait 1e400\n", "s line 1: bad number '1e400' for wait"},
        {"tap 1e39 -1e39\n", "s line 1: bad number '1e39' for tap: a screen pixel from -16384 to 16384"},
        {"drag 1 2 3 -16385\n", "s line 1: bad number '-16385' for drag"},
        {"press 16385 0\n", "s line 1: bad number '16385' for press"},
        {"drag 1 2 3 4 10001\n", "s line 1: bad number '10001' for drag: drag steps"},
        {"screenshot\n", "s line 1: screenshot needs a name"},
        {"quit now\n", "s line 1: bad number 'now' for quit"},
        {"key ctrl+\n", "s line 1: key takes a letter, a digit or a key name"},
        {"key meta+z\n", "s line 1: key takes a letter, a digit or a key name"},
        {"key Ctrl+Enter\n", "s line 1: key takes a letter, a digit or a key name"},
        {"key F13\n", "s line 1: key takes a letter, a digit or a key name"},
        {"key Shift+\n", "s line 1: key takes a letter, a digit or a key name"},
        {"resize 1920\n", "s line 1: resize takes 2 numbers, got 1"},
        {"resize 1920 1080.5\n", "s line 1: bad number '1080.5' for resize: a screen side"},
        {"resize 319 1080\n", "s line 1: bad number '319' for resize: a screen side"},
        {"resize 1920 16385\n", "s line 1: bad number '16385' for resize: a screen side"},
        {"wheel 1 2\n", "s line 1: wheel takes 3 numbers, got 2"},
        {"wheel 1 2 1000\n", "s line 1: bad number '1000' for wheel: wheel steps from -100 to 100"},
        {"right-drag 1 2 3 4 0\n", "s line 1: bad number '0' for right-drag: drag steps"},
        {"open-puzzle offline-zoo\n", "s line 1: open-puzzle takes a list name and a whole puzzle number"},
        {"open-puzzle offline-zoo 1.5\n", "s line 1: open-puzzle takes a list name"},
        {"open-puzzle offline-zoo 1 2\n", "s line 1: open-puzzle takes a list name"},
    };
    for (const Case& c : cases) {
        const auto r = parseScript(c.source, "s");
        EXPECT_FALSE(r.ok()) << c.source;
        // Only the start of the message is compared, since rfind with position 0 can match nowhere
        // else. An expected text may therefore leave out the explanation at the end.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
    }
}

// Both ends of a range belong to it. The nearest refused values are in the error table above, such
// as 86400.5 seconds, pixel -16385 and 10001 drag steps.
TEST(AutomationScript, TheEdgesOfEveryRangeAreAccepted) {
    const auto r = parseScript(
        "tap-node 2147483647\ntap-node -2147483648\nwait 86400\nwait 0\n"
        "tap -16384 16384\ndrag 0 0 16384 16384 10000\n",
        "s");
    ASSERT_TRUE(r.ok()) << r.error;
    // A tag must arrive exactly. A float holds only 24 significant bits and would turn 2147483647
    // into 2147483648.
    EXPECT_EQ(r.steps[0].tag, 2147483647);
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int,
    // and the minus sign is applied only afterwards.
    EXPECT_EQ(r.steps[1].tag, -2147483647 - 1);
    EXPECT_FLOAT_EQ(r.steps[2].numbers[0], 86400.0f);
    EXPECT_FLOAT_EQ(r.steps[4].numbers[0], -16384.0f);
}

// Letters are stored in lower case and an upper-case letter does not imply Shift: "key X" gives
// 'x' with no modifiers, and only "Shift+" sets the bit. Several modifiers are combined with a
// bitwise or. F4 is expected at F1 + 3, so the function key codes have to stay consecutive.
TEST(AutomationScript, KeyStepsNameKeysAndModifiersInAnyCase) {
    struct Case {
        const char* line;
        int key;
        unsigned modifiers;
    };
    const Case cases[] = {
        {"key Left", engine::kKeyLeft, 0},
        {"key Right", engine::kKeyRight, 0},
        {"key up", engine::kKeyUp, 0},
        {"key DOWN", engine::kKeyDown, 0},
        {"key Space", engine::kKeySpace, 0},
        {"key X", 'x', 0},
        {"key x", 'x', 0},
        {"key Backspace", engine::kKeyBackspace, 0},
        {"key Escape", engine::kKeyEscape, 0},
        {"key F1", engine::kKeyF1, 0},
        {"key F11", engine::kKeyF11, 0},
        {"key 6", '6', 0},
        {"key Shift+Right", engine::kKeyRight, engine::kKeyModifierShift},
        {"key Ctrl+Z", 'z', engine::kKeyModifierCtrl},
        {"key ctrl+z", 'z', engine::kKeyModifierCtrl},
        {"key Ctrl+Shift+Z", 'z', engine::kKeyModifierCtrl | engine::kKeyModifierShift},
        {"key Alt+F4", engine::kKeyF1 + 3, engine::kKeyModifierAlt},
    };
    for (const Case& c : cases) {
        const auto r = parseScript(c.line, "s");
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
        ASSERT_EQ(r.steps.size(), 1u);
        EXPECT_EQ(r.steps[0].op, ScriptOp::Key) << c.line;
        EXPECT_EQ(r.steps[0].tag, c.key) << c.line;
        EXPECT_EQ(r.steps[0].modifiers, c.modifiers) << c.line;
    }
}

// Sides are kept as floats, which hold whole numbers of this size exactly. The limits 320 and
// 16384 are accepted, while 319 and 16385 appear among the errors.
TEST(AutomationScript, ResizeTakesTheNewSizeInPixels) {
    const auto r = parseScript("resize 1920 1080\nresize 320 16384\n", "s");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.steps[0].op, ScriptOp::Resize);
    EXPECT_FLOAT_EQ(r.steps[0].numbers[0], 1920.0f);
    EXPECT_FLOAT_EQ(r.steps[0].numbers[1], 1080.0f);
    EXPECT_FLOAT_EQ(r.steps[1].numbers[1], 16384.0f);
}
