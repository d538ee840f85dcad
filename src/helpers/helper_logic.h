#pragma once

// Identifiers and request texts.

#include <string>

class HelperLogic {
public:
    // `length` random upper-case hexadecimal digits; empty for length <= 0.
    static std::string generateID(int length);
    // Percent-encodes every byte except ASCII letters, digits and "-_.~",
    // with lower-case hexadecimal digits.
    static std::string urlEncode(const std::string& text);
};
