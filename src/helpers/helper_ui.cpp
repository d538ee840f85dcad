/*
 * Creates the reward star, scatters bursts of such stars around a node, and lays out shop buttons
 * in one or two rows. The burst keeps no state between calls: each star becomes a child of the
 * node and carries its own timed actions, ending with its removal. Row placement is left to
 * StageExt, which also adds the buttons to the parent.
 */
#include "helpers/helper_ui.h"

#include <cmath>
#include <numbers>

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"

engine::Sprite* HelperUI::getFlyObjectInstance() { return StageExt::createSpriteSafely("ico-star.png", false); }

void HelperUI::drawMagicState(engine::Node* node, float amount, float spread) {
    if (!node || !(amount > 0)) return;
    using morvane::Helper;
    const engine::Size size = node->getContentSize();
    const float cx = size.width / 2;
    const float cy = size.height / 2;
    const float rx = size.width * 0.5f * spread;
    const float ry = size.height * 0.5f * spread;
    // The fraction is dropped and not carried over: 0.016 gives one star, and anything below 0.01
    // gives none.
    const int count = static_cast<int>(amount * 100);
    for (int i = 0; i < count; ++i) {
        const float t = Helper::getRandFloat(-1.0f, 1.0f) * std::numbers::pi_v<float>;
        engine::Sprite* star = getFlyObjectInstance();
        if (!star) return;
        // The same angle `t` serves start and target, so a star drifts outward, from 0.8 to 1.25
        // of the horizontal radius and from 0.65 to 1.1 of the vertical one.
        star->setPosition(cx + rx * 0.8f * std::sin(t), cy + ry * 0.65f * std::cos(t));
        // Practically invisible until its random delay is over, when the zero-length ScaleTo makes
        // it appear at full size.
        star->setScale(0.0001f);
        node->addChild(star);
        const float delay = Helper::getRandFloat(0.0f, 0.5f);
        const float scale = Helper::getRandFloat(0.2f, 0.5f);
        const float move = Helper::getRandFloat(0.3f, 0.5f);
        const engine::Vec2 target(cx + rx * 1.25f * std::sin(t), cy + ry * 1.1f * std::cos(t));
        engine::Sequence* life = engine::Sequence::create(
            engine::DelayTime::create(delay), engine::ScaleTo::create(0.0f, scale),
            engine::Spawn::create(engine::MoveTo::create(move, target), engine::ScaleTo::create(move, scale * 0.5f)),
            engine::RemoveSelf::create());
        if (life) star->runAction(life);
    }
}

void HelperUI::alignShopButtons(const std::vector<engine::Node*>& buttons, engine::Node* parent,
                                const engine::Vec2& offset, int z, int perRow) {
    if (buttons.empty()) return;
    // A `perRow` of zero or less means no limit, hence a single row.
    const std::size_t split = perRow > 0 ? static_cast<std::size_t>(perRow) : buttons.size();
    if (buttons.size() <= split) {
        StageExt::alignNodesList(buttons, parent, offset, z);
        return;
    }
    // The first button's height sets the distance between the rows, so it must not be null here.
    // With height 80 the rows lie 40 above and 40 below `offset`; five buttons at three per row
    // split into three and two.
    const float h = buttons.front()->getContentSize().height;
    const std::vector<engine::Node*> top(buttons.begin(), buttons.begin() + static_cast<std::ptrdiff_t>(split));
    const std::vector<engine::Node*> bottom(buttons.begin() + static_cast<std::ptrdiff_t>(split), buttons.end());
    StageExt::alignNodesList(top, parent, offset + engine::Vec2(0, h / 2), z);
    StageExt::alignNodesList(bottom, parent, offset - engine::Vec2(0, h / 2), z);
}
