#pragma once

// The game's short sound effects, played through the engine's audio engine
// and only while the sounds option is on. Callers name the occasion, not
// the file. There is no music.

#include <string>

class SoundsManager {
public:
    static SoundsManager* manager();

    static constexpr const char* kClickOnMenuItem = "click-on-menuitem";
    static constexpr const char* kClickOnTool = "click-on-tool";
    static constexpr const char* kLevelComplete = "level-complete";
    static constexpr const char* kShortClick = "short-click";
    static constexpr const char* kShowDailyReward = "show-daily-reward";
    static constexpr const char* kShowDialog = "show-dialog";
    static constexpr const char* kExperienceLong = "experience-long";

    bool isSoundsEnabled() const;
    // "sounds/" + id + ".ogg".
    static std::string getSoundFilepath(const std::string& id);

    // Null ids are ignored. Preloading does not look at the option.
    void preloadEffect(const char* id);
    void preload();
    // The playing sound's handle; 0 (and silence) for a null id or with
    // sounds off.
    unsigned playEffect(const char* id);

    unsigned playClickOnMenuItem() { return playEffect(kClickOnMenuItem); }
    unsigned playClickOnTool() { return playEffect(kClickOnTool); }
    unsigned playLevelComplete() { return playEffect(kLevelComplete); }
    unsigned playShortClick() { return playEffect(kShortClick); }
    unsigned playShowDailyReward() { return playEffect(kShowDailyReward); }
    unsigned playShowDialog() { return playEffect(kShowDialog); }
    unsigned playUseHints() { return playEffect(kExperienceLong); }
    unsigned playExperienceLong() { return playEffect(kExperienceLong); }

private:
    SoundsManager() = default;
};
