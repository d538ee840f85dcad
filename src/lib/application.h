#pragma once

// The application class of the phone's side: web and store pages, short
// notices, the package id and version. When the side cannot be reached
// nothing opens and the id and version read "x".

#include <string>

#include "lib/phone_side.h"

namespace morvane {

class Application {
public:
    static constexpr const char* kClassName = phone_side::kApplicationClass;

    static Application* shared();

    // Nothing for an empty address.
    void openURL(const std::string& url);
    void showMessage(const std::string& text);
    std::string getApplicationBundleId();
    std::string getApplicationVersion();
    // An http(s) address opens as it is; anything else is an application id
    // whose page in the store opens. Nothing for an empty text.
    void openMarketApplicationPage(const std::string& idOrUrl);

    // The store page of an application id, under the store address in force.
    static std::string storePageForId(const std::string& applicationId);

private:
    Application() = default;
};

}  // namespace morvane
