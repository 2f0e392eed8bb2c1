/*
 * Checks that PNG and JPEG bytes become RGBA pixels, and that unusable bytes end in an ImageError
 * whose text starts with the source name given by the caller. The pictures are encoded in memory,
 * and only the file test goes through the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/LocalServer.h"
#include "ServicesFixture.h"
#include "engine/services/Picture.h"

using eng::DecodeImage;
using eng::ImageError;

TEST(Picture, DecodesPngAndJpegToRgba) {
    eng::Picture png = DecodeImage(EncodePng(5, 4, 0x80ff0040), "a.png");
    EXPECT_EQ(png.width, 5);
    EXPECT_EQ(png.height, 4);
    ASSERT_EQ(png.pixels.size(), 5u * 4u * 4u);
    EXPECT_EQ(png.rgba(0, 0), 0x80ff0040u);
    EXPECT_EQ(png.rgba(4, 3), 0x80ff0040u);
    eng::Picture jpg = DecodeImage(EncodeJpeg(8, 8, 0x0000ff), "b.jpg");
    EXPECT_EQ(jpg.width, 8);
    EXPECT_EQ(jpg.pixels.size(), 8u * 8u * 4u);
    // The lowest byte is alpha, which is full here, and the one above it is blue. JPEG is lossy,
    // so blue only has to come out above 0xf0 instead of exactly 0xff.
    EXPECT_EQ(jpg.rgba(3, 3) & 0xff, 0xffu);
    EXPECT_GT((jpg.rgba(3, 3) >> 8) & 0xff, 0xf0u);
}

TEST(Picture, BadBytesAreAClearErrorNamingTheSource) {
    std::string png = EncodePng(32, 32, 0x11223344);
    std::string damaged = png;
    // Starts past the 8-byte signature and the 25-byte IHDR chunk, so the damage lies in the data
    // that follows them.
    for (size_t i = 40; i < damaged.size(); i += 3) damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    struct Case { const char* name; std::string bytes; const char* says; };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"text", "{\"not\": \"a picture\"}", "not a PNG or JPEG"},
        {"signature only", png.substr(0, 8), "not a PNG or JPEG"},
        {"cut short", png.substr(0, png.size() / 2), ""},
        {"damaged", damaged, ""},
        {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00", "not a PNG or JPEG"},
        {"too tall", EncodePng(1, 4097, 0), "1 x 4097"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeImage(c.bytes, "remote/picture.png");
            ADD_FAILURE() << "decoded";
        } catch (const ImageError& e) {
            std::string m = e.what();
            EXPECT_EQ(m.rfind("remote/picture.png: ", 0), 0u) << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
        }
    }
    // A side of 4096 passes while 4097 above is refused, so the default limit is inclusive. The
    // third argument replaces it: 9 is over 8.
    EXPECT_NO_THROW(DecodeImage(EncodePng(4096, 1, 0), "edge"));
    EXPECT_THROW(DecodeImage(EncodePng(9, 9, 0), "small limit", 8), ImageError);
}

using ImageFileTest = TempDataFolder;

TEST_F(ImageFileTest, LoadsAFileOrNamesIt) {
    std::string path = root + "/p.png";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(path, std::ios::binary) << EncodePng(2, 2, 0xffffffff);
    EXPECT_EQ(eng::LoadImageFile(path).width, 2);
    try {
        eng::LoadImageFile(root + "/absent.png");
        FAIL();
    } catch (const ImageError& e) {
        EXPECT_NE(std::string(e.what()).find("absent.png"), std::string::npos);
    }
}
