/*
 * Collects the parts of a modal dialog first and assembles them only when it is shown. Sprites and
 * finished buttons are retained as they are set, because no parent holds them yet, and popup()
 * then hangs a veil, a dialog node and the contents under the running scene. A click on a button
 * and the back key both end in clickOnMenuItem(), which runs the callback and then takes the popup
 * off the scene.
 */
#include "lib/popup_layer.h"

#include <algorithm>
#include <new>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "helpers/stage_ext.h"

namespace morvane {

PopupLayer* PopupLayer::create() {
    auto* popup = new (std::nothrow) PopupLayer();
    if (!popup) return nullptr;
    // A failed init() yields null here, so callers have to check the result just as for a failed
    // allocation.
    return engine::autoreleasedOrNull(popup, popup->Layer::init());
}

PopupLayer::~PopupLayer() {
    // Balances the retain() in addButton(); the sprites below balance the one in replaceSprite().
    for (engine::MenuItem* item : buttons_) item->release();
    for (engine::Sprite* sprite : {dialogBackgroundSprite_, titleSprite_, messageSprite_}) {
        if (sprite) sprite->release();
    }
}

void PopupLayer::setTitleParams(const std::string& title, const std::string& fontName, float fontSize,
                                const engine::Color3B& color, const engine::Vec2& offset) {
    setTitle(title);
    setTitleFontName(fontName);
    setTitleFontSize(fontSize);
    setTitleFontColor(color);
    setTitleOffset(offset);
}

void PopupLayer::setTitleShadow(bool enabled, const engine::Color3B& color, int opacity, const engine::Vec2& offset) {
    setTitleShadowEnabled(enabled);
    setTitleShadowFontColor(color);
    setTitleShadowOpacity(opacity);
    setTitleShadowOffset(offset);
}

void PopupLayer::setMessageParams(const std::string& message, const std::string& fontName, float fontSize,
                                  const engine::Color3B& color, const engine::Vec2& offset) {
    setMessage(message);
    setMessageFontName(fontName);
    setMessageFontSize(fontSize);
    setMessageFontColor(color);
    setMessageOffset(offset);
}

// Call this before addButton(): the caption is built there with the font and colour of that
// moment. The offset is read only in popup().
void PopupLayer::setButtonsStyle(const std::string& fontName, float fontSize, const engine::Color3B& color,
                                 const engine::Vec2& offset) {
    setButtonsFontName(fontName);
    setButtonsFontSize(fontSize);
    setButtonsFontColor(color);
    setButtonsOffset(offset);
}

void PopupLayer::replaceSprite(engine::Sprite*& slot, engine::Sprite* sprite) {
    // Retaining the new sprite before releasing the old one keeps it alive when both are the same.
    // A null sprite just empties the slot.
    if (sprite) sprite->retain();
    if (slot) slot->release();
    slot = sprite;
}

void PopupLayer::setDialogBackgroundSprite(const std::string& path) {
    engine::Sprite* sprite = StageExt::createSpriteSafely(path, false);
    replaceSprite(dialogBackgroundSprite_, sprite);
    // The dialog takes the size of its picture, so a size of one's own has to be set after this
    // call. When no sprite can be made, the old picture goes but the size stays.
    if (sprite) setDialogSize(sprite->getContentSize());
}

void PopupLayer::setTitleSprite(const std::string& path) {
    replaceSprite(titleSprite_, StageExt::createSpriteSafely(path, false));
}

void PopupLayer::setMessageSprite(const std::string& path) {
    replaceSprite(messageSprite_, StageExt::createSpriteSafely(path, false));
}

void PopupLayer::addButton(int tag, const std::string& image, const std::string& /*reserved*/,
                           const std::string& caption) {
    engine::Sprite* sprite = StageExt::createSpriteSafely(image, false);
    // A button without a picture is left out, so buttons_ can hold fewer entries than there were
    // calls.
    if (!sprite) return;
    if (!caption.empty()) {
        if (engine::Label* label = engine::Label::createWithTTF(caption, getButtonsFontName(), getButtonsFontSize())) {
            label->setColor(getButtonsFontColor());
            const engine::Size size = sprite->getContentSize();
            // Half the picture's size puts the caption in its middle.
            label->setPosition(size.width / 2, size.height / 2);
            sprite->addChild(label);
        }
    }
    // Someone may keep a button longer than the popup lives.
    engine::WeakRef<PopupLayer> self(this);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(sprite, [self](engine::MenuItem* sender) {
        if (PopupLayer* popup = self.get()) popup->clickOnMenuItem(sender);
    });
    if (!item) return;
    item->setTag(tag);
    // Keeps the button alive until popup() places it in a menu, and afterwards until the
    // destructor.
    item->retain();
    buttons_.push_back(item);
}

void PopupLayer::addTitle(engine::Node* dialog) const {
    // A quarter of the dialog's height above its origin, where the background sits: a height of
    // 400 and an offset of (0, 10) give (0, 110).
    const engine::Vec2 at(getTitleOffset().x, getDialogSize().height / 4 + getTitleOffset().y);
    if (titleSprite_) {
        titleSprite_->setPosition(at);
        dialog->addChild(titleSprite_);
    }
    if (getTitle().empty()) return;
    // Added before the title itself, so the shadow is drawn beneath it.
    if (getTitleShadowEnabled()) {
        if (engine::Label* shadow = engine::Label::createWithTTF(getTitle(), getTitleFontName(), getTitleFontSize())) {
            shadow->setColor(getTitleShadowFontColor());
            // Clamped before the cast, as 300 would otherwise wrap round to 44 instead of stopping
            // at 255.
            shadow->setOpacity(static_cast<uint8_t>(std::clamp(getTitleShadowOpacity(), 0, 255)));
            shadow->setPosition(at + getTitleShadowOffset());
            dialog->addChild(shadow);
        }
    }
    if (engine::Label* label = engine::Label::createWithTTF(getTitle(), getTitleFontName(), getTitleFontSize())) {
        label->setColor(getTitleFontColor());
        label->setPosition(at);
        dialog->addChild(label);
    }
}

void PopupLayer::addMessage(engine::Node* dialog) const {
    const engine::Vec2 at = getMessageOffset();
    if (messageSprite_) {
        messageSprite_->setPosition(at);
        dialog->addChild(messageSprite_);
    }
    if (getMessage().empty()) return;
    if (engine::Label* label = engine::Label::createWithTTF(getMessage(), getMessageFontName(), getMessageFontSize(),
                                                            engine::Size::zero(), engine::TextHAlignment::Center)) {
        label->setColor(getMessageFontColor());
        label->setPosition(at);
        dialog->addChild(label);
    }
}

void PopupLayer::popup() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("Morvane.PopupLayer: Failed to popup layer, because no running scene now");
        return;
    }
    // Building twice would stack a second dialog on the first.
    if (shown_) return;
    // Set only once a scene was found, so a call that failed without one can be repeated later.
    shown_ = true;

    const engine::Size size = scene->getContentSize();
    setContentSize(size);
    setLocalZOrder(kZOrder);

    // The veil is a button without an action: it claims every touch the
    // dialog's buttons leave, so nothing beneath reacts while it is shown.
    engine::LayerColor* veil = engine::LayerColor::create(getBackgroundFillColor(), size.width, size.height);
    engine::MenuItemSprite* veilItem = engine::MenuItemSprite::create(veil);
    engine::Menu* veilMenu = engine::Menu::create(veilItem);
    if (veilMenu && veilItem) {
        veilMenu->setPosition(0, 0);
        veilItem->setPosition(size.width / 2, size.height / 2);
        addChild(veilMenu);
    }

    // Comes after the veil so that it is drawn above it and its buttons get a touch first.
    engine::Node* dialog = engine::Node::create();
    dialog->setContentSize(getDialogSize());
    dialog->setPosition(engine::Vec2(size.width / 2, size.height / 2) + getDialogOffset());
    addChild(dialog);

    if (dialogBackgroundSprite_) {
        dialogBackgroundSprite_->setPosition(0, 0);
        dialog->addChild(dialogBackgroundSprite_);
    }
    addTitle(dialog);
    addMessage(dialog);

    if (!buttons_.empty()) {
        if (engine::Menu* menu = engine::Menu::createWithArray(buttons_)) {
            // The buttons mirror the title: with a height of 400 they sit at -100, before their
            // offset.
            menu->setPosition(getButtonsOffset().x, -getDialogSize().height / 4 + getButtonsOffset().y);
            menu->alignItemsHorizontallyWithPadding(getButtonsPadding());
            dialog->addChild(menu);
        }
    }

    // Keys and the wheel stop here too, as touches stop at the veil.
    if (auto* keys = engine::EventListenerDesktop::create()) {
        keys->onKeyPressed = [](int, unsigned) { return true; };
        keys->onScroll = [](const engine::Vec2&, float) { return true; };
        // Tied to this node, so the listener's turn follows the popup's place in the scene graph.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }

    // Joins the scene last, when all its contents are in place.
    scene->addChild(this, kZOrder);
}

// While the popup is shown the key is used up even if no button answers it. A cancel tag picks the
// first button that carries it, and a tag that matches none does not fall back to another button.
// Without a tag only a lone button can stand for cancel, as two would leave the choice open.
bool PopupLayer::onKeyBack() {
    if (!shown_) return false;
    engine::MenuItem* cancel = nullptr;
    if (cancelButtonTag_) {
        const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                        [this](const engine::MenuItem* b) { return b->getTag() == *cancelButtonTag_; });
        if (found != buttons_.end()) cancel = *found;
    } else if (buttons_.size() == 1) {
        cancel = buttons_.front();
    }
    if (cancel != nullptr) clickOnMenuItem(cancel);
    return true;
}

void PopupLayer::clickOnMenuItem(engine::MenuItem* item) {
    // Without a callback a click changes nothing and the popup stays open.
    if (!onClickCallback_) return;
    // The callback may drop the last outside reference to the popup; keep it
    // (and its buttons) alive until this click is over.
    engine::RefPtr<PopupLayer> keep(this);
    // Runs a copy, so a callback that sets a new one does not destroy the function being executed.
    const ClickCallback callback = onClickCallback_;
    callback(item);
    // Follows the callback, so the callback can still read the button while the dialog stands.
    dismiss();
}

// Removal gives up the parent's reference, which may be the last one; clickOnMenuItem() holds its
// own for that reason.
void PopupLayer::dismiss() { removeFromParent(); }

}  // namespace morvane
