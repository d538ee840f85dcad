#include "lib/application.h"

#include "app/app_config.h"
#include "engine/services/platform_bridge.h"

namespace morvane {
namespace {

constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kToString = "()Ljava/lang/String;";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

Application* Application::shared() {
    static Application* instance = new Application();
    return instance;
}

void Application::openURL(const std::string& url) {
    if (url.empty()) return;
    engine::PlatformBridge::callVoid(kClassName, "openURL", kStringToVoid, {url});
}

void Application::showMessage(const std::string& text) {
    engine::PlatformBridge::callVoid(kClassName, "showMessage", kStringToVoid, {text});
}

std::string Application::getApplicationBundleId() {
    return engine::PlatformBridge::callString(kClassName, "getApplicationBundleId", kToString).value_or("x");
}

std::string Application::getApplicationVersion() {
    return engine::PlatformBridge::callString(kClassName, "getApplicationVersion", kToString).value_or("x");
}

void Application::openMarketApplicationPage(const std::string& idOrUrl) {
    if (idOrUrl.empty()) return;
    if (startsWith(idOrUrl, "http://") || startsWith(idOrUrl, "https://")) {
        openURL(idOrUrl);
        return;
    }
    openURL(storePageForId(idOrUrl));
}

std::string Application::storePageForId(const std::string& applicationId) {
    return AppConfig::cfg()->getStoreUrl() + "/store/apps/details?id=" + applicationId;
}

}  // namespace morvane
