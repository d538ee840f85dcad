#pragma once

// The game's fixed numbers and the web addresses in force. The addresses
// start as the build settings; the desktop host may replace them at run time
// (its --server option), before the first screen exists. Everything is
// static, so `AppConfig::cfg()->x()` and `AppConfig::x()` both work.

#include <functional>
#include <string>

class AppConfig {
public:
    static AppConfig* cfg();

    // The package id, as the phone's side reports it ("x" when unreachable).
    static std::string getMarketApplicationId();
    // Stars before anything was stored.
    static int getHintsCountOnLaunch() { return 50; }
    static int dailyReward_GoalsCount() { return 5; }
    // Stars for day 1..5 of the daily cycle; 0 for any other day.
    static int dailyReward_RewardOnDay(int day);
    static int shortTimeReward_Stars_Reward() { return 3; }
    static int shortTimeReward_Stars_Timeout() { return 3600; }

    // The support page's feedback address with the player's details.
    static std::string getSupportUrl();
    static std::string getSupportUrl(const std::string& userId);

    // Scheme and host (and port) of each site, without a trailing "/". An
    // empty value restores the build setting.
    static std::string getServerUrl();
    static std::string getStoreUrl();
    static std::string getSupportSiteUrl();
    static void setServerUrl(const std::string& url);
    static void setStoreUrl(const std::string& url);
    static void setSupportSiteUrl(const std::string& url);

    // Where the player's user id comes from. The user variables manager
    // installs itself when it starts (it makes an id on first use); without
    // a source the id is empty.
    static void setUserIdSource(std::function<std::string()> source);

private:
    AppConfig();
    std::string serverUrl_;
    std::string storeUrl_;
    std::string supportUrl_;
    std::function<std::string()> userIdSource_;
};
