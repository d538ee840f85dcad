/*
 * Text becomes pixels in two steps. layoutText splits it into lines, measures them and fixes the
 * box; rasteriseText then collects the glyphs' coverage in a box-sized float mask, copies that
 * mask shifted and blurred for the shadow, and blends both into RGBA bytes. The layout handed to
 * the second step must come from the same font, since its stored widths and line skip place the
 * glyphs.
 */
#include "engine/nodes/internal/text_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/internal/sdl_handles.h"

namespace engine {

namespace {

// A failed measurement counts as width 0, so such text is treated as fitting.
int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// UTF-8 bytes of the form 10xxxxxx continue a character, so a cut in front of one would split it.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Breaks a word that is wider than the line between characters.
void breakLongWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& out,
                   std::string& current) {
    // Pieces grow one whole character at a time until the next would overflow. With 20-pixel
    // characters and a limit of 50, "abcde" gives "ab" and "cd" in out, while "e" stays in current
    // so that the following word can join it.
    size_t start = 0;
    while (start < word.size()) {
        size_t end = start + 1;
        size_t lastFit = start;
        while (end <= word.size()) {
            if (end < word.size() && isContinuationByte(word[end])) {
                ++end;
                continue;
            }
            if (widthOf(font, word.substr(start, end - start)) > maxWidth) break;
            lastFit = end;
            ++end;
        }
        if (lastFit == start) {  // not even one character fits: take it anyway
            // Without this forced step start would never advance and the loop would not end. The
            // whole UTF-8 sequence is taken, even though it is wider than the line.
            lastFit = start + 1;
            while (lastFit < word.size() && isContinuationByte(word[lastFit])) ++lastFit;
        }
        if (lastFit >= word.size()) {
            current = word.substr(start);
            return;
        }
        out.push_back(word.substr(start, lastFit - start));
        start = lastFit;
    }
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& out) {
    // Text that fits is kept exactly as written, spaces included. A limit of 0 or less means no
    // wrapping.
    if (maxWidth <= 0 || widthOf(font, paragraph) <= maxWidth) {
        out.push_back(paragraph);
        return;
    }
    std::string current;
    size_t pos = 0;
    // The test is <= so that a trailing space still yields its last, empty word; the loop ends
    // once pos passes the size.
    while (pos <= paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        if (space == std::string::npos) space = paragraph.size();
        const std::string word = paragraph.substr(pos, space - pos);
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (widthOf(font, candidate) <= maxWidth) {
            current = candidate;
        } else {
            // The space at the break is dropped, as current ends before it and the next line
            // starts with the word itself. An empty current is not pushed, or an overlong first
            // word would leave a blank line above it.
            if (!current.empty()) out.push_back(current);
            current.clear();
            if (widthOf(font, word) > maxWidth) {
                breakLongWord(font, word, maxWidth, out, current);
            } else {
                current = word;
            }
        }
        pos = space + 1;
    }
    // Runs even when current is empty, so a paragraph always gives at least one line.
    out.push_back(current);
}

// Two passes of a separable box blur come close to a soft gaussian shadow.
void blur(std::vector<float>& mask, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(mask.size());
    // The divisor stays the full window even where samples fall outside the mask, so the outside
    // acts as zero and edges fade. With radius 2 a lone 1.0 far from the edges becomes 0.2 over
    // five cells, then 0.04 over a five by five square after the first pass.
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < w) sum += mask[static_cast<size_t>(y) * w + xx];
                }
                tmp[static_cast<size_t>(y) * w + x] = sum * norm;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < h) sum += tmp[static_cast<size_t>(yy) * w + x];
                }
                mask[static_cast<size_t>(y) * w + x] = sum * norm;
            }
        }
    }
}

}  // namespace

TextLayout layoutText(TTF_Font* font, const std::string& text, const TextStyle& style) {
    TextLayout layout;
    if (font && !text.empty()) {
        layout.lineSkip = TTF_FontLineSkip(font);
        // Rounded down for wrapping while the box below is rounded up: a width of 100.7 wraps at
        // 100 and gives a box of 101, so wrapped lines do not exceed the box unless a single
        // character does.
        const int maxWidth = static_cast<int>(std::floor(style.boxWidth));
        size_t start = 0;
        while (true) {
            const size_t newline = text.find('\n', start);
            const std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
            wrapParagraph(font, paragraph, maxWidth, layout.lines);
            // Checked after wrapping, so text ending in a newline gets a final empty line that
            // counts towards the height.
            if (newline == std::string::npos) break;
            start = newline + 1;
        }
        int widest = 0;
        for (const std::string& line : layout.lines) {
            layout.lineWidths.push_back(widthOf(font, line));
            widest = std::max(widest, layout.lineWidths.back());
        }
        layout.boxWidth = widest;
        layout.boxHeight = layout.lineSkip * static_cast<int>(layout.lines.size());
    }
    // Fixed dimensions replace the measured ones one by one, so a fixed width can go with a
    // measured height.
    if (style.boxWidth > 0) layout.boxWidth = static_cast<int>(std::ceil(style.boxWidth));
    if (style.boxHeight > 0) layout.boxHeight = static_cast<int>(std::ceil(style.boxHeight));
    return layout;
}

TextPicture rasteriseText(TTF_Font* font, const TextLayout& layout, const TextStyle& style) {
    TextPicture picture;
    const int bw = layout.boxWidth;
    const int bh = layout.boxHeight;
    if (!font || bw <= 0 || bh <= 0 || layout.lines.empty()) return picture;

    // Coverage of the text in the box, rows from the top.
    std::vector<float> text(static_cast<size_t>(bw) * bh, 0.0f);
    // A block taller than the box starts above it: with a 60-pixel block in a 40-pixel box, top is
    // -10 when centred and -20 at the bottom. The bounds checks below cut off what sticks out.
    const int blockHeight = layout.lineSkip * static_cast<int>(layout.lines.size());
    int top = 0;
    if (style.vAlign == TextVAlignment::Center) top = (bh - blockHeight) / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = bh - blockHeight;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line draws nothing but still takes up its row, because lineTop is computed from
        // i.
        if (layout.lines[i].empty()) continue;
        sdl::SurfacePtr rendered(TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), SDL_Color{255, 255, 255, 255}));
        if (!rendered) continue;
        // RGBA32 fixes the byte order as R, G, B, A on either endianness, so the coverage is at
        // byte 3 of each pixel.
        sdl::SurfacePtr glyphs(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!glyphs) continue;
        int left = 0;
        if (style.hAlign == TextHAlignment::Center) left = (bw - layout.lineWidths[i]) / 2;
        if (style.hAlign == TextHAlignment::Right) left = bw - layout.lineWidths[i];
        const int lineTop = top + static_cast<int>(i) * layout.lineSkip;
        for (int y = 0; y < glyphs->h; ++y) {
            const int ty = lineTop + y;
            if (ty < 0 || ty >= bh) continue;
            const auto* row = static_cast<const uint8_t*>(glyphs->pixels) + static_cast<size_t>(y) * glyphs->pitch;
            for (int x = 0; x < glyphs->w; ++x) {
                const int tx = left + x;
                if (tx < 0 || tx >= bw) continue;
                float& cell = text[static_cast<size_t>(ty) * bw + tx];
                // Glyph surfaces may be taller than the line skip and overlap the next line; the
                // maximum keeps the stronger coverage instead of erasing it with empty pixels.
                cell = std::max(cell, row[x * 4 + 3] / 255.0f);
            }
        }
    }

    // The picture grows to hold the shadow wherever it reaches.
    int padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    int shiftX = 0, shiftDown = 0, radius = 0;
    if (style.shadow) {
        shiftX = static_cast<int>(std::lround(style.shadowOffset.x));
        shiftDown = static_cast<int>(std::lround(-style.shadowOffset.y));
        radius = std::max(0, static_cast<int>(std::lround(style.shadowBlur)));
        // Each side grows by the blur radius plus the shift towards it, never below zero. Radius 4
        // with a shift of 6 right and 3 down gives 0 left, 10 right, 1 top and 7 bottom.
        padLeft = std::max(0, radius - shiftX);
        padRight = std::max(0, radius + shiftX);
        padTop = std::max(0, radius - shiftDown);
        padBottom = std::max(0, radius + shiftDown);
    }
    const int w = bw + padLeft + padRight;
    const int h = bh + padTop + padBottom;
    picture.width = w;
    picture.height = h;
    picture.boxLeft = padLeft;
    picture.boxBottom = padBottom;
    picture.rgba.assign(static_cast<size_t>(w) * h * 4, 0);

    std::vector<float> shadow;
    if (style.shadow) {
        shadow.assign(static_cast<size_t>(w) * h, 0.0f);
        for (int y = 0; y < bh; ++y) {
            for (int x = 0; x < bw; ++x) {
                // The pads keep this index in range without a check: padLeft + shiftX is at least
                // radius, and padRight is at least radius + shiftX; the same holds vertically.
                shadow[static_cast<size_t>(y + padTop + shiftDown) * w + (x + padLeft + shiftX)] =
                    text[static_cast<size_t>(y) * bw + x];
            }
        }
        blur(shadow, w, h, radius);
    }

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int tx = x - padLeft, ty = y - padTop;
            const float ta = (tx >= 0 && tx < bw && ty >= 0 && ty < bh)
                                 ? text[static_cast<size_t>(ty) * bw + tx] * (style.color.a / 255.0f)
                                 : 0.0f;
            const float sa = style.shadow ? shadow[static_cast<size_t>(y) * w + x] * (style.shadowColor.a / 255.0f) : 0.0f;
            // Text over shadow, straight alpha.
            const float outA = ta + sa * (1.0f - ta);
            uint8_t* out = picture.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            // Skipping here avoids a division by zero and leaves the pixel at the zeros it was
            // assigned.
            if (outA <= 0.0f) continue;
            // The shadow's share is what the text lets through, and dividing by outA turns the
            // weighted sum back into straight colour. With ta and sa both 0.5, outA is 0.75 and
            // the colour is two thirds text and one third shadow.
            const float sw = sa * (1.0f - ta);
            out[0] = static_cast<uint8_t>(std::lround((style.color.r * ta + style.shadowColor.r * sw) / outA));
            out[1] = static_cast<uint8_t>(std::lround((style.color.g * ta + style.shadowColor.g * sw) / outA));
            out[2] = static_cast<uint8_t>(std::lround((style.color.b * ta + style.shadowColor.b * sw) / outA));
            out[3] = static_cast<uint8_t>(std::lround(std::min(1.0f, outA) * 255.0f));
        }
    }
    return picture;
}

}  // namespace engine
