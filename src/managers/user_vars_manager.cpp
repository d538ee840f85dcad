/*
 * Keeps the star balance and the player's id in the settings facade. The methods that add and
 * spend stars read the balance through getHintsCount and write it through setHintsCount, so a
 * negative number is raised to 0 both on reading and on writing. The id is drawn at random the
 * first time it is asked for and read back from the settings after that.
 */
#include "managers/user_vars_manager.h"

#include <algorithm>
#include <limits>

#include "app/app_config.h"
#include "lib/drive.h"
#include "lib/helper.h"

namespace {

constexpr int kIdGroups = 16;
constexpr int kIdHexDigits = 6;

std::string makeUserId() {
    std::string id;
    for (int group = 0; group < kIdGroups; ++group) {
        if (group > 0) id += '.';
        id += std::to_string(morvane::Helper::getRandInt(100, 999));
    }
    id += ':';
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int digit = 0; digit < kIdHexDigits; ++digit) id += kHex[morvane::Helper::getRandInt(0, 15)];
    return id;
}

}  // namespace

UserVarsManager* UserVarsManager::manager() {
    static UserVarsManager* instance = new UserVarsManager();
    return instance;
}

void UserVarsManager::init() {
    // Hands over a way to ask for the id; the lambda makes none until it is called.
    AppConfig::setUserIdSource([] { return UserVarsManager::manager()->getUserId(); });
}

int UserVarsManager::getHintsCount() const {
    // A damaged settings file or a bad sync answer may have stored less
    // than nothing; the player simply has no stars then.
    return std::max(0, morvane::Drive::shared()->getInt(kKeyHints, AppConfig::getHintsCountOnLaunch()));
}

void UserVarsManager::setHintsCount(int count) { morvane::Drive::shared()->setInt(kKeyHints, std::max(0, count)); }

void UserVarsManager::incHintsCount(int count) {
    // A negative count would also make max() - count overflow below.
    if (count <= 0) return;
    const int balance = getHintsCount();
    // A balance near the top of the range stays there instead of wrapping.
    setHintsCount(balance > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max()
                                                                    : balance + count);
}

void UserVarsManager::decHintsCount(int count) {
    if (count <= 0) return;
    const int balance = getHintsCount();
    // With 3 stars, a spend of 5 stores 0.
    setHintsCount(balance >= count ? balance - count : 0);
}

std::string UserVarsManager::getUserId() {
    auto* drive = morvane::Drive::shared();
    std::string id = drive->getString(kKeyUserId, "");
    if (!id.empty()) return id;
    id = makeUserId();
    // Stored before it is returned, so the next call finds the same id.
    drive->setString(kKeyUserId, id);
    return id;
}
