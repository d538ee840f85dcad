// A frame of the gameplay screen at 1280 x 800: the background, the white
// paper, the clipped board with its cells (about half painted), clues,
// grid lines and the chess and marks aids, with the main atlas loaded; idle
// and during a stroke (cells previewed and the ruler redrawn every frame,
// as a drag along a row does) or a zoom (the board at a new scale every
// frame, as holding a zoom button does, in and out between the fitted and
// the largest scale). "UpdateVisit" runs the frame loop with the
// tree visited and its geometry made but no pixels drawn; "Full" draws it
// with the software renderer, as headless runs and machines without a GPU do.
//
// The "Glyphs" cases add the colour-blind mode's glyph to every painted
// cell and every clue.
//
// The board is built with the board nodes the way the gameplay screen
// builds it (same nodes, order, z-orders and sizes). With
// TESSARINE_BENCH_CAPTURE=FOLDER the last frame of each drawn case is saved
// there as a PNG.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/dim.h"
#include "app/dim_config.h"
#include "bench/support/game_screen_setup.h"
#include "bench/support/null_frame_target.h"
#include "build_settings.h"
#include "engine/base/ref.h"
#include "engine/nodes/atlas_key.h"
#include "engine/nodes/clipping_rectangle_node.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"
#include "managers/options_manager.h"
#include "models/model_game_selector_item.h"
#include "models/colour_glyph.h"
#include "models/model_level.h"
#include "nodes/grid_cell_node.h"
#include "nodes/grid_cond_node.h"
#include "nodes/grid_rule_node.h"
#include "scenes/dummy_scene.h"
#include "scenes/gameplay_scene.h"
#include "scenes/loader_scene.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kScreenWidth = 1280, kScreenHeight = 800;
constexpr float kCellSize = 40.0f;  // design units, as on the gameplay screen
constexpr int kChessBlock = 5;

bool isStrongLine(int index, int count, bool outerEdge) { return outerEdge || index % 5 == 0 || index == count; }

class BoardScreen : public DummyScene {
public:
    static BoardScreen* create(ModelLevel* level, bool glyphs) {
        auto* screen = new BoardScreen();
        screen->level_ = level;
        screen->glyphs_ = glyphs;
        return engine::autoreleasedOrNull(screen, screen->init());
    }
    static engine::Scene* createScene(ModelLevel* level, bool glyphs) {
        BoardScreen* screen = create(level, glyphs);
        screen->onCreate();
        return wrapInScene(screen);
    }

    void onCreate() override {
        DummyScene::onCreate();
        cellSize_ = Dim::F(kCellSize);
        drawGraphicsBackground();
        paper_ = drawGraphicsGameplayWhitePaper();
        buildBoard();
    }

    // One frame of a drag along the middle row: the stroke grows and
    // shrinks by a cell, its cells previewed, the ruler drawn anew.
    void strokeStep() {
        const int width = level_->getWidth();
        const int row = level_->getHeight() / 2;
        const int end = 2 + strokeStep_ % (width - 4);
        ++strokeStep_;
        for (int x = 0; x < width; ++x) {
            GridCellNode* cell = cells_[static_cast<size_t>(row * width + x)];
            if (x <= end) {
                cell->setPreviewPenColor(kDrawToolColor1, true);
            } else {
                cell->unsetPreviewColor();
            }
        }
        if (ruler_) ruler_->removeFromParent();
        ruler_ = GridRuleNode::create();
        ruler_->drawRules(1, 0, end, width, cellSize_);
        ruler_->setPosition(engine::Vec2(leftOffset_, topOffset_ + static_cast<float>(row + 1) * cellSize_));
        boardLayer_->addChild(ruler_, 30);
    }

    void restartStroke() { strokeStep_ = 0; }

    // One frame of a held zoom button: the board a step larger or smaller,
    // turning back at the fitted and the largest scale.
    void zoomStep() {
        const float next = container_->getScale() + zoomDirection_ * GameplayScene::kZoomSpeedStep;
        const float clamped = std::clamp(next, fittedScale_, GameplayScene::kMaxScale);
        if (clamped != next) zoomDirection_ = -zoomDirection_;
        container_->setScale(clamped);
    }

    // Back to the fitted scale, so that a capture shows the same picture
    // however many frames were timed.
    void restartZoom(int steps) {
        container_->setScale(fittedScale_);
        zoomDirection_ = 1;
        for (int i = 0; i < steps; ++i) zoomStep();
    }

private:
    void buildBoard() {
        const int width = level_->getWidth();
        const int height = level_->getHeight();
        lCondMax_ = level_->getMaxLengthLCond();
        tCondMax_ = level_->getMaxLengthTCond();
        leftOffset_ = static_cast<float>(lCondMax_) * cellSize_;
        topOffset_ = static_cast<float>(tCondMax_) * cellSize_;
        const engine::Size board(static_cast<float>(lCondMax_ + width) * cellSize_,
                                 static_cast<float>(tCondMax_ + height) * cellSize_);

        const engine::Size paperSize = paper_->getContentSize();
        const engine::Vec2 paperCentre =
            paper_->getPosition() + engine::Vec2(paperSize.width / 2, paperSize.height / 2);
        engine::Sprite* stencil = StageExt::createSpriteSafely("dot-black.png", false);
        const engine::Size dot = stencil->getContentSize();
        stencil->setScale(paperSize.width / dot.width, paperSize.height / dot.height);
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setPosition(paperCentre);
        addChild(clip);

        engine::Node* container = engine::Node::create();
        container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        container->setContentSize(board);
        clip->addChild(container);
        container_ = container;

        boardLayer_ = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), board.width, board.height);
        boardLayer_->setScaleY(-1.0f);
        container->addChild(boardLayer_);

        const float u = (paperSize.width - 2 * spacing) / board.width;
        const float v = (paperSize.height - 2 * spacing) / board.height;
        const float scale = std::min({u, v, 1.0f});
        container->setScale(scale);
        fittedScale_ = scale;
        if (glyphs_) {
            // Sized as the gameplay screen sizes them, for the fitted zoom.
            const engine::Vec2 origin = boardLayer_->convertToWorldSpace(engine::Vec2(0, 0));
            const float pixelsPerUnit = boardLayer_->convertToWorldSpace(engine::Vec2(1, 0)).distance(origin);
            cellGlyphSide_ = ColourGlyphs::cellGlyphSide(cellSize_, pixelsPerUnit);
            clueGlyphSide_ = ColourGlyphs::clueGlyphSide(cellSize_, pixelsPerUnit);
        }

        drawChessGrid();
        drawMarksGrid();
        drawLines(scale);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                GridCellNode* cell = GridCellNode::create();
                cell->setPosition(cellCentre(x, y));
                cell->setGlyphSide(cellGlyphSide_);
                boardLayer_->addChild(cell, 0);
                // Every other cell already decided, as in a puzzle half done.
                const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
                if ((x + y) % 2 == 0) cell->setPenColor(level_->getEtalonPenColorByPoint(point));
                cells_.push_back(cell);
            }
        }
        drawClues();
    }

    engine::Vec2 cellCentre(int x, int y) const {
        return engine::Vec2(cellSize_ * static_cast<float>(x) + leftOffset_ + cellSize_ / 2,
                            cellSize_ * static_cast<float>(y) + topOffset_ + cellSize_ / 2);
    }

    void drawChessGrid() {
        engine::Node* grid = engine::Node::create();
        grid->setVisible(false);  // off unless the player turns it on
        boardLayer_->addChild(grid, 0);
        for (int by = 0; by * kChessBlock < level_->getHeight(); ++by) {
            for (int bx = 0; bx * kChessBlock < level_->getWidth(); ++bx) {
                if ((bx + by) % 2 == 0) continue;
                engine::LayerColor* block = engine::LayerColor::create(
                    engine::Color4B(212, 212, 212, 255), kChessBlock * cellSize_, kChessBlock * cellSize_);
                block->setPosition(engine::Vec2(leftOffset_ + static_cast<float>(bx * kChessBlock) * cellSize_,
                                                topOffset_ + static_cast<float>(by * kChessBlock) * cellSize_));
                grid->addChild(block);
            }
        }
    }

    void drawMarksGrid() {
        engine::Node* grid = engine::Node::create();
        grid->setVisible(false);
        boardLayer_->addChild(grid, 0);
        const float quarter = cellSize_ / 4;
        for (int y = 0; y < level_->getHeight(); y += kChessBlock) {
            for (int x = 0; x < level_->getWidth(); ++x) {
                engine::Sprite* digit =
                    StageExt::createSpriteSafely("condvalues/condvalue-" + std::to_string(x + 1) + ".png", false);
                digit->setScale(0.5f, -0.5f);
                digit->setOpacity(100);
                digit->setPosition(cellCentre(x, y) + engine::Vec2(quarter, -quarter));
                grid->addChild(digit);
            }
        }
    }

    void drawLines(float boardScale) {
        const int width = level_->getWidth();
        const int height = level_->getHeight();
        const float s = cellSize_;
        const float thickness = std::max(Dim::F(1), 1.0f) / boardScale;
        const float gridWidth = static_cast<float>(width) * s;
        const float gridHeight = static_cast<float>(height) * s;
        auto line = [this](float x, float y, float sx, float sy, const engine::Vec2& anchor, uint8_t opacity,
                           int z) {
            engine::Sprite* sprite = StageExt::createSpriteSafely("dot-black.png", false);
            const engine::Size dot = sprite->getContentSize();
            sprite->setScale(sx / dot.width, sy / dot.height);
            sprite->setAnchorPoint(anchor);
            sprite->setPosition(x, y);
            sprite->setOpacity(opacity);
            boardLayer_->addChild(sprite, z);
        };
        for (int i = -lCondMax_; i <= width; ++i) {
            const bool outer = i == -lCondMax_;
            const uint8_t opacity = isStrongLine(i, width, outer) ? 255 : 64;
            const float x = static_cast<float>(lCondMax_ + i) * s;
            if (i < 0 && !outer) {
                line(x, topOffset_, thickness, gridHeight, engine::Vec2(0.5f, 0), opacity, 10);
            } else {
                line(x, 0, thickness, topOffset_ + gridHeight, engine::Vec2(0.5f, 0), opacity, 20);
            }
        }
        for (int i = -tCondMax_; i <= height; ++i) {
            const bool outer = i == -tCondMax_;
            const uint8_t opacity = isStrongLine(i, height, outer) ? 255 : 64;
            const float y = static_cast<float>(tCondMax_ + i) * s;
            if (i < 0 && !outer) {
                line(leftOffset_, y, gridWidth, thickness, engine::Vec2(0, 0.5f), opacity, 10);
            } else {
                line(0, y, leftOffset_ + gridWidth, thickness, engine::Vec2(0, 0.5f), opacity, 20);
            }
        }
    }

    void drawClues() {
        auto add = [this](const ModelCondStruct& cond, const engine::Vec2& at) {
            GridCondNode* node = GridCondNode::create();
            node->initStateAtPoint(at, cond.color, cond.count);
            node->setGlyphSide(clueGlyphSide_);
            node->setPosition(at);
            boardLayer_->addChild(node, 0);
        };
        for (int row = 0; row < level_->getHeight(); ++row) {
            const std::vector<ModelCondStruct> clues = level_->getLCondInRow(row);
            const int n = static_cast<int>(clues.size());
            for (int j = 0; j < n; ++j) {
                add(clues[static_cast<size_t>(j)],
                    engine::Vec2((static_cast<float>(lCondMax_ - n + j)) * cellSize_ + cellSize_ / 2,
                                 cellSize_ * static_cast<float>(row) + topOffset_ + cellSize_ / 2));
            }
        }
        for (int column = 0; column < level_->getWidth(); ++column) {
            const std::vector<ModelCondStruct> clues = level_->getTCondInCol(column);
            const int n = static_cast<int>(clues.size());
            for (int j = 0; j < n; ++j) {
                add(clues[static_cast<size_t>(j)],
                    engine::Vec2(cellSize_ * static_cast<float>(column) + leftOffset_ + cellSize_ / 2,
                                 (static_cast<float>(tCondMax_ - n + j)) * cellSize_ + cellSize_ / 2));
            }
        }
    }

    ModelLevel* level_ = nullptr;
    float cellSize_ = 0;
    int lCondMax_ = 0, tCondMax_ = 0;
    float leftOffset_ = 0, topOffset_ = 0;
    engine::LayerColor* paper_ = nullptr;
    engine::LayerColor* boardLayer_ = nullptr;
    std::vector<GridCellNode*> cells_;
    GridRuleNode* ruler_ = nullptr;
    int strokeStep_ = 0;
    engine::Node* container_ = nullptr;
    float fittedScale_ = 1;
    float zoomDirection_ = 1;
    bool glyphs_ = false;
    float cellGlyphSide_ = 0;
    float clueGlyphSide_ = 0;
};

enum class Motion { Idle, Stroke, Zoom };

void runBoard(benchmark::State& state, int side, Motion motion, bool draw, bool glyphs) {
    bench_support::prepareGameScreen(kScreenWidth, kScreenHeight);
    bench_support::SeededPuzzle puzzle(side, side);
    ModelLevel& level = puzzle.level;

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto software = engine::SdlFrameTarget::createHeadless(static_cast<int>(kScreenWidth),
                                                           static_cast<int>(kScreenHeight));
    bench_support::NullFrameTarget none(engine::Size(kScreenWidth, kScreenHeight));
    engine::Scene* scene = BoardScreen::createScene(&level, glyphs);
    auto* screen = static_cast<BoardScreen*>(scene->getChildren().front());
    if (motion == Motion::Stroke) {
        scene->schedule([screen](float) { screen->strokeStep(); }, "stroke");
    } else if (motion == Motion::Zoom) {
        scene->schedule([screen](float) { screen->zoomStep(); }, "zoom");
    }
    director->runWithScene(scene);
    director->setFrameTarget(draw ? static_cast<engine::FrameTarget*>(software.get()) : &none);
    // Textures are uploaded and the background kept on the first frames.
    for (int i = 0; i < 3; ++i) director->mainLoop(1.0f / 60.0f);
    std::vector<engine::Node*> tree;
    scene->collectInDrawOrder(tree);
    const auto nodes = static_cast<double>(tree.size());
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.counters["nodes"] = nodes;
    if (draw) {
        state.counters["batches"] = software->lastFrameBatchCount();
        // To look at what was measured, or to compare renderers pixel by pixel.
        if (const char* folder = std::getenv("TESSARINE_BENCH_CAPTURE")) {
            // The same picture however many frames were timed: a zoom
            // caught a few steps in, where nothing is copied yet.
            screen->restartStroke();
            screen->restartZoom(4);
            director->mainLoop(1.0f / 60.0f);
            const char* suffix = motion == Motion::Stroke ? "-stroke" : motion == Motion::Zoom ? "-zoom" : "";
            software->captureToPng(std::string(folder) + "/board" + std::to_string(side) + suffix +
                                   (glyphs ? "-glyphs" : "") + ".png");
        }
    } else {
        state.counters["triangles"] = none.triangles();
    }
    director->setFrameTarget(nullptr);
    director->reset();
}

#define BOARD_BENCH_CASE(name, side, motion, draw, glyphs)                                              \
    void BM_##name(benchmark::State& state) { runBoard(state, side, motion, draw, glyphs); }            \
    BENCHMARK(BM_##name)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true)
#define BOARD_BENCH(side, mode, motion, draw) \
    BOARD_BENCH_CASE(Board##side##x##side##_##mode, side, motion, draw, false)
// The colour-blind mode: a glyph on every painted cell and every clue.
#define GLYPH_BOARD_BENCH(side, mode, motion, draw) \
    BOARD_BENCH_CASE(Board##side##x##side##_Glyphs_##mode, side, motion, draw, true)

BOARD_BENCH(25, Idle_Full, Motion::Idle, true);
BOARD_BENCH(25, Stroke_Full, Motion::Stroke, true);
BOARD_BENCH(25, Idle_UpdateVisit, Motion::Idle, false);
BOARD_BENCH(25, Stroke_UpdateVisit, Motion::Stroke, false);
BOARD_BENCH(25, Zoom_Full, Motion::Zoom, true);
BOARD_BENCH(50, Idle_Full, Motion::Idle, true);
BOARD_BENCH(50, Stroke_Full, Motion::Stroke, true);
BOARD_BENCH(50, Idle_UpdateVisit, Motion::Idle, false);
BOARD_BENCH(50, Stroke_UpdateVisit, Motion::Stroke, false);
BOARD_BENCH(50, Zoom_Full, Motion::Zoom, true);

GLYPH_BOARD_BENCH(25, Idle_Full, Motion::Idle, true);
GLYPH_BOARD_BENCH(25, Stroke_Full, Motion::Stroke, true);
GLYPH_BOARD_BENCH(25, Zoom_Full, Motion::Zoom, true);
GLYPH_BOARD_BENCH(50, Idle_Full, Motion::Idle, true);
GLYPH_BOARD_BENCH(50, Stroke_Full, Motion::Stroke, true);
GLYPH_BOARD_BENCH(50, Zoom_Full, Motion::Zoom, true);

}  // namespace
