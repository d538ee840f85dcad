// The three shipped fonts must draw every letter of the game's two languages:
// a missing glyph would show up as an empty box in a caption.

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace {

namespace fs = std::filesystem;
const fs::path kFonts = fs::path(TESSARINE_ASSETS_DIR) / "fonts";

// Both names are relative to the fonts folder; two faces share one licence file.
struct FontCase {
    const char* file;
    const char* licence;
};

// GoogleTest finds this overload by its argument type and prints the file name in place of the
// struct's raw bytes.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.file; }

const FontCase kFontCases[] = {
    {"Arial.ttf", "LiberationSans-LICENSE.txt"},
    {"Arial Bold.ttf", "LiberationSans-LICENSE.txt"},
    {"Sevenet 7 Cyr.ttf", "Comfortaa-OFL.txt"},
};

// Plain UTF-8 literals: the source files are UTF-8 throughout.
const char* const kLines[] = {
    "The quick brown fox jumps over the lazy dog 0123456789 +-:!?",
    "Съешь же ещё этих мягких французских булок, да выпей же чаю",  // every Russian letter
    "ЗАГРУЗКА ЁЖИК ЩУКА ЪЭЮЯФЦЧШЫ",
};

// Expects well-formed UTF-8, as the literals above are; it does not validate its input.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes. For U+0451, bytes D1 91, D1 >> 5
        // is 6, so one byte follows; the lead keeps 0x11, and (0x11 << 6) | 0x11 is 0x451.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The bound on i + k keeps a sequence cut off at the end of the string from reading past
        // it.
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Lets unique_ptr release SDL objects through their own functions; it does not call a deleter for
// a null pointer.
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

class ShippedFont : public ::testing::TestWithParam<FontCase> {
protected:
    // The font library is started once for all faces. Each test owns its font locally, so every
    // font is closed before TTF_Quit runs.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // Returns null when the file cannot be opened, so callers assert on the result before using
    // it.
    std::unique_ptr<TTF_Font, FontDeleter> open(int size) {
        const fs::path p = kFonts / GetParam().file;
        return std::unique_ptr<TTF_Font, FontDeleter>(TTF_OpenFont(p.string().c_str(), size));
    }
};

TEST_P(ShippedFont, ProvidesEveryLetterOfBothLanguages) {
    auto font = open(32);
    ASSERT_TRUE(font) << GetParam().file << ": " << TTF_GetError();
    for (const char* line : kLines) {
        for (char32_t cp : decodeUtf8(line)) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), cp))
                << GetParam().file << " lacks U+" << std::hex << static_cast<uint32_t>(cp);
        }
    }
    // The check itself can fail: no shipped face carries CJK ideographs.
    EXPECT_FALSE(TTF_GlyphIsProvided32(font.get(), U'\u6F22'));
}

TEST_P(ShippedFont, RendersInkedLines) {
    auto font = open(32);
    ASSERT_TRUE(font);
    for (const char* line : kLines) {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
            TTF_RenderUTF8_Blended(font.get(), line, SDL_Color{255, 255, 255, 255}));
        ASSERT_TRUE(surface) << TTF_GetError();
        // The pixel loop copies four bytes per pixel, so any other format has to stop the test
        // here.
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        const size_t glyphs = decodeUtf8(line).size();
        // Wide enough for its letters: boxes or blanks would still have width,
        // so the ink is checked too, column by column.
        EXPECT_GT(surface->w, static_cast<int>(glyphs) * 8);
        int inked = 0, inkedColumns = 0;
        SDL_LockSurface(surface.get());
        for (int x = 0; x < surface->w; ++x) {
            bool columnInk = false;
            for (int y = 0; y < surface->h; ++y) {
                // Rows are pitch bytes apart, which may be more than width times four because of
                // padding.
                const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
                uint32_t px;
                // Copying the bytes avoids reading a uint32_t through a pointer of another type.
                std::memcpy(&px, row + x * 4, 4);
                uint8_t r, g, b, a;
                SDL_GetRGBA(px, surface->format, &r, &g, &b, &a);
                // A blended surface carries the glyph's coverage in its alpha, so this counts
                // solid strokes and leaves out faint antialiased edges.
                if (a > 128) {
                    ++inked;
                    columnInk = true;
                }
            }
            inkedColumns += columnInk;
        }
        SDL_UnlockSurface(surface.get());
        // Limits grow with the number of code points, spaces included. The 28 characters of the
        // last line need more than 224 pixels of width and more than 560 inked pixels, with ink in
        // over half of the columns.
        EXPECT_GT(inked, static_cast<int>(glyphs) * 20) << GetParam().file;
        EXPECT_GT(inkedColumns, surface->w / 2) << GetParam().file;
    }
}

TEST_P(ShippedFont, CarriesItsLicenceAlongside) {
    // The licence must lie in the same folder as the font it covers.
    std::ifstream in(kFonts / GetParam().licence);
    ASSERT_TRUE(in) << GetParam().licence;
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SIL OPEN FONT LICENSE"), std::string::npos);
}

// GoogleTest does not accept spaces or dots in a parameter name, so the four characters of ".ttf"
// are cut off and anything not alphanumeric becomes an underscore: "Arial Bold.ttf" turns into
// Arial_Bold.
INSTANTIATE_TEST_SUITE_P(Fonts, ShippedFont, ::testing::ValuesIn(kFontCases), [](const auto& tp) {
    std::string n = tp.param.file;
    std::string out;
    for (char c : n.substr(0, n.size() - 4)) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
});

}  // namespace
