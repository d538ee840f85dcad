/*
 * Converts a variant value between its kinds, copies it deeply and compares it. Each accessor
 * switches on the stored kind and passes text to the locale-independent helpers at the top, which
 * give zero or false where no number can be read. Narrowing to int or byte clamps instead of
 * wrapping. The switches rely on the Type enumerators standing in the same order as the variant's
 * alternatives, since getType is just the variant's index.
 */
#include "engine/services/value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// A static object, because asValueVector returns a reference that must stay valid after the call;
// emptyMap does the same for maps.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

std::string_view trimmed(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads the leading number of a text the way atof does, but without looking
// at the locale: "1.5" is one and a half wherever the game runs.
double textToDouble(const std::string& text) {
    std::string_view s = trimmed(text);
    // std::from_chars accepts a minus sign but no leading plus, so "+3" would otherwise read as 0.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double out = 0.0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    // Trailing text is ignored, so "1.5abc" gives 1.5. Text with no number and numbers out of
    // range, such as "1e999", give 0.
    return result.ec == std::errc() ? out : 0.0;
}

// Casting a NaN or an out-of-range double to int is undefined behaviour, so these cases are
// settled before the cast. NaN needs its own test because both comparisons are false for it. What
// remains is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
int doubleToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int textToInt(const std::string& text) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long whole = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), whole);
    // A whole number is taken as it stands unless a fraction or exponent follows. "12abc" gives 12
    // here, while "1.5e3" stops at the point after reading 1 and goes through double to give 1500.
    // Digits too long for long long fail this test as well and end up clamped by doubleToInt.
    if (result.ec == std::errc() && (result.ptr == s.data() + s.size() || (*result.ptr != '.' && *result.ptr != 'e' && *result.ptr != 'E'))) {
        return static_cast<int>(std::clamp<long long>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return doubleToInt(textToDouble(text));
}

bool textToBool(const std::string& text) {
    std::string lower(trimmed(text));
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "yes") return true;
    if (lower == "false" || lower == "no" || lower.empty()) return false;
    // Any other text counts as a number: "2" is true, while "0.0" and words such as "on" are
    // false.
    return textToDouble(lower) != 0.0;
}

template <class T>
std::string formatShortest(T v) {
    char buffer[64];
    // Without a precision argument, to_chars writes the fewest digits that restore the value in
    // its own type. That is why T matters: 0.1f prints as "0.1", but widened to double first it
    // would print as "0.10000000149011612".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::general);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

}  // namespace

std::string formatFloat(float v) { return formatShortest(v); }
std::string formatDouble(double v) { return formatShortest(v); }

Value::Value(const ValueVector& v) : data_(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : data_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : data_(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : data_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { *this = other; }

// The variant cannot be copied as a whole because its unique_ptr alternatives are move-only, so
// each kind is copied by hand. Copying a container copies its elements through this same operator,
// which makes nested values independent of the source. A new kind needs its own case here, or
// assignment would leave the old content in place.
Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    switch (other.getType()) {
        case Type::Vector: data_ = std::make_unique<ValueVector>(other.asValueVector()); break;
        case Type::Map: data_ = std::make_unique<ValueMap>(other.asValueMap()); break;
        case Type::None: data_ = std::monostate{}; break;
        case Type::Byte: data_ = std::get<unsigned char>(other.data_); break;
        case Type::Integer: data_ = std::get<int>(other.data_); break;
        case Type::Float: data_ = std::get<float>(other.data_); break;
        case Type::Double: data_ = std::get<double>(other.data_); break;
        case Type::Boolean: data_ = std::get<bool>(other.data_); break;
        case Type::String: data_ = std::get<std::string>(other.data_); break;
    }
    return *this;
}

unsigned char Value::asByte() const {
    switch (getType()) {
        case Type::Byte: return std::get<unsigned char>(data_);
        case Type::Boolean: return std::get<bool>(data_) ? 1 : 0;
        // Other kinds go through asInt and are then clamped, so 300 gives 255 and -5 gives 0.
        default: return static_cast<unsigned char>(std::clamp(asInt(), 0, 255));
    }
}

int Value::asInt() const {
    switch (getType()) {
        case Type::Byte: return std::get<unsigned char>(data_);
        case Type::Integer: return std::get<int>(data_);
        case Type::Float: return doubleToInt(std::get<float>(data_));
        case Type::Double: return doubleToInt(std::get<double>(data_));
        case Type::Boolean: return std::get<bool>(data_) ? 1 : 0;
        case Type::String: return textToInt(std::get<std::string>(data_));
        default: return 0;
    }
}

float Value::asFloat() const {
    switch (getType()) {
        case Type::Float: return std::get<float>(data_);
        case Type::String: {
            // Straight to float: going through double first could round twice.
            std::string_view s = trimmed(std::get<std::string>(data_));
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            float out = 0.0f;
            const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
            return result.ec == std::errc() ? out : 0.0f;
        }
        // An integer passes through double without loss, so it is rounded only once, on the way to
        // float.
        default: return static_cast<float>(asDouble());
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Byte: return std::get<unsigned char>(data_);
        case Type::Integer: return std::get<int>(data_);
        case Type::Float: return std::get<float>(data_);
        case Type::Double: return std::get<double>(data_);
        case Type::Boolean: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::String: return textToDouble(std::get<std::string>(data_));
        default: return 0.0;
    }
}

// Numbers are tested against zero in their own kind and not through asInt, so 0.5 is true although
// it reads as the integer 0.
bool Value::asBool() const {
    switch (getType()) {
        case Type::Byte: return std::get<unsigned char>(data_) != 0;
        case Type::Integer: return std::get<int>(data_) != 0;
        case Type::Float: return std::get<float>(data_) != 0.0f;
        case Type::Double: return std::get<double>(data_) != 0.0;
        case Type::Boolean: return std::get<bool>(data_);
        case Type::String: return textToBool(std::get<std::string>(data_));
        default: return false;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Byte: return std::to_string(static_cast<int>(std::get<unsigned char>(data_)));
        case Type::Integer: return std::to_string(std::get<int>(data_));
        case Type::Float: return formatFloat(std::get<float>(data_));
        case Type::Double: return formatDouble(std::get<double>(data_));
        case Type::Boolean: return std::get<bool>(data_) ? "true" : "false";
        case Type::String: return std::get<std::string>(data_);
        default: return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    // The second test covers a moved-from value, which still reports Type::Vector but holds a null
    // pointer; it reads as empty.
    if (const auto* p = std::get_if<std::unique_ptr<ValueVector>>(&data_); p && *p) return **p;
    return emptyVector();
}

const ValueMap& Value::asValueMap() const {
    if (const auto* p = std::get_if<std::unique_ptr<ValueMap>>(&data_); p && *p) return **p;
    return emptyMap();
}

bool Value::operator==(const Value& other) const {
    if (getType() != other.getType()) return false;
    switch (getType()) {
        case Type::None: return true;
        // Containers are compared by content, because comparing the variants would compare the
        // unique_ptr addresses and make equal copies differ.
        case Type::Vector: return asValueVector() == other.asValueVector();
        case Type::Map: return asValueMap() == other.asValueMap();
        default: return data_ == other.data_;
    }
}

}  // namespace engine
