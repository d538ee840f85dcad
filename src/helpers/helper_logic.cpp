/*
 * Makes random hexadecimal identifiers and passes URL encoding on to the form encoder.
 */
#include "helpers/helper_logic.h"

#include "lib/form_encoding.h"
#include "lib/helper.h"

std::string HelperLogic::generateID(int length) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string id;
    if (length <= 0) return id;
    id.reserve(static_cast<std::size_t>(length));
    // The bounds 0 and 15 match the first and last of the sixteen digits.
    for (int i = 0; i < length; ++i) id.push_back(kDigits[morvane::Helper::getRandInt(0, 15)]);
    return id;
}

std::string HelperLogic::urlEncode(const std::string& text) { return morvane::FormEncoding::encode(text); }
