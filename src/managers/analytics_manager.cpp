/*
 * Forwards each report to the gateway at once, the two event methods differing only in the
 * category they put before the caller's action, label and value.
 */
#include "managers/analytics_manager.h"

#include "gateways/velbrook_gateway.h"

void AnalyticsManager::doAppView(const std::string& name) { VelbrookGateway::gateway()->logAppView(name); }

void AnalyticsManager::doLogEvent(const std::string& action, const std::string& label, int64_t value) {
    VelbrookGateway::gateway()->logEvent(kCategoryBasic, action, label, value);
}

void AnalyticsManager::doLogShopEvent(const std::string& action, const std::string& label, int64_t value) {
    VelbrookGateway::gateway()->logEvent(kCategoryShop, action, label, value);
}
