/*
 * Picks one asset set for the screen and derives from its design size a workarea of the screen's
 * shape. Choosing a set stores its scale, design size and search paths in static members, then
 * computes the workarea; a resize repeats only that last step. The workarea scale is worked out
 * from the stored sizes on each call.
 */
#include "app/dim.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/services/file_utils.h"

bool Dim::init(const std::vector<DimConfig>& configs) {
    return init(configs, engine::Director::getInstance()->getVisibleSize());
}

bool Dim::init(const std::vector<DimConfig>& configs, const engine::Size& screenSize) {
    if (configs.empty()) {
        engine::logTagged("Dim", "no screen configuration to choose from");
        return false;
    }
    // The first set that fits in both directions wins, so larger sets must come first; the last
    // one is the fallback. With the launch sets, 1280x720 is too small for 1920x1280 and takes
    // 960x640, while 400x300 fits none and takes 480x320.
    const DimConfig* chosen = &configs.back();
    for (const DimConfig& config : configs) {
        if (config.size.width <= screenSize.width && config.size.height <= screenSize.height) {
            chosen = &config;
            break;
        }
    }

    fixedScale_ = chosen->scale;
    designSize_ = chosen->size;
    searchPaths_ = chosen->searchPaths;
    for (const std::string& path : searchPaths_) engine::FileUtils::instance().addSearchPath(path);
    computeWorkarea(screenSize);
    return true;
}

void Dim::resizeScreen(const engine::Size& screenSize) { computeWorkarea(screenSize); }

void Dim::computeWorkarea(const engine::Size& screenSize) {
    screenSize_ = screenSize;
    initialised_ = true;
    // A degenerate screen keeps the design rectangle as it is rather than
    // dividing by zero.
    const float ratio = screenSize.height > 0.0f ? screenSize.width / screenSize.height
                                                 : designSize_.width / designSize_.height;
    // The design height is kept and the width follows the ratio: 960x640 on a 1280x720 screen
    // gives about 1137.8x640. Where that is narrower than the design, the width is kept instead:
    // on 1024x768, 853.3x640 becomes 960x720.
    workareaSize_ = engine::Size(designSize_.height * ratio, designSize_.height);
    if (designSize_.width > workareaSize_.width && ratio > 0.0f)
        workareaSize_ = engine::Size(designSize_.width, designSize_.width / ratio);

    engine::log("NativeResolution=[%fx%f]; DimFixedScale=%f; WorkareaScale=%f;", designSize_.width,
                designSize_.height, fixedScale_, getWorkareaScale());
}

engine::Size Dim::getScreenSize() {
    if (initialised_) return screenSize_;
    return engine::Director::getInstance()->getVisibleSize();
}

float Dim::getWorkareaScale() {
    const engine::Size screen = getScreenSize();
    // A screen of zero width and positive height gives a workarea of zero width, which must not be
    // divided by.
    if (workareaSize_.width <= 0.0f || workareaSize_.height <= 0.0f) return 1.0f;
    const float sx = screen.width / workareaSize_.width;
    const float sy = screen.height / workareaSize_.height;
    return sx < sy ? sx : sy;
}

engine::Vec2 Dim::getSpriteCenter(const engine::Node* node) {
    if (node == nullptr) return {};
    const engine::Size& size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

engine::Vec2 Dim::getPointBySpriteAndAnchor(const engine::Node* node, const engine::Vec2& anchor) {
    if (node == nullptr) return {};
    const engine::Size& size = node->getContentSize();
    return {size.width * anchor.x, size.height * anchor.y};
}
