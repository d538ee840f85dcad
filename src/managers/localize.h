#pragma once

// Every text of the interface in English and Russian: the short messages by
// id and the tutorial page texts by page. Russian is used when the language
// option is 7, English for every other number; the option is read at every
// call, so a switch shows on the next text drawn. Unknown ids give "".

#include <string>

class Localize {
public:
    enum Msg : int {
        kMsgStore = 0,
        kMsgVideoRewardLoading = 1,
        kMsgResetTitle = 2,
        kMsgResetQuestion = 3,
        kMsgOoops = 4,
        kMsgServerFailed = 5,
        kMsgOnlinePuzzles = 6,
        kMsgCollections = 7,
        kMsgCollectionsOnline = 8,
        kMsgPlayLastGame = 9,
        kMsgLoading = 10,
        kMsgUnused11 = 11,
        kMsgResetGame = 12,
        kMsgResetAndPlayAgain = 13,
        kMsgHowToPlay = 14,
        kMsgMoreSamples = 15,
        kMsgContinue = 16,
        kMsgRateGame = 17,
        kMsgShareResult = 18,
        kMsgToolEmpty = 19,
        kMsgToolColor = 20,
        kMsgToolEraser = 21,
        kMsgToolUndo = 22,
        kMsgToolHint = 23,
        kMsgToolRule = 24,
        kMsgToolChessGrid = 25,
        kMsgToolMarksGrid = 26,
        kMsgToolZoomOut = 27,
        kMsgToolMove = 28,
        kMsgToolZoomIn = 29,
        kMsgHowToSolveStep = 30,
        kMsgDailyRewards = 31,
        kMsgDailyRewardsSubtitle = 32,
        kMsgCollect = 33,
        kMsgCollected = 34,
        kMsgToday = 35,
        kMsgTomorrow = 36,
        kMsgNextDay = 37,
        kMsgWatchVideo = 38,
        kMsgGet = 39,
        kMsgSoundOn = 40,
        kMsgSoundOff = 41,
        kMsgPreviewEnabled = 42,
        kMsgPreviewDisabled = 43,
        kMsgResetAllPuzzles = 44,
        kMsgLanguageName = 45,
        kMsgSupportQuestion = 46,
        kMsgHintHelpUseStars = 47,
        kMsgHintHelpSelectPosition = 48,
        kMsgHintHelpCheck = 49,
        kMsgHintHelpDone = 50,
        kMsgNoStars = 51,
        kMsgResetAllQuestion = 52,
        kMsgResetAllWarning = 53,
        kMsgRewindToCorrect = 54,
        kMsgRewindNoMistake = 55,
        kMsgRewindNoneInHistory = 56,
        kMsgAutoCrossOffEnabled = 57,
        kMsgAutoCrossOffDisabled = 58,
        kMsgColourBlindModeEnabled = 59,
        kMsgColourBlindModeDisabled = 60,
    };
    static constexpr int kMsgCount = 61;
    static constexpr int kWikiCount = 9;

    static Localize* I();
    // Hands the tutorial pages' texts to the levels that show them.
    void init();

    // Texts live for the whole run; callers copy them into labels.
    const std::string& msg(int id) const;
    const std::string& msg_en(int id) const;
    const std::string& msg_ru(int id) const;
    const std::string& wiki(int index) const;
    const std::string& wiki_en(int index) const;
    const std::string& wiki_ru(int index) const;

private:
    Localize() = default;
    static bool isRussian();
};
