/*
 * Checks the English and Russian text tables: exact wording of chosen rows, completeness, and
 * behaviour outside the valid ids. msg() and wiki() pick the table from the language
 * OptionsManager holds at the moment of the call, where 0 gives English and 7 Russian. The
 * variants ending in _en and _ru read a fixed table whatever the language is, so most wording
 * checks need no language set.
 */
#include "managers/localize.h"

#include <gtest/gtest.h>

#include "managers/options_manager.h"
#include "managers_fixture.h"

namespace {

class LocalizeTest : public ManagersFixture {
protected:
    static bool hasCyrillic(const std::string& text) {
        // Cyrillic letters are encoded with lead bytes 0xD0 and 0xD1.
        for (unsigned char c : text) {
            // The loop variable is unsigned because a signed char would hold 0xD0 as a negative
            // number and never match. One such byte is enough, so mixed texts also count as
            // Cyrillic.
            if (c == 0xD0 || c == 0xD1) return true;
        }
        return false;
    }
    // Counts matches that do not overlap: three line breaks in a row contain "\n\n" once. The part
    // must not be empty, because the search moves on by its length.
    static size_t count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
        return n;
    }
};

TEST_F(LocalizeTest, EnglishMessagesAreTheGivenTexts) {
    struct Case { int id; const char* text; };
    const Case cases[] = {
        {0, "Store"},
        {1, "We are Loading & Processing\nYour Video Reward.\n\nPlease wait"},
        {5, "Failed to get data from server.\nPlease, check Internet connection\nand try again."},
        {17, "RATE GAME\nTessarine"},
        {23, "Hint will open for you a few cells\nin puzzle with selected size"},
        {30, "How to Solve Puzzle\nStep"},
        {37, "NextDay"},
        {45, "English"},
        {51, "Ups... You have no stars :("},
        {52, "If you want to reset solving of all your puzzles in game,\nplease find right answer for next question:"},
        {53, "WARNING!\nAfter reset this operation cannot be undone!"},
    };
    for (const auto& tc : cases) EXPECT_EQ(Localize::I()->msg_en(tc.id), tc.text) << tc.id;
    // No language has been chosen here; the fixture's device override "en" leads msg() to the
    // English table.
    EXPECT_EQ(Localize::I()->msg(0), "Store");
}

TEST_F(LocalizeTest, RussianMessagesKeepTheGivenRowsAndTheirLineBreaks) {
    struct Case { int id; const char* text; };
    // Leading and trailing line breaks belong to the texts, so trimming a row would fail here. Row
    // 15 is English on purpose, and rows 33 and 39 share one Russian word.
    const Case cases[] = {
        {0, "Магазин"},
        {1, "Идет загрузка и обработка\nвашей видео-награды.\n\nПожалуйста, подождите..."},
        {9, "Последняя\nИгра"},
        {15, "MORE\nSAMPLES"},
        {17, "ОЦЕНИТЕ ИГРУ\nTessarine"},
        {23, "\nПодсказка: поможет открыть\nнесколько ячеек\nв кроссворде"},
        {27, "\n\n\nУменьшить\nполе"},
        {28, "Переместить\nполе\n"},
        {29, "\n\n\nУвеличить\nполе"},
        {31, "Бонус каждый день!"},
        {33, "Забрать"},
        {39, "Забрать"},
        {45, "Русский"},
        {51, "Упс... У вас не хватает звезд :("},
    };
    for (const auto& tc : cases) EXPECT_EQ(Localize::I()->msg_ru(tc.id), tc.text) << tc.id;
}

TEST_F(LocalizeTest, EveryMessageHasBothTextsAndOnlyTheSamplesLinkStaysEnglish) {
    // Covers every id below kMsgCount, so a newly added message needs both texts before this
    // passes.
    for (int id = 0; id < Localize::kMsgCount; ++id) {
        const std::string& en = Localize::I()->msg_en(id);
        const std::string& ru = Localize::I()->msg_ru(id);
        EXPECT_FALSE(en.empty()) << id;
        EXPECT_FALSE(ru.empty()) << id;
        if (id == Localize::kMsgMoreSamples) {
            EXPECT_EQ(ru, en);
        } else {
            // A Russian text may keep Latin parts, as row 17 does with the game's name, but an
            // English text may hold no Cyrillic at all.
            EXPECT_TRUE(hasCyrillic(ru)) << id << ": " << ru;
            EXPECT_FALSE(hasCyrillic(en)) << id;
        }
    }
}

TEST_F(LocalizeTest, TheLanguageIsLookedUpAtEveryCall) {
    OptionsManager::manager()->setLang(7);
    // Messages 33 and 39 are equal in Russian and different in English, so this pair also shows
    // which table is in use.
    EXPECT_EQ(Localize::I()->msg(33), Localize::I()->msg(39));
    EXPECT_EQ(Localize::I()->msg(Localize::kMsgLanguageName), "Русский");
    EXPECT_EQ(Localize::I()->wiki(8), "Мы решили кроссворд!");
    // Nothing is reloaded after the switch: the very next lookup must already answer in English.
    OptionsManager::manager()->setLang(0);
    EXPECT_EQ(Localize::I()->msg(Localize::kMsgLanguageName), "English");
    EXPECT_EQ(Localize::I()->wiki(8), "We solve the puzzle!");
    EXPECT_NE(Localize::I()->msg(33), Localize::I()->msg(39));
}

TEST_F(LocalizeTest, IdsOutsideTheTablesGiveTheEmptyText) {
    for (int lang : {0, 7}) {
        OptionsManager::manager()->setLang(lang);
        // kMsgCount is the first id past the end and -1 the last one before the start, so an error
        // of one in either bound shows up.
        for (int id : {-1, static_cast<int>(Localize::kMsgCount), 1000}) {
            EXPECT_TRUE(Localize::I()->msg(id).empty()) << id;
            EXPECT_TRUE(Localize::I()->msg_en(id).empty()) << id;
            EXPECT_TRUE(Localize::I()->msg_ru(id).empty()) << id;
        }
        // Index 8 is the last valid tutorial text, which makes 9 the first one outside.
        for (int index : {-1, 9, 100}) {
            EXPECT_TRUE(Localize::I()->wiki(index).empty()) << index;
            EXPECT_TRUE(Localize::I()->wiki_ru(index).empty()) << index;
        }
    }
}

TEST_F(LocalizeTest, TutorialTextsFollowTheSteps) {
    EXPECT_EQ(Localize::I()->wiki_en(2), "Col 5: the group of 1 cell is defined, so other cells are empty.");
    EXPECT_EQ(Localize::I()->wiki_en(7), "Row 1: Other 2 cells in the 1st row will be empty.");
    // Starts at 1 because index 0 is the long introduction, which has a test of its own.
    for (int index = 1; index < Localize::kWikiCount; ++index) {
        EXPECT_FALSE(Localize::I()->wiki_en(index).empty()) << index;
        EXPECT_TRUE(hasCyrillic(Localize::I()->wiki_ru(index))) << index;
    }
    // The step texts name the same rows and columns in both languages.
    EXPECT_NE(Localize::I()->wiki_ru(1).find("(3+1)"), std::string::npos);
    // The group notation uses only digits and signs, so it can be searched for in the Russian text
    // as it stands.
    EXPECT_NE(Localize::I()->wiki_ru(5).find("(1+1)"), std::string::npos);
}

TEST_F(LocalizeTest, TheIntroductionsAreTwoParagraphsOfTheirSize) {
    const std::string& en = Localize::I()->wiki_en(0);
    const std::string& ru = Localize::I()->wiki_ru(0);
    EXPECT_GE(en.size(), 900u);
    EXPECT_LE(en.size(), 1050u);
    // Sizes are in bytes. A Cyrillic letter takes two bytes in UTF-8, hence the higher limits for
    // a text of similar length.
    EXPECT_GE(ru.size(), 1400u);
    EXPECT_LE(ru.size(), 1650u);
    // Exactly one blank line means two paragraphs.
    EXPECT_EQ(count(en, "\n\n"), 1u);
    EXPECT_EQ(count(ru, "\n\n"), 1u);
    EXPECT_TRUE(hasCyrillic(ru));
}

}  // namespace
