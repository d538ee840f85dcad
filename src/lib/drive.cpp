/*
 * Puts three typed caches in front of the settings store, so repeated reads are answered from
 * memory and writes of an already cached value are dropped. A changed value goes to the cache and
 * the store at once; only the flush is put off, with one flag for all three types. The delayed
 * flush is an action on a helper node inside the bound screen, so every path that loses that node
 * also has to flush.
 */
#include "lib/drive.h"

#include "engine/actions/call_func.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/sequence.h"
#include "engine/scene/node.h"
#include "engine/services/settings_store.h"

namespace morvane {
namespace {

constexpr float kFlushDelay = 1.0f;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

Drive* Drive::shared() {
    // Calling init() inside the static's initialiser means nobody can receive the instance before
    // it is set up.
    static Drive* instance = [] {
        auto* drive = new Drive();
        drive->init();
        return drive;
    }();
    return instance;
}

void Drive::init() {
    prefix_.clear();
    ints_.clear();
    floats_.clear();
    strings_.clear();
    unsaved_ = false;
    bound_ = false;
    boundScene_ = engine::WeakRef<engine::Node>();
    saveNode_ = engine::WeakRef<engine::Node>();
}

int Drive::getInt(const std::string& key, int fallback) { return getLowLevelInt(prefix_ + key, fallback); }
float Drive::getFloat(const std::string& key, float fallback) { return getLowLevelFloat(prefix_ + key, fallback); }
std::string Drive::getString(const std::string& key, const std::string& fallback) {
    return getLowLevelString(prefix_ + key, fallback);
}

void Drive::setInt(const std::string& key, int value) {
    setLowLevelInt(prefix_ + key, value);
    // Runs even when the value did not change: the timer restarts, and if nothing is unsaved its
    // flush does nothing.
    saveLowLevelDataWithDelay();
}
void Drive::setFloat(const std::string& key, float value) {
    setLowLevelFloat(prefix_ + key, value);
    saveLowLevelDataWithDelay();
}
void Drive::setString(const std::string& key, const std::string& value) {
    setLowLevelString(prefix_ + key, value);
    saveLowLevelDataWithDelay();
}

int Drive::getLowLevelInt(const std::string& fullKey, int fallback) {
    auto it = ints_.find(fullKey);
    // The fallback is cached too: after getInt("lives", 3) on an absent key, getInt("lives", 5)
    // still gives 3 until a setter replaces it.
    if (it == ints_.end()) it = ints_.emplace(fullKey, store().getIntegerForKey(fullKey, fallback)).first;
    return it->second;
}

float Drive::getLowLevelFloat(const std::string& fullKey, float fallback) {
    auto it = floats_.find(fullKey);
    if (it == floats_.end()) it = floats_.emplace(fullKey, store().getFloatForKey(fullKey, fallback)).first;
    return it->second;
}

std::string Drive::getLowLevelString(const std::string& fullKey, const std::string& fallback) {
    auto it = strings_.find(fullKey);
    if (it == strings_.end()) it = strings_.emplace(fullKey, store().getStringForKey(fullKey, fallback)).first;
    return it->second;
}

void Drive::setLowLevelInt(const std::string& fullKey, int value) {
    auto it = ints_.find(fullKey);
    // Only the cache is compared, so a key not read or written before goes to the store whatever
    // it holds there.
    if (it != ints_.end() && it->second == value) return;
    ints_[fullKey] = value;
    store().setIntegerForKey(fullKey, value);
    unsaved_ = true;
}

void Drive::setLowLevelFloat(const std::string& fullKey, float value) {
    auto it = floats_.find(fullKey);
    if (it != floats_.end() && it->second == value) return;
    floats_[fullKey] = value;
    store().setFloatForKey(fullKey, value);
    unsaved_ = true;
}

void Drive::setLowLevelString(const std::string& fullKey, const std::string& value) {
    auto it = strings_.find(fullKey);
    if (it != strings_.end() && it->second == value) return;
    strings_[fullKey] = value;
    store().setStringForKey(fullKey, value);
    unsaved_ = true;
}

void Drive::saveLowLevelDataNow() {
    if (!unsaved_) return;
    store().flush();
    unsaved_ = false;
}

void Drive::saveLowLevelDataWithDelay() {
    engine::Node* node = saveNode_.get();
    if (node == nullptr) {
        saveLowLevelDataNow();
        return;
    }
    // Stopping the old timer first joins a burst into one flush: changes at 0, 0.4 and 0.8 seconds
    // are flushed together at 1.8.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(engine::DelayTime::create(kFlushDelay),
                                             engine::CallFunc::create([] { Drive::shared()->saveLowLevelDataNow(); })));
}

void Drive::dropDeadBinding() {
    // An empty weak reference looks the same whether no screen was bound or the bound one was
    // destroyed; bound_ tells the two apart.
    if (!bound_ || boundScene_.get() != nullptr) return;
    bound_ = false;
    boundScene_ = engine::WeakRef<engine::Node>();
    saveNode_ = engine::WeakRef<engine::Node>();
    saveLowLevelDataNow();
}

void Drive::bindActiveScene(engine::Node* scene) {
    dropDeadBinding();
    if (engine::Node* current = boundScene_.get()) unbindActiveScene(current);
    if (scene == nullptr) return;
    engine::Node* node = engine::Node::create();
    if (node == nullptr) return;
    // The scene keeps the node alive, since saveNode_ is only a weak reference.
    scene->addChild(node);
    boundScene_ = scene;
    saveNode_ = node;
    bound_ = true;
}

void Drive::unbindActiveScene(engine::Node* scene) {
    dropDeadBinding();
    engine::Node* bound = boundScene_.get();
    // A screen that leaves after the next one has been bound must not tear down the new binding.
    if (bound == nullptr || scene != bound) return;
    if (engine::Node* node = saveNode_.get()) {
        node->stopAllActions();
        node->removeFromParent();
    }
    saveNode_ = engine::WeakRef<engine::Node>();
    boundScene_ = engine::WeakRef<engine::Node>();
    bound_ = false;
    saveLowLevelDataNow();
}

}  // namespace morvane
