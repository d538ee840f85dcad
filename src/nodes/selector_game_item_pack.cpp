/*
 * Builds a menu card in two stages: a static method composes the picture from an entry, and the
 * factory wraps it in a clickable item that keeps a shared hold on that entry. The picture is
 * assembled once, so giving the card another entry later changes what it returns but not what it
 * shows.
 */
#include "nodes/selector_game_item_pack.h"
#include <utility>

#include "app/dim.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "managers/options_manager.h"
#include "models/model_game_selector_item.h"
#include "nodes/shadow_label.h"

namespace {
constexpr int kLangRussian = 7;
}

SelectorGameItemPack* SelectorGameItemPack::create(std::shared_ptr<ModelGameSelectorItem> item,
                                                   const engine::MenuCallback& callback) {
    auto* pack = new SelectorGameItemPack();
    if (!pack->init()) {
        delete pack;
        return nullptr;
    }
    pack->setNormalImage(buildItemSprite(item));
    pack->setCallback(callback);
    // The move comes last because the picture above is built from the same pointer, which is null
    // afterwards.
    pack->setPackItem(std::move(item));
    pack->autorelease();
    return pack;
}

bool SelectorGameItemPack::init() {
    if (!engine::MenuItemSprite::init()) return false;
    packItem.reset();
    return true;
}

// Works without a card object: it reads the entry only during the call, and the icon and name
// become children of the returned background.
engine::Sprite* SelectorGameItemPack::buildItemSprite(const std::shared_ptr<ModelGameSelectorItem>& item) {
    engine::Sprite* back = StageExt::createSpriteSafely("selector/selector-pack-back.png", false);
    if (item == nullptr) {
        back->setOpacity(kEmptyOpacity);
        return back;
    }
    const engine::Size size = back->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    if (!item->getIcon().empty()) {
        engine::Sprite* icon = StageExt::createSpriteSafely("selector/selector-pack-icon-" + item->getIcon() + ".png", false);
        icon->setPosition(centre);
        back->addChild(icon);
    }
    // Any language code other than 7 takes the English name. If the chosen name is empty the card
    // gets no label; the other language is not tried.
    const std::string& name =
        OptionsManager::manager()->getLang() == kLangRussian ? item->getNameRu() : item->getNameEn();
    if (!name.empty()) {
        if (ShadowLabel* label = ShadowLabel::create(name, "fonts/Arial.ttf", Dim::FS(22), engine::Size::zero(),
                                                     engine::TextHAlignment::Center, engine::TextVAlignment::Top)) {
            // The 16 units leave 8 free on each side of the centred name.
            label->fitToWidth(size.width - Dim::F(16));
            label->setPosition(centre + Dim::P(0, -82));
            back->addChild(label);
        }
    }
    return back;
}
