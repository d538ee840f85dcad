/*
 * Checks decoding, encoding and the size checks of pictures held in memory or in files. Most tests
 * write a small picture of four quadrants, load it, encode it again and compare what comes back.
 * The others feed in damaged or exaggerated data and expect a plain false, an empty optional or a
 * size without a value. Two of them look at what happens before any pixel is decoded: the size is
 * read from the header and held against a pixel limit, and the PNG's chunks must fit in the data.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/services/file_utils.h"
#include "tests/support/crafted_png.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using test_support::colorNear;

class ImageTest : public test_support::RenderFixture {
protected:
    // Quadrants: red, green / blue, half-transparent white.
    static Color4B quadrant(int x, int y) {
        // Rows count from the top. The 16 x 8 pictures used further down end before row 8, so they
        // hold red and green alone and no transparent pixel.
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
    // Column 16 is one past the last; reading outside the picture gives transparent black.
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
    // PNG is lossless and must match exactly. JPEG is lossy, so its colours may be off by up to 40
    // a channel.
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
        // Columns 2 and 13 keep away from the colour border at 8, where JPEG smears neighbouring
        // colours into each other.
        EXPECT_PRED3(colorNear, back.pixelAt(2, 2), Color4B(255, 0, 0, 255), c.tolerance);
        EXPECT_PRED3(colorNear, back.pixelAt(13, 2), Color4B(0, 255, 0, 255), c.tolerance);
        // Alpha is dropped: the half-transparent white comes back opaque.
        EXPECT_EQ(back.pixelAt(13, 13).a, 255);
        // The leading bytes show that the file really has the format asked for: two bytes mark a
        // JPEG, four are enough for a PNG.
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
    // Compares the whole pixel buffer, so the alpha of 128 in the last quadrant has to survive as
    // well.
    EXPECT_EQ(back.rgba(), source.rgba());
}

TEST_F(ImageTest, FailuresAreFalse) {
    engine::Image image;
    EXPECT_FALSE(image.initWithBytes(""));
    EXPECT_FALSE(image.initWithBytes("definitely not a picture"));
    EXPECT_FALSE(image.initWithFile(tempDir() + "missing.png"));
    EXPECT_FALSE(image.initWithPixels(0, 4, nullptr));
    EXPECT_TRUE(image.empty());
    // After four failed loads the image holds no pixels. Encoding then gives an empty optional,
    // and saving returns false without leaving a file behind.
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

TEST_F(ImageTest, SizeIsReadFromTheHeaderAlone) {
    engine::Image source;
    ASSERT_TRUE(source.initWithFile(writePng("q.png", 16, 8, quadrant)));
    // A failed encode becomes an empty string, which then fails its own case below, since that
    // case expects a size.
    const std::string png = source.encodePng().value_or("");
    const std::string jpeg = source.encodeJpeg().value_or("");
    struct Case {
        const char* name;
        std::string bytes;
        // Doubles as the expected outcome: the loop wants a size exactly when this is above 0. The
        // PNG cut to 20 bytes stops after its width, as the height takes bytes 20 to 23.
        // 0x80000000 is one more than the largest 32-bit int.
        int width;  // 0: no size
        int height;
    };
    const Case cases[] = {
        {"png", png, 16, 8},
        {"jpeg", jpeg, 16, 8},
        {"claimed", tessarine::test::pngClaiming(16384, 16384), 16384, 16384},
        {"png cut in its header", png.substr(0, 20), 0, 0},
        {"jpeg cut before its frame", jpeg.substr(0, 20), 0, 0},
        {"zero width", tessarine::test::pngClaiming(0, 5), 0, 0},
        {"width beyond an int", tessarine::test::pngClaiming(0x80000000u, 1), 0, 0},
        {"not a picture", "GIF89a......", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = engine::pictureSizeOf(c.bytes);
        ASSERT_EQ(size.has_value(), c.width > 0);
        if (!size) continue;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

TEST_F(ImageTest, APictureLargerThanTheLimitIsRefusedBeforeDecoding) {
    // 16384 x 16384 would be a gigabyte decoded; the file is a few dozen bytes.
    const std::string bomb = tessarine::test::pngClaiming(16384, 16384);
    // Guards the test itself: the data must stay tiny, so that the claimed size is the one large
    // thing about it.
    EXPECT_LT(bomb.size(), 100u);
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    engine::Image image;
    // The second argument is the name under which the picture appears in the log line checked
    // below.
    EXPECT_FALSE(image.initWithBytes(bomb, "bomb"));
    engine::setLogSink(previous);
    EXPECT_TRUE(image.empty());
    // Refused from the header, not by a decoder that ran out of data.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refusing picture bomb: 16384 x 16384 pixels"), std::string::npos) << lines[0];

    engine::Image source;
    ASSERT_TRUE(source.initWithFile(writePng("q.png", 16, 8, quadrant)));
    const std::string png = source.encodePng().value_or("");
    // The last argument is the limit in pixels, and it is inclusive: 16 x 8 = 128 is refused at
    // 127 and accepted at 128.
    EXPECT_FALSE(engine::Image().initWithBytes(png, "small", 16 * 8 - 1));
    EXPECT_TRUE(engine::Image().initWithBytes(png, "small", 16 * 8));
}

TEST_F(ImageTest, APngWhoseChunkRunsPastItsEndIsRefused) {
    // Its decoder would read on through garbage for minutes: a chunk of
    // 150 MB announced in a file of a few hundred bytes.
    engine::Image source;
    ASSERT_TRUE(source.initWithFile(writePng("q.png", 16, 8, quadrant)));
    const std::string png = source.encodePng().value_or("");
    // The unchanged picture has to load, so that the two refusals below can come only from what
    // was altered.
    ASSERT_TRUE(engine::Image().initWithBytes(png, "whole"));
    std::string stretched = png;
    // The signature takes 8 bytes and the IHDR chunk 25, so the next chunk's length starts at byte
    // 33. Big-endian 09 00 00 00 is 150,994,944 bytes. The explicit 4 is needed because the string
    // would otherwise end at its first zero byte.
    stretched.replace(33, 4, std::string("\x09\x00\x00\x00", 4));  // the chunk after IHDR
    EXPECT_FALSE(engine::Image().initWithBytes(stretched, "stretched"));
    // The closing IEND chunk is 12 bytes long: a length of zero, its type and a checksum. Without
    // it the picture is refused, although its pixel data is complete.
    EXPECT_FALSE(engine::Image().initWithBytes(png.substr(0, png.size() - 12), "without its end"));
}
