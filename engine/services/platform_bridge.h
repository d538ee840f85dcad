#pragma once

// The bridge to the phone's side: calls of static methods by class name,
// method name and type signature, with text arguments. On Android a JNI
// implementation is installed; on the desktop a stand-in. With none
// installed every call is unreachable, and callers use their defaults.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    // The method's text answer; nullopt when the class or method cannot be
    // reached.
    virtual std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                        const std::string& signature,
                                                        const std::vector<std::string>& args) = 0;
    // False when the class or method cannot be reached.
    virtual bool callStaticVoid(const std::string& className, const std::string& method,
                                const std::string& signature, const std::vector<std::string>& args) = 0;

    // The installed bridge, or null.
    static std::shared_ptr<PlatformBridge> current();
    // Replaces the bridge; null uninstalls it.
    static void install(std::shared_ptr<PlatformBridge> bridge);

    // Calls through the installed bridge; unreachable when there is none.
    static std::optional<std::string> callString(const std::string& className, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<std::string>& args = {});
    static bool callVoid(const std::string& className, const std::string& method, const std::string& signature,
                         const std::vector<std::string>& args = {});
};

}  // namespace engine
