/*
 * Prepares the surroundings for tests of single board nodes: engine, asset and writable folders,
 * language, game objects, screen metrics and an empty scene, in that order. Tests put their nodes
 * on stage() and get puzzles from makeLevel, while imageOf lets them compare pictures by file
 * name. TearDown releases the levels before the engine fixture and removes the folder last.
 */
#pragma once

// The board's nodes on a running scene, with the real assets at the 960 x 640
// metrics (one design unit is one pixel), a fresh writable folder and empty
// settings, so progress and options never leak between tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "app/dim.h"
#include "app/game_objects.h"
#include "app/dim_config.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "managers/options_manager.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"
#include "tests/support/engine_fixture.h"

class BoardFixture : public EngineFixture {
protected:
    // A derived fixture calls this before creating its nodes, since stage() is null until the last
    // line has run.
    void SetUp() override {
        EngineFixture::SetUp();
        folder_ = std::make_unique<tessarine::test::TempFolder>("board");
        ASSERT_FALSE(folder_->path().empty());
        dir_ = folder_->path();
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        files.setSearchPaths({});
        files.setWritablePath(dir_);
        engine::Device::setLanguageOverride("en");
        GameObjects::resetAll();
        ASSERT_TRUE(Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640)));
        // Tests mix plain pixel numbers with Dim values, so they depend on this scale being
        // exactly 1.
        ASSERT_FLOAT_EQ(Dim::F(1), 1.0f);
        scene_ = showEmptyScene();
    }

    void TearDown() override {
        levels_.clear();
        EngineFixture::TearDown();
        engine::Device::clearLanguageOverride();
        engine::SettingsStore::instance().reset();
        folder_.reset();
    }

    engine::Scene* stage() const { return scene_; }

    // A puzzle owned by the fixture, built from its solution sequence.
    ModelLevel* makeLevel(int width, int height, const std::string& solution, int idx = 1) {
        auto item = std::make_shared<ModelGameSelectorItem>();
        item->setIdx(idx);
        item->setBuild(1);
        item->setWidth(width);
        item->setHeight(height);
        item->setSequence(solution);
        auto level = std::make_unique<ModelLevel>();
        // EXPECT because the ASSERT macros return without a value, which does not compile in a
        // function returning a pointer.
        EXPECT_TRUE(level->initWithGameSelectorItem(item));
        levels_.push_back(std::move(level));
        // Stays valid until TearDown: when the vector grows it moves the owning pointers, not the
        // levels.
        return levels_.back().get();
    }

    // Gives an empty string for null and for nodes that are not sprites, so tests can write "" for
    // no picture.
    static std::string imageOf(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite ? sprite->getImageName() : std::string();
    }

private:
    std::string dir_;
    std::unique_ptr<tessarine::test::TempFolder> folder_;
    engine::Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<ModelLevel>> levels_;
};
