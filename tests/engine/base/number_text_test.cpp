/*
 * Checks that number parsing accepts a text only as a whole and otherwise returns an empty
 * optional, never a partial or clamped value.
 */
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(NumberText, IntegersAreTheWholeText) {
    // The last two rows sit on either side of the largest long long: 2^63 - 1 parses, and one more
    // is rejected.
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"0", 0},          {"42", 42},         {"-7", -7},         {"+7", 7},
        {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"12abc", std::nullopt},
        {"1.5", std::nullopt}, {"+-1", std::nullopt}, {"+", std::nullopt}, {"0x10", std::nullopt},
        {"9223372036854775807", 9223372036854775807LL}, {"9223372036854775808", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::parseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, RealsAreFiniteAndTheWholeText) {
    // The accepted values have exact binary forms, so comparing with equality is sound. 1e999 is
    // beyond the range of double and is rejected, not turned into infinity.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5},  {"-0.25", -0.25}, {"+2", 2.0},  {"1e3", 1000.0},
        {"", std::nullopt}, {"1,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"2 ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::parseReal(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
