#pragma once

// A fresh director for every test: visible size 1280 x 800 unless the test
// sets another, no frame target (nothing is drawn) unless the test sets
// one, and time that passes only when the test says so, in frames of
// exactly 1/60 s. Touch helpers feed the director's dispatcher with world
// points (y-up); they do not advance time unless their comment says so.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessarine::test {

class EngineFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    void setVisibleSize(const engine::Size& size);

    // Runs (the first) or replaces the scene and applies the change at once
    // by advancing one frame; returns the scene.
    engine::Scene* show(engine::Scene* scene);
    // A new empty scene, shown.
    engine::Scene* showEmptyScene();

    // Whole frames of 1/60 s covering `seconds` (rounded to the nearest frame).
    void advance(float seconds);
    void advanceFrames(int frames);

    // Touch id 0, the way the host feeds the mouse.
    void press(const engine::Vec2& world);
    void move(const engine::Vec2& world);
    void release(const engine::Vec2& world);
    void tap(const engine::Vec2& world);
    // Press at `from`, `steps` moves along the straight line with one frame
    // after each, release at `to`.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 8);

    // The first node with the tag on the running scene, in draw order.
    engine::Node* findByTag(int tag) const;
    // Every node of the running scene that matches, in draw order.
    std::vector<engine::Node*> findAll(const std::function<bool(const engine::Node&)>& predicate) const;
};

}  // namespace tessarine::test

// Test files name the fixture in TEST_F, which reads best unqualified.
using tessarine::test::EngineFixture;
