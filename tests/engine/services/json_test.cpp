/*
 * Checks the JSON reader: typed access with defaults, refusal of malformed text, the lifetime of
 * values and the walking of arrays and objects. Most tests parse one shared sample and read
 * members from it; a getter returns its default when a member is absent or of the wrong type, so
 * callers need no separate check. Values keep their document alive, and a lighter view type visits
 * the same data through callbacks.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/json.h"

using engine::JsonDocument;
using engine::JsonValue;

namespace {

// The second list entry is irregular on purpose: a fractional width, a height given as text, and
// no build or sequence. The raw literal keeps the backslashes in d, so the parser sees an object
// stored as escaped text.
const char* kCatalogue = R"({
  "status": "success", "type": "puzzles", "titleEn": "Animals", "titleRu": "Животные",
  "totalCount": 1234, "ratio": 0.75, "flag": true, "nothing": null,
  "list": [
    {"idx": 17, "build": 2, "width": 5, "height": 5, "sequence": "1111100000111110000011111"},
    {"idx": 18, "width": 10.9, "height": "10"}
  ],
  "d": "{\"newhints\": 30, \"timeout\": 300}"
})";

TEST(Json, ReadsTypedMembers) {
    const auto document = JsonDocument::parse(kCatalogue);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->getString("status"), "success");
    EXPECT_EQ(document->getString("titleRu"), "Животные");
    EXPECT_EQ(document->getInt("totalCount"), 1234);
    EXPECT_EQ(document->getInt64("totalCount"), 1234);
    EXPECT_DOUBLE_EQ(document->getDouble("ratio"), 0.75);
    // A whole number can also be read as a double.
    EXPECT_DOUBLE_EQ(document->getDouble("totalCount"), 1234.0);
    EXPECT_TRUE(document->getBool("flag"));
    // A member holding null is present, so get() returns a value that can be asked about, unlike
    // for a missing name.
    EXPECT_TRUE(document->get("nothing")->isNull());

    const std::optional<JsonValue> list = document->get("list");
    ASSERT_TRUE(list && list->isArray());
    ASSERT_EQ(list->size(), 2u);
    const std::vector<JsonValue> items = list->items();
    EXPECT_EQ(items[0].getInt("idx"), 17);
    EXPECT_EQ(items[0].getInt("build", 1), 2);
    EXPECT_EQ(items[1].getInt("build", 1), 1);  // absent: the default
    // 25 characters, one for each cell of the entry's 5 by 5 size.
    EXPECT_EQ(list->at(0)->getString("sequence").size(), 25u);
    // The list has two entries, so index 2 is just past the end and gives nullopt.
    EXPECT_FALSE(list->at(2).has_value());
}

TEST(Json, WrongTypesAndMissingMembersGiveDefaults) {
    const auto document = JsonDocument::parse(kCatalogue);
    ASSERT_TRUE(document);
    // Entry 18, the irregular one.
    const JsonValue second = document->get("list")->items()[1];
    const struct {
        const char* name;
        int got;
        int expected;
    } cases[] = {
        {"fraction truncates", second.getInt("width"), 10},
        {"text is no number", second.getInt("height", -1), -1},
        {"missing", second.getInt("sequence", 7), 7},
        {"array is no number", document->getInt("list", -2), -2},
    };
    // The width 10.9 is cut to 10, not rounded to 11. The height is the text 10, which is not
    // converted, so the default -1 comes back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    // The rule holds the other way round too: a number is not turned into text.
    EXPECT_EQ(document->getString("totalCount", "?"), "?");
    EXPECT_FALSE(document->getBool("status", false));
    EXPECT_FALSE(document->root().at(0).has_value());  // an object is no array
    // idx holds a number, so asking it for a member gives nothing instead of failing.
    EXPECT_FALSE(second.get("idx")->get("deeper").has_value());
    // A default-made value belongs to no document, and its getters still answer with their
    // defaults.
    EXPECT_FALSE(JsonValue().exists());
    EXPECT_EQ(JsonValue().getString("x", "d"), "d");
}

TEST(Json, DocumentInsideAStringParsesOnItsOwn) {
    const auto envelope = JsonDocument::parse(kCatalogue);
    ASSERT_TRUE(envelope);
    // getString has already undone the escapes, so the text of d is plain JSON and can be parsed
    // as a second document.
    const auto data = JsonDocument::parse(envelope->getString("d"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getInt("newhints", -1), 30);
    EXPECT_EQ(data->getInt("timeout", -1), 300);
    EXPECT_EQ(data->getString("noads"), "");
}

// Malformed text gives a null document, with no partial result: text after a complete object is
// refused just like an object cut short.
TEST(Json, MalformedTextGivesNull) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "not json", "{\"a\":1} trailing", "\"unterminated"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JsonDocument::parse(text), nullptr);
    }
    // The object takes 7 characters and the zero byte is the eighth. The length is passed on
    // purpose, because the byte counts as trailing text and must not be taken for the end of the
    // string.
    const std::string withNul("{\"a\":1}\0", 8);
    EXPECT_EQ(JsonDocument::parse(withNul), nullptr);
}

TEST(Json, ValuesKeepTheirDocumentAlive) {
    JsonValue kept;
    {
        const auto document = JsonDocument::parse(R"({"deal": {"cacheId": "summer.png", "bannerWidth": 400}})");
        ASSERT_TRUE(document);
        // The document goes out of scope right after this, so the reads below work only if the
        // value shares ownership of it.
        kept = *document->get("deal");
    }
    EXPECT_EQ(kept.getString("cacheId"), "summer.png");
    EXPECT_EQ(kept.getInt("bannerWidth"), 400);
    EXPECT_EQ(kept.members().size(), 2u);
    // Written back without spaces and with the members in their original order.
    EXPECT_EQ(kept.toJson(), R"({"cacheId":"summer.png","bannerWidth":400})");
}

// A number that does not fit the requested type gives the default. The first is the largest
// unsigned 64-bit value and would turn into -1 if wrapped, which here equals the default, so the
// later cases matter as well.
TEST(Json, IntegersBeyondRangeAreNotSilentlyWrapped) {
    const auto document = JsonDocument::parse(R"({"big": 18446744073709551615, "wide": 5000000000, "huge": 1e300})");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->getInt64("big", -1), -1);
    EXPECT_EQ(document->getInt64("wide"), 5000000000LL);
    // 5000000000 fits 64 bits but is above 2147483647, so the narrower getter refuses what the
    // wider one returned.
    EXPECT_EQ(document->getInt("wide", -1), -1);
    EXPECT_EQ(document->getInt64("huge", -1), -1);
    EXPECT_DOUBLE_EQ(document->getDouble("big"), 18446744073709551615.0);
}

// The walk writes each member as key=value, so one list comparison covers order, keys and values
// together.
TEST(Json, ViewsWalkArraysAndMembersInDocumentOrder) {
    const auto document = JsonDocument::parse(kCatalogue);
    ASSERT_TRUE(document);
    std::vector<std::string> seen;
    document->get("list")->view().forEachItem([&seen](const engine::JsonView& entry) {
        entry.forEachMember([&seen](std::string_view key, const engine::JsonView& value) {
            const std::optional<int> number = value.asInt();
            const std::optional<std::string_view> text = value.asStringView();
            // Key and text are views, so they are copied into strings that outlive the walk. The
            // number is tried first: width 10.9 prints as 10 through it, and height prints as 10
            // through the text branch.
            seen.push_back(std::string(key) + "=" +
                           (number ? std::to_string(*number) : text ? std::string(*text) : std::string("?")));
        });
    });
    const std::vector<std::string> expected = {"idx=17", "build=2", "width=5", "height=5",
                                               "sequence=1111100000111110000011111",
                                               "idx=18", "width=10", "height=10"};
    EXPECT_EQ(seen, expected);
    // Walking something else than its kind visits nothing.
    int visits = 0;
    // An object is not walked as an array, a string has no members, and a view of nothing has
    // neither; all three calls share one counter.
    document->root().view().forEachItem([&visits](const engine::JsonView&) { ++visits; });
    document->get("titleEn")->view().forEachMember([&visits](std::string_view, const engine::JsonView&) { ++visits; });
    engine::JsonView().forEachItem([&visits](const engine::JsonView&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(engine::JsonView().type(), engine::JsonType::Missing);
    EXPECT_FALSE(engine::JsonView().asInt64());
}

// The first document stays open while ten others are parsed and dropped, so a parser that reused
// its memory too early would change the values read at the end.
TEST(Json, ParsersAreReusedWithoutMixingDocuments) {
    // Each document keeps its own values while others are parsed and dropped.
    const auto first = JsonDocument::parse(R"({"n": 1, "s": "one"})");
    for (int i = 0; i < 10; ++i) {
        const auto other = JsonDocument::parse("{\"n\": " + std::to_string(i + 100) + ", \"s\": \"other\"}");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->getInt("n"), i + 100);
    }
    // A failed parse in between must not spoil the parser for the next document.
    EXPECT_FALSE(JsonDocument::parse("{broken"));
    const auto last = JsonDocument::parse(R"({"n": 2})");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->getInt("n"), 1);
    EXPECT_EQ(first->getString("s"), "one");
    EXPECT_EQ(last->getInt("n"), 2);
}

}  // namespace
