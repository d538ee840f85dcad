#include "gateways/game_center_config.h"

namespace {

// Ids as the Play Games console hands them out for this application.
constexpr const char* kIds[GameCenterConfig::kCount] = {
    "CgkIu7vX0qQPEAIQAQ",  // 0  leaderboard: experience total
    "CgkIu7vX0qQPEAIQAg",  // 1  leaderboard: completions with reward
    "CgkIu7vX0qQPEAIQAw",  // 2  1 completion
    "CgkIu7vX0qQPEAIQBA",  // 3  10 completions
    "CgkIu7vX0qQPEAIQBQ",  // 4  50
    "CgkIu7vX0qQPEAIQBg",  // 5  100
    "CgkIu7vX0qQPEAIQBw",  // 6  500
    "CgkIu7vX0qQPEAIQCA",  // 7  1000
    "CgkIu7vX0qQPEAIQCQ",  // 8  1500
    "CgkIu7vX0qQPEAIQCg",  // 9  10 stars
    "CgkIu7vX0qQPEAIQCw",  // 10 100 stars
    "CgkIu7vX0qQPEAIQDA",  // 11 500
    "CgkIu7vX0qQPEAIQDQ",  // 12 1000
    "CgkIu7vX0qQPEAIQDg",  // 13 5000
    "CgkIu7vX0qQPEAIQDw",  // 14 10000
    "CgkIu7vX0qQPEAIQEA",  // 15 10x10: 1
    "CgkIu7vX0qQPEAIQEQ",  // 16 10x10: 10
    "CgkIu7vX0qQPEAIQEg",  // 17 10x10: 100
    "CgkIu7vX0qQPEAIQEw",  // 18 10x10: 250
    "CgkIu7vX0qQPEAIQFA",  // 19 15x15: 1
    "CgkIu7vX0qQPEAIQFQ",  // 20 15x15: 10
    "CgkIu7vX0qQPEAIQFg",  // 21 15x15: 100
    "CgkIu7vX0qQPEAIQFw",  // 22 15x15: 250
    "CgkIu7vX0qQPEAIQGA",  // 23 20x20: 1
    "CgkIu7vX0qQPEAIQGQ",  // 24 20x20: 10
    "CgkIu7vX0qQPEAIQGg",  // 25 20x20: 100
    "CgkIu7vX0qQPEAIQGw",  // 26 20x20: 250
    "CgkIu7vX0qQPEAIQHA",  // 27 25x25: 1
    "CgkIu7vX0qQPEAIQHQ",  // 28 25x25: 10
    "CgkIu7vX0qQPEAIQHg",  // 29 25x25: 100
    "CgkIu7vX0qQPEAIQHw",  // 30 25x25: 250
};

}  // namespace

GameCenterConfig* GameCenterConfig::I() {
    static GameCenterConfig* instance = [] {
        auto* config = new GameCenterConfig();
        config->init();
        return config;
    }();
    return instance;
}

void GameCenterConfig::init() {
    for (int i = 0; i < kCount; ++i) ids_[static_cast<size_t>(i)] = kIds[i];
}

std::string GameCenterConfig::get(int index) const {
    if (index < 0 || index >= kCount) return std::string();
    return ids_[static_cast<size_t>(index)];
}
