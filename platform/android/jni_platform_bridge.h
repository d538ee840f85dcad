#pragma once

// The phone's side reached through JNI. Each call runs on the calling
// thread's JNIEnv (attaching a native thread for the call only), finds the
// class and the static method, passes the texts as Java strings and turns
// any failure - a missing class or method, a signature the bridge cannot
// serve, a method that throws - into "unreachable", with no Java exception
// left pending, so every gateway falls back to its default.
//
// Classes are looked up with FindClass on the calling thread; found classes
// are kept as global references, so a class found once (on a thread that
// sees the application's class loader) is reachable from every thread. On
// Android a thread attached from native code sees only the system classes,
// hence preloadClasses, meant for JNI_OnLoad.

#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/services/platform_bridge.h"
#include "platform/android/jni_strings.h"

namespace android_host {

class JniPlatformBridge : public engine::PlatformBridge {
public:
    // The JVM must outlive the bridge.
    explicit JniPlatformBridge(JavaVM* vm);
    ~JniPlatformBridge() override;
    JniPlatformBridge(const JniPlatformBridge&) = delete;
    JniPlatformBridge& operator=(const JniPlatformBridge&) = delete;

    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<std::string>& args) override;
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;

    // Finds and keeps the classes now, on `env`'s thread. Returns how many
    // were found; the others are looked up again at their first call.
    size_t preloadClasses(JNIEnv* env, const std::vector<std::string>& classNames);

private:
    struct Target {
        jclass owner = nullptr;
        jmethodID method = nullptr;
    };
    using MethodKey = std::tuple<std::string, std::string, std::string>;

    // False when unreachable; `answer` receives the text of a String method.
    bool call(const std::string& className, const std::string& method, const std::string& signature,
              const std::vector<std::string>& args, bool wantsText, std::string* answer);
    std::optional<Target> resolve(JNIEnv* env, const std::string& className, const std::string& method,
                                  const std::string& signature);
    jclass findClass(JNIEnv* env, const std::string& className);

    JavaVM* vm_;
    std::mutex mutex_;
    JniStrings strings_;
    std::map<std::string, jclass> classes_;
    std::map<MethodKey, jmethodID> methods_;
};

}  // namespace android_host
