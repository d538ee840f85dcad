/*
 * Counts references and deletes an object when the last one goes; the pool lists references to
 * give back later.
 */
#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::Ref() : alive_(std::make_shared<bool>(true)) {}

// Runs after the derived destructors, so a WeakRef still hands out the object while those run.
Ref::~Ref() { *alive_ = false; }

void Ref::retain() { ++refCount_; }

void Ref::release() {
    assert(refCount_ > 0 && "released more often than retained");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // A release may run a destructor that autoreleases; that adds to the emptied list, not to the
    // one being walked.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
