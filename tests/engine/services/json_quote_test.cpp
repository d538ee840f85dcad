/*
 * Checks that quoting a string for JSON gives the exact expected text and that the project's own
 * JSON reader turns it back into the input, zero bytes and Cyrillic included.
 */
#include "engine/services/json_quote.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/json.h"

namespace {

TEST(JsonQuote, EscapesWhatJsonForbidsAndKeepsTheRest) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", "\"\""},
        {"a\"b\\c\n\x01", "\"a\\\"b\\\\c\\n\\u0001\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"\b\f\r\t\x7f", "\"\\b\\f\\r\\t\\u007f\""},
        {"Привет /", "\"Привет /\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::jsonQuote(c.in), c.out) << c.in;
        // And a JSON reader gives the text back.
        const auto document = engine::JsonDocument::parse("[" + c.out + "]");
        ASSERT_NE(document, nullptr) << c.out;
        EXPECT_EQ(document->root().at(0)->asString(), c.in);
    }
}

}  // namespace
