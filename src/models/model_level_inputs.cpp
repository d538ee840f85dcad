/*
 * Keeps the two installed callbacks in function-local statics, built on first use, so a source can
 * be installed even during another file's static initialisation. Setters replace a source; getters
 * call it anew each time, or return the fallback when none is set.
 */
#include "models/model_level_inputs.h"

#include <utility>

namespace {

ModelLevelInputs::GenerationSource& generationSource() {
    static ModelLevelInputs::GenerationSource source;
    return source;
}

ModelLevelInputs::TutorialTextSource& tutorialTextSource() {
    static ModelLevelInputs::TutorialTextSource source;
    return source;
}

}  // namespace

void ModelLevelInputs::setGenerationSource(GenerationSource source) { generationSource() = std::move(source); }

void ModelLevelInputs::setTutorialTextSource(TutorialTextSource source) { tutorialTextSource() = std::move(source); }

int ModelLevelInputs::generation() { return generationSource() ? generationSource()() : 0; }

std::string ModelLevelInputs::tutorialText(int page) {
    return tutorialTextSource() ? tutorialTextSource()(page) : std::string();
}
