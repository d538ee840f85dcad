/*
 * Checks the starting values and setters of a selector entry, then how a selector configuration
 * chooses between its English and Russian texts by language number. Each test builds its own
 * object and looks at untouched values before it calls a setter.
 */
#include <gtest/gtest.h>

#include "models/model_game_selector_cfg.h"
#include "models/model_game_selector_item.h"

namespace {

TEST(ModelGameSelectorItemTest, NewEntryIsZeroAndEmptyAndKeepsWhatIsSet) {
    ModelGameSelectorItem item;
    EXPECT_EQ(item.getIdx(), 0);
    EXPECT_EQ(item.getBuild(), 0);
    EXPECT_EQ(item.getWidth(), 0);
    EXPECT_EQ(item.getHeight(), 0);
    // Taking these addresses works only because the getters return references; a getter returning
    // by value would not compile here.
    for (const std::string* text : {&item.getNameEn(), &item.getNameRu(), &item.getPath(), &item.getIcon()}) {
        EXPECT_TRUE(text->empty());
    }
    EXPECT_TRUE(item.getSequence().empty());
    item.setIdx(3);
    item.setBuild(4);
    item.setWidth(5);
    item.setHeight(6);
    item.setNameEn("Pack");
    item.setNameRu("Набор");
    item.setPath("offline/a");
    item.setIcon("cat");
    item.setSequence("01");
    EXPECT_EQ(item.getIdx(), 3);
    EXPECT_EQ(item.getBuild(), 4);
    EXPECT_EQ(item.getWidth(), 5);
    EXPECT_EQ(item.getHeight(), 6);
    EXPECT_EQ(item.getNameEn(), "Pack");
    EXPECT_EQ(item.getNameRu(), "Набор");
    EXPECT_EQ(item.getPath(), "offline/a");
    EXPECT_EQ(item.getIcon(), "cat");
    EXPECT_EQ(item.getSequence(), "01");
}

TEST(ModelGameSelectorCfgTest, OnlyLanguageSevenPicksRussian) {
    ModelGameSelectorCfg cfg;
    EXPECT_EQ(cfg.getType(), kGameSelectorTypePacks);
    // With no text set, even the Russian choice gives an empty title.
    EXPECT_TRUE(cfg.getTitleByLang(7).empty());
    cfg.setType(kGameSelectorTypePuzzles);
    cfg.setTitleEn("Title");
    cfg.setTitleRu("Заголовок");
    cfg.setSubtitleEn("Sub");
    cfg.setSubtitleRu("Подзаголовок");
    EXPECT_EQ(cfg.getType(), kGameSelectorTypePuzzles);
    // The match is on exactly 7: neighbours in meaning such as 70, and the negative -1, get
    // English like the rest.
    for (int lang : {0, 3, 2, 16, -1, 70}) {
        EXPECT_EQ(cfg.getTitleByLang(lang), "Title") << lang;
        EXPECT_EQ(cfg.getSubtitleByLang(lang), "Sub") << lang;
    }
    EXPECT_EQ(cfg.getTitleByLang(7), "Заголовок");
    EXPECT_EQ(cfg.getSubtitleByLang(7), "Подзаголовок");
}

}  // namespace
