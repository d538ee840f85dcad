#include "engine/services/json.h"

#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace engine {

using simdjson::dom::element_type;

JsonValue::Type JsonValue::type() const {
    if (!owner_) return Type::Missing;
    switch (element_.type()) {
        case element_type::NULL_VALUE: return Type::Null;
        case element_type::BOOL: return Type::Bool;
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: return Type::Number;
        case element_type::STRING: return Type::String;
        case element_type::ARRAY: return Type::Array;
        case element_type::OBJECT: return Type::Object;
    }
    return Type::Missing;
}

std::optional<JsonValue> JsonValue::get(std::string_view key) const {
    if (!isObject()) return std::nullopt;
    simdjson::dom::object object;
    if (element_.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
    simdjson::dom::element member;
    if (object.at_key(key).get(member) != simdjson::SUCCESS) return std::nullopt;
    return JsonValue(owner_, member);
}

std::optional<JsonValue> JsonValue::at(size_t index) const {
    if (!isArray()) return std::nullopt;
    simdjson::dom::array array;
    if (element_.get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
    simdjson::dom::element item;
    if (array.at(index).get(item) != simdjson::SUCCESS) return std::nullopt;
    return JsonValue(owner_, item);
}

size_t JsonValue::size() const {
    if (isArray()) {
        simdjson::dom::array array;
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
    for (simdjson::dom::element item : array) out.push_back(JsonValue(owner_, item));
    return out;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::members() const {
    std::vector<std::pair<std::string, JsonValue>> out;
    simdjson::dom::object object;
    if (!isObject() || element_.get_object().get(object) != simdjson::SUCCESS) return out;
    for (simdjson::dom::key_value_pair field : object)
        out.emplace_back(std::string(field.key), JsonValue(owner_, field.value));
    return out;
}

std::optional<std::string> JsonValue::asString() const {
    std::string_view text;
    if (!owner_ || element_.get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    return std::string(text);
}

std::optional<bool> JsonValue::asBool() const {
    bool value = false;
    if (!owner_ || element_.get_bool().get(value) != simdjson::SUCCESS) return std::nullopt;
    return value;
}

std::optional<double> JsonValue::asDouble() const {
    if (!isNumber()) return std::nullopt;
    switch (element_.type()) {
        case element_type::INT64: {
            int64_t v = 0;
            if (element_.get_int64().get(v) == simdjson::SUCCESS) return static_cast<double>(v);
            break;
        }
        case element_type::UINT64: {
            uint64_t v = 0;
            if (element_.get_uint64().get(v) == simdjson::SUCCESS) return static_cast<double>(v);
            break;
        }
        default: {
            double v = 0.0;
            if (element_.get_double().get(v) == simdjson::SUCCESS) return v;
            break;
        }
    }
    return std::nullopt;
}

std::optional<int64_t> JsonValue::asInt64() const {
    if (!isNumber()) return std::nullopt;
    int64_t whole = 0;
    if (element_.type() == element_type::INT64) {
        if (element_.get_int64().get(whole) == simdjson::SUCCESS) return whole;
        return std::nullopt;
    }
    if (element_.type() == element_type::UINT64) return std::nullopt;  // above the int64 range
    const std::optional<double> number = asDouble();
    // 2^63 as a double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (!number || !std::isfinite(*number) || *number >= kLimit || *number < -kLimit) return std::nullopt;
    return static_cast<int64_t>(std::trunc(*number));
}

std::string JsonValue::getString(std::string_view key, const std::string& fallback) const {
    const std::optional<JsonValue> member = get(key);
    if (!member) return fallback;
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
    const std::optional<int64_t> whole = member->asInt64();
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(*whole);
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
    if (!owner_) return std::string();
    return simdjson::minify(element_);
}

std::shared_ptr<JsonDocument> JsonDocument::parse(std::string_view text) {
    std::shared_ptr<JsonDocument> document(new JsonDocument());
    // The parser copies the text into its own padded buffer.
    const simdjson::error_code error = document->parser_.parse(text.data(), text.size(), true).get(document->root_);
    if (error != simdjson::SUCCESS) {
        logTagged("json", std::string("not JSON: ") + simdjson::error_message(error));
        return nullptr;
    }
    return document;
}

JsonValue JsonDocument::root() const { return JsonValue(shared_from_this(), root_); }

}  // namespace engine
