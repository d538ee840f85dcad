/*
 * Passes requests for pages, notices and package details on to the phone's side, and turns store
 * ids into page addresses before opening them.
 */
#include "lib/application.h"

#include "app/app_config.h"

namespace morvane {
namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

Application* Application::shared() {
    static Application* instance = new Application();
    return instance;
}

void Application::openURL(const std::string& url) {
    if (url.empty()) return;
    phone_side::call(phone_side::kOpenUrl, {url});
}

void Application::showMessage(const std::string& text) {
    phone_side::call(phone_side::kShowMessage, {text});
}

std::string Application::getApplicationBundleId() {
    return phone_side::ask(phone_side::kGetApplicationBundleId).value_or("x");
}

std::string Application::getApplicationVersion() {
    return phone_side::ask(phone_side::kGetApplicationVersion).value_or("x");
}

void Application::openMarketApplicationPage(const std::string& idOrUrl) {
    if (idOrUrl.empty()) return;
    // The scheme decides: "com.example.game" has none, so it is taken as an id and goes through
    // storePageForId().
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
