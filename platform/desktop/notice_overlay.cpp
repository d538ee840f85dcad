/*
 * Draws short text notices as dark boxes stacked upwards from near the bottom of the running
 * scene. Each box is a child of the scene and removes itself through its own action, so no later
 * call is needed to clear it. The overlay keeps only weak references, which the next call uses to
 * find the space above boxes still on screen.
 */
#include "platform/desktop/notice_overlay.h"

#include <algorithm>

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace desktop {

void NoticeOverlay::show(const std::vector<std::string>& notices) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || notices.empty()) return;
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // Sizes follow the screen height: at 800 the font is about 28.6, the first box starts at 96
    // and the gap is about 17.
    const float fontSize = screen.height / 28.0f;
    float y = nextY(scene, screen.height * 0.12f, fontSize * 0.6f);
    for (const std::string& text : notices) {
        engine::Label* label = engine::Label::createWithTTF(text, "fonts/Arial.ttf", fontSize);
        // A notice whose label or box cannot be made is skipped, and since y has not moved yet, it
        // leaves no hole in the stack.
        if (label == nullptr) continue;
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        const engine::Size box = label->getContentSize();
        const float pad = fontSize * 0.6f;
        engine::LayerColor* back = engine::LayerColor::create(engine::Color4B(40, 40, 40, 220),
                                                              box.width + 2 * pad, box.height + pad);
        if (back == nullptr) continue;
        back->setPosition(engine::Vec2((screen.width - back->getContentSize().width) / 2, y));
        label->setPosition(engine::Vec2(back->getContentSize().width / 2, back->getContentSize().height / 2));
        back->addChild(label);
        // Without cascading opacity the fade would act on the box alone and leave its text fully
        // opaque until removal.
        back->setCascadeOpacityEnabled(true);
        scene->addChild(back, kNoticeZOrder);
        shown_.emplace_back(back);
        back->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeSeconds),
                                                 engine::FadeOut::create(0.4f), engine::RemoveSelf::create()));
        y += back->getContentSize().height + pad;
    }
}

// Also prunes the list: notices that are gone, or that belong to another scene, are dropped from
// shown_. With none left, the result is bottom itself.
float NoticeOverlay::nextY(const engine::Node* scene, float bottom, float gap) {
    float y = bottom;
    std::vector<engine::WeakRef<engine::Node>> still;
    for (const engine::WeakRef<engine::Node>& ref : shown_) {
        engine::Node* notice = ref.get();
        if (notice == nullptr || notice->getParent() != scene) continue;
        // The maximum is needed because older, lower notices may vanish first; the new one goes
        // above the highest that remains, not into the gap.
        y = std::max(y, notice->getPositionY() + notice->getContentSize().height + gap);
        still.push_back(ref);
    }
    shown_ = std::move(still);
    return y;
}

}  // namespace desktop
