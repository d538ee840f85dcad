#pragma once

// The options of the options screen: language, sounds, the board aids,
// previews in lists and the progress generation that resets all puzzles.
// They live unprefixed in the engine's settings store ("options.lang", ...),
// are read once when the manager is made and written through, with a flush,
// at every change.

#include <string>

class OptionsManager {
public:
    static OptionsManager* manager();

    // Reads all the options from the settings store again.
    void init();

    // The engine's language number; on a first start the device's (Russian
    // or English), without storing it.
    int getLang() const { return lang_; }
    void setLang(int lang);
    // "en", "ru", ... for the language in force.
    std::string getLangCode() const;
    // Russian when the device speaks Russian, otherwise English.
    static int getDefaultLang();

    int getPuzzleUserBuildIndex() const { return puzzleUserBuildIndex_; }
    void incPuzzleUserBuildIndex();

    bool isSoundsEnabled() const { return soundsEnabled_; }
    void setIsSoundsEnabled(bool enabled);
    bool isChessGridEnabled() const { return chessGridEnabled_; }
    void setIsChessGridEnabled(bool enabled);
    bool isMarksGridEnabled() const { return marksGridEnabled_; }
    void setIsMarksGridEnabled(bool enabled);
    bool isPuzzlePreviewEnabled() const { return puzzlePreviewEnabled_; }
    void setIsPuzzlePreviewEnabled(bool enabled);
    // Clues the player's marks prove placed grey by themselves; off, only
    // the player crosses clues off.
    bool isAutoCrossOffEnabled() const { return autoCrossOffEnabled_; }
    void setIsAutoCrossOffEnabled(bool enabled);
    // Every colour also carries its glyph on the board and the colour
    // buttons; off, colours are told apart by their hue alone.
    bool isColourBlindModeEnabled() const { return colourBlindModeEnabled_; }
    void setIsColourBlindModeEnabled(bool enabled);

    // The single reads and writes; every save flushes the settings store.
    void loadLangState();
    void saveLangState();
    void loadPuzzleUserBuildIndex();
    void savePuzzleUserBuildIndex();
    void loadIsSoundsEnabledState();
    void saveIsSoundsEnabledState();
    void loadIsChessGridEnabledState();
    void saveIsChessGridEnabledState();
    void loadIsMarksGridEnabledState();
    void saveIsMarksGridEnabledState();
    void loadIsPuzzlePreviewEnabledState();
    void saveIsPuzzlePreviewEnabledState();
    void loadIsAutoCrossOffEnabledState();
    void saveIsAutoCrossOffEnabledState();
    void loadIsColourBlindModeEnabledState();
    void saveIsColourBlindModeEnabledState();

    static constexpr const char* kKeyLang = "options.lang";
    static constexpr const char* kKeyPuzzleUserBuildIndex = "options.puzzleUserBuildIndex";
    static constexpr const char* kKeySoundsEnabled = "options.isSoundsEnabled";
    static constexpr const char* kKeyChessGridEnabled = "options.isChessGridEnabled";
    static constexpr const char* kKeyMarksGridEnabled = "options.isMarksGridEnabled";
    static constexpr const char* kKeyPuzzlePreviewEnabled = "options.isPuzzlePreviewEnabled";
    static constexpr const char* kKeyAutoCrossOffEnabled = "options.isAutoCrossOffEnabled";
    static constexpr const char* kKeyColourBlindModeEnabled = "options.isColourBlindModeEnabled";

private:
    OptionsManager() = default;

    int lang_ = 0;
    int puzzleUserBuildIndex_ = 0;
    bool soundsEnabled_ = true;
    bool chessGridEnabled_ = false;
    bool marksGridEnabled_ = false;
    bool puzzlePreviewEnabled_ = false;
    bool autoCrossOffEnabled_ = false;
    bool colourBlindModeEnabled_ = false;
};
