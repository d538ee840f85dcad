/*
 * Pins the general helpers to exact results: random numbers, platform and language names,
 * splitting and replacing text. The random tests compare with lrand48, which the helper is
 * expected to draw from, so seeding both ways with one number must give matching sequences. That
 * generator is global, and a test therefore seeds it before it draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>

#include "engine/base/clock.h"
#include "lib/helper.h"

namespace {

using morvane::Helper;

TEST(HelperRandomTest, RangesFollowTheGeneratorExactly) {
    srand48(1234);
    // The raw draws are collected first, because the helper uses the same generator and would
    // otherwise take numbers from this sequence.
    std::vector<long> raw;
    for (int i = 0; i < 50; ++i) raw.push_back(lrand48());

    Helper::initRandSeeds(1234);
    // The range from 10 to 25 holds 16 values, so a draw is reduced modulo 16 and moved up by 10;
    // a raw 35 gives 13.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Helper::getRandInt(10, 25), 10 + raw[i] % 16) << i;
}

TEST(HelperRandomTest, RangeEndsAreIncludedAndNeverPassed) {
    Helper::initRandSeeds(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(Helper::getRandInt(5, 5), 5);
        const int v = Helper::getRandInt(0, 15);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 15);
        seen.insert(v);
        // Ends given in the wrong order cover the same range as 0 to 15.
        const int reversed = Helper::getRandInt(15, 0);
        ASSERT_GE(reversed, 0);
        ASSERT_LE(reversed, 15);
        const int negative = Helper::getRandInt(-3, 3);
        ASSERT_GE(negative, -3);
        ASSERT_LE(negative, 3);
        Helper::getRandInt(INT_MIN, INT_MAX);  // a span wider than int must not overflow
    }
    // All 16 values came up in 2000 draws, so both ends can be reached.
    EXPECT_EQ(seen.size(), 16u);
}

TEST(HelperRandomTest, FloatsStayInTheirHalfOpenInterval) {
    Helper::initRandSeeds(99);
    for (int i = 0; i < 2000; ++i) {
        const float unit = Helper::getRandFloat();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float factor = Helper::getRandFloat(0.8f, 1.5f);
        ASSERT_GE(factor, 0.8f);
        ASSERT_LT(factor, 1.5f);
    }
    srand48(5);
    // lrand48 stays below 2147483648, so dividing by that number gives a fraction that starts at 0
    // and stays under 1.
    const double expected = static_cast<double>(lrand48()) / 2147483648.0;
    Helper::initRandSeeds(5);
    EXPECT_FLOAT_EQ(Helper::getRandFloat(), static_cast<float>(expected));
}

TEST(HelperRandomTest, RandStringIsTimeThenSixDigitFraction) {
    // A fixed clock makes the time part of the string predictable.
    engine::Clock::install(std::make_shared<engine::FixedClock>(1766448000));
    Helper::initRandSeeds(3);
    const std::string tag = Helper::getRandString();
    // Taken out before the check, so that later tests don't run with the frozen time whatever the
    // result.
    engine::Clock::install(nullptr);
    // The fraction is printed with six decimals, and one just below 1 may be rounded up to
    // 1.000000, hence the 0 or 1 before its point.
    EXPECT_TRUE(std::regex_match(tag, std::regex(R"(1766448000\.[01]\.\d{6})"))) << tag;
}

// Numbers outside 0 to 11 give undefined on either side. Without an argument the helper names the
// platform it runs on, so the last line holds on Linux.
TEST(HelperTablesTest, PlatformNames) {
    const std::pair<int, const char*> cases[] = {
        {0, "windows"}, {1, "linux"}, {2, "mac"},   {3, "android"},  {4, "iphone"},      {5, "ipad"},
        {6, "blackberry"}, {7, "nacl"}, {8, "emscripten"}, {9, "tizen"}, {10, "winrt"}, {11, "wp8"},
        {12, "undefined"}, {-1, "undefined"}};
    for (const auto& [platform, name] : cases) EXPECT_EQ(Helper::getTargetPlatformName(platform), name) << platform;
    EXPECT_EQ(Helper::getTargetPlatformName(), "linux");
}

// Codes exist for 0 to 14; 15 is the first number beyond the table and gives xx, as do negative
// ones.
TEST(HelperTablesTest, LanguageCodes) {
    const std::pair<int, const char*> cases[] = {
        {0, "en"},  {1, "zh"},  {2, "fr"},  {3, "it"},  {4, "de"},  {5, "es"},  {6, "nl"}, {7, "ru"},
        {8, "kr"},  {9, "ja"},  {10, "hi"}, {11, "pt"}, {12, "ar"}, {13, "np"}, {14, "pl"}, {15, "xx"},
        {-1, "xx"}, {100, "xx"}};
    for (const auto& [language, code] : cases) EXPECT_EQ(Helper::getLanguageTypeCode(language), code) << language;
}

// The delimiter ends a piece the way a newline ends a line. A trailing one therefore adds no empty
// piece, so a;b; gives two, while a leading or doubled one does leave an empty piece.
TEST(HelperTextTest, SplitStringReadsPiecesAsLines) {
    struct Case {
        std::string text;
        char delimiter;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", ';', {}},
        {"a", ';', {"a"}},
        {"a;b;c", ';', {"a", "b", "c"}},
        {"a;b;", ';', {"a", "b"}},
        {";a", ';', {"", "a"}},
        {"a;;b", ';', {"a", "", "b"}},
        {";", ';', {""}},
        {";;", ';', {"", ""}},
        {"1-5:2", ':', {"1-5", "2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::splitString(c.text, c.delimiter), c.pieces) << c.text;
}

// The search goes on behind the inserted text. Replacing a with aa in aaa therefore stops at six
// letters instead of running forever, and aaaa with aa replaced by a gives aa, which isn't reduced
// again.
TEST(HelperTextTest, ReplaceAllContinuesAfterEachReplacement) {
    struct Case {
        std::string subject, search, replacement, result;
    };
    const Case cases[] = {
        {"", "a", "b", ""},
        {"abc", "", "x", "abc"},
        {"for iPad and iPad", "iPad", "Tablet", "for Tablet and Tablet"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "a", "aa"},
        {"{N} of {N}", "{N}", "1000", "1000 of 1000"},
        {"none here", "xyz", "q", "none here"},
        {"abab", "ab", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::replaceAll(c.subject, c.search, c.replacement), c.result) << c.subject;
}

}  // namespace
