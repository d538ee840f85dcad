/*
 * Form bodies are cut at "&" and "=" first, and only the resulting names and values are decoded,
 * so an encoded separator stays part of its text. Decoding accepts any input and never fails. The
 * name check keeps no state and suits values that are already decoded.
 */
#include "tools/game_server/form_fields.h"


namespace game_server {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // The first digit is the high half of the byte: "%4A" gives 4 * 16 + 10 = 74, the
            // letter "J".
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::map<std::string, std::string> parseFormFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. For "a=1&b" start goes 0, 4, 6.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            // Only the first "=" separates, so "a=b=c" is the field "a" with the value "b=c".
            const size_t eq = piece.find('=');
            if (eq == std::string::npos) {
                fields[percentDecode(piece)] = std::string();
            } else {
                fields[percentDecode(piece.substr(0, eq))] = percentDecode(piece.substr(eq + 1));
            }
        }
        start = end + 1;
    }
    return fields;
}

bool isPlainName(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace game_server
