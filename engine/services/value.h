#pragma once

// The engine's variant value: what property lists, the settings store and the
// game's storage documents hold. Reading a value as another kind converts it
// (a bool reads as 0/1, numbers read as text and back, text reads as a number
// when it is one), so callers ask for the kind they need and pass a default
// only for absent keys.

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type { None, Byte, Integer, Float, Double, Boolean, String, Vector, Map };

    Value() = default;
    Value(unsigned char v) : data_(v) {}      // NOLINT: implicit by design
    Value(int v) : data_(v) {}                // NOLINT
    Value(float v) : data_(v) {}              // NOLINT
    Value(double v) : data_(v) {}             // NOLINT
    Value(bool v) : data_(v) {}               // NOLINT
    Value(const char* v) : data_(std::string(v ? v : "")) {}  // NOLINT
    Value(std::string v) : data_(std::move(v)) {}             // NOLINT
    Value(const ValueVector& v);              // NOLINT
    Value(ValueVector&& v);                   // NOLINT
    Value(const ValueMap& v);                 // NOLINT
    Value(ValueMap&& v);                      // NOLINT

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value() = default;

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::None; }

    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    // Floats print with the fewest digits that read back as the same float
    // (doubles likewise), in the style of %g; bools print as "true"/"false".
    std::string asString() const;
    // Empty for values of any other kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    // Same kind and same content; an int 1 is not equal to a double 1.0.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    // Containers live behind pointers because Value is incomplete inside its
    // own definition; copies are deep.
    std::variant<std::monostate, unsigned char, int, float, double, bool, std::string,
                 std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>>
        data_;
};

// Shortest text that reads back as the same number (locale-independent).
std::string formatFloat(float v);
std::string formatDouble(double v);

}  // namespace engine
