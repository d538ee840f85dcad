#pragma once

// What a level needs from above the model: the progress generation (a reset
// of all puzzles starts a new one, and it names the save files) and the
// texts of the tutorial pages. Their owners, the options and the language
// texts, install them when they start; the model never reaches up to them.

#include <functional>
#include <string>

class ModelLevelInputs {
public:
    using GenerationSource = std::function<int()>;
    using TutorialTextSource = std::function<std::string(int page)>;

    // Null forgets the source.
    static void setGenerationSource(GenerationSource source);
    static void setTutorialTextSource(TutorialTextSource source);

    // 0 (the first generation) without a source.
    static int generation();
    // Empty without a source.
    static std::string tutorialText(int page);
};
