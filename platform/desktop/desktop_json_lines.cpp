/*
 * Turns string pairs into one-line JSON objects and appends such lines to a file that is opened
 * and closed again for each line. The two functions share no state: the text built by the first is
 * what the second expects as its line.
 */
#include "platform/desktop/desktop_json_lines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/services/json_quote.h"

namespace desktop {

// No fields give "{}", and a repeated key is written twice.
std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out = "{";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ",";
        out += engine::jsonQuote(fields[i].first) + ":" + engine::jsonQuote(fields[i].second);
    }
    out += "}";
    return out;
}

bool appendJsonLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::logTagged("phone", "cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    // One write per line, so lines from one run never interleave halfway.
    const std::string bytes = line + "\n";
    size_t done = 0;
    bool ok = true;
    // A write may take fewer bytes than asked, so the loop resumes at done. An interrupted call is
    // retried, and a result of zero counts as failure.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) engine::logTagged("phone", "cannot write " + path + ": " + std::strerror(errno));
    return ok;
}

}  // namespace desktop
