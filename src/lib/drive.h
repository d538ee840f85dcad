#pragma once

// The settings facade: small integers, floats and texts that survive
// restarts, kept in the engine's settings store under a key prefix and
// cached here for the rest of the run. Changes reach the disk one second
// after the last change of a burst, through a timer on a node of the screen
// that is shown, or at once when that screen leaves or none is shown.

#include <map>
#include <string>

#include "engine/base/ref.h"

namespace engine {
class Node;
}

namespace morvane {

class Drive {
public:
    // Created and initialised on first use.
    static Drive* shared();

    // Empty prefix, nothing unsaved, no screen bound, nothing cached.
    void init();

    void setKeyPrefix(const std::string& prefix) { prefix_ = prefix; }
    const std::string& getKeyPrefix() const { return prefix_; }

    // Prefix + key. The first read of a key fixes its value for the run.
    int getInt(const std::string& key, int fallback);
    float getFloat(const std::string& key, float fallback);
    std::string getString(const std::string& key, const std::string& fallback);
    // Prefix + key; then a flush one second from now.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // The full key as it is, no flush scheduled by the setters.
    int getLowLevelInt(const std::string& fullKey, int fallback);
    float getLowLevelFloat(const std::string& fullKey, float fallback);
    std::string getLowLevelString(const std::string& fullKey, const std::string& fallback);
    void setLowLevelInt(const std::string& fullKey, int value);
    void setLowLevelFloat(const std::string& fullKey, float value);
    void setLowLevelString(const std::string& fullKey, const std::string& value);

    // Flushes the settings store when something changed since the last flush.
    void saveLowLevelDataNow();
    // Restarts the one-second timer; with no screen bound, flushes now.
    void saveLowLevelDataWithDelay();
    void saveVerbose() { saveLowLevelDataNow(); }

    // The screen that hosts the timer. Binding another screen flushes the
    // changes still waiting on the previous one.
    void bindActiveScene(engine::Node* scene);
    // Only the bound screen unbinds; then pending changes are flushed.
    void unbindActiveScene(engine::Node* scene);

    engine::Node* getBoundScene() const { return boundScene_.get(); }
    engine::Node* getSaveNode() const { return saveNode_.get(); }
    bool hasUnsavedChanges() const { return unsaved_; }

private:
    Drive() = default;

    // Forgets a binding whose screen is gone (its timer went with it) and
    // flushes what that timer would have.
    void dropDeadBinding();

    std::string prefix_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
    bool unsaved_ = false;
    bool bound_ = false;
    // Weak: a screen destroyed without leaving must not leave us pointing
    // at it.
    engine::WeakRef<engine::Node> boundScene_;
    engine::WeakRef<engine::Node> saveNode_;
};

}  // namespace morvane
