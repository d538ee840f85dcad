/*
 * Reads device attributes by key from the phone's side and turns a missing answer into an empty
 * text.
 */
#include "lib/device.h"


namespace morvane {

Device* Device::shared() {
    static Device* instance = new Device();
    return instance;
}

std::string Device::getDeviceAttrByKey(const std::string& key) {
    if (key.empty()) return std::string();
    return phone_side::ask(phone_side::kGetDeviceAttrByKey, {key}).value_or(std::string());
}

std::string Device::getDeviceId() { return getDeviceAttrByKey("DeviceId"); }

}  // namespace morvane
