#pragma once

// The Play Games ids of the game's two leaderboards and 29 achievements, by
// role (see the table in game_center_config.cpp): 0 experience leaderboard,
// 1 completions leaderboard, 2-8 completions, 9-14 stars, 15-30 completions
// by board size (100, 225, 400, 625 cells).

#include <array>
#include <string>

class GameCenterConfig {
public:
    static constexpr int kCount = 31;

    static GameCenterConfig* I();

    // Fills the table; the singleton does it on first use.
    void init();
    // Empty for an index outside 0..30.
    std::string get(int index) const;
    std::string operator[](int index) const { return get(index); }

    GameCenterConfig() = default;  // empty until init

private:
    std::array<std::string, kCount> ids_;
};
