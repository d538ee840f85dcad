/*
 * Builds the picture buttons and the toolbar cells that hold them. A caller makes a button with
 * create(), may hang a caption on it, and hands it to placeAlone() or collects it into makeRow().
 * Null buttons pass through addCaption() and placeAlone() without effect, so callers can chain
 * these calls without testing in between.
 */
#include "scenes/toolbar_button.h"

#include "app/dim.h"
#include "engine/nodes/label.h"
#include "helpers/helper_label.h"
#include "helpers/stage_ext.h"
#include "managers/sounds_manager.h"
#include "nodes/noded_sprite.h"
#include "scenes/dummy_scene.h"

NodedSprite* ToolbarButton::create(const std::string& image, const std::function<void()>& action) {
    NodedSprite* button = NodedSprite::create(image, true);
    if (button == nullptr) return nullptr;
    button->clickCallback = [action] {
        // The sound comes first and nothing follows the action, which may close the very screen
        // that holds this button.
        SoundsManager::manager()->playClickOnTool();
        if (action) action();
    };
    return button;
}

NodedSprite* ToolbarButton::createStill(const std::string& image) { return NodedSprite::create(image, false); }

engine::Node* ToolbarButton::placeAlone(DummyScene* screen, NodedSprite* button, int alignment) {
    if (screen == nullptr || button == nullptr) return nullptr;
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(Dim::S(kCellSide, kCellSide));
    StageExt::alignNodesListVertical({button}, cell, engine::Vec2(0, 0), 0);
    screen->addChild(cell);
    screen->setNodeAligmentToScreen(cell, alignment, engine::Vec2(0, 0));
    return cell;
}

engine::Node* ToolbarButton::makeRow(DummyScene* screen, const std::vector<engine::Node*>& items, float heightInCells,
                                     int z) {
    engine::Node* row = engine::Node::create();
    const engine::Size cell = Dim::S(kCellSide, kCellSide);
    // The width counts the entries, nulls included: seven items make 7 * 88 = 616 design units.
    row->setContentSize(engine::Size(static_cast<float>(items.size()) * cell.width, heightInCells * cell.height));
    StageExt::alignNodesListHorizontal(items, row, engine::Vec2(0, 0), 0);
    if (screen != nullptr) screen->addChild(row, z);
    return row;
}

void ToolbarButton::addCaption(engine::Node* item, const std::string& text, float fontSize,
                               const engine::Color3B& color, const engine::Vec2& relative, float maxWidth) {
    if (item == nullptr) return;
    engine::Label* caption = engine::Label::createWithTTF(text, HelperLabel::kFont, fontSize, engine::Size::zero(),
                                                          engine::TextHAlignment::Center,
                                                          engine::TextVAlignment::Center);
    if (caption == nullptr) return;
    caption->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    // A wrapped caption keeps its first line in place and grows downwards,
    // away from its picture.
    float drop = 0;
    if (maxWidth > 0 && caption->getContentSize().width > maxWidth) {
        // Taken before wrapping changes it. If a height of 20 becomes 40, drop is 10: the centre
        // moves down by 10 while the half height grows by 10, so the top edge stays.
        const float natural = caption->getContentSize().height;
        caption->setDimensions(maxWidth, 0);
        drop = (caption->getContentSize().height - natural) / 2;
    }
    const engine::Size size = item->getContentSize();
    // Measured from the item's lower left corner: with y = -0.24 and an item 100 high, an
    // unwrapped caption has its centre 24 below the item.
    caption->setPosition(engine::Vec2(relative.x * size.width, relative.y * size.height - drop));
    item->addChild(caption);
}
