#pragma once

// The device class of the phone's side.

#include <string>

#include "lib/phone_side.h"

namespace morvane {

class Device {
public:
    static constexpr const char* kClassName = phone_side::kDeviceClass;

    static Device* shared();

    // Empty for an empty key or when the side cannot be reached.
    std::string getDeviceAttrByKey(const std::string& key);
    // Stays the same for the device; the sync report carries it.
    std::string getDeviceId();

private:
    Device() = default;
};

}  // namespace morvane
