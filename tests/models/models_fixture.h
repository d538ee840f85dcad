#pragma once

// Each test gets a fresh writable folder and an empty settings store, so
// progress files and options never leak from one test into the next.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "app/game_objects.h"
#include "models/model_game_selector_item.h"

class ModelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<tessarine::test::TempFolder>("models");
        ASSERT_FALSE(folder_->path().empty());
        dir_ = folder_->path();
        engine::FileUtils::instance().setWritablePath(dir_);
        // Texts compared in the tests must not follow the machine's locale.
        engine::Device::setLanguageOverride("en");
        GameObjects::resetAll();
    }

    void TearDown() override {
        engine::Device::clearLanguageOverride();
        engine::SettingsStore::instance().reset();
        folder_.reset();
    }

    // An entry held by the fixture too, as the catalogue cache holds its entries.
    std::shared_ptr<ModelGameSelectorItem> makeItem(int idx, int build, int width, int height,
                                                    const std::string& sequence) {
        auto item = std::make_shared<ModelGameSelectorItem>();
        item->setIdx(idx);
        item->setBuild(build);
        item->setWidth(width);
        item->setHeight(height);
        item->setSequence(sequence);
        items_.push_back(item);
        return item;
    }

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::unique_ptr<tessarine::test::TempFolder> folder_;
    std::vector<std::shared_ptr<ModelGameSelectorItem>> items_;
};
