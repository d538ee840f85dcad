/*
 * Holds the page's wording in two languages and hands it out by a single flag: Russian when true,
 * English otherwise. The titles and captions are returned as they are, while the body is copied on
 * each call so that the version can be written into it.
 */
#include "scenes/about_texts.h"

namespace about_texts {
namespace {

// These strings live as long as the program, which lets title() and buttonCaption() return
// references. They are built at start-up, so another file's static initialiser must not count on
// them being ready.
const std::string kTitleEn = "About Tessarine";
const std::string kTitleRu = "Об игре Tessarine";
const std::string kButtonEn = "About";
const std::string kButtonRu = "Об игре";

// Both bodies must contain the %VERSION% mark: body() searches for it without a check, and
// replace() throws std::out_of_range when the search finds nothing.
const char* const kBodyEn =
    "Version %VERSION%\n\n"
    "The game's code is under the MIT License; its own pictures, sounds and puzzles are under CC BY 4.0.\n"
    "\n"
    "Puzzle pictures: Twemoji 15.0 by Twitter, Inc and other contributors, github.com/jdecked/twemoji, "
    "licensed under CC BY 4.0 (creativecommons.org/licenses/by/4.0). Changed: rendered at board size, "
    "cut into cells and reduced to the game's colours, to line art or to silhouettes.\n"
    "\n"
    "Fonts: Liberation Sans 2.1.5 by Red Hat, Inc. and Comfortaa 3.001 by The Comfortaa Project Authors, "
    "from Debian's fonts-liberation2 and fonts-comfortaa, under the SIL Open Font License 1.1; unchanged.\n"
    "\n"
    "The full notices are in NOTICE.txt beside the game's assets.";

const char* const kBodyRu =
    "Версия %VERSION%\n\n"
    "Код игры распространяется по лицензии MIT, её собственные рисунки, звуки и головоломки — по CC BY 4.0.\n"
    "\n"
    "Картинки головоломок: Twemoji 15.0, авторы — Twitter, Inc и другие участники, github.com/jdecked/twemoji, "
    "лицензия CC BY 4.0 (creativecommons.org/licenses/by/4.0). Изменения: отрисованы в размер поля, "
    "разбиты на клетки и сведены к цветам игры, к контурам или к силуэтам.\n"
    "\n"
    "Шрифты: Liberation Sans 2.1.5 (Red Hat, Inc.) и Comfortaa 3.001 (The Comfortaa Project Authors) "
    "из пакетов Debian fonts-liberation2 и fonts-comfortaa, лицензия SIL Open Font License 1.1; без изменений.\n"
    "\n"
    "Полные тексты уведомлений — в файле NOTICE.txt рядом с ресурсами игры.";

}  // namespace

const std::string& title(bool russian) { return russian ? kTitleRu : kTitleEn; }

const std::string& buttonCaption(bool russian) { return russian ? kButtonRu : kButtonEn; }

std::string body(bool russian, const std::string& version) {
    std::string text = russian ? kBodyRu : kBodyEn;
    const std::string mark = "%VERSION%";
    // Only the first mark is replaced. In the English text it starts at index 8, so version "2.0"
    // turns "Version %VERSION%" into "Version 2.0". The Russian offset is counted in bytes, by
    // find() and replace() alike, so the Cyrillic before it does no harm.
    text.replace(text.find(mark), mark.size(), version);
    return text;
}

}  // namespace about_texts
