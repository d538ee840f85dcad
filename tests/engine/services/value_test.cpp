/*
 * Pins down how a Value converts between kinds, clamps, copies, moves and compares. A table reads
 * one sample of each kind in four ways, and the later tests take up exact number text, range
 * limits and containers. A reading that does not fit the kind gives zero, false or something empty
 * rather than an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One row holds a value and the four readings expected from it.
struct ConversionCase {
    const char* name;
    Value value;
    int asInt;
    float asFloat;
    bool asBool;
    const char* asString;
};

TEST(Value, ConvertsBetweenKinds) {
    // Fractions are cut toward zero, so 1.5 gives 1 and -2.75 gives -2. Bool looks at the number
    // itself, so 0.1 is true though its int is 0. Text has its own rules: "true" and "YES" are
    // true but read as the number 0, "abc" is false, and "  8 " reads as 8 while its text keeps
    // the spaces.
    const ConversionCase cases[] = {
        {"bool true", Value(true), 1, 1.0f, true, "true"},
        {"bool false", Value(false), 0, 0.0f, false, "false"},
        {"int", Value(42), 42, 42.0f, true, "42"},
        {"negative int", Value(-7), -7, -7.0f, true, "-7"},
        {"zero int", Value(0), 0, 0.0f, false, "0"},
        {"byte", Value(static_cast<unsigned char>(200)), 200, 200.0f, true, "200"},
        {"float", Value(1.5f), 1, 1.5f, true, "1.5"},
        {"float tenth", Value(0.1f), 0, 0.1f, true, "0.1"},
        {"double truncates to int", Value(-2.75), -2, -2.75f, true, "-2.75"},
        {"text integer", Value("12"), 12, 12.0f, true, "12"},
        {"text real", Value("1.5"), 1, 1.5f, true, "1.5"},
        {"text with spaces", Value("  8 "), 8, 8.0f, true, "  8 "},
        {"text true", Value("true"), 0, 0.0f, true, "true"},
        {"text yes", Value("YES"), 0, 0.0f, true, "YES"},
        {"text no", Value("no"), 0, 0.0f, false, "no"},
        {"text false", Value("false"), 0, 0.0f, false, "false"},
        {"text not a number", Value("abc"), 0, 0.0f, false, "abc"},
        {"empty text", Value(""), 0, 0.0f, false, ""},
        {"none", Value(), 0, 0.0f, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0.0f, false, ""},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // This comparison allows a few units of rounding; exact float results are checked in the
        // tests below.
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, DoubleReadsAsNearestFloat) {
    const double d = 0.1;
    EXPECT_EQ(Value(d).asFloat(), static_cast<float>(d));
    EXPECT_EQ(Value(d).asDouble(), d);
    // The float nearest to 0.1 is not the double nearest to 0.1, so the expected value is the
    // widened float and not the literal 0.1.
    EXPECT_EQ(Value(0.1f).asDouble(), static_cast<double>(0.1f));
}

TEST(Value, FloatTextReadsBackAsTheSameFloat) {
    // These include the smallest normal and the largest finite float. A float can need nine
    // significant digits: with six, 123456.789f would print as 123457 and read back as another
    // number.
    for (float f : {0.1f, 1.0f / 3.0f, 123456.789f, -1.17549435e-38f, 3.40282347e+38f, 1e-7f}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Value(Value(f).asString()).asFloat(), f);
    }
    // Doubles can need seventeen significant digits to read back unchanged.
    for (double d : {0.1, 1.0 / 3.0, 2.718281828459045, -1e300}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d);
    }
}

TEST(Value, OutOfRangeNumbersClampInsteadOfOverflowing) {
    // Casting an out-of-range floating number to int is undefined in C++, so the limit has to be
    // applied before the cast.
    EXPECT_EQ(Value(1e20).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e20f).asInt(), std::numeric_limits<int>::min());
    // NaN compares false with both limits, so clamping alone would not catch it.
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value("99999999999").asInt(), std::numeric_limits<int>::max());
    // Clamping gives 255 and 0 here, where a plain cast to an 8-bit byte would wrap to 44 and 253.
    EXPECT_EQ(Value(300).asByte(), 255);
    EXPECT_EQ(Value(-3).asByte(), 0);
}

TEST(Value, ContainersAnswerOnlyForTheirKind) {
    const Value vector(ValueVector{Value(1), Value("two")});
    const Value map(ValueMap{{"a", Value(1)}});
    EXPECT_EQ(vector.getType(), Value::Type::Vector);
    EXPECT_EQ(vector.asValueVector().size(), 2u);
    // Asking for the wrong container gives an empty one, so callers can loop over the result
    // without checking the type first.
    EXPECT_TRUE(vector.asValueMap().empty());
    EXPECT_EQ(map.asValueMap().at("a").asInt(), 1);
    EXPECT_TRUE(map.asValueVector().empty());
    EXPECT_TRUE(Value(5).asValueVector().empty());
    EXPECT_TRUE(Value("x").asValueMap().empty());
}

TEST(Value, CopiesAreDeepAndEqualityComparesKindAndContent) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value(2.5)})}});
    Value copy = original;
    EXPECT_EQ(copy, original);
    // Replacing the copy must leave the nested list of the original at two elements, as checked
    // below.
    copy = Value(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);

    // Equal numbers of different kinds are not equal values, so code that expects 1 to match 1.0
    // must convert first.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    // A pointer converts to bool in preference to std::string, so this also guards against a
    // literal being stored as true.
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_EQ(Value(), Value());
}

TEST(Value, MovedFromContainerReadsAsEmpty) {
    Value source(ValueVector{Value(1)});
    Value target = std::move(source);
    EXPECT_EQ(target.asValueVector().size(), 1u);
    EXPECT_TRUE(source.asValueVector().empty());  // NOLINT: reading a moved-from value on purpose
    // Copying the emptied source must work as well as reading it.
    Value copy = source;                           // NOLINT
    EXPECT_TRUE(copy.asValueVector().empty());
}

}  // namespace
