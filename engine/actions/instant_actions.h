#pragma once

// One-off changes of a node: show it, hide it, take it off its parent.

#include "engine/actions/action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;

protected:
    Hide() = default;
};

// Removes the target from its parent (with cleanup unless told otherwise);
// whatever follows it in a sequence no longer touches the node.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

protected:
    RemoveSelf() = default;

private:
    bool cleanup_ = true;
};

}  // namespace engine
