/*
 * Builds two kinds of motion for stage nodes: a one-shot curved flight that ends by removing its
 * node, and frame-by-frame sprite animation. For the second, a compact text spec is expanded into
 * a flat list of frame names, and a sprite is then made from such a list and starts playing it.
 * The two steps meet only in that list, so a caller can also bring names of its own. Trouble shows
 * as an empty list, which in turn gives a null sprite.
 */
#include <cstdio>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/nodes/animate.h"
#include "engine/nodes/animation.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"

// The node grows to its peak for a tenth of d, flies while shrinking for eight tenths, and shrinks
// to nothing in the last tenth, so the whole takes d. A duration of 2 gives a d between 1.5 and
// 2.5.
void StageExt::flyAnimateObject(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to,
                                float duration, const std::function<void()>& done) {
    if (!node) return;
    using morvane::Helper;
    node->setScale(0.66f);
    node->setPosition(from);

    // The order of the draws is part of the behaviour: a seeded run replays
    // the same flights.
    const float d = duration + Helper::getRandFloat(-duration / 4, duration / 4);
    const float peak = Helper::getRandFloat(0.9f, 1.0f);
    const float end = peak * Helper::getRandFloat(0.4f, 0.6f);
    const float a = Helper::getRandFloat(-1.0f, 1.0f);
    const float b = Helper::getRandFloat(-0.1f, 0.1f);

    const engine::Vec2 delta = to - from;
    engine::BezierConfig path;
    // From (0, 0) to (100, 200) with a = 0.5 and b = 0.1 the control points are (50, 20) and
    // (83.5, 193.4). A negative a puts the first one on the far side of the start, so the flight
    // first swings away from its target.
    path.controlPoint1 = engine::Vec2(from.x + delta.x * a, from.y + delta.y * b);
    path.controlPoint2 = engine::Vec2(to.x - delta.x * a * 0.33f, to.y - delta.y * b * 0.33f);
    path.endPosition = to;

    const float rate = Helper::getRandFloat(1.0f, 2.0f);
    engine::FiniteTimeAction* flight =
        engine::Spawn::create(engine::EaseInOut::create(engine::BezierTo::create(d * 0.8f, path), rate),
                              engine::ScaleTo::create(d * 0.8f, end));
    std::vector<engine::FiniteTimeAction*> steps{engine::ScaleTo::create(d * 0.1f, peak), flight,
                                                 engine::ScaleTo::create(d * 0.1f, 0.0f)};
    // The callback comes before the removal, so the node is still there when it runs.
    if (done) steps.push_back(engine::CallFunc::create(done));
    steps.push_back(engine::RemoveSelf::create());
    if (engine::Sequence* sequence = engine::Sequence::create(steps)) node->runAction(sequence);
}

namespace {

// The frame pattern comes from code, but it is still used as a printf
// format: accept only a pattern with exactly one integer conversion (flags,
// width and precision allowed) besides literal "%%".
bool isSingleIntegerFormat(const std::string& pattern) {
    int conversions = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        ++i;
        // The index now stands on the second "%", and the loop's own step moves past it.
        if (i < pattern.size() && pattern[i] == '%') continue;
        while (i < pattern.size() && std::string("-+ #0").find(pattern[i]) != std::string::npos) ++i;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
        }
        // Also refuses a pattern that ends inside a conversion and length modifiers such as "%ld",
        // because formatFrame() passes a plain int.
        if (i >= pattern.size() || std::string("di").find(pattern[i]) == std::string::npos) return false;
        ++conversions;
    }
    return conversions == 1;
}

// The first snprintf only measures, the second writes. "frame_%03d.png" with 7 measures 13, so the
// buffer gets 14 characters for the closing null, which the last resize cuts off again.
std::string formatFrame(const std::string& pattern, int number) {
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), number);
    if (length < 0) return {};
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern.c_str(), number);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// A count or frame number that is no number counts as 0, which the list
// then skips or formats as frame 0.
int parseDecimal(const std::string& text) {
    const long long value = engine::parseInteger(text).value_or(0);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

// Segments are separated by ";" and read as "range:count". With "a%02d.png", the spec "1-3:2;*;5"
// gives a01, a02, a03, the same three again, null.png and a05. A refused pattern or an excessive
// length gives no names at all, not a shortened list.
std::vector<std::string> StageExt::createSpriteAnimationFrameNames(const std::string& pattern,
                                                                   const std::string& spec) {
    std::vector<std::string> names;
    if (!isSingleIntegerFormat(pattern)) {
        engine::logTagged("StageExt", "frame pattern needs exactly one integer conversion: " + pattern);
        return names;
    }
    for (const std::string& segment : morvane::Helper::splitString(spec, ';')) {
        const std::vector<std::string> parts = morvane::Helper::splitString(segment, ':');
        // An empty segment, as between two semicolons, has no parts and is passed over.
        if (parts.empty()) continue;
        const int count = parts.size() > 1 ? parseDecimal(parts[1]) : 1;
        const std::string& range = parts[0];

        std::vector<std::string> once;
        if (range == "*") {
            once.push_back("null.png");
        } else {
            // A minus sign is read as the separator, so "-5" splits into an empty text and "5" and
            // is handled as a range.
            const std::vector<std::string> ends = morvane::Helper::splitString(range, '-');
            if (ends.size() == 1) {
                once.push_back(formatFrame(pattern, parseDecimal(ends[0])));
            } else if (ends.size() == 2) {
                const long first = parseDecimal(ends[0]);
                const long last = parseDecimal(ends[1]);
                const long step = last < first ? -1 : 1;
                // The distance is one less than the number of names, hence ">=". Testing before
                // the loop keeps a huge range from being formatted first.
                if ((last - first) * step >= static_cast<long>(kMaxFrameNames)) {
                    engine::logTagged("StageExt", "frame range too long: " + range);
                    return {};
                }
                // Leaving by equality after the push includes both ends: "5-3" gives 5, 4, 3 and
                // "4-4" gives a single name.
                for (long n = first;; n += step) {
                    once.push_back(formatFrame(pattern, static_cast<int>(n)));
                    if (n == last) break;
                }
            } else if (ends.size() >= 3) {
                once.push_back(formatFrame(pattern, 0));
            }
        }
        // A count of zero or less drops the segment, and so does an empty range such as ":3".
        if (count <= 0 || once.empty()) continue;
        if (names.size() + once.size() * static_cast<std::size_t>(count) > kMaxFrameNames) {
            engine::logTagged("StageExt", "frame list too long: " + spec);
            return {};
        }
        for (int i = 0; i < count; ++i) names.insert(names.end(), once.begin(), once.end());
    }
    return names;
}

engine::Sprite* StageExt::createSpriteWithAnimation(const std::vector<std::string>& names, float frameDelay,
                                                    bool loop, float startDelay) {
    if (names.empty()) return nullptr;
    engine::Sprite* sprite = createSpriteSafely(names.front(), false);
    if (!sprite) return nullptr;

    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) {
        // Names the cache does not know are left out, so the remaining frames close up and the
        // animation gets shorter.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
            frames.push_back(frame);
        }
    }
    // Nothing to play: the first picture alone is the whole animation.
    if (frames.empty()) return sprite;

    engine::Animation* animation = engine::Animation::create(frames, frameDelay, 1);
    engine::FiniteTimeAction* action = engine::Animate::create(animation);
    // A counted Repeat is still a FiniteTimeAction, which the Sequence below needs. The delay is
    // wrapped around the loop, so it is waited once and not before every round; meanwhile the
    // sprite shows its first picture.
    if (action && loop) action = engine::Repeat::create(action, kEndlessLoops);
    if (action && startDelay > 0) action = engine::Sequence::create(engine::DelayTime::create(startDelay), action);
    if (action) sprite->runAction(action);
    return sprite;
}
