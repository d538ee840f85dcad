/*
 * Lays one how-to-play page over a screen the caller owns, keeping no state between calls. The
 * page number and the last page come from the model and decide which controls, text box and title
 * appear. The arrows redraw nothing here: they ask SceneManager for the neighbouring page. The
 * returned flag tells the caller whether a board is still to be built; the last page shows the
 * legend table instead.
 */
#include "scenes/wiki_page.h"

#include <vector>

#include "app/app_config.h"
#include "app/dim.h"
#include "engine/nodes/label.h"
#include "helpers/colour_glyph_sprite.h"
#include "helpers/helper_label.h"
#include "helpers/helper_logic.h"
#include "lib/application.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "models/model_level.h"
#include "nodes/noded_sprite.h"
#include "scenes/dummy_scene.h"
#include "scenes/toolbar_button.h"

namespace {

const engine::Color3B kLinkCaptionColor(255, 255, 255);
const engine::Color3B kLegendCaptionColor(64, 64, 64);
const engine::Vec2 kCaptionUnder(0.5f, -0.24f);
// Captions stand three cells apart; the outer ones also keep clear of the
// paper's edge, the middle one may use its full share.
constexpr float kOuterCaptionCells = 2.5f;
// In design units the outer captions get 2.5 * 88 = 220 and the middle one 3 * 88 = 264. Their
// centres are 264 apart and the half widths add up to 110 + 132 = 242, so 22 remain between
// neighbours.
constexpr float kMiddleCaptionCells = 3.0f;
constexpr size_t kMiddleItem = 3;
constexpr const char* kSpacer = "tools/tool-empty.png";

struct LegendItem {
    const char* image;
    int caption;  // message id; 0 for none
    kDrawToolType colour = kDrawToolNone;  // the colour a swatch shows
};

// Three rows of seven: the drawing tools, the helpers, the board aids.
const std::vector<std::vector<LegendItem>>& legendRows() {
    // Spacers are items like the rest and hold their cells open. Captions must stay at positions
    // 0, 3 and 6, because the caption widths count on three cells between them.
    static const std::vector<std::vector<LegendItem>> kRows = {
        {{"tools/tool-point0.png", Localize::kMsgToolEmpty},
         {kSpacer, 0},
         {"tools/tool-point1.png", 0, kDrawToolColor1},
         {"tools/tool-point2.png", Localize::kMsgToolColor, kDrawToolColor2},
         {"tools/tool-point3.png", 0, kDrawToolColor3},
         {kSpacer, 0},
         {"tools/tool-eraser.png", Localize::kMsgToolEraser}},
        {{"tools/tool-undo.png", Localize::kMsgToolUndo},
         {kSpacer, 0},
         {"tools/tool-hint-size1.png", 0},
         {"tools/tool-hint-size2.png", Localize::kMsgToolHint},
         {"tools/tool-hint-size3.png", 0},
         {kSpacer, 0},
         {"tools/tool-rule.png", Localize::kMsgToolRule}},
        {{"tools/tool-chessgrid.png", Localize::kMsgToolChessGrid},
         {kSpacer, 0},
         {"tools/tool-zoom-out.png", Localize::kMsgToolZoomOut},
         {"tools/tool-zoom-n-move.png", Localize::kMsgToolMove},
         {"tools/tool-zoom-in.png", Localize::kMsgToolZoomIn},
         {kSpacer, 0},
         {"tools/tool-marksgrid.png", Localize::kMsgToolMarksGrid}},
    };
    return kRows;
}

void openPage(int page) { SceneManager::manager()->runSceneWiki(page); }

}  // namespace

bool WikiPage::drawNavigationsAndData(DummyScene* screen, const ModelLevel& model) {
    if (screen == nullptr) return false;
    const int page = model.getWikiStep();
    const int last = model.getWikiLastStep();

    engine::Node* close = ToolbarButton::placeAlone(screen, ToolbarButton::create("tools/tool-close.png", [] {
                                                        SceneManager::manager()->runScenePopOne();
                                                    }),
                                                    1);
    // The back key presses it (DummyScene::onKeyBack).
    if (close != nullptr) close->setTag(DummyScene::kTagCloseButton);
    // The arrow callbacks copy the page number, since they run after this call has returned. Page
    // 0 gets no left arrow and the last page no right one, so neither leads outside the range.
    if (page != 0) {
        ToolbarButton::placeAlone(screen, ToolbarButton::create("tools/tool-arrow-left.png", [page] {
                                      openPage(page - 1);
                                  }),
                                  7);
    }
    if (page != last) {
        ToolbarButton::placeAlone(screen, ToolbarButton::create("tools/tool-arrow-right.png", [page] {
                                      openPage(page + 1);
                                  }),
                                  9);
    } else {
        drawMoreSamplesLink(screen);
    }

    const bool introduction = page == 0;
    // The introduction has no board, so its text takes a 760 x 600 box; the other pages keep to
    // 740 x 120 and leave the rest to the board or the legend.
    const engine::Size box = introduction ? Dim::S(760, 600) : Dim::S(740, 120);
    const float fontSize = introduction ? Dim::FS(25) : Dim::FS(28);
    if (engine::Label* text = HelperLabel::create(model.getWikiText(), fontSize, box)) {
        HelperLabel::fitToBox(text);
        screen->addChild(text);
        screen->setNodeAligmentToScreen(text, introduction ? 5 : 8, engine::Vec2(0, 0));
    }
    const std::string title = titleForPage(page);
    if (!title.empty()) {
        if (engine::Label* label = HelperLabel::create(title, fontSize, box)) {
            screen->addChild(label);
            screen->setNodeAligmentToScreen(label, 2, engine::Vec2(0, 0));
        }
    }

    if (page == last) {
        drawLegend(screen);
        return false;
    }
    // With a last page of 9, pages 1 to 8 answer true; the introduction answers false here, and
    // the last page has already done so above.
    return page >= 1 && page < last;
}

std::string WikiPage::titleForPage(int page) {
    // Page 3 gives the message followed by " 3 / 7". Page 8 lies past the solving steps and has no
    // title, even when it shows a board.
    if (page < 1 || page > kLastSolvingStep) return {};
    return Localize::I()->msg(Localize::kMsgHowToSolveStep) + " " + std::to_string(page) + " / " +
           std::to_string(kLastSolvingStep);
}

std::string WikiPage::moreSamplesUrl() {
    // The path brings its own leading slash, so the server address has to end without one. Both
    // values are escaped because they go into a query.
    return AppConfig::getServerUrl() + kMoreSamplesPath + "?lang=" +
           HelperLogic::urlEncode(OptionsManager::manager()->getLangCode()) +
           "&uver=" + HelperLogic::urlEncode(morvane::Application::shared()->getApplicationVersion());
}

void WikiPage::drawMoreSamplesLink(DummyScene* screen) {
    NodedSprite* link = ToolbarButton::create("tools/tool-menu.png", [] {
        // Built at the click, so the address carries the language set at that moment.
        morvane::Application::shared()->openURL(moreSamplesUrl());
    });
    ToolbarButton::addCaption(link, Localize::I()->msg(Localize::kMsgMoreSamples), Dim::FS(18), kLinkCaptionColor,
                              kCaptionUnder);
    ToolbarButton::placeAlone(screen, link, 3);
}

void WikiPage::drawLegend(DummyScene* screen) {
    const engine::Vec2 rise = Dim::P(0, 16);
    // With the rise added the rows stand at 196, 16 and -164. There is one offset per legend row,
    // so a fourth row in the table needs a fourth offset here.
    const engine::Vec2 offsets[] = {Dim::P(0, 180) + rise, rise, Dim::P(0, -180) + rise};
    size_t index = 0;
    for (const auto& items : legendRows()) {
        std::vector<engine::Node*> nodes;
        for (size_t i = 0; i < items.size(); ++i) {
            const LegendItem& item = items[i];
            NodedSprite* sprite = ToolbarButton::createStill(item.image);
            // A skipped item narrows the row, as makeRow() counts the nodes, but i still follows
            // the table, so the middle caption keeps its width.
            if (sprite == nullptr) continue;
            // Three colours side by side: the colour-blind mode tells them apart.
            if (OptionsManager::manager()->isColourBlindModeEnabled()) {
                ColourGlyphSprite::addToColourButton(sprite, item.colour);
            }
            if (item.caption != 0) {
                ToolbarButton::addCaption(sprite, Localize::I()->msg(item.caption), Dim::FS(18), kLegendCaptionColor,
                                          kCaptionUnder,
                                          Dim::F((i == kMiddleItem ? kMiddleCaptionCells : kOuterCaptionCells) *
                                                 ToolbarButton::kCellSide));
            }
            nodes.push_back(sprite);
        }
        engine::Node* row = ToolbarButton::makeRow(screen, nodes, 1.0f, 0);
        screen->setNodeAligmentToScreen(row, 5, offsets[index++]);
    }
}
