/*
 * Picks a list's titles by language number through the virtual getters, so a derived class's
 * override is respected.
 */
#include "models/model_game_selector_cfg.h"

namespace {
constexpr int kRussian = 7;
}

const std::string& ModelGameSelectorCfg::getTitleByLang(int lang) const {
    return lang == kRussian ? getTitleRu() : getTitleEn();
}

const std::string& ModelGameSelectorCfg::getSubtitleByLang(int lang) const {
    return lang == kRussian ? getSubtitleRu() : getSubtitleEn();
}
