/*
 * Finds, reads, writes and removes files on a POSIX system, mapping relative names onto an asset
 * root, search paths and one writable folder. Relative reads go through fullPathForFilename and
 * its cache of hits; relative writes and removals go straight to the writable folder, and the
 * cache is emptied afterwards. A write builds a temporary beside its target, flushes it and
 * renames it over the target, so a reader sees either the old bytes or the new. cacheMutex_ guards
 * the cache and the writable path and is not recursive, so a method must release it before calling
 * another that takes it.
 */
#include "engine/services/file_utils.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/number_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "files";

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// stat follows links, so a link to a regular file counts, while a folder, a device or a broken
// link does not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// An empty path stays empty rather than turning into the root folder; getWritablePath takes empty
// to mean that nothing was chosen.
std::string withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// Where the player's data lives is the host's choice (the desktop host's
// --data-dir and its default). A program that never chose one, a tool or a
// test, writes into a scratch folder, never into the player's data.
std::string unchosenWritablePath() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    const std::string path = (error ? fs::path("/tmp") : temporary).string() + "/tessarine-unchosen/";
    logTagged(kTag, "no writable folder chosen; writing into " + path);
    return path;
}

// Writes everything or nothing; a short write on a full disk is a failure,
// not a truncated file.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only a part: of 10000 bytes it might accept 4096, and the next call then
        // starts at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable: without it, a power loss right after the
// rename can bring back the old directory entry.
void syncDirectoryOf(const std::string& path) {
    const std::string directory = fs::path(path).parent_path().string();
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so a failure here costs durability only and is not
    // reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The name writeFileAtomically gives its temporary: "NAME.tmp-PID-N".
std::string temporaryNameFor(const std::string& target, unsigned serial) {
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial);
}

bool allDigits(const std::string& text) {
    // Eighteen digits stay below the limit of a 64-bit integer, so parsing them cannot overflow.
    if (text.empty() || text.size() > 18) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The writer's pid when `name` has the temporary's pattern, else 0.
pid_t writerOfTemporary(const std::string& name) {
    // For "save.dat.tmp-4312-7" the mark is at 8, the tail is "4312-7" and the pid 4312. The last
    // mark is taken, so a target whose own name contains ".tmp-" still works; a tail such as
    // "12-3-4" is refused because "3-4" is not all digits.
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string tail = name.substr(mark + 5);
    const size_t dash = tail.find('-');
    if (dash == std::string::npos || !allDigits(tail.substr(0, dash)) || !allDigits(tail.substr(dash + 1))) return 0;
    const long long pid = parseInteger(tail.substr(0, dash)).value_or(0);
    // The range is checked before narrowing: with a 32-bit pid_t, 4294967297 would otherwise turn
    // into pid 1.
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists under another
// user, so ESRCH alone counts as gone; a pid since reused by another process counts as alive.
bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    assetRoot_ = directory;
    // Cached paths were built from the old root.
    purgeCache();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    purgeCache();
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    purgeCache();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        // A hit is returned without asking the disk again.
        if (auto it = fullPathCache_.find(name); it != fullPathCache_.end()) return it->second;
    }
    std::vector<std::string> candidates;
    for (const std::string& searchPath : searchPaths_) {
        // With root "assets", search path "images" and name "a.png" this gives
        // "assets/images/a.png".
        const std::string directory = isAbsolute(searchPath) ? searchPath : joinPath(assetRoot_, searchPath);
        candidates.push_back(joinPath(directory, name));
    }
    if (!assetRoot_.empty()) candidates.push_back(joinPath(assetRoot_, name));
    // Called with the mutex free, since getWritablePath locks it; that call also creates the
    // folder if needed.
    candidates.push_back(joinPath(getWritablePath(), name));
    for (const std::string& candidate : candidates) {
        if (!isRegularFile(candidate)) continue;
        std::lock_guard<std::mutex> lock(cacheMutex_);
        fullPathCache_[name] = candidate;
        return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& pathOrName) const {
    return !fullPathForFilename(pathOrName).empty();
}

void FileUtils::setWritablePath(const std::string& directory) {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    writablePath_ = withTrailingSlash(directory);
    // The new folder is made by the next getWritablePath, not here.
    writableCreated_ = false;
    fullPathCache_.clear();
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    if (writablePath_.empty()) writablePath_ = unchosenWritablePath();
    // The flag is set only on success, so after a failure the next call tries again and may log
    // again; the path is returned either way.
    if (!writableCreated_) {
        std::error_code error;
        fs::create_directories(writablePath_, error);
        if (error) logTagged(kTag, "cannot create the writable folder " + writablePath_ + ": " + error.message());
        writableCreated_ = !error;
    }
    return writablePath_;
}

std::string FileUtils::resolveForRead(const std::string& pathOrName) const {
    return isAbsolute(pathOrName) ? pathOrName : fullPathForFilename(pathOrName);
}

// Does not search: a relative name lands in the writable folder even when an asset of that name
// exists.
std::string FileUtils::resolveForWrite(const std::string& path) const {
    return isAbsolute(path) ? path : joinPath(getWritablePath(), path);
}

std::optional<std::string> FileUtils::readFile(const std::string& pathOrName) const {
    const std::string path = resolveForRead(pathOrName);
    if (path.empty() || !isRegularFile(path)) {
        logTagged(kTag, "no file " + pathOrName);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logTagged(kTag, "cannot open " + path);
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets failbit on `bytes`, not on `in`, so it comes back as an empty string and
    // not as nullopt.
    bytes << in.rdbuf();
    if (in.bad()) {
        logTagged(kTag, "cannot read " + path);
        return std::nullopt;
    }
    return bytes.str();
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes) const {
    static std::atomic<unsigned> counter{0};
    if (path.empty()) {
        logTagged(kTag, "write without a file name");
        return false;
    }
    const std::string target = resolveForWrite(path);
    const std::string parent = fs::path(target).parent_path().string();
    if (!parent.empty() && !createDirectories(parent)) return false;

    // Placed beside the target because rename cannot cross file systems. The counter keeps apart
    // the writes of one process, even to the same target, and the pid those of different
    // processes.
    const std::string temporary = temporaryNameFor(target, counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logTagged(kTag, "cannot create " + temporary + ": " + std::strerror(errno));
        return false;
    }
    // Flushed before the rename; otherwise a power loss could leave the final name pointing at
    // missing bytes.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        logTagged(kTag, "cannot write " + target + ": " + std::strerror(written ? errno : savedErrno));
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        logTagged(kTag, "cannot replace " + target + ": " + std::strerror(renameErrno));
        return false;
    }
    syncDirectoryOf(target);
    std::lock_guard<std::mutex> lock(cacheMutex_);
    // A write to an absolute path may add a file in an earlier search folder, which then outranks
    // a cached hit.
    fullPathCache_.clear();
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    if (path.empty()) return false;
    const std::string target = resolveForWrite(path);
    std::error_code error;
    // A missing file gives false without an error, so it is not logged.
    const bool removed = fs::remove(target, error);
    if (error) logTagged(kTag, "cannot remove " + target + ": " + error.message());
    std::lock_guard<std::mutex> lock(cacheMutex_);
    fullPathCache_.clear();
    return removed && !error;
}

bool FileUtils::createDirectories(const std::string& path) const {
    if (path.empty()) return false;
    const std::string target = isAbsolute(path) ? path : resolveForWrite(path);
    std::error_code error;
    fs::create_directories(target, error);
    // Judged by what is there afterwards, so a folder that already existed is a success.
    if (fs::is_directory(target)) return true;
    logTagged(kTag, "cannot create the folder " + target + (error ? ": " + error.message() : std::string()));
    return false;
}

int FileUtils::removeStaleTemporaries() const {
    const std::string root = getWritablePath();
    int removed = 0;
    std::error_code error;
    // Links are neither followed nor removed: the writer never makes one, so
    // whatever they lead to is not ours.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code statError;
        if (entry.symlink_status(statError).type() != fs::file_type::regular || statError) continue;
        const pid_t writer = writerOfTemporary(entry.path().filename().string());
        // Files of this process are skipped because another thread may be writing one right now.
        if (writer == 0 || writer == ::getpid() || !processIsGone(writer)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    if (error) logTagged(kTag, "cannot look through " + root + ": " + error.message());
    if (removed > 0) {
        logTagged(kTag, "removed " + std::to_string(removed) + " temporary files of interrupted writes");
        std::lock_guard<std::mutex> lock(cacheMutex_);
        fullPathCache_.clear();
    }
    return removed;
}

void FileUtils::purgeCache() {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    fullPathCache_.clear();
}

}  // namespace engine
