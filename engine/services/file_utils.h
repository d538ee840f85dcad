#pragma once

// Files of the game. Assets live under one root and are found through ordered
// search paths (the resolution folder first, then the common "images"); all
// that the game writes lives in one writable folder, and every write replaces
// its file atomically (temporary file, flush, rename).

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The folder under which relative asset names are looked up.
    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Folders relative to the asset root (or absolute), tried in order before
    // the asset root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);  // at the end
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first existing file for `name`: an absolute path is taken as it is;
    // otherwise each search path, then the asset root, then the writable
    // folder. Empty when nothing exists. Found paths are cached until the
    // search paths, the asset root or the writable folder change, a file is
    // written or removed through this class, or `purgeCache`; a miss is
    // looked up again next time.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& pathOrName) const;

    // Ends in "/". Created on first use. The host chooses it; until then it
    // is a scratch folder under the system's temporary folder.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;

    // The whole file; nullopt when it cannot be read.
    std::optional<std::string> readFile(const std::string& pathOrName) const;
    // Replaces the file atomically; false (and one log line) when it fails.
    // A relative path is taken inside the writable folder; missing parent
    // folders are created.
    bool writeFileAtomically(const std::string& path, const std::string& bytes) const;
    bool removeFile(const std::string& path) const;
    bool createDirectories(const std::string& path) const;

    // Removes the temporary files ("NAME.tmp-PID-N") that writes of a
    // process killed mid-write left in the writable folder and its
    // subfolders. Only regular files of that exact pattern whose process is
    // gone are touched; a live writer's file is left alone. Returns how many
    // were removed.
    int removeStaleTemporaries() const;

    // Drops cached look-ups (after files were added).
    void purgeCache();

private:
    FileUtils() = default;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;  // defaulted on first use

    // Look-ups that found a file; misses are not kept, so a file written
    // later is found without a purge.
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    mutable bool writableCreated_ = false;

    std::string resolveForRead(const std::string& pathOrName) const;
    std::string resolveForWrite(const std::string& path) const;
};

}  // namespace engine
