#pragma once

// JSON documents handed to the game: a parsed document (simdjson's DOM) and a
// light value handle with typed getters. Nothing here throws or aborts on bad
// input: a malformed text gives a null document, a missing member or a member
// of another type gives nullopt or the caller's default.
//
// A JsonValue keeps its document alive, so a value may outlive the pointer
// it was read through. A JsonView reads the same values in place, without a
// reference to its document: it is for loops over large documents (a
// catalogue of puzzles), where counting references on every value costs more
// than reading it, and it must not outlive the document.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <simdjson.h>

namespace engine {

class JsonDocument;

enum class JsonType { Missing, Null, Bool, Number, String, Array, Object };

class JsonView {
public:
    JsonView() = default;
    explicit JsonView(simdjson::dom::element element) : element_(element), exists_(true) {}

    JsonType type() const;
    bool exists() const { return exists_; }

    // The text in place, valid while the document lives.
    std::optional<std::string_view> asStringView() const;
    std::optional<bool> asBool() const;
    std::optional<double> asDouble() const;
    // Integers as they are; a number with a fraction is truncated toward zero,
    // one out of the 64-bit range gives nullopt.
    std::optional<int64_t> asInt64() const;
    // asInt64 within the range of int.
    std::optional<int> asInt() const;

    // Calls `visit(JsonView)` for each element of an array; nothing for
    // anything else.
    template <class Visit>
    void forEachItem(Visit&& visit) const {
        simdjson::dom::array array;
        if (!exists_ || element_.get_array().get(array) != simdjson::SUCCESS) return;
        for (simdjson::dom::element item : array) visit(JsonView(item));
    }
    // Calls `visit(std::string_view key, JsonView value)` for each member of
    // an object in document order (a repeated key comes again); nothing for
    // anything else.
    template <class Visit>
    void forEachMember(Visit&& visit) const {
        simdjson::dom::object object;
        if (!exists_ || element_.get_object().get(object) != simdjson::SUCCESS) return;
        for (simdjson::dom::key_value_pair field : object) visit(field.key, JsonView(field.value));
    }

private:
    friend class JsonValue;
    simdjson::dom::element element_;
    bool exists_ = false;
};

class JsonValue {
public:
    using Type = JsonType;

    JsonValue() = default;

    Type type() const;
    bool exists() const { return owner_ != nullptr; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Member of an object; nullopt when this is no object or has no such key.
    std::optional<JsonValue> get(std::string_view key) const;
    bool has(std::string_view key) const { return get(key).has_value(); }
    // Element of an array; nullopt when out of range or this is no array.
    std::optional<JsonValue> at(size_t index) const;
    // Elements of an array or members of an object; 0 for anything else.
    size_t size() const;
    std::vector<JsonValue> items() const;
    std::vector<std::pair<std::string, JsonValue>> members() const;

    std::optional<std::string> asString() const;
    std::optional<bool> asBool() const;
    std::optional<double> asDouble() const;  // any number
    // Integers as they are; a number with a fraction is truncated toward zero,
    // one out of the 64-bit range gives nullopt.
    std::optional<int64_t> asInt64() const;

    // The member `key` read as a kind, or `fallback` when it is missing or of
    // another JSON type.
    std::string getString(std::string_view key, const std::string& fallback = std::string()) const;
    int64_t getInt64(std::string_view key, int64_t fallback = 0) const;
    int getInt(std::string_view key, int fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0.0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    // The value as compact JSON text; empty when missing.
    std::string toJson() const;

    // Reads in place; valid while this value (or its document) lives.
    JsonView view() const { return owner_ ? JsonView(element_) : JsonView(); }

private:
    friend class JsonDocument;
    JsonValue(std::shared_ptr<const JsonDocument> owner, simdjson::dom::element element)
        : owner_(std::move(owner)), element_(element) {}

    std::shared_ptr<const JsonDocument> owner_;
    simdjson::dom::element element_;
};

class JsonDocument : public std::enable_shared_from_this<JsonDocument> {
public:
    // Null (and one log line) when the text is not JSON.
    static std::shared_ptr<JsonDocument> parse(std::string_view text);

    JsonValue root() const;
    // Shortcuts on the root.
    std::optional<JsonValue> get(std::string_view key) const { return root().get(key); }
    std::string getString(std::string_view key, const std::string& fallback = std::string()) const {
        return root().getString(key, fallback);
    }
    int64_t getInt64(std::string_view key, int64_t fallback = 0) const { return root().getInt64(key, fallback); }
    int getInt(std::string_view key, int fallback = 0) const { return root().getInt(key, fallback); }
    double getDouble(std::string_view key, double fallback = 0.0) const { return root().getDouble(key, fallback); }
    bool getBool(std::string_view key, bool fallback = false) const { return root().getBool(key, fallback); }

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    ~JsonDocument();

private:
    JsonDocument() = default;
    // The element points into the parser's buffers; both stay together here
    // and the document never moves once made. Parsers are reused from one
    // document to the next (json.cpp), since making one costs as much as
    // parsing a small document.
    std::unique_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
};

}  // namespace engine
