/*
 * Covers writing a ValueMap as an XML property list and reading it back, both through files and
 * through strings. The reader has two levels of failure. A document that is broken as a whole
 * gives an empty map from readPlist and no value from tryParsePlist, while an unknown or malformed
 * entry in a sound document is dropped alone. Tests that touch the disk make their own TempFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/plist.h"
#include "tests/support/temp_folder.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Builds a fresh map on each call, with samples that are easy to lose in XML: characters that need
// escaping, a line break, text of spaces alone, non-ASCII text, and empty containers at both text
// and collection level.
ValueMap everyKind() {
    return ValueMap{
        {"yes", Value(true)},
        {"no", Value(false)},
        {"int", Value(-123456)},
        {"byte", Value(static_cast<unsigned char>(7))},
        {"float", Value(0.1f)},
        {"double", Value(1.0 / 3.0)},
        {"text", Value("a <b> & \"c\"\nline two")},
        {"spaces", Value("   ")},
        {"russian", Value("Последняя игра")},
        {"empty text", Value("")},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{Value(false)}),
                                   Value(ValueMap{{"k", Value(3)}})})},
        {"empty list", Value(ValueVector{})},
        {"nested", Value(ValueMap{{"inner", Value(ValueMap{{"deep", Value(2.5)}})}, {"n", Value(9)}})},
        {"empty map", Value(ValueMap{})},
    };
}

TEST(Plist, RoundTripKeepsEveryKind) {
    tessarine::test::TempFolder folder;
    const std::string path = folder.file("every-kind.data");
    ASSERT_TRUE(engine::writePlist(everyKind(), path));
    const ValueMap back = engine::readPlist(path);

    // The size check catches entries that were added or lost; the at() calls below would throw for
    // a missing key.
    ASSERT_EQ(back.size(), everyKind().size());
    EXPECT_EQ(back.at("yes"), Value(true));
    EXPECT_EQ(back.at("no"), Value(false));
    // Value equality compares the kind too, so an integer that came back as a double would fail
    // here.
    EXPECT_EQ(back.at("int"), Value(-123456));
    // Bytes have no element of their own: they come back as integers.
    EXPECT_EQ(back.at("byte"), Value(7));
    // Floats come back as doubles that convert to the very same float.
    EXPECT_EQ(back.at("float").getType(), Value::Type::Double);
    // Exact comparison is right here: widening a float to double loses nothing, so narrowing gives
    // the same float if enough digits were written.
    EXPECT_EQ(back.at("float").asFloat(), 0.1f);
    // One third has no finite decimal form, so this fails if the writer rounds to too few digits.
    EXPECT_EQ(back.at("double"), Value(1.0 / 3.0));
    EXPECT_EQ(back.at("text"), Value("a <b> & \"c\"\nline two"));
    // XML parsers often drop text that is nothing but whitespace, which would turn this into an
    // empty string.
    EXPECT_EQ(back.at("spaces"), Value("   "));
    EXPECT_EQ(back.at("russian"), Value("Последняя игра"));
    EXPECT_EQ(back.at("empty text"), Value(""));
    const ValueVector expectedList{Value(1), Value("two"), Value(ValueVector{Value(false)}),
                                   Value(ValueMap{{"k", Value(3)}})};
    EXPECT_EQ(back.at("list"), Value(expectedList));
    EXPECT_EQ(back.at("empty list"), Value(ValueVector{}));
    EXPECT_EQ(back.at("nested").asValueMap().at("inner").asValueMap().at("deep"), Value(2.5));
    EXPECT_EQ(back.at("empty map"), Value(ValueMap{}));
}

TEST(Plist, WritesTheStandardElements) {
    const std::string xml = engine::serializePlist(ValueMap{{"a", Value(true)}, {"b", Value(3)}, {"c", Value(1.5f)},
                                                           {"d", Value("x")}, {"e", Value(ValueVector{})}});
    // The fragments leave indentation and line breaks free. The last one stops at "<array" so that
    // it matches whether the empty list is self-closed or has a closing tag.
    for (const char* expected : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<!DOCTYPE plist", "<plist version=\"1.0\">",
                                 "<key>a</key>", "<true />", "<integer>3</integer>", "<real>1.5</real>",
                                 "<string>x</string>", "<array"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(xml.find(expected), std::string::npos) << xml;
    }
    // Sorted keys: the same map always gives the same file.
    EXPECT_LT(xml.find("<key>a</key>"), xml.find("<key>e</key>"));
}

TEST(Plist, EmptyMapWritesAnEmptyDictionary) {
    const std::string xml = engine::serializePlist(ValueMap{});
    // The self-closed form is matched to the letter, including the space before the slash.
    EXPECT_NE(xml.find("<dict />"), std::string::npos) << xml;
    const std::optional<ValueMap> back = engine::tryParsePlist(xml);
    // An engaged optional holding an empty map means a valid empty document, which differs from
    // the nullopt of a parse failure.
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());
}

TEST(Plist, MissingOrDamagedFilesReadAsEmpty) {
    tessarine::test::TempFolder folder;
    EXPECT_TRUE(engine::readPlist(folder.file("never-written.data")).empty());

    // Each text is tried twice, from a file and as a string. Well-formed XML is not enough: the
    // rows without a plist root or with an array as root are refused as well.
    const struct {
        const char* name;
        const char* text;
    } damaged[] = {
        {"not xml", "this is not a property list"},
        {"cut short", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1</inte"},
        {"no plist root", "<?xml version=\"1.0\"?><dict><key>a</key><integer>1</integer></dict>"},
        {"root is an array", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"empty file", ""},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("damaged.data");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // readPlist opens it. Opening also truncates, so nothing of the previous row remains under
        // the shared name.
        std::ofstream(path) << c.text;
        EXPECT_TRUE(engine::readPlist(path).empty());
        EXPECT_FALSE(engine::tryParsePlist(c.text).has_value());
    }
}

TEST(Plist, ReaderSkipsWhatItDoesNotKnow) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>when</key><date>2026-01-01T00:00:00Z</date>
  <key>kept</key><integer>5</integer>
  <key>bad number</key><integer>five</integer>
  <key>big</key><integer>4294967296</integer>
  <key>real</key><real>-2.5e3</real>
  <key>orphan key</key>
  <key>after orphan</key><string>ok</string>
  <key>list</key><array><data>AAAA</data><integer>1</integer></array>
</dict></plist>)";
    // The damage here is confined to single entries, so parsing goes on and the sound neighbours
    // survive.
    const ValueMap map = engine::parsePlist(xml);
    EXPECT_EQ(map.count("when"), 0u);
    EXPECT_EQ(map.count("bad number"), 0u);
    // A key followed directly by another key has no value and is dropped; "after orphan" still
    // pairs with its own string "ok".
    EXPECT_EQ(map.count("orphan key"), 0u);
    EXPECT_EQ(map.at("kept"), Value(5));
    // 4294967296 is 2 to the power 32, too big for a 32-bit int, so the integer element comes back
    // as a double instead of being clamped or dropped.
    EXPECT_EQ(map.at("big"), Value(4294967296.0));
    EXPECT_EQ(map.at("real"), Value(-2500.0));
    EXPECT_EQ(map.at("after orphan"), Value("ok"));
    // The unknown data element leaves no placeholder, so the integer 1 moves up to index 0.
    EXPECT_EQ(map.at("list"), Value(ValueVector{Value(1)}));
}

TEST(Plist, FailedWriteReportsFalse) {
    tessarine::test::TempFolder folder;
    const std::string blocker = folder.file("a-file");
    // The stream closes here, so the blocking file exists before the write is tried.
    std::ofstream(blocker) << "x";
    // The parent "folder" is a file, so nothing can be written below it.
    EXPECT_FALSE(engine::writePlist(ValueMap{{"a", Value(1)}}, blocker + "/doc.data"));
}

}  // namespace
