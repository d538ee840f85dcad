/*
 * Converts between a ValueMap and Apple's XML property list text, and reads or writes that text as
 * a file. Writing builds a pugixml tree through appendDict and appendValue, which call each other
 * for nested containers; readDict and readValue mirror them when reading. Both directions count
 * the depth from 0 at the root dictionary and stop past kMaxDepth. Entries that cannot be read are
 * left out instead of failing the whole document.
 */
#include "engine/services/plist.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/services/file_utils.h"

namespace engine {
namespace {

constexpr const char* kTag = "plist";
// Deeper nesting is no document of ours; stopping keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 128;

void appendValue(pugi::xml_node parent, const Value& value, int depth);

void appendDict(pugi::xml_node parent, const ValueMap& map, int depth) {
    pugi::xml_node dict = parent.append_child("dict");
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) entries.push_back(&entry);
    // Sorting by key makes the text depend only on the contents, not on the order in which the map
    // iterates. Pointers are sorted so that no value is copied.
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        // The format has no null, so the key is left out along with its value; dictionaries are
        // read back as pairs of key and value.
        if (entry->second.isNull()) continue;
        dict.append_child("key").text().set(entry->first.c_str());
        appendValue(dict, entry->second, depth + 1);
    }
}

void appendValue(pugi::xml_node parent, const Value& value, int depth) {
    if (depth > kMaxDepth) return;
    switch (value.getType()) {
        // A null inside an array is dropped, so later items move up: 1, null, 2 reads back as 1,
        // 2.
        case Value::Type::None: break;
        case Value::Type::Boolean: parent.append_child(value.asBool() ? "true" : "false"); break;
        // The XML does not record the narrower types: a Byte reads back as an int, and a Float as
        // a double.
        case Value::Type::Byte:
        case Value::Type::Integer: parent.append_child("integer").text().set(value.asString().c_str()); break;
        case Value::Type::Float:
        case Value::Type::Double: parent.append_child("real").text().set(value.asString().c_str()); break;
        case Value::Type::String: parent.append_child("string").text().set(value.asString().c_str()); break;
        case Value::Type::Vector: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) appendValue(array, item, depth + 1);
            break;
        }
        // The depth is passed on unchanged because appendDict adds the level for its entries.
        case Value::Type::Map: appendDict(parent, value.asValueMap(), depth); break;
    }
}

std::string_view trimmed(const char* text) {
    std::string_view s(text);
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // Drops one leading plus sign, so " +5 " ends as "5". The result points into the caller's text
    // and lives no longer than that does.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

std::optional<Value> readInteger(const char* text) {
    const std::string_view s = trimmed(text);
    if (const std::optional<long long> whole = parseInteger(s)) {
        if (*whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max())
            return Value(static_cast<int>(*whole));
        // 12 stays an int, while 3000000000 does not fit one and becomes a double, which is exact
        // for whole numbers up to 2^53.
        return Value(static_cast<double>(*whole));
    }
    // Text that parseInteger turns down gets a second try as a real number; only when both refuse
    // it is the entry dropped.
    if (const std::optional<double> big = parseReal(s)) return Value(*big);
    return std::nullopt;
}

std::optional<Value> readReal(const char* text) {
    if (const std::optional<double> number = parseReal(trimmed(text))) return Value(*number);
    return std::nullopt;
}

std::optional<Value> readValue(pugi::xml_node node, int depth);

ValueMap readDict(pugi::xml_node dict, int depth) {
    ValueMap map;
    std::optional<std::string> pendingKey;
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        // Skips the whitespace between elements, which tryParsePlist asks the parser to keep as
        // text nodes.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            // Of two keys in a row the later one counts.
            pendingKey = child.text().get();
            continue;
        }
        if (!pendingKey) continue;  // a value without its key
        // An unreadable value stores nothing but still uses up its key. When a key is repeated,
        // the last readable value wins.
        if (std::optional<Value> value = readValue(child, depth + 1)) map[*pendingKey] = std::move(*value);
        // Without this, a following value that has no key of its own would overwrite this entry.
        pendingKey.reset();
    }
    return map;
}

std::optional<Value> readValue(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    const std::string_view name = node.name();
    if (name == "string") return Value(std::string(node.text().get()));
    if (name == "integer") return readInteger(node.text().get());
    if (name == "real") return readReal(node.text().get());
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    if (name == "dict") return Value(readDict(node, depth));
    if (name == "array") {
        ValueVector items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            // An unreadable item is left out, so the array may come back shorter than it was in
            // the file.
            if (std::optional<Value> item = readValue(child, depth + 1)) items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }
    // Elements of other names, such as date or data, end here, and the caller leaves them out.
    return std::nullopt;
}

}  // namespace

std::string serializePlist(const ValueMap& map) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    appendDict(plist, map, 0);
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// Malformed text and an empty dictionary look the same here; tryParsePlist tells them apart.
ValueMap parsePlist(const std::string& xml) { return tryParsePlist(xml).value_or(ValueMap()); }

std::optional<ValueMap> tryParsePlist(const std::string& xml) {
    pugi::xml_document document;
    // Whitespace-only text is kept, or a string of spaces would read back empty.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        logTagged(kTag, std::string("not a property list: ") + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node root = document.child("plist");
    if (!root) {
        logTagged(kTag, "not a property list: no plist element");
        return std::nullopt;
    }
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        // Only the first element under plist is considered: if it is an array, the loop ends and
        // the text is refused, even if a dict follows.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "dict") == 0) return readDict(child, 0);
        break;
    }
    logTagged(kTag, "property list without a root dictionary");
    return std::nullopt;
}

bool writePlist(const ValueMap& map, const std::string& path) {
    return FileUtils::instance().writeFileAtomically(path, serializePlist(map));
}

ValueMap readPlist(const std::string& path) {
    const std::optional<std::string> bytes = FileUtils::instance().readFile(path);
    // A file that cannot be read gives an empty map, just as a malformed one does.
    if (!bytes) return {};
    return parsePlist(*bytes);
}

}  // namespace engine
