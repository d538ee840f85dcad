/*
 * Provides the metrics, drawing helpers and recurring work that screens share. init() sets the
 * button size, margin and spacing, and the placement code reads that margin, so it has to run
 * first; onCreate() then fits the root layer and listens for keys. Entering binds the screen as
 * the active one and starts the sync timer, and leaving undoes both. Work that finishes later,
 * such as a screenshot or the next view report, holds the screen by a weak reference and does
 * nothing once it is gone.
 */
#include "scenes/dummy_scene.h"

#include <cmath>

#include "app/app_config.h"
#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "gateways/simple_share_gateway.h"
#include "helpers/stage_ext.h"
#include "engine/nodes/label.h"
#include "lib/application.h"
#include "lib/helper.h"
#include "managers/localize.h"
#include "nodes/shadow_label.h"
#include "lib/drive.h"
#include "managers/analytics_manager.h"
#include "managers/sync_manager.h"
#include "gateways/pellamy_gateway.h"

namespace {

// The width of each of the two toolbar columns, in design units.
constexpr float kToolbarColumnWidth = 88.0f;
constexpr float kAppViewRepeatSeconds = 60.0f;
constexpr int kAppViewActionTag = 0x41505056;  // "APPV"
const char* const kTitleFont = "fonts/Sevenet 7 Cyr.ttf";
constexpr float kSyncTickSeconds = 0.5f;
// onExit() finds the timer by this key, so scheduling and unscheduling must use the same one.
const char* const kSyncScheduleKey = "doSyncManagersLogics";
const char* const kShareText = "I recommend puzzle-game #Tessarine - 1000+ picture logic puzzles";

}  // namespace

DummyScene::~DummyScene() {
    // No late answer may reach a screen that is gone.
    PellamyGateway::gateway()->activeProfile_unbindGetCircularAvatarCallback();
    serverSideData_cancelCallback();
}

bool DummyScene::init() {
    if (!engine::Layer::init()) return false;
    buttonSize = Dim::S(64, 64);
    margin = Dim::F(6);
    spacing = Dim::F(4);
    return true;
}

void DummyScene::onCreate() {
    setAnchorPoint(engine::Vec2(0, 0));
    setContentSize(Dim::getWorkareaSize());
    setPosition(engine::Vec2(0, 0));
    setScale(Dim::getWorkareaScale());

    auto* keys = engine::EventListenerDesktop::create();
    // The dispatcher drops the listener with the screen, so `this` is safe.
    keys->onKeyPressed = [this](int key, unsigned modifiers) {
        // F1 with a modifier held is not taken. The result of onKeyHelp() becomes the listener's
        // answer, so a refused key is reported as not handled.
        return key == engine::kKeyF1 && modifiers == engine::kKeyModifierNone && onKeyHelp();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

bool DummyScene::onKeyHelp() {
    // A screen already on its way out would open the tutorial over the next one.
    if (!offersHowToPlay() || engine::Director::getInstance()->hasPendingSceneChange()) return false;
    clickOnHowToPlay();
    return true;
}

// The edge positions assume a node anchored at its centre: with the workarea at 0, a margin of 6
// and a node 64 wide, left is 0 + 6 + 32 = 38. The node must have its final content size before
// the call, since a later change does not move it.
void DummyScene::setNodeAligmentToScreen(engine::Node* node, int alignment, const engine::Vec2& offset) {
    if (node == nullptr) return;
    const engine::Size s = node->getContentSize();
    const engine::Vec2 o = Dim::getWorkareaOrigin();
    const engine::Size wa = Dim::getWorkareaSize();
    const engine::Vec2 c = Dim::getWorkareaCenter();
    const float left = o.x + margin + s.width / 2;
    const float right = o.x + wa.width - margin - s.width / 2;
    const float top = o.y + wa.height - margin - s.height / 2;
    const float bottom = o.y + margin + s.height / 2;
    float x = 0, y = 0;
    switch (alignment) {
        case 1: x = left; y = top; break;
        case 2: x = o.x + c.x; y = top; break;
        case 3: x = right; y = top; break;
        case 4: x = left; y = o.y + c.y; break;
        case 5: x = o.x + c.x; y = o.y + c.y; break;
        case 6: x = right; y = o.y + c.y; break;
        case 7: x = left; y = bottom; break;
        case 8: x = o.x + c.x; y = bottom; break;
        case 9: x = right; y = bottom; break;
        // An unknown alignment leaves x and y at 0, so the node lands at the bare offset.
        default: break;
    }
    // Truncation keeps the aligned point on whole units; the offset is added afterwards and may
    // bring a fraction back.
    node->setPosition(engine::Vec2(std::trunc(x), std::trunc(y)) + offset);
}

void DummyScene::onEnter() {
    engine::Layer::onEnter();
    // Back from a screen pushed over this one: the level may have moved.
    if (profileMenu != nullptr) drawGraphicsProfileMenu(false);
    morvane::Drive::shared()->bindActiveScene(this);
    schedule([this](float dt) { doSyncManagersLogics(dt); }, kSyncTickSeconds, kSyncScheduleKey);
    // Runs one step at once with no elapsed time, instead of waiting half a second for the first
    // tick.
    doSyncManagersLogics(0);
}

void DummyScene::onExit() {
    engine::Layer::onExit();
    morvane::Drive::shared()->unbindActiveScene(this);
    unschedule(kSyncScheduleKey);
}

void DummyScene::doSyncManagersLogics(float dt) { SyncManager::manager()->executeLogic(dt); }

void DummyScene::drawGraphicsBackground() {
    engine::Sprite* background = StageExt::createSpriteSafely("background.png", false);
    if (background == nullptr) return;
    const engine::Size image = background->getContentSize();
    const engine::Size area = Dim::getWorkareaSize();
    // An image without a size would divide by zero, so it keeps its scale. The two axes are scaled
    // separately: the picture fills the area even if its proportions change.
    if (image.width > 0 && image.height > 0) {
        background->setScale(area.width / image.width, area.height / image.height);
    }
    background->setPosition(Dim::getWorkareaCenter());
    addChild(background);
}

// Each side gives up a margin, a column and another margin. With an area 1024 wide, a column of 88
// and a margin of 6, the paper starts at 100 and is 1024 - 176 - 24 = 824 wide, which leaves 100
// on the right too.
engine::LayerColor* DummyScene::drawGraphicsGameplayWhitePaper() {
    const engine::Vec2 o = Dim::getWorkareaOrigin();
    const engine::Size area = Dim::getWorkareaSize();
    const float column = Dim::F(kToolbarColumnWidth);
    engine::LayerColor* paper = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255),
                                                           area.width - 2 * column - 4 * margin, area.height);
    if (paper == nullptr) return nullptr;
    paper->setPosition(engine::Vec2(o.x + column + 2 * margin, o.y));
    addChild(paper);
    return paper;
}

void DummyScene::drawGraphicsTitles(const std::string& title, const std::string& subtitle) {
    if (title.empty()) return;
    const engine::Vec2 o = Dim::getWorkareaOrigin();
    const engine::Size area = Dim::getWorkareaSize();
    ShadowLabel* titleLabel = ShadowLabel::create(title, kTitleFont, Dim::FS(64), engine::Size::zero(),
                                                  engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (titleLabel == nullptr) return;
    // Between the buttons of the top corners, a button and two margins each.
    titleLabel->fitToWidth(area.width - 2 * (Dim::F(88) + 2 * margin));
    // This title drops its shadow straight down and makes it fainter than the label's default.
    titleLabel->getShadowLabel()->setPosition(Dim::P(0, -6));
    titleLabel->getShadowLabel()->setOpacity(128);
    const engine::Vec2 at(o.x + area.width / 2, o.y + area.height - margin - Dim::F(44));
    titleLabel->setPosition(at);
    addChild(titleLabel);
    if (subtitle.empty()) return;

    // Tablets in the stores' own words are tablets here.
    std::string text = morvane::Helper::replaceAll(subtitle, "ipad", "tablet");
    text = morvane::Helper::replaceAll(text, "IPAD", "TABLET");
    text = morvane::Helper::replaceAll(text, "iPad", "Tablet");
    ShadowLabel* subtitleLabel = ShadowLabel::create(text, kTitleFont, Dim::FS(22));
    if (subtitleLabel == nullptr) return;
    // The height is read after fitToWidth(), so a title that had to shrink draws the subtitle
    // closer.
    subtitleLabel->setPosition(
        engine::Vec2(at.x, at.y - titleLabel->getContentSize().height / 2 - Dim::F(10)));
    addChild(subtitleLabel);
}

void DummyScene::showLoader() {
    // The pointer doubles as the "already shown" flag, so repeated calls do not stack loaders.
    if (loaderNode != nullptr) return;
    engine::Node* holder = engine::Node::create();
    if (holder == nullptr) return;
    holder->setPosition(Dim::getWorkareaCenter());
    engine::Sprite* back = StageExt::createSpriteSafely("loader-back.png", false);
    if (back != nullptr) {
        back->setPosition(engine::Vec2(0, 0));
        holder->addChild(back);
    }
    if (ShadowLabel* text = ShadowLabel::create(Localize::I()->msg(Localize::kMsgLoading), kTitleFont, Dim::FS(28))) {
        text->setPosition(Dim::P(64, 0));
        holder->addChild(text);
    }
    if (engine::Sprite* icon = StageExt::createSpriteSafely("loader-icon.png", false)) {
        // The icon sits left of centre in proportion to the back: -110 for a back 400 wide.
        // Without a back it stays at the centre.
        const float backWidth = back != nullptr ? back->getContentSize().width : 0.0f;
        icon->setPosition(engine::Vec2(-0.275f * backWidth, 0));
        icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, -360.0f)));
        holder->addChild(icon);
    }
    addChild(holder);
    loaderNode = holder;
}

void DummyScene::hideLoader() {
    if (loaderNode == nullptr) return;
    loaderNode->removeFromParent();
    // The tree owned the node, so the pointer must be cleared with it; otherwise the next
    // showLoader() would do nothing.
    loaderNode = nullptr;
}

void DummyScene::logAppView(const std::string& name) {
    appViewName = name;
    logAppViewRepetable();
}

void DummyScene::logAppViewRepetable() {
    AnalyticsManager::appView(appViewName);
    // The chain ends by itself when the screen's actions stop with the screen.
    stopActionByTag(kAppViewActionTag);
    engine::WeakRef<DummyScene> self(this);
    engine::Action* again = engine::Sequence::create(engine::DelayTime::create(kAppViewRepeatSeconds),
                                                     engine::CallFunc::create([self] {
                                                         if (DummyScene* screen = self.get()) {
                                                             screen->logAppViewRepetable();
                                                         }
                                                     }));
    // Without the tag the stop above could not find this chain, and a second logAppView() would
    // double the reports.
    again->setTag(kAppViewActionTag);
    runAction(again);
}

void DummyScene::clickOnShare() {
    // A second click is ignored until the capture has answered; the completion handler clears the
    // flag.
    if (shareInProgress) return;
    shareInProgress = true;
    // Shared by all screens, so captures made in one run get different names: screenshot0.png,
    // then screenshot1.png.
    static int shareCounter = 0;
    const std::string file = "screenshot" + std::to_string(shareCounter++) + ".png";
    engine::WeakRef<DummyScene> self(this);
    engine::captureScreen(
        [self](bool succeeded, const std::string& path) {
            if (DummyScene* screen = self.get()) screen->clickOnShare_captureScreenDone(succeeded, path);
        },
        file);
}

// With a picture, the link is joined to the text and the file is attached. Without one, the text
// and link still go out, as separate arguments. The share is logged in both cases.
void DummyScene::clickOnShare_captureScreenDone(bool succeeded, const std::string& file) {
    shareInProgress = false;
    const std::string link = morvane::Application::storePageForId(AppConfig::getMarketApplicationId());
    if (succeeded) {
        SimpleShareGateway::gateway()->post(std::string(kShareText) + " " + link, "", file);
    } else {
        SimpleShareGateway::gateway()->post(kShareText, link, "");
    }
    AnalyticsManager::logShareFB("level-complete");
}

// A null screen gives a null scene, so a failed creation can be passed straight in. On success the
// scene holds the screen as its child.
engine::Scene* DummyScene::wrapInScene(DummyScene* screen) {
    if (screen == nullptr) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(screen);
    return scene;
}
