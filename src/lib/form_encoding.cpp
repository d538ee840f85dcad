/*
 * Percent-encodes text byte by byte and joins named values into a request body.
 */
#include "lib/form_encoding.h"

namespace morvane {

std::string FormEncoding::encode(std::string_view text, std::string_view alsoPlain) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Plain char may be signed, and a negative value shifted right would index outside kHex.
        // The byte 0xC3 gives 12 and 3, so "%c3".
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                          byte == '~' || alsoPlain.find(c) != std::string_view::npos;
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

std::string FormEncoding::body(std::initializer_list<Field> fields) {
    std::string out;
    for (const Field& field : fields) {
        // Every field writes at least its "=", so the text is empty only before the first one.
        if (!out.empty()) out += '&';
        out.append(field.first);
        out += '=';
        out += encode(field.second);
    }
    return out;
}

}  // namespace morvane
