#include "lib/device.h"

#include "engine/services/platform_bridge.h"

namespace morvane {

Device* Device::shared() {
    static Device* instance = new Device();
    return instance;
}

std::string Device::getDeviceAttrByKey(const std::string& key) {
    if (key.empty()) return std::string();
    return engine::PlatformBridge::callString(kClassName, "getDeviceAttrByKey",
                                              "(Ljava/lang/String;)Ljava/lang/String;", {key})
        .value_or(std::string());
}

std::string Device::getDeviceId() { return getDeviceAttrByKey("DeviceId"); }

}  // namespace morvane
