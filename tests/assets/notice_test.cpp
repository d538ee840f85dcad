// The notice shipped beside the assets credits every work of others the game
// carries, with what CC BY 4.0 asks of a credit.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = TESSARINE_ASSETS_DIR;

std::string notice() {
    std::ifstream in(kAssets / "NOTICE.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The block of one work: from its heading to the next blank line.
std::string block(const std::string& text, const std::string& heading) {
    const auto start = text.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    const auto end = text.find("\n\n", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ShippedNotice, EveryWorkHasTitleAuthorSourceLicenceAndChanges) {
    const std::string text = notice();
    ASSERT_FALSE(text.empty()) << "assets/NOTICE.txt is missing";
    for (const char* heading : {"Twemoji graphics", "Liberation Sans (assets/fonts/Arial.ttf, assets/fonts/Arial Bold.ttf)",
                                "Comfortaa (assets/fonts/Sevenet 7 Cyr.ttf)"}) {
        const std::string work = block(text, heading);
        ASSERT_FALSE(work.empty()) << heading;
        for (const char* field : {"Title:", "Author:", "Source:", "Licence:", "Changes:"})
            EXPECT_NE(work.find(field), std::string::npos) << heading << " lacks " << field;
    }
    EXPECT_NE(block(text, "Twemoji graphics").find("CC BY 4.0"), std::string::npos);
}

TEST(ShippedNotice, NamesEveryShippedFont) {
    const std::string text = notice();
    for (const auto& entry : fs::directory_iterator(kAssets / "fonts")) {
        if (entry.path().extension() != ".ttf") continue;
        EXPECT_NE(text.find("assets/fonts/" + entry.path().filename().string()), std::string::npos)
            << entry.path().filename();
    }
}

}  // namespace
