/*
 * Pins the exact output of the time, URL and random id helpers with value tables and fixed random
 * seeds. The id tests rely on the generator being shared global state: seeding it again replays
 * the same draws, so an expected id can be built by hand first.
 */
#include <gtest/gtest.h>

#include <string>

#include "helpers/helper_convertor.h"
#include "helpers/helper_logic.h"
#include "lib/helper.h"

namespace {

// Hours show up from 3600 seconds on, and minutes are then padded: 3599 gives 59:59 but 3661 gives
// 1:01:01. Negative input counts as zero.
TEST(HelperConvertor, SecondsToTime) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},      {59, "0:59"},       {61, "1:01"},       {3599, "59:59"},
        {3600, "1:00:00"}, {3661, "1:01:01"}, {36000 + 59, "10:00:59"}, {-5, "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(HelperConvertor::secondsToTime(c.seconds), c.text) << c.seconds;
}

TEST(HelperLogic, UrlEncode) {
    const struct {
        // A std::string built with an explicit length carries the zero byte of the a, zero, b
        // case; a C string would end before it.
        std::string in;
        std::string out;
    } cases[] = {
        {"a b=c&d", "a%20b%3dc%26d"},
        {"-_.~", "-_.~"},
        {"AZaz09", "AZaz09"},
        {"\xC3\xA9", "%c3%a9"},
        {"/?#+%", "%2f%3f%23%2b%25"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HelperLogic::urlEncode(c.in), c.out) << c.in;
}

TEST(HelperLogic, GenerateIdDrawsOneHexDigitPerCharacter) {
    morvane::Helper::initRandSeeds(77);
    std::string expected;
    for (int i = 0; i < 6; ++i) expected.push_back("0123456789ABCDEF"[morvane::Helper::getRandInt(0, 15)]);

    morvane::Helper::initRandSeeds(77);
    const std::string id = HelperLogic::generateID(6);
    EXPECT_EQ(id, expected);
    EXPECT_EQ(id.size(), 6u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(HelperLogic, GenerateIdUsesEveryDigitAndNothingElse) {
    morvane::Helper::initRandSeeds(5);
    const std::string id = HelperLogic::generateID(2000);
    ASSERT_EQ(id.size(), 2000u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // With the seed fixed, the 2000 draws are the same on each run, so this can't fail by chance
    // now and then.
    for (char digit : std::string("0123456789ABCDEF")) EXPECT_NE(id.find(digit), std::string::npos) << digit;
    EXPECT_EQ(HelperLogic::generateID(0), "");
    EXPECT_EQ(HelperLogic::generateID(-3), "");
}

}  // namespace
