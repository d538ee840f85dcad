#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/dim.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "helpers/helper_label.h"
#include "managers/options_manager.h"
#include "models/model_level.h"
#include "scenes/game_complete_scene.h"
#include "scenes/toolbar_button.h"

namespace {

constexpr float kNameLargest = 28.0f;
constexpr float kNameSmallest = 16.0f;
// Beside a tall picture the column is narrow: a smaller size rather than a
// word broken across lines.
constexpr float kNameSmallestBeside = 12.0f;
constexpr float kNameStep = 2.0f;
// Clear paper kept between the name and its neighbours.
constexpr float kNameGap = 6.0f;
// The paper's edges stay free, as under the board.
constexpr float kNameSideMargin = 40.0f;
const engine::Color4B kNameColor(64, 64, 64, 255);

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The widest word of the label's text at its current size.
float widestWord(engine::Label* label) {
    const std::string text = label->getString();
    float widest = 0;
    for (const std::string& word : wordsOf(text)) {
        label->setString(word);
        widest = std::max(widest, label->getContentSize().width);
    }
    label->setString(text);
    return widest;
}

// The largest size, down to `smallest`, at which `label` fits `room`,
// wrapping at its width between words; at the smallest size it may still
// be too large, and the caller places it anyway (nothing else can give).
bool fitLabel(engine::Label* label, const engine::Size& room, float smallest) {
    for (float size = kNameLargest; size >= smallest; size -= kNameStep) {
        label->setDimensions(0, 0);
        label->setFontSize(Dim::FS(size));
        if (label->getContentSize().width > room.width) {
            if (widestWord(label) > room.width) continue;
            label->setDimensions(room.width, 0);
        }
        if (label->getContentSize().height <= room.height) return true;
    }
    return false;
}

}  // namespace

void GameCompleteScene::drawName() {
    if (whitePaper == nullptr || model == nullptr) return;
    const std::string& name = model->getPuzzleName(OptionsManager::manager()->getLangCode() == "ru");
    if (name.empty()) return;
    nameLabel = HelperLabel::create(name, Dim::FS(kNameLargest));
    if (nameLabel == nullptr) return;
    nameLabel->setTextColor(kNameColor);
    whitePaper->addChild(nameLabel);

    // The bottom rows are placed later (the buttons only once the stars have
    // flown), so their top is worked out from their layout: two cells high
    // at the screen's bottom edge, the share button the tallest of them.
    const float gap = Dim::F(kNameGap);
    const float rowsTop = margin + Dim::F(ToolbarButton::kCellSide) * (1.0f + kShareButtonScale / 2.0f);
    const float paperWidth = whitePaper->getContentSize().width;
    const engine::Size under(paperWidth - 2 * Dim::F(kNameSideMargin), pictureBox.getMinY() - rowsTop - 2 * gap);
    if (under.height > 0 && fitLabel(nameLabel, under, kNameSmallest)) {
        nameLabel->setPosition(engine::Vec2(paperWidth / 2, rowsTop + gap + under.height / 2));
        return;
    }
    // A tall board fills the room down to the buttons: the name goes to the
    // wider side of the picture, level with its bottom edge.
    const float leftRoom = pictureBox.getMinX();
    const float rightRoom = paperWidth - pictureBox.getMaxX();
    const engine::Size beside(std::max(leftRoom, rightRoom) - 2 * gap, pictureBox.size.height);
    fitLabel(nameLabel, beside, kNameSmallestBeside);
    const float x = rightRoom >= leftRoom ? pictureBox.getMaxX() + rightRoom / 2 : leftRoom / 2;
    nameLabel->setPosition(engine::Vec2(std::trunc(x), pictureBox.getMinY() + nameLabel->getContentSize().height / 2));
}
