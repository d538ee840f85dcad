#pragma once

// What the About page says: the game's version and licences and the credits
// of the works of others it ships (fonts, Twemoji graphics), with what CC BY
// 4.0 asks of a credit: title, author, source, licence and changes. The same
// notices ship in full as assets/NOTICE.txt.

#include <string>

namespace about_texts {

const std::string& title(bool russian);
// The whole page below the title; `version` is the game's version string.
std::string body(bool russian, const std::string& version);
// The caption of the button that opens the page from the options.
const std::string& buttonCaption(bool russian);

}  // namespace about_texts
