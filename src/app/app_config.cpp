#include "app/app_config.h"

#include "build_settings.h"
#include "lib/application.h"
#include "lib/form_encoding.h"
#include "lib/helper.h"

namespace {

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// The support page reads the values raw; they are plain ids (with the ":"
// of the user id), dotted versions and tags, which pass unchanged. Anything
// that would end a query value or break the address (an "&" or a space in a
// damaged stored id) is escaped.
std::string queryValue(const std::string& value) { return morvane::FormEncoding::encode(value, ":"); }

}  // namespace

AppConfig::AppConfig()
    : serverUrl_(withoutTrailingSlash(build_settings::kServerUrl)),
      storeUrl_(withoutTrailingSlash(build_settings::kStoreUrl)),
      supportUrl_(withoutTrailingSlash(build_settings::kSupportUrl)) {}

AppConfig* AppConfig::cfg() {
    static AppConfig* instance = new AppConfig();
    return instance;
}

std::string AppConfig::getMarketApplicationId() { return morvane::Application::shared()->getApplicationBundleId(); }

int AppConfig::dailyReward_RewardOnDay(int day) {
    static const int kStars[] = {5, 7, 9, 12, 15};
    if (day < 1 || day > 5) return 0;
    return kStars[day - 1];
}

std::string AppConfig::getSupportUrl() {
    const auto& source = cfg()->userIdSource_;
    return getSupportUrl(source ? source() : std::string());
}

std::string AppConfig::getSupportUrl(const std::string& userId) {
    return getSupportSiteUrl() + "/support/feedback?app=" + queryValue(getMarketApplicationId()) +
           "&ruid=" + queryValue(userId) + "&platform=" + queryValue(morvane::Helper::getTargetPlatformName()) +
           "&build=" + queryValue(morvane::Helper::getRandString());
}

std::string AppConfig::getServerUrl() { return cfg()->serverUrl_; }
std::string AppConfig::getStoreUrl() { return cfg()->storeUrl_; }
std::string AppConfig::getSupportSiteUrl() { return cfg()->supportUrl_; }

void AppConfig::setServerUrl(const std::string& url) {
    cfg()->serverUrl_ = withoutTrailingSlash(url.empty() ? build_settings::kServerUrl : url);
}

void AppConfig::setStoreUrl(const std::string& url) {
    cfg()->storeUrl_ = withoutTrailingSlash(url.empty() ? build_settings::kStoreUrl : url);
}

void AppConfig::setSupportSiteUrl(const std::string& url) {
    cfg()->supportUrl_ = withoutTrailingSlash(url.empty() ? build_settings::kSupportUrl : url);
}

void AppConfig::setUserIdSource(std::function<std::string()> source) { cfg()->userIdSource_ = std::move(source); }
