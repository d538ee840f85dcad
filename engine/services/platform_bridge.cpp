/*
 * Holds the one installed bridge and forwards static calls to it. The pointer is read and replaced
 * under a mutex, while the forwarded call works on a local copy of it.
 */
#include "engine/services/platform_bridge.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& bridgeMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the shared pointer itself, so callers must hold bridgeMutex while they
// use it.
std::shared_ptr<PlatformBridge>& installed() {
    static std::shared_ptr<PlatformBridge> bridge;
    return bridge;
}

}  // namespace

std::shared_ptr<PlatformBridge> PlatformBridge::current() {
    std::lock_guard<std::mutex> lock(bridgeMutex());
    return installed();
}

void PlatformBridge::install(std::shared_ptr<PlatformBridge> bridge) {
    std::lock_guard<std::mutex> lock(bridgeMutex());
    installed() = std::move(bridge);
}

std::optional<std::string> PlatformBridge::callString(const std::string& className, const std::string& method,
                                                      const std::string& signature,
                                                      const std::vector<std::string>& args) {
    // The call runs outside the lock: a bridge may call back into the engine.
    const std::shared_ptr<PlatformBridge> bridge = current();
    // The local pointer keeps the bridge alive through the call, even if another thread installs a
    // new one meanwhile. Callers get the same nullopt for no bridge as for an unreachable method.
    if (!bridge) return std::nullopt;
    return bridge->callStaticString(className, method, signature, args);
}

bool PlatformBridge::callVoid(const std::string& className, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) {
    const std::shared_ptr<PlatformBridge> bridge = current();
    if (!bridge) return false;
    return bridge->callStaticVoid(className, method, signature, args);
}

}  // namespace engine
