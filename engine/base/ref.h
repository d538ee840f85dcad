#pragma once

// Reference counting for engine objects. An object starts with one reference
// owned by whoever created it; `autorelease` hands that reference to the pool,
// which gives it back at the end of the frame. Parents retain their children,
// running actions retain their targets' actions, the director retains scenes.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Puts one reference into the autorelease pool; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Shared with weak handles: cleared when the object is destroyed, so a
    // timer or an HTTP completion that outlives its node can tell.
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

protected:
    Ref();

private:
    unsigned refCount_ = 1;
    std::shared_ptr<bool> alive_;
};

// Holds autoreleased references until `clear`, which the director calls once
// per frame after drawing.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every pooled reference. Objects autoreleased while clearing
    // land in the next round.
    void clear();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// The two-phase creation of engine objects: construct, initialise, hand to
// the autorelease pool; null (and the object deleted) when initialisation fails.
template <class T>
T* autoreleasedOrNull(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A strong handle: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// A weak handle: does not keep the object alive and answers null once the
// object has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : p_(p), alive_(p ? p->aliveToken() : nullptr) {}  // NOLINT: implicit by design

    T* get() const { return (alive_ && *alive_) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }

private:
    T* p_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
