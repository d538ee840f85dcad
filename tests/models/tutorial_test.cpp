/*
 * Walks through the tutorial's ten pages as ModelLevel::initForWiki loads them, checking the grid,
 * the lit clues, the text and whether the page counts as solved. Clues are compared as integer
 * tags made from their points, and a clue is lit when its tag is not switched off in the level.
 * Further tests fix the order of the switched-off list, the identity of the built-in puzzle and
 * what a copied level shows.
 */
#include <gtest/gtest.h>

#include <set>

#include "managers/localize.h"
#include "managers/options_manager.h"
#include "models/model_level.h"
#include "models/tutorial_data.h"
#include "models_fixture.h"

namespace {

class TutorialTest : public ModelsFixture {
protected:
    // Column and row tags share one set, so the size checks below rely on the two kinds never
    // having a tag in common.
    static std::set<int> allTags() {
        std::set<int> tags;
        for (const auto& p : TutorialData::columnCluePoints()) tags.insert(ModelLevel::__getTagByTCondPoint(p));
        for (const auto& p : TutorialData::rowCluePoints()) tags.insert(ModelLevel::__getTagByLCondPoint(p));
        return tags;
    }
    // Looks only at tags of known clues; a stray tag in the level's list would go unnoticed here,
    // which is why the page test also compares the list's size.
    static std::set<int> litTags(const ModelLevel& level) {
        std::set<int> lit;
        for (int tag : allTags()) {
            if (!level.isCondHelperTurnedOff(tag)) lit.insert(tag);
        }
        return lit;
    }
    // index picks a clue within row r, since a row can have two; the columns of this puzzle have
    // one each, so col needs no index.
    static int row(int index, int r) { return ModelLevel::__getTagByLCondPoint({static_cast<float>(index), static_cast<float>(r)}); }
    static int col(int c) { return ModelLevel::__getTagByTCondPoint({static_cast<float>(c), 0}); }
};

TEST_F(TutorialTest, EveryPageShowsItsGridAndLightsOnlyItsClues) {
    struct Case { int page; const char* grid; std::set<int> lit; };
    // Grids are written row by row, five characters to a row. On page 1 the second row reads
    // "11101", runs of 3 and 1, and the two clues of that row are the lit ones.
    const Case cases[] = {
        {0, "?????????????????????????", {}},
        {1, "?????11101???????????????", {row(0, 1), row(1, 1)}},
        {2, "????011101????0????0????0", {col(4)}},
        {3, "????01110111110????0????0", {row(0, 2)}},
        {4, "???001110111110???00???00", {col(3)}},
        {5, "???0011101111101010010100", {row(0, 3), row(1, 3), row(0, 4), row(1, 4)}},
        {6, "?1?0011101111101010010100", {col(1)}},
        {7, "0100011101111101010010100", {row(0, 0)}},
        {8, "0100011101111101010010100", allTags()},
        {9, "?????????????????????????", {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE("page " + std::to_string(tc.page));
        ModelLevel level;
        level.initForWiki(tc.page);
        EXPECT_EQ(level.getUserSequence(), tc.grid);
        EXPECT_EQ(litTags(level), tc.lit);
        // The puzzle has 13 clues, so page 1 with two lit must have 11 switched off.
        EXPECT_EQ(level.getCondsOff().size(), allTags().size() - tc.lit.size());
        EXPECT_EQ(level.getWikiStep(), tc.page);
        EXPECT_EQ(level.getWikiLastStep(), 9);
        EXPECT_EQ(level.getWikiText(), Localize::I()->wiki(tc.page));
    }
}

TEST_F(TutorialTest, CluesAreSwitchedOffColumnsFirstSoTheRowsLeadTheList) {
    ModelLevel level;
    level.initForWiki(0);
    std::vector<int> order;
    for (const auto& v : level.getCondsOff()) order.push_back(v.asInt());
    // Page 0 lights nothing, so all 13 tags are listed, the latest switched off first: col(0) went
    // first and stands last.
    const std::vector<int> expected = {row(1, 4), row(0, 4), row(1, 3), row(0, 3), row(0, 2), row(1, 1),
                                       row(0, 1), row(0, 0), col(4),    col(3),    col(2),    col(1), col(0)};
    EXPECT_EQ(order, expected);
}

TEST_F(TutorialTest, PageThreeIsTheBuiltInPuzzle) {
    ModelLevel level;
    level.initForWiki(3);
    EXPECT_EQ(level.getWidth(), 5);
    EXPECT_EQ(level.getHeight(), 5);
    EXPECT_EQ(level.getLevelIndex(), -1);
    EXPECT_EQ(level.getBuild(), 1);
    // Compares addresses: the level must use the shared built-in item itself, not an equal copy.
    EXPECT_EQ(level.getItem(), TutorialData::item().get());
    EXPECT_EQ(level.getItem()->getNameEn(), "Step");
    EXPECT_EQ(level.getItem()->getNameRu(), "Шаг");
    // English because the fixture overrides the device language with "en".
    EXPECT_EQ(level.getWikiText(), Localize::I()->wiki_en(3));
    EXPECT_FALSE(level.getWikiText().empty());
}

TEST_F(TutorialTest, OnlyTheLastPagesAreSolved) {
    // Page 6 leaves two blank cells undecided, which the rule counts as blank.
    for (int page = 0; page <= 9; ++page) {
        ModelLevel level;
        level.initForWiki(page);
        // Page 5 still lacks the painted cell in the top row, and page 9 goes back to an empty
        // grid.
        EXPECT_EQ(level.isGameComplete(), page >= 6 && page <= 8) << page;
    }
}

TEST_F(TutorialTest, PageSixDiffersFromSevenOnlyInTheTwoTopCells) {
    const std::string six = TutorialData::pageGrid(6);
    const std::string seven = TutorialData::pageGrid(7);
    // Fatal, because the loop below indexes both strings with the size of the first.
    ASSERT_EQ(six.size(), seven.size());
    std::vector<size_t> differing;
    for (size_t i = 0; i < six.size(); ++i) {
        if (six[i] != seven[i]) differing.push_back(i);
    }
    EXPECT_EQ(differing, (std::vector<size_t>{0, 2}));
    EXPECT_EQ(six[0], '?');
    EXPECT_EQ(seven[0], '0');
}

TEST_F(TutorialTest, ACopyShowsTheSamePageAndNeverReadsASaveFile) {
    // Expects the Russian text below, so the copy has to follow the chosen option rather than the
    // fixture's "en".
    OptionsManager::manager()->setLang(7);
    ModelLevel level;
    level.initForWiki(5);
    // Cell (0, 0) is undecided on page 5, so this paint would show up in the copy if it took over
    // the player's grid or loaded the saved one.
    level.setUserPenColorByPoint({0, 0}, 1);
    ASSERT_TRUE(level.saveUserData());  // the tutorial ignores what is on disk
    ModelLevel copy(&level);
    EXPECT_EQ(copy.getWikiStep(), 5);
    EXPECT_EQ(copy.getUserSequence(), TutorialData::pageGrid(5));
    EXPECT_EQ(copy.getWikiText(), Localize::I()->wiki_ru(5));
    EXPECT_EQ(copy.getCondsOff().size(), level.getCondsOff().size());
}

}  // namespace
