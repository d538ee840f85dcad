// tessarine-save-storm: the game's own saves (settings and a puzzle's
// progress) as fast as the disk takes them, for the kill campaign. Each
// save that has reached its file is confirmed on standard output.
//
//   tessarine-save-storm DIR           save until killed: "settings N", "progress N"
//   tessarine-save-storm --check DIR   what a starting game finds there:
//       "removed K"                    temporaries cleared, as at the game's start
//       "settings N|missing|unreadable"
//       "progress N|missing|unreadable|refused"
//       "left K"                       temporaries still there afterwards

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/file_utils.h"
#include "engine/services/plist.h"
#include "engine/services/settings_store.h"
#include "lib/storage.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"

namespace {

constexpr const char* kCounterKey = "killCampaignCounter";

const std::shared_ptr<ModelGameSelectorItem>& puzzle() {
    static const std::shared_ptr<ModelGameSelectorItem> item = [] {
        auto made = std::make_shared<ModelGameSelectorItem>();
        made->setIdx(7);
        made->setBuild(1);
        made->setWidth(25);
        made->setHeight(25);
        made->setSequence(std::string(25 * 25, '1'));
        return made;
    }();
    return item;
}

// Unbuffered: the line must be out before the next write can be killed.
void confirm(const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

int storm() {
    auto& settings = engine::SettingsStore::instance();
    ModelLevel level;
    if (!level.initWithGameSelectorItem(puzzle())) return 1;
    // Counting on from what the last run left, as the game would.
    for (int n = settings.getIntegerForKey(kCounterKey, 0) + 1;; ++n) {
        settings.setIntegerForKey(kCounterKey, n);
        // Padding the size of a real settings file.
        settings.setStringForKey("padding", std::string(2048, static_cast<char>('a' + n % 26)));
        if (settings.flush()) confirm("settings " + std::to_string(n));
        level.setUserPenColorByPoint(engine::Vec2(static_cast<float>(n % 25), static_cast<float>(n / 25 % 25)),
                                     n % 3);
        level.fixUserDidUseStar();  // the progress file's own counter: n
        if (level.saveUserData()) confirm("progress " + std::to_string(level.getUsedStars()));
    }
}

int countTemporaries(const std::string& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
    return count;
}

std::string stateOfPlist(const std::string& path, const std::string& key) {
    if (!std::filesystem::exists(path)) return "missing";
    const engine::ValueMap map = engine::readPlist(path);
    const auto found = map.find(key);
    if (found == map.end()) return "unreadable";
    return std::to_string(found->second.asInt());
}

int check(const std::string& folder) {
    auto& files = engine::FileUtils::instance();
    confirm("removed " + std::to_string(files.removeStaleTemporaries()));
    confirm("settings " + stateOfPlist(files.getWritablePath() + "settings.plist", kCounterKey));
    ModelLevel probe;
    if (!probe.initWithGameSelectorItem(puzzle())) return 1;
    const std::string progressPath = morvane::Storage::getDataFilePath(probe.getUserDataFilename());
    std::string progress = stateOfPlist(progressPath, "usedStars");
    // Readable as a property list is not enough: the game must take it.
    if (progress != "missing" && progress != "unreadable" && !probe.loadUserData()) progress = "refused";
    confirm("progress " + progress);
    confirm("left " + std::to_string(countTemporaries(folder)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool checking = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !checking) {
        std::fprintf(stderr, "usage: tessarine-save-storm [--check] DIR\n");
        return 2;
    }
    const std::string folder = argv[argc - 1];
    engine::FileUtils::instance().setWritablePath(folder);
    engine::SettingsStore::instance().setFile(engine::FileUtils::instance().getWritablePath() + "settings.plist");
    return checking ? check(folder) : storm();
}
