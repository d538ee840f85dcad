#pragma once

// The key-value settings store: small typed values that survive restarts,
// kept in memory and written whole, as a property list, on `flush`. A missing
// or damaged file reads as empty, so every getter gives its default, and the
// next flush replaces the file. Values set are visible to getters at once.

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/services/value.h"

namespace engine {

class SettingsStore {
public:
    static SettingsStore& instance();

    // Present keys are converted to the asked kind; absent keys give `fallback`.
    int getIntegerForKey(const std::string& key, int fallback = 0);
    float getFloatForKey(const std::string& key, float fallback = 0.0f);
    double getDoubleForKey(const std::string& key, double fallback = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& fallback = std::string());
    bool getBoolForKey(const std::string& key, bool fallback = false);
    bool hasKey(const std::string& key);

    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    void removeKey(const std::string& key);

    // Writes every value to the file, atomically; false when the write failed.
    bool flush();
    // How many times `flush` has been called since the last reset.
    uint64_t flushCount() const;

    // Switches to another file (a relative name lives in the writable folder);
    // its values are read on the next access. Default: "settings.plist".
    void setFile(const std::string& path);
    // Switches to the file and reads it now; false when it was missing or
    // damaged (the store is then empty).
    bool load(const std::string& path);
    std::string getFile() const;

    // Forgets every value in memory, returns to the default file and zeroes
    // the flush count; the file on disk is untouched. For tests.
    void reset();

private:
    SettingsStore() = default;
    void ensureLoaded();  // caller holds mutex_
    bool loadLocked();    // caller holds mutex_
    void setValue(const std::string& key, Value value);

    mutable std::mutex mutex_;
    ValueMap values_;
    std::string file_;
    bool loaded_ = false;
    uint64_t flushCount_ = 0;
};

}  // namespace engine
