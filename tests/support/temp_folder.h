#pragma once

// A fresh folder under the system's temporary folder, made the writable
// folder of FileUtils for the test's lifetime and removed afterwards. The
// asset root and search paths are put back as they were.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/file_utils.h"

namespace tessarine::test {

class TempFolder {
public:
    // `purpose` names the folder, so a leftover one tells which tests made it.
    explicit TempFolder(const std::string& purpose = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("tessarine-" + purpose + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        auto& files = engine::FileUtils::instance();
        savedRoot_ = files.getAssetRoot();
        savedSearch_ = files.getSearchPaths();
        files.setWritablePath(path_);
    }
    ~TempFolder() {
        auto& files = engine::FileUtils::instance();
        // Not the folder from before: asking for it would create the
        // player's real data folder. Nothing is made here until used.
        files.setWritablePath((std::filesystem::temp_directory_path() / "tessarine-tests-idle").string());
        files.setAssetRoot(savedRoot_);
        files.setSearchPaths(savedSearch_);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string savedRoot_;
    std::vector<std::string> savedSearch_;
};

}  // namespace tessarine::test
