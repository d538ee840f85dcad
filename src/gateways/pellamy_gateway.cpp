/*
 * Keeps the player's level and experience in the settings and turns experience gains into
 * level-ups. A gain is added to the stored experience, the levels it fills are paid off one after
 * another, and both values are written back. What a level costs is asked of the installed callback
 * each time, so it has to be installed before gains are counted, or the built-in rule applies.
 */
#include "gateways/pellamy_gateway.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/base/log.h"
#include "lib/application.h"
#include "lib/drive.h"

PellamyGateway* PellamyGateway::gateway() {
    static PellamyGateway* instance = [] {
        auto* made = new PellamyGateway();
        made->init();
        return made;
    }();
    return instance;
}

void PellamyGateway::init() { experienceForLevel_ = nullptr; }

void PellamyGateway::showNotificationMessage(const std::string& text) {
    morvane::Application::shared()->showMessage(text);
}

void PellamyGateway::activeProfile_getCircularAvatarImageWithSize(float size, float radius,
                                                                 const AvatarCallback& callback) {
    if (callback) callback(nullptr);
}

int PellamyGateway::activeProfile_getLevel() const { return morvane::Drive::shared()->getInt(kKeyLevel, 1); }

void PellamyGateway::activeProfile_setLevel(int level) { morvane::Drive::shared()->setInt(kKeyLevel, level); }

int PellamyGateway::activeProfile_getLevelExperience() const {
    return morvane::Drive::shared()->getInt(kKeyLevelExp, 0);
}

void PellamyGateway::activeProfile_setLevelExperience(int experience) {
    morvane::Drive::shared()->setInt(kKeyLevelExp, experience);
}

int PellamyGateway::activeProfile_getLimitExperience() const {
    return getLimitExperienceForLevel(activeProfile_getLevel());
}

int PellamyGateway::getLimitExperienceForLevel(int level) const {
    if (experienceForLevel_) return experienceForLevel_(level);
    // Multiplied in 64 bits because a large level overflows an int: level 3000000 needs
    // 3000000000, which is cut to INT_MAX.
    const int64_t need = static_cast<int64_t>(level) * 1000;
    return static_cast<int>(std::clamp<int64_t>(need, INT_MIN, INT_MAX));
}

void PellamyGateway::setExperienceGain(int experience, int code, bool flag) {
    setExperienceGainWithParams(experience, {}, code, flag);
}

void PellamyGateway::setExperienceGainWithParams(int experience, const std::map<std::string, std::string>& parameters,
                                                 int code, bool flag) {
    int64_t level = activeProfile_getLevel();
    int64_t exp = static_cast<int64_t>(activeProfile_getLevelExperience()) + experience;
    // With no callback, level 1 holding 900 and a gain of 2500 starts at 3400: level 1 takes 1000,
    // level 2 takes 2000, and level 3 is kept with 400. Experience equal to the need fills the
    // level, leaving 0. A negative gain can lower the experience but not the level.
    while (level < INT_MAX) {
        const int64_t need = getLimitExperienceForLevel(static_cast<int>(level));
        // A damaged level (below 1) needs nothing or less; counting it as
        // filled would never end, so the gain stays in the level instead.
        if (need <= 0) {
            engine::logTagged("Pellamy", "level " + std::to_string(level) + " needs no experience; level kept");
            break;
        }
        if (exp < need) break;
        exp -= need;
        ++level;
    }
    activeProfile_setLevel(static_cast<int>(level));
    // The rest can exceed an int when the loop stopped at a level without a need or at INT_MAX, so
    // it is cut to range before the cast.
    activeProfile_setLevelExperience(static_cast<int>(std::clamp<int64_t>(exp, INT_MIN, INT_MAX)));
}
