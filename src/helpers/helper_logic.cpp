#include "helpers/helper_logic.h"

#include "lib/helper.h"

std::string HelperLogic::generateID(int length) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string id;
    if (length <= 0) return id;
    id.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) id.push_back(kDigits[morvane::Helper::getRandInt(0, 15)]);
    return id;
}

std::string HelperLogic::urlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                          byte == '~';
        if (kept) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}
