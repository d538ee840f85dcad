/*
 * Declares one fade and two variants with a fixed end.
 */
#pragma once

// Fading a node's own opacity (children follow where it cascades).

#include <cstdint>

#include "engine/actions/action.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    // Replaced by the node's opacity at the start. Kept as float so that fractions survive until
    // the final rounding.
    float start_ = 255;
    float end_ = 255;
};

// Starts from the current opacity, not from 0, so a node already opaque shows no change.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    FadeIn() = default;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    FadeOut() = default;
};

}  // namespace engine
