#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/services/file_utils.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using test_support::colorNear;

class ImageTest : public test_support::RenderFixture {
protected:
    // Quadrants: red, green / blue, half-transparent white.
    static Color4B quadrant(int x, int y) {
        if (y < 8) return x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
        return x < 8 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 128);
    }
};

TEST_F(ImageTest, DecodesPngWithAlpha) {
    const std::string path = writePng("q.png", 16, 16, quadrant);
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(image.height(), 16);
    EXPECT_EQ(image.pixelAt(1, 1), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image.pixelAt(12, 1), Color4B(0, 255, 0, 255));
    EXPECT_EQ(image.pixelAt(1, 12), Color4B(0, 0, 255, 255));
    EXPECT_EQ(image.pixelAt(12, 12), Color4B(255, 255, 255, 128));
    EXPECT_EQ(image.pixelAt(16, 0), Color4B(0, 0, 0, 0));
}

TEST_F(ImageTest, SavesPngWithoutAlphaAndJpegThatDecodeBack) {
    engine::Image source;
    ASSERT_TRUE(source.initWithFile(writePng("q.png", 16, 16, quadrant)));

    struct Case {
        const char* name;
        bool jpeg;
        int tolerance;
    };
    for (const Case& c : {Case{"out.png", false, 0}, Case{"out.jpg", true, 40}}) {
        SCOPED_TRACE(c.name);
        const std::string path = tempDir() + c.name;
        ASSERT_TRUE(c.jpeg ? source.saveToJpeg(path, 95) : source.saveToPng(path));
        const auto bytes = engine::FileUtils::instance().readFile(path);
        ASSERT_TRUE(bytes);
        engine::Image back;
        ASSERT_TRUE(back.initWithBytes(*bytes));
        EXPECT_EQ(back.width(), 16);
        EXPECT_EQ(back.height(), 16);
        EXPECT_PRED3(colorNear, back.pixelAt(2, 2), Color4B(255, 0, 0, 255), c.tolerance);
        EXPECT_PRED3(colorNear, back.pixelAt(13, 2), Color4B(0, 255, 0, 255), c.tolerance);
        // Alpha is dropped: the half-transparent white comes back opaque.
        EXPECT_EQ(back.pixelAt(13, 13).a, 255);
        EXPECT_EQ(bytes->substr(0, c.jpeg ? 2 : 4), c.jpeg ? std::string("\xFF\xD8") : std::string("\x89PNG"));
    }
}

TEST_F(ImageTest, PngWithAlphaKeepsTransparency) {
    engine::Image source;
    ASSERT_TRUE(source.initWithFile(writePng("q.png", 16, 16, quadrant)));
    const auto bytes = source.encodePngWithAlpha();
    ASSERT_TRUE(bytes);
    engine::Image back;
    ASSERT_TRUE(back.initWithBytes(*bytes));
    EXPECT_EQ(back.rgba(), source.rgba());
}

TEST_F(ImageTest, FailuresAreFalse) {
    engine::Image image;
    EXPECT_FALSE(image.initWithBytes(""));
    EXPECT_FALSE(image.initWithBytes("definitely not a picture"));
    EXPECT_FALSE(image.initWithFile(tempDir() + "missing.png"));
    EXPECT_FALSE(image.initWithPixels(0, 4, nullptr));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.encodePng());
    EXPECT_FALSE(image.encodePngWithAlpha());
    EXPECT_FALSE(image.encodeJpeg());
    EXPECT_FALSE(image.saveToPng(tempDir() + "empty.png"));
    EXPECT_FALSE(image.saveToJpeg(tempDir() + "empty.jpg"));
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(tempDir() + "empty.png"));

    const uint8_t px[4] = {1, 2, 3, 255};
    ASSERT_TRUE(image.initWithPixels(1, 1, px));
    ASSERT_TRUE(image.saveToPng(tempDir() + "one.png"));
    // A folder cannot be made under a plain file.
    EXPECT_FALSE(image.saveToPng(tempDir() + "one.png/x.png"));
}

}  // namespace
