#pragma once

// Screen metrics: the asset set chosen for the screen at launch, the scale
// from design units to its pixels, and the workarea, a rectangle of the
// screen's shape holding the whole design rectangle that every screen's root
// layer is sized to and scaled from. A window that changes its size keeps the
// asset set (its pictures are loaded) and takes a new workarea.

#include <vector>

#include "app/dim_config.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

class Dim {
public:
    // Chooses the set for the director's visible size. False (and one log
    // line, nothing changed) for an empty list.
    static bool init(const std::vector<DimConfig>& configs);
    // The same for a given screen size.
    static bool init(const std::vector<DimConfig>& configs, const engine::Size& screenSize);
    // The workarea for a new screen size, with the asset set kept; as `init`
    // would compute it for a set of that design size.
    static void resizeScreen(const engine::Size& screenSize);

    static float F(float x) { return x * fixedScale_; }
    static float FS(float x) { return x * fixedScale_; }
    static engine::Vec2 P(float x, float y) { return {x * fixedScale_, y * fixedScale_}; }
    static engine::Size S(float w, float h) { return {w * fixedScale_, h * fixedScale_}; }

    static float getFixedScale() { return fixedScale_; }
    static const engine::Size& getDesignSize() { return designSize_; }
    static const std::vector<std::string>& getSearchPaths() { return searchPaths_; }

    // The screen the metrics were made for; before `init`, the director's
    // visible size.
    static engine::Size getScreenSize();
    static const engine::Size& getWorkareaSize() { return workareaSize_; }
    static engine::Vec2 getWorkareaCenter() { return {workareaSize_.width * 0.5f, workareaSize_.height * 0.5f}; }
    static engine::Vec2 getWorkareaOrigin() { return {0.0f, 0.0f}; }
    static float getWorkareaScale();

    static engine::Vec2 getSpriteCenter(const engine::Node* node);
    static engine::Vec2 getPointBySpriteAndAnchor(const engine::Node* node, const engine::Vec2& anchor);

private:
    static void computeWorkarea(const engine::Size& screenSize);

    static inline float fixedScale_ = 1.0f;
    static inline engine::Size designSize_{960.0f, 640.0f};
    static inline std::vector<std::string> searchPaths_;
    static inline engine::Size workareaSize_{960.0f, 640.0f};
    static inline engine::Size screenSize_;
    static inline bool initialised_ = false;
};
