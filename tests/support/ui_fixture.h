#pragma once

// A running empty scene with the real assets at a screen twice the design
// size (one design unit is two pixels, so scaled and unscaled values differ),
// a fixed random seed and the engine log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dim.h"
#include "app/dim_config.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/services/file_utils.h"
#include "lib/helper.h"
#include "tests/support/engine_fixture.h"

class UiFixture : public EngineFixture {
protected:
    static constexpr long kSeed = 20261223;

    void SetUp() override {
        EngineFixture::SetUp();
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        setVisibleSize(engine::Size(1920, 1280));
        ASSERT_TRUE(Dim::init(DimConfig::launchConfigs(), engine::Size(1920, 1280)));
        auto& files = engine::FileUtils::instance();
        savedRoot_ = files.getAssetRoot();
        savedPaths_ = files.getSearchPaths();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        files.setSearchPaths(Dim::getSearchPaths());
        morvane::Helper::initRandSeeds(kSeed);
        logLines.clear();
        scene = showEmptyScene();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::setLogSink(previousSink_);
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;

private:
    engine::LogSink previousSink_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};
