/*
 * Turns a class name, a method name, a signature and a list of texts into a static Java call. Both
 * public calls share one routine: it checks the signature, gets an environment for the thread,
 * readies the string codec, resolves class and method from the caches or by lookup, converts the
 * arguments, makes the call and converts the answer. The mutex guards the two caches and the
 * codec's set-up; it is not held during class and method lookups or during the call itself.
 */
#include "platform/android/jni_platform_bridge.h"

#include "engine/base/log.h"
#include "platform/android/jni_env_scope.h"
#include "platform/android/jni_exception.h"
#include "platform/android/jni_signature.h"

namespace android_host {
namespace {

// Local references of one call: its arguments, the answer and its bytes.
constexpr jint kExtraLocalRefs = 8;

std::string describe(const std::string& className, const std::string& method) { return className + "." + method; }

}  // namespace

JniPlatformBridge::JniPlatformBridge(JavaVM* vm) : vm_(vm) {}

// Global references can only be deleted through an environment, so they are left alone when the
// thread gets none. Method IDs are not references and need no release.
JniPlatformBridge::~JniPlatformBridge() {
    JniEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) return;
    for (auto& entry : classes_) env->DeleteGlobalRef(entry.second);
    strings_.release(env);
}

std::optional<std::string> JniPlatformBridge::callStaticString(const std::string& className,
                                                               const std::string& method,
                                                               const std::string& signature,
                                                               const std::vector<std::string>& args) {
    std::string answer;
    if (!call(className, method, signature, args, true, &answer)) return std::nullopt;
    return answer;
}

bool JniPlatformBridge::callStaticVoid(const std::string& className, const std::string& method,
                                       const std::string& signature, const std::vector<std::string>& args) {
    return call(className, method, signature, args, false, nullptr);
}

bool JniPlatformBridge::call(const std::string& className, const std::string& method, const std::string& signature,
                             const std::vector<std::string>& args, bool wantsText, std::string* answer) {
    // CallStatic...MethodA reads as many values as the signature declares and cannot see the
    // vector's length, so the counts must agree here. "(Ljava/lang/String;)V" passes with one
    // argument and wantsText false; with two arguments, or with wantsText true, it is refused
    // before the JVM is touched.
    const std::optional<TextSignature> parsed = parseTextSignature(signature);
    if (!parsed || parsed->returnsText != wantsText || parsed->parameterCount != args.size()) {
        engine::logTagged("jni", "refused signature " + signature + " for " + describe(className, method));
        return false;
    }
    JniEnvScope scope(vm_);
    JNIEnv* env = scope.env();
    if (!env) return false;
    // An exception of the caller's own is not ours to swallow, and no JNI
    // call is allowed while it is pending.
    if (env->ExceptionCheck()) {
        engine::logTagged("jni", "a Java exception is already pending; " + describe(className, method) + " skipped");
        return false;
    }
    {
        // Only the set-up needs the lock. Once it has succeeded the codec's fields stay unchanged
        // until the destructor, so the conversions below read them without it.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!strings_.init(env)) {
            engine::logTagged("jni", "the Java string codec is unavailable");
            return false;
        }
    }
    const std::optional<Target> target = resolve(env, className, method, signature);
    if (!target) return false;

    // The frame frees every local reference of this call in one go. Without it they would pile up
    // on a thread that stays attached. Three arguments reserve 3 + 8 = 11 slots. Each return after
    // this point must pop the frame first.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + kExtraLocalRefs) != JNI_OK) {
        clearPendingException(env);
        return false;
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        values[i].l = strings_.toJava(env, args[i]);
        if (!values[i].l) {
            engine::logTagged("jni", "could not pass a text to " + describe(className, method));
            env->PopLocalFrame(nullptr);
            return false;
        }
    }
    bool reached = true;
    if (wantsText) {
        // The result is a local reference of the frame, so its text has to be copied out before
        // the frame is popped.
        auto result = static_cast<jstring>(env->CallStaticObjectMethodA(target->owner, target->method, values.data()));
        // Checked before the conversion, which makes JNI calls of its own. A method that returns
        // null without throwing still counts as reached, with an empty answer.
        if (clearPendingException(env)) {
            reached = false;
        } else if (std::optional<std::string> text = strings_.toUtf8(env, result)) {
            *answer = std::move(*text);
        } else {
            reached = false;
        }
    } else {
        env->CallStaticVoidMethodA(target->owner, target->method, values.data());
        reached = !clearPendingException(env);
    }
    env->PopLocalFrame(nullptr);
    if (!reached) engine::logTagged("jni", describe(className, method) + " failed with a Java exception");
    return reached;
}

size_t JniPlatformBridge::preloadClasses(JNIEnv* env, const std::vector<std::string>& classNames) {
    if (!env || env->ExceptionCheck()) return 0;
    size_t found = 0;
    for (const std::string& className : classNames) {
        {
            // Released before findClass, which takes the same non-recursive mutex and would
            // otherwise deadlock. A class already held counts as found.
            std::lock_guard<std::mutex> lock(mutex_);
            if (classes_.count(className)) {
                ++found;
                continue;
            }
        }
        if (findClass(env, className)) ++found;
    }
    return found;
}

std::optional<JniPlatformBridge::Target> JniPlatformBridge::resolve(JNIEnv* env, const std::string& className,
                                                                    const std::string& method,
                                                                    const std::string& signature) {
    const MethodKey key{className, method, signature};
    jclass owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = methods_.find(key);
        // The class is sure to be there: a method is stored only after its class, and classes are
        // not erased while the bridge lives.
        if (found != methods_.end()) return Target{classes_.at(className), found->second};
        auto cls = classes_.find(className);
        if (cls != classes_.end()) owner = cls->second;
    }
    // Lookups run outside the lock: they may initialise the class, whose
    // Java code may call back into the game.
    if (!owner) owner = findClass(env, className);
    if (!owner) return std::nullopt;
    // This may run the class's static initialiser, so an exception here can come from Java code as
    // well as from a missing method.
    jmethodID id = env->GetStaticMethodID(owner, method.c_str(), signature.c_str());
    if (clearPendingException(env) || !id) {
        engine::logTagged("jni", "no static method " + describe(className, method) + " " + signature);
        return std::nullopt;
    }
    // Two threads may have looked up the same method at once; both got the same ID, so storing it
    // twice does no harm.
    std::lock_guard<std::mutex> lock(mutex_);
    methods_[key] = id;
    return Target{owner, id};
}

jclass JniPlatformBridge::findClass(JNIEnv* env, const std::string& className) {
    jclass local = env->FindClass(className.c_str());
    if (clearPendingException(env) || !local) {
        if (local) env->DeleteLocalRef(local);
        engine::logTagged("jni", "no class " + className);
        return nullptr;
    }
    // The local reference is valid only on this thread and for a limited time; the cache needs one
    // that every thread can use.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, inserted] = classes_.emplace(className, global);
    // Another thread found it meanwhile; keep one reference.
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
}

}  // namespace android_host
