/*
 * Builds the opening bytes of PNG and JPEG pictures in memory and checks that
 * PictureHeader::sizeOf finds the width and height or returns nothing. Small helpers assemble a
 * PNG header, a JPEG segment and a JPEG frame header, and a table joins, cuts or damages their
 * output. Both formats store numbers with the high byte first, so the helpers shift each byte out
 * by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/PictureHeader.h"

using platform::assets::PictureHeader;

namespace {

std::string png(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes, which would otherwise end the literal. 0x0d is 13:
    // two 4-byte sides plus the 5 bytes added last.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((side >> shift) & 0xFF);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

std::string segment(unsigned char marker, std::string body) {
    std::string out = "\xFF";
    out += static_cast<char>(marker);
    // A JPEG segment's length counts its own two bytes but not the marker, so the body "tab" is
    // written with length 5.
    const size_t length = body.size() + 2;
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(length & 0xFF);
    return out + body;
}

std::string jpegFrame(unsigned char marker, int width, int height) {
    // Height comes before width in a JPEG frame header, the reverse of PNG; swapping them would
    // still parse but exchange the sides.
    std::string body = "\x08";
    body += static_cast<char>(height >> 8);
    body += static_cast<char>(height & 0xFF);
    body += static_cast<char>(width >> 8);
    body += static_cast<char>(width & 0xFF);
    body += std::string("\x03\x01\x22\x00", 4);
    return segment(marker, body);
}

const std::string SOI = "\xFF\xD8";

}  // namespace

TEST(PictureHeaders, ASizeIsReadFromPngAndJpegHeadersAndAnythingElseIsRefused) {
    // Offsets in the table follow the helpers' layout. A PNG cut to 20 bytes ends after the width,
    // and offset 12 is the chunk name, after 8 signature and 4 length bytes. A JPEG frame cut to 7
    // bytes ends after the height. 0x80000000 is one more than a 32-bit int can hold, and a
    // segment length of 1 is below the minimum of 2.
    struct Case {
        const char* what;
        std::string bytes;
        int width;  // 0: refused
        int height;
    } cases[] = {
        {"png", png(2050, 773), 2050, 773},
        {"png cut short", png(10, 10).substr(0, 20), 0, 0},
        {"png without IHDR first", png(10, 10).replace(12, 4, "IDAT"), 0, 0},
        {"png of no width", png(0, 10), 0, 0},
        {"png wider than a signed side", png(0x80000000u, 1), 0, 0},
        {"baseline jpeg", SOI + jpegFrame(0xC0, 1400, 1050), 1400, 1050},
        {"progressive jpeg after metadata and fill bytes",
         SOI + segment(0xE0, "JFIF\0") + segment(0xE1, std::string(3000, 'x')) + "\xFF\xFF" +
             jpegFrame(0xC2, 320, 200),
         320, 200},
        {"jpeg tables are not a frame", SOI + segment(0xC4, "tab") + jpegFrame(0xC1, 5, 6), 5, 6},
        {"jpeg whose image data starts first", SOI + segment(0xDA, "scan") + jpegFrame(0xC0, 5, 6),
         0, 0},
        {"jpeg segment longer than the bytes", SOI + "\xFF\xE0\x7F\xFF" + "abc", 0, 0},
        {"jpeg frame cut short", SOI + jpegFrame(0xC0, 5, 6).substr(0, 7), 0, 0},
        {"jpeg with a bad length", SOI + "\xFF\xE0\x00\x01", 0, 0},
        {"jpeg with garbage between segments", SOI + "garbage" + jpegFrame(0xC0, 5, 6), 0, 0},
        {"text", "not a picture at all", 0, 0},
        {"nothing", "", 0, 0},
    };
    for (const auto& c : cases) {
        auto size = PictureHeader::sizeOf(c.bytes);
        if (c.width == 0) {
            EXPECT_FALSE(size.has_value()) << c.what;
            continue;
        }
        // Ends the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(size.has_value()) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
    }
}
