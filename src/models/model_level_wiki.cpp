// A ModelLevel set up for one page of the how-to-play tutorial. Its
// progress never comes from a save file: grid and clues come from the page.

#include "models/model_level.h"
#include "models/model_level_inputs.h"
#include "models/tutorial_data.h"

void ModelLevel::initForWiki(int page) {
    wikiStep_ = page;
    wikiLastStep_ = kWikiLastStep;
    initWithGameSelectorItem(TutorialData::item());
}

void ModelLevel::loadUserData_forWiki() {
    // A page is always shown exactly as written, even on a model reused
    // for another page.
    condsOff_.clear();
    usedStars_ = 0;
    spendTime_ = 0.0f;

    const std::string grid = TutorialData::pageGrid(wikiStep_);
    // Pages without a board keep an undecided grid of the puzzle's size,
    // so cell reads stay inside it.
    userSequence_ = grid.size() == etalonSequence_.size() ? grid : std::string(etalonSequence_.size(), '?');

    for (const auto& point : TutorialData::columnCluePoints()) {
        if (!TutorialData::isColumnClueLit(wikiStep_, point)) turnOffCondHelperById(__getTagByTCondPoint(point));
    }
    for (const auto& point : TutorialData::rowCluePoints()) {
        if (!TutorialData::isRowClueLit(wikiStep_, point)) turnOffCondHelperById(__getTagByLCondPoint(point));
    }
    wikiText_ = ModelLevelInputs::tutorialText(wikiStep_);
}
