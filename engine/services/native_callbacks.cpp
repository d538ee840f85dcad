/*
 * Keeps one process-wide table from name to handler behind a mutex. Registering and unregistering
 * change the table; invoking looks the handler up under the lock and runs it after the lock is
 * released.
 */
#include "engine/services/native_callbacks.h"

#include <mutex>
#include <unordered_map>

#include "engine/base/log.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::function<void()>> handlers;
};

Registry& registry() {
    // Built on first use, so registering also works during static initialisation.
    static Registry instance;
    return instance;
}

}  // namespace

void registerNativeCallback(const std::string& name, std::function<void()> handler) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (handler) {
        r.handlers[name] = std::move(handler);
    } else {
        r.handlers.erase(name);
    }
}

void unregisterNativeCallback(const std::string& name) { registerNativeCallback(name, nullptr); }

bool invokeNativeCallback(const std::string& name) {
    std::function<void()> handler;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.handlers.find(name);
        // A copy, because another thread may replace or erase the entry once the lock is gone. A
        // handler can therefore still run just after it was unregistered.
        if (it != r.handlers.end()) handler = it->second;
    }
    if (!handler) {
        logTagged("bridge", "no native handler " + name);
        return false;
    }
    // Outside the lock: a handler may register or invoke others.
    handler();
    return true;
}

}  // namespace engine
