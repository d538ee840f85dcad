#pragma once

// Short notices of the phone's side ("showMessage"), shown the way a phone
// shows a toast: a line of text near the bottom of the screen that fades away.

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace desktop {

class NoticeOverlay {
public:
    // Adds each notice to the running scene, above everything else.
    void show(const std::vector<std::string>& notices);

    static constexpr int kNoticeZOrder = 0x7fffff00;
    static constexpr float kNoticeSeconds = 2.5f;

private:
    // The lowest free height on `scene`: above the notices still shown there,
    // so that a notice coming a moment after another does not cover it.
    float nextY(const engine::Node* scene, float bottom, float gap);

    std::vector<engine::WeakRef<engine::Node>> shown_;
};

}  // namespace desktop
