// Prints how far apart the six cell colours look with normal vision and with
// each kind of dichromacy, closest pairs first: the figures behind the
// colour-blind mode's glyphs.
//
//   build/tools/colour_vision/colour-vision-report [--all]

#include <cstdio>
#include <cstring>
#include <string>

#include "models/draw_tool_type.h"
#include "tools/colour_vision/colour_vision.h"

namespace {

// Takes a cell value, unlike colour_vision::nameOf, which takes a Vision. The report pads these
// names to nine columns and the longest, "5 yellow", has eight characters, so a longer one would
// break the alignment.
std::string nameOf(int value) {
    switch (value) {
        case kDrawToolColor1: return "1 black";
        case kDrawToolColor2: return "2 red";
        case kDrawToolColor3: return "3 green";
        case kDrawToolColor4: return "4 blue";
        case kDrawToolColor5: return "5 yellow";
        case kDrawToolColor9: return "9 grey";
        default: return std::to_string(value);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at, and anything other than --all gives the short report.
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    const std::vector<int> colours = {kDrawToolColor1, kDrawToolColor2, kDrawToolColor3,
                                      kDrawToolColor4, kDrawToolColor5, kDrawToolColor9};
    using colour_vision::Vision;
    std::printf("Cell colours, simulated after Machado et al. 2009 (severity 1) in linear RGB;\n"
                "differences in CIELAB (D65) as CIEDE2000, CIE76 in brackets.\n\n");
    for (Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        const std::vector<colour_vision::Pair> pairs = colour_vision::pairsSeenWith(colours, vision);
        std::printf("%s\n", colour_vision::nameOf(vision));
        // The six colours make 15 pairs for each kind of vision, of which the short report prints
        // three.
        const size_t shown = all ? pairs.size() : 3;
        for (size_t i = 0; i < pairs.size() && i < shown; ++i) {
            const colour_vision::Pair& p = pairs[i];
            // The first row can be marked as smallest because pairsSeenWith sorts by CIEDE2000.
            // The CIE76 figures in brackets need not rise in the same order.
            std::printf("  %-9s - %-9s  dE00 %6.2f  (dE76 %6.2f)%s\n", nameOf(p.first).c_str(),
                        nameOf(p.second).c_str(), p.deltaE2000, p.deltaE76, i == 0 ? "  <- smallest" : "");
        }
        std::printf("\n");
    }
    return 0;
}
