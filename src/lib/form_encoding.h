#pragma once

// The game's one percent-encoding, for the values of web addresses and of
// every request body it sends. A value that holds "&" or "=" stays one value
// instead of adding fields of its own.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace morvane {

class FormEncoding {
public:
    // Every byte except ASCII letters, digits, "-", "_", ".", "~" and those
    // in `alsoPlain` becomes "%" and two lower-case hexadecimal digits.
    static std::string encode(std::string_view text, std::string_view alsoPlain = {});

    // "name=value&name=value", every value encoded; the names are the
    // code's own and go as they are.
    using Field = std::pair<std::string_view, std::string>;
    static std::string body(std::initializer_list<Field> fields);
};

}  // namespace morvane
