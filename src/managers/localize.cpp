/*
 * Looks up interface and tutorial texts by number. The language is chosen first, then the matching
 * table is read through one bounds-checked helper.
 */
#include "managers/localize.h"

#include "managers/localize_texts.h"
#include "managers/options_manager.h"
#include "models/model_level_inputs.h"

namespace {

// Must equal the number the engine uses for Russian, since getLang() hands that number on.
constexpr int kRussian = 7;

const std::string& pick(const std::string* table, int count, int id) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kEmpty;
    if (id < 0 || id >= count) return kEmpty;
    return table[id];
}

}  // namespace

Localize* Localize::I() {
    static Localize* instance = new Localize();
    return instance;
}

void Localize::init() {
    // The language is chosen when a page is asked for, not at registration.
    ModelLevelInputs::setTutorialTextSource([](int page) { return Localize::I()->wiki(page); });
}

bool Localize::isRussian() { return OptionsManager::manager()->getLang() == kRussian; }

const std::string& Localize::msg(int id) const { return isRussian() ? msg_ru(id) : msg_en(id); }

const std::string& Localize::msg_en(int id) const { return pick(localize_texts::messagesEn(), kMsgCount, id); }

const std::string& Localize::msg_ru(int id) const { return pick(localize_texts::messagesRu(), kMsgCount, id); }

const std::string& Localize::wiki(int index) const { return isRussian() ? wiki_ru(index) : wiki_en(index); }

const std::string& Localize::wiki_en(int index) const { return pick(localize_texts::wikiEn(), kWikiCount, index); }

const std::string& Localize::wiki_ru(int index) const { return pick(localize_texts::wikiRu(), kWikiCount, index); }
