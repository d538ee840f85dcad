/*
 * Reads typed values out of simdjson's DOM and manages the parsers behind it. The scalar
 * conversions live in JsonView; JsonValue's getters go through view(), while get, at, items and
 * members pass their owner pointer on to every child they return. JsonDocument::parse takes a
 * parser from a shared pool, and the destructor gives it back once the last handle on the document
 * is gone. An element is therefore readable only while its document lives.
 */
#include "engine/services/json.h"

#include <cmath>
#include <limits>
#include <mutex>

#include "engine/base/log.h"

namespace engine {

using simdjson::dom::element_type;

JsonType JsonView::type() const {
    // Must come before any use of element_: a default-built element points at no document.
    if (!exists_) return JsonType::Missing;
    switch (element_.type()) {
        case element_type::NULL_VALUE: return JsonType::Null;
        case element_type::BOOL: return JsonType::Bool;
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: return JsonType::Number;
        case element_type::STRING: return JsonType::String;
        case element_type::ARRAY: return JsonType::Array;
        case element_type::OBJECT: return JsonType::Object;
    }
    return JsonType::Missing;
}

std::optional<std::string_view> JsonView::asStringView() const {
    std::string_view text;
    if (!exists_ || element_.get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    return text;
}

std::optional<bool> JsonView::asBool() const {
    bool value = false;
    if (!exists_ || element_.get_bool().get(value) != simdjson::SUCCESS) return std::nullopt;
    return value;
}

std::optional<double> JsonView::asDouble() const {
    if (!exists_) return std::nullopt;
    switch (element_.type()) {
        case element_type::INT64: {
            int64_t v = 0;
            // Beyond 2^53 a double cannot hold every integer, so 9007199254740993 comes back as
            // 9007199254740992. Use asInt64 where the exact value matters.
            if (element_.get_int64().get(v) == simdjson::SUCCESS) return static_cast<double>(v);
            break;
        }
        case element_type::UINT64: {
            uint64_t v = 0;
            if (element_.get_uint64().get(v) == simdjson::SUCCESS) return static_cast<double>(v);
            break;
        }
        case element_type::DOUBLE: {
            double v = 0.0;
            if (element_.get_double().get(v) == simdjson::SUCCESS) return v;
            break;
        }
        default: break;
    }
    return std::nullopt;
}

std::optional<int64_t> JsonView::asInt64() const {
    if (!exists_) return std::nullopt;
    int64_t whole = 0;
    switch (element_.type()) {
        case element_type::INT64:
            if (element_.get_int64().get(whole) == simdjson::SUCCESS) return whole;
            return std::nullopt;
        case element_type::UINT64: return std::nullopt;  // above the int64 range
        case element_type::DOUBLE: break;
        default: return std::nullopt;
    }
    const std::optional<double> number = asDouble();
    // 2^63 as a double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // The range is tested before the cast because converting a double that does not fit is
    // undefined behaviour. The two ends differ on purpose: -2^63 is a valid int64 and passes, 2^63
    // is not and fails.
    if (!number || !std::isfinite(*number) || *number >= kLimit || *number < -kLimit) return std::nullopt;
    // 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(std::trunc(*number));
}

std::optional<int> JsonView::asInt() const {
    // Integers first, without going through asInt64's optional: a catalogue
    // reads several per entry, and the round trip through memory was most
    // of their cost.
    int64_t exact = 0;
    // A number such as 3.7 fails here and falls through to asInt64, which gives 3. Values of other
    // types take the same path and end as nullopt.
    if (exists_ && element_.get_int64().get(exact) == simdjson::SUCCESS) {
        if (exact < std::numeric_limits<int>::min() || exact > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(exact);
    }
    const std::optional<int64_t> whole = asInt64();
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

JsonValue::Type JsonValue::type() const { return view().type(); }

std::optional<JsonValue> JsonValue::get(std::string_view key) const {
    if (!isObject()) return std::nullopt;
    simdjson::dom::object object;
    if (element_.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
    simdjson::dom::element member;
    // A linear search that stops at the first match, so with a repeated key the first one wins;
    // members returns them all.
    if (object.at_key(key).get(member) != simdjson::SUCCESS) return std::nullopt;
    return JsonValue(owner_, member);
}

std::optional<JsonValue> JsonValue::at(size_t index) const {
    if (!isArray()) return std::nullopt;
    simdjson::dom::array array;
    if (element_.get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
    simdjson::dom::element item;
    // simdjson walks the array from its start to reach an index, so a loop over at takes quadratic
    // time. items makes a single pass.
    if (array.at(index).get(item) != simdjson::SUCCESS) return std::nullopt;
    return JsonValue(owner_, item);
}

size_t JsonValue::size() const {
    if (isArray()) {
        simdjson::dom::array array;
        // simdjson keeps this count in 24 bits and saturates: an array or object with more than
        // 16777215 entries still reports 16777215.
        if (element_.get_array().get(array) == simdjson::SUCCESS) return array.size();
    } else if (isObject()) {
        simdjson::dom::object object;
        if (element_.get_object().get(object) == simdjson::SUCCESS) return object.size();
    }
    return 0;
}

std::vector<JsonValue> JsonValue::items() const {
    std::vector<JsonValue> out;
    simdjson::dom::array array;
    if (!isArray() || element_.get_array().get(array) != simdjson::SUCCESS) return out;
    // Each handle adds a reference to the document, so any one of them keeps the whole document in
    // memory.
    for (simdjson::dom::element item : array) out.push_back(JsonValue(owner_, item));
    return out;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::members() const {
    std::vector<std::pair<std::string, JsonValue>> out;
    simdjson::dom::object object;
    if (!isObject() || element_.get_object().get(object) != simdjson::SUCCESS) return out;
    // A list of pairs rather than a map, so document order and repeated keys survive.
    for (simdjson::dom::key_value_pair field : object)
        out.emplace_back(std::string(field.key), JsonValue(owner_, field.value));
    return out;
}

std::optional<std::string> JsonValue::asString() const {
    const std::optional<std::string_view> text = view().asStringView();
    if (!text) return std::nullopt;
    // The copy lets the text outlive the document, which the view could not.
    return std::string(*text);
}

std::optional<bool> JsonValue::asBool() const { return view().asBool(); }

std::optional<double> JsonValue::asDouble() const { return view().asDouble(); }

std::optional<int64_t> JsonValue::asInt64() const { return view().asInt64(); }

std::string JsonValue::getString(std::string_view key, const std::string& fallback) const {
    const std::optional<JsonValue> member = get(key);
    if (!member) return fallback;
    // A member that is present but null also gives the fallback, since asString succeeds on
    // strings alone.
    return member->asString().value_or(fallback);
}

int64_t JsonValue::getInt64(std::string_view key, int64_t fallback) const {
    const std::optional<JsonValue> member = get(key);
    if (!member) return fallback;
    return member->asInt64().value_or(fallback);
}

int JsonValue::getInt(std::string_view key, int fallback) const {
    const std::optional<JsonValue> member = get(key);
    if (!member) return fallback;
    // A number outside the range of int gives the fallback, not a wrapped value: 3000000000 with a
    // fallback of 0 reads as 0.
    return member->view().asInt().value_or(fallback);
}

double JsonValue::getDouble(std::string_view key, double fallback) const {
    const std::optional<JsonValue> member = get(key);
    if (!member) return fallback;
    return member->asDouble().value_or(fallback);
}

bool JsonValue::getBool(std::string_view key, bool fallback) const {
    const std::optional<JsonValue> member = get(key);
    if (!member) return fallback;
    return member->asBool().value_or(fallback);
}

std::string JsonValue::toJson() const {
    // A default-built value has no document, so there is nothing for minify to read.
    if (!owner_) return std::string();
    return simdjson::minify(element_);
}

namespace {

// Parsers left by documents that are gone, for the next documents. Any
// thread may parse; a parser that grew for a huge document is not kept.
class ParserPool {
public:
    // Hands out the parser returned most recently, or a new one when none is idle. The inner block
    // ends the lock first, so other threads do not wait while a parser is built.
    std::unique_ptr<simdjson::dom::parser> take() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<simdjson::dom::parser> parser = std::move(idle_.back());
                idle_.pop_back();
                return parser;
            }
        }
        return std::make_unique<simdjson::dom::parser>();
    }
    void give(std::unique_ptr<simdjson::dom::parser> parser) {
        // Capacity follows the largest document a parser has made room for, so one that served a 5
        // MB text is freed here, while one that only saw small texts is kept.
        if (!parser || parser->capacity() > kLargestKept) return;
        std::lock_guard<std::mutex> lock(mutex_);
        // With four already idle the parser is not moved into the list, and the parameter frees it
        // on return.
        if (idle_.size() < kMostKept) idle_.push_back(std::move(parser));
    }

private:
    static constexpr size_t kMostKept = 4;
    static constexpr size_t kLargestKept = 1 << 20;  // bytes of document
    std::mutex mutex_;
    std::vector<std::unique_ptr<simdjson::dom::parser>> idle_;
};

ParserPool& parserPool() {
    // Never destroyed: documents may still be released while the process ends.
    static auto* pool = new ParserPool();
    return *pool;
}

}  // namespace

// Runs after a failed parse too, so that parser is reused as well. From here on the next document
// may overwrite the buffers, which is why no JsonView may be kept past this point.
JsonDocument::~JsonDocument() { parserPool().give(std::move(parser_)); }

std::shared_ptr<JsonDocument> JsonDocument::parse(std::string_view text) {
    // The constructor is private, so make_shared cannot reach it. The document has to be owned by
    // a shared_ptr from the start, because root relies on shared_from_this.
    std::shared_ptr<JsonDocument> document(new JsonDocument());
    document->parser_ = parserPool().take();
    // The parser copies the text into its own padded buffer.
    const simdjson::error_code error = document->parser_->parse(text.data(), text.size(), true).get(document->root_);
    if (error != simdjson::SUCCESS) {
        logTagged("json", std::string("not JSON: ") + simdjson::error_message(error));
        return nullptr;
    }
    return document;
}

// The value shares ownership of the document, so the caller may drop its own pointer and keep
// reading.
JsonValue JsonDocument::root() const { return JsonValue(shared_from_this(), root_); }

}  // namespace engine
