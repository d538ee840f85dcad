/*
 * Typed reads and writes work on one in-memory map, which is filled from a property list on first
 * use and goes back to disk only through flush. Each access to a value takes the mutex first and
 * makes sure the file has been read before it touches the map. Choosing another file or resetting
 * drops the map, so changes not flushed by then are lost.
 */
#include "engine/services/settings_store.h"

#include "engine/base/log.h"
#include "engine/services/file_utils.h"
#include "engine/services/plist.h"

namespace engine {
namespace {

constexpr const char* kDefaultFile = "settings.plist";

// Gives the path that is really opened: an empty name becomes the default file, an absolute one
// stays as it is, and a relative one is appended to the writable folder. No separator is put
// between the two, so the folder path has to end with its own.
std::string resolved(const std::string& file) {
    const std::string name = file.empty() ? std::string(kDefaultFile) : file;
    if (name.front() == '/') return name;
    return FileUtils::instance().getWritablePath() + name;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

bool SettingsStore::loadLocked() {
    // Set before the read is tried, so a missing or damaged file counts as loaded too and is not
    // opened again by every later access.
    loaded_ = true;
    values_.clear();
    const std::string path = resolved(file_);
    if (!FileUtils::instance().isFileExist(path)) return false;
    const std::optional<std::string> bytes = FileUtils::instance().readFile(path);
    if (!bytes) return false;
    // A damaged file starts the store from defaults; the next flush replaces it.
    std::optional<ValueMap> parsed = tryParsePlist(*bytes);
    if (!parsed) {
        logTagged("settings", "damaged settings file " + path + ", starting from defaults");
        return false;
    }
    values_ = std::move(*parsed);
    return true;
}

void SettingsStore::ensureLoaded() {
    if (!loaded_) loadLocked();
}

// The fallback stands in only for an absent key. A stored text "abc" with fallback 5 gives 0,
// because the key exists and the conversion finds no number.
int SettingsStore::getIntegerForKey(const std::string& key, int fallback) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.asInt();
}

float SettingsStore::getFloatForKey(const std::string& key, float fallback) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.asFloat();
}

double SettingsStore::getDoubleForKey(const std::string& key, double fallback) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.asDouble();
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& fallback) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.asString();
}

bool SettingsStore::getBoolForKey(const std::string& key, bool fallback) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.asBool();
}

bool SettingsStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return values_.count(key) != 0;
}

void SettingsStore::setValue(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Loading has to come before the assignment: a load that ran later would clear the map and
    // lose the new value.
    ensureLoaded();
    values_[key] = std::move(value);
}

// The typed setters take no lock themselves, because setValue does and a std::mutex must not be
// locked twice by one thread.
void SettingsStore::setIntegerForKey(const std::string& key, int value) { setValue(key, Value(value)); }
void SettingsStore::setFloatForKey(const std::string& key, float value) { setValue(key, Value(value)); }
void SettingsStore::setDoubleForKey(const std::string& key, double value) { setValue(key, Value(value)); }
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { setValue(key, Value(value)); }
void SettingsStore::setBoolForKey(const std::string& key, bool value) { setValue(key, Value(value)); }

void SettingsStore::removeKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    values_.erase(key);
}

bool SettingsStore::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without this, a flush right after setFile would overwrite the new file's contents with an
    // empty map.
    ensureLoaded();
    // Counted before the write, so failed attempts are included.
    ++flushCount_;
    const bool written = writePlist(values_, resolved(file_));
    if (!written) logTagged("settings", "settings not saved");
    return written;
}

uint64_t SettingsStore::flushCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return flushCount_;
}

void SettingsStore::setFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = path;
    values_.clear();
    loaded_ = false;
}

bool SettingsStore::load(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = path;
    return loadLocked();
}

std::string SettingsStore::getFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolved(file_);
}

void SettingsStore::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    values_.clear();
    file_.clear();
    // The next access reads the default file again, so values flushed there earlier come back.
    loaded_ = false;
    flushCount_ = 0;
}

}  // namespace engine
