#pragma once

// The game's modal dialog: a veil over the whole running scene and, on it,
// an optional background picture, a title (with an optional shadow), a
// message and a row of picture buttons. The caller sets the properties,
// adds the buttons with their tags and one click callback, and calls
// popup(); a click on any button calls the callback with that button and
// closes the dialog. Sizes are used as given: callers scale them.
//
// While it is shown the dialog is modal for the keyboard too: the back key
// (Escape) answers it as its cancel button would, and no other key reaches
// the screen beneath.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

// A virtual getter and setter pair over a member with its default.
#define MORVANE_POPUP_PROPERTY(Type, Name, member)                   \
public:                                                              \
    virtual const Type& get##Name() const { return member; }         \
    virtual void set##Name(const Type& value) { member = value; }    \
                                                                     \
protected:                                                           \
    Type member

namespace morvane {

class PopupLayer : public engine::Layer {
public:
    using ClickCallback = std::function<void(engine::MenuItem* item)>;

    static PopupLayer* create();
    ~PopupLayer() override;

    static constexpr int kZOrder = 5000000;

    MORVANE_POPUP_PROPERTY(ClickCallback, OnClickCallback, onClickCallback_);
    MORVANE_POPUP_PROPERTY(engine::Size, DialogSize, dialogSize_){400, 300};
    MORVANE_POPUP_PROPERTY(engine::Vec2, DialogOffset, dialogOffset_);
    MORVANE_POPUP_PROPERTY(engine::Color4B, BackgroundFillColor, backgroundFillColor_){0, 0, 0, 200};
    MORVANE_POPUP_PROPERTY(std::string, Title, title_);
    MORVANE_POPUP_PROPERTY(std::string, TitleFontName, titleFontName_){"fonts/Arial.ttf"};
    MORVANE_POPUP_PROPERTY(float, TitleFontSize, titleFontSize_){36};
    MORVANE_POPUP_PROPERTY(engine::Color3B, TitleFontColor, titleFontColor_){0, 0, 0};
    MORVANE_POPUP_PROPERTY(engine::Vec2, TitleOffset, titleOffset_);
    MORVANE_POPUP_PROPERTY(bool, TitleShadowEnabled, titleShadowEnabled_){true};
    MORVANE_POPUP_PROPERTY(int, TitleShadowOpacity, titleShadowOpacity_){255};
    MORVANE_POPUP_PROPERTY(engine::Color3B, TitleShadowFontColor, titleShadowFontColor_){0, 0, 0};
    MORVANE_POPUP_PROPERTY(engine::Vec2, TitleShadowOffset, titleShadowOffset_);
    MORVANE_POPUP_PROPERTY(std::string, Message, message_);
    MORVANE_POPUP_PROPERTY(std::string, MessageFontName, messageFontName_){"fonts/Arial.ttf"};
    MORVANE_POPUP_PROPERTY(float, MessageFontSize, messageFontSize_){24};
    MORVANE_POPUP_PROPERTY(engine::Color3B, MessageFontColor, messageFontColor_){0, 0, 0};
    MORVANE_POPUP_PROPERTY(engine::Vec2, MessageOffset, messageOffset_);
    MORVANE_POPUP_PROPERTY(float, ButtonsPadding, buttonsPadding_){10};
    MORVANE_POPUP_PROPERTY(std::string, ButtonsFontName, buttonsFontName_){"fonts/Arial.ttf"};
    MORVANE_POPUP_PROPERTY(float, ButtonsFontSize, buttonsFontSize_){24};
    MORVANE_POPUP_PROPERTY(engine::Color3B, ButtonsFontColor, buttonsFontColor_){0, 0, 0};
    MORVANE_POPUP_PROPERTY(engine::Vec2, ButtonsOffset, buttonsOffset_);

public:
    void setTitleParams(const std::string& title, const std::string& fontName, float fontSize,
                        const engine::Color3B& color, const engine::Vec2& offset);
    void setTitleShadow(bool enabled, const engine::Color3B& color, int opacity, const engine::Vec2& offset);
    void setMessageParams(const std::string& message, const std::string& fontName, float fontSize,
                          const engine::Color3B& color, const engine::Vec2& offset);
    void setButtonsStyle(const std::string& fontName, float fontSize, const engine::Color3B& color,
                         const engine::Vec2& offset);

    // The dialog takes the picture's size when it loads (a missing one gives
    // the warning dot, and the dot's size).
    void setDialogBackgroundSprite(const std::string& path);
    void setTitleSprite(const std::string& path);
    void setMessageSprite(const std::string& path);

    // A button of `image` with `caption` centred on it; nothing is added when
    // no picture at all can be made. The third argument is not used.
    void addButton(int tag, const std::string& image, const std::string& reserved, const std::string& caption);
    const std::vector<engine::MenuItem*>& getButtons() const { return buttons_; }
    // The button the back key presses; a dialog of one button needs none.
    void setCancelButtonTag(int tag) { cancelButtonTag_ = tag; }
    // Presses the cancel button (the only button when there is one);
    // without either the key only goes no further. False before popup().
    bool onKeyBack() override;

    // Builds the dialog over the running scene; once.
    void popup();
    // With a callback: calls it with the item, then closes the dialog.
    void clickOnMenuItem(engine::MenuItem* item);
    void dismiss();

protected:
    PopupLayer() = default;

private:
    static void replaceSprite(engine::Sprite*& slot, engine::Sprite* sprite);
    void addTitle(engine::Node* dialog) const;
    void addMessage(engine::Node* dialog) const;

    std::vector<engine::MenuItem*> buttons_;        // retained
    engine::Sprite* dialogBackgroundSprite_ = nullptr;  // retained
    engine::Sprite* titleSprite_ = nullptr;             // retained
    engine::Sprite* messageSprite_ = nullptr;           // retained
    bool shown_ = false;
    std::optional<int> cancelButtonTag_;
};

}  // namespace morvane

#undef MORVANE_POPUP_PROPERTY
