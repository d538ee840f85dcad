// What the player's grid is worth: whether it solves the puzzle, and the
// experience for solving and for opening it.

#include <cstdint>

#include "lib/helper.h"
#include "models/model_level.h"

namespace {

// The factors are kept as whole hundredths and tenths so that the truncated
// values come out exact: 100 cells x 1.8 must give 180, never 179.
int64_t colorFactorHundredths(int colorsCount) {
    if (colorsCount >= 5) return 200;
    if (colorsCount == 4) return 150;
    if (colorsCount == 3) return 125;
    return 100;
}

// Puzzles with about two thirds of blank cells take the most thought;
// nearly full and nearly empty ones the least. Indexed by tenths of blank share.
constexpr int64_t kBlankShareTenths[] = {10, 12, 14, 18, 22, 26, 30, 24, 18, 12};

}  // namespace

bool ModelLevel::isGameComplete() const {
    if (userSequence_.size() != etalonSequence_.size()) return false;
    for (size_t i = 0; i < userSequence_.size(); ++i) {
        const char user = userSequence_[i] == '?' ? '0' : userSequence_[i];
        if (user != etalonSequence_[i]) return false;
    }
    return true;
}

int ModelLevel::getExperienceValueForComplete() const {
    return getExperienceValueForComplete(morvane::Helper::getRandFloat(0.8f, 1.5f));
}

int ModelLevel::getExperienceValueForComplete(float randomFactor) const {
    const int64_t cells = static_cast<int64_t>(width_) * height_;
    if (cells <= 0) return 0;
    int64_t blanks = 0;
    for (char c : etalonSequence_) {
        if (c == '0') ++blanks;
    }
    int64_t band = blanks * 10 / cells;
    if (band > 9) band = 9;  // an all-blank grid belongs to the last band
    const int64_t base =
        cells * colorFactorHundredths(getColorsCount()) * kBlankShareTenths[band] / 1000;
    return static_cast<int>(static_cast<double>(base) * static_cast<double>(randomFactor));
}

int ModelLevel::getExperienceValueForDiscovery() const {
    const int64_t cells = static_cast<int64_t>(width_) * height_;
    if (cells <= 0) return 0;
    return static_cast<int>(cells * colorFactorHundredths(getColorsCount()) * 33 / 10000);
}
