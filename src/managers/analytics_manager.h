#pragma once

// The single way screens and actions reach the analytics service: screen
// views and events, each with its category. Nothing is stored or queued
// here; the gateway hands the report to the phone's side.

#include <cstdint>
#include <string>

class AnalyticsManager {
public:
    static constexpr const char* kCategoryBasic = "DataV3:Basic";
    static constexpr const char* kCategoryShop = "DataV3:Shop";

    static void doAppView(const std::string& name);
    static void doLogEvent(const std::string& action, const std::string& label, int64_t value);
    static void doLogShopEvent(const std::string& action, const std::string& label, int64_t value);

    static void appView(const std::string& name) { doAppView(name); }
    static void logShareFB(const std::string& label) { doLogEvent("ShareFB", label, 1); }
    static void logShopAction(const std::string& action, const std::string& label) {
        doLogShopEvent(action, label, 1);
    }
};
