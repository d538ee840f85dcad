#pragma once

// The tables behind Localize, one per language; kept out of localize.h so
// that only the lookup sees them.

#include <string>

namespace localize_texts {

// Each points at exactly Localize::kMsgCount or kWikiCount texts.
const std::string* messagesEn();
const std::string* messagesRu();
const std::string* wikiEn();
const std::string* wikiRu();

}  // namespace localize_texts
