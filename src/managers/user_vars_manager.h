#pragma once

// The player's star balance ("hints" in code and keys) and identifier, kept
// through the settings facade. Nothing is held here; every read goes to the
// facade, which caches.

#include <string>

class UserVarsManager {
public:
    static constexpr const char* kKeyHints = "hints";
    static constexpr const char* kKeyUserId = "Basic:UserID";

    static UserVarsManager* manager();
    // Holds nothing to forget; tells the launch settings where the player's
    // id comes from (the support address carries it).
    void init();

    // The launch balance until something is stored; never below 0, whatever
    // the settings hold.
    int getHintsCount() const;
    // Values below 0 store 0.
    void setHintsCount(int count);
    // Stops at the largest int instead of wrapping; counts <= 0 change nothing.
    void incHintsCount(int count);
    // Never below 0: a spend larger than the balance leaves 0.
    void decHintsCount(int count);

    // The game shows no interstitial adverts.
    bool isNoAdsEnabled() const { return true; }

    // Made on first use and kept for good: 16 dot-joined groups of 100..999,
    // ":" and 6 upper-case hexadecimal digits.
    std::string getUserId();

private:
    UserVarsManager() = default;
};
