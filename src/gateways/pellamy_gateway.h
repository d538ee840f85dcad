#pragma once

// The player profile shown in the profile panel: level, experience within
// the level and what the level needs, a display name and an avatar. It is
// kept on the device through the settings facade; the amount a level needs
// comes from the callback the loader installs (the experience table).

#include <functional>
#include <map>
#include <string>


namespace engine {
class Sprite;
}

class PellamyGateway {
public:
    using ExperienceForLevelCallback = std::function<int(int level)>;
    using AvatarCallback = std::function<void(engine::Sprite* avatar)>;

    static constexpr const char* kKeyLevel = "Pellamy:level";
    static constexpr const char* kKeyLevelExp = "Pellamy:levelExp";

    static PellamyGateway* gateway();
    virtual ~PellamyGateway() = default;

    // Forgets the experience callback.
    void init();

    virtual ExperienceForLevelCallback getExperienceForLevelCallback() const { return experienceForLevel_; }
    virtual void setExperienceForLevelCallback(ExperienceForLevelCallback callback) {
        experienceForLevel_.swap(callback);
    }

    bool isSupported() const { return true; }
    // The profile has no service of its own to start, localise or show.
    void startSession() {}
    void setLocale(const std::string& code) {}
    void activeProfile_unbindGetCircularAvatarCallback() {}
    bool presentPellamyCenter() { return true; }
    void showNotificationMessage(const std::string& text);

    std::string activeProfile_getUserName() const { return "Your progress"; }
    // There is no avatar picture: the callback gets null at once, and the
    // caller draws its default.
    void activeProfile_getCircularAvatarImageWithSize(float size, float radius, const AvatarCallback& callback);

    int activeProfile_getLevel() const;
    void activeProfile_setLevel(int level);
    int activeProfile_getLevelExperience() const;
    void activeProfile_setLevelExperience(int experience);
    int activeProfile_getLimitExperience() const;
    // The installed callback's answer, or level x 1000 without one.
    int getLimitExperienceForLevel(int level) const;

    // Adds experience and raises the level as often as it fills.
    void setExperienceGain(int experience, int code, bool flag);
    // The parameters, code and flag are accepted for the callers' sake and
    // not used.
    void setExperienceGainWithParams(int experience, const std::map<std::string, std::string>& parameters, int code,
                                     bool flag);

protected:
    PellamyGateway() = default;

private:
    ExperienceForLevelCallback experienceForLevel_;
};
