/*
 * Checks that the art on disk has the names, counts and sizes the program asks for, and that the
 * SDL decoder reads PNG and JPEG and answers anything else with null. The art cases look textures
 * up by name or prefix in the loaded assets, or decode packaged files directly. The decoder cases
 * first write small pictures into a test-output directory under the build directory, then read
 * them back, so their expected pixels are known exactly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SdlTestAssets.h"
#include "platform/assets/PictureHeader.h"
#include "platform/debug/Log.h"

using namespace platform;

// The card skin reads these families by prefix, in name order.
TEST(GeneratedArt, TheCardAtlasHoldsEveryPieceTheCardSkinReads) {
    auto assets = sdltest::loadedAssets();
    ASSERT_NE(assets->getTextureAtlas("cards"), nullptr)
        << "cards.png and cards.xml load as one atlas";
    struct Family {
        const char* prefix;
        // The lookup goes by prefix alone, so "Suit" counts its own 4 names and the 4 of
        // "SuitSmall", and "Red" counts 14 big pictures and 13 small values.
        size_t count;  // with the longer families that share the prefix
    } families[] = {{"Decks", 5},       {"Suit", 8},       {"SuitSmall", 4},   {"Red", 27},
                    {"RedSmall", 13},   {"Black", 27},     {"BlackSmall", 13}, {"CardBg", 1},
                    {"CardSmallBg", 1}, {"SelectFrame", 1}};
    for (const auto& f : families) {
        EXPECT_EQ(assets->getTextureNames(f.prefix).size(), f.count) << f.prefix;
    }
    auto names = assets->getTextureNames("Red");
    // Digits sort before letters, so "Red0013" precedes "RedSmall0000". Index 13 is therefore the
    // last big picture and 14 the first small one.
    EXPECT_EQ(names[13], "Red0013") << "the 14 big pictures come before the small values";
    EXPECT_EQ(names[14], "RedSmall0000");
    auto back = assets->getTexture("Decks0000");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 90);
    EXPECT_EQ(back->height(), 125);
    EXPECT_EQ(assets->getTexture("CardBg0000")->width(), 94);
}

TEST(GeneratedArt, TheLoadingViewAndGenericControlsHaveTheirArt) {
    auto assets = sdltest::loadedAssets();
    for (const char* name : {"PreloaderBarBg0000", "PreloaderProgress0000", "GuestButton0000",
                             "FbButton0000", "ButtonGreen0000", "PanelBg0000", "CloseButton0000"}) {
        EXPECT_TRUE(assets->getTexture(name).has_value()) << name;
    }
    EXPECT_EQ(assets->getTextures("ConnectPreloader").size(), 12u);
    auto landscape = assets->getTexture("loadingL");
    // Must stop the test here, since the next lines dereference the optional.
    ASSERT_TRUE(landscape.has_value());
    EXPECT_EQ(landscape->width(), 1365);
    EXPECT_EQ(landscape->height(), 768);
    EXPECT_TRUE(std::filesystem::exists(sdltest::assetDir() / "fonts" / "DejaVuSans.ttf"));
}

TEST(PngDecoding, APictureRoundTripsAndAFileThatIsNoPictureIsRefused) {
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00000000};
    ASSERT_TRUE(sdl::SdlImageDecoder::savePng(dir / "tiny.png", 2, 2, pixels));
    sdl::SdlImageDecoder decoder;
    auto source = decoder.decodeFile(dir / "tiny.png");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->width(), 2);
    EXPECT_EQ(source->pixels()[0], 0xFFFF0000u);
    // A pixel with partial alpha has to come back bit for bit; multiplying alpha into the colour
    // would turn the green 0xFF into about 0x80.
    EXPECT_EQ(source->pixels()[1], 0x8000FF00u);

    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the decoder opens the file.
    std::ofstream(dir / "fake.png") << "not a picture";
    debug::LogCapture log;
    EXPECT_EQ(decoder.decodeFile(dir / "fake.png"), nullptr);
    EXPECT_EQ(decoder.decodeFile(dir / "missing.png"), nullptr);
}

TEST(GeneratedArt, ThePackagedPhotosAndTheFlagsAreThere) {
    sdl::SdlImageDecoder decoder;
    for (const char* path : {"img/anonymous.png", "img/tutor.png", "flags/us.jpg", "flags/de.jpg",
                             "flags/gb.jpg", "flags/zw.jpg"}) {
        auto picture = decoder.decodeFile(sdltest::assetDir() / path);
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_GT(picture->width(), 0) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(sdltest::assetDir() / "flags/us.png"))
        << "flags are JPEG files";
}

namespace {

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, which the callers' size checks then catch.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

TEST(PictureBytes, PngAndJpegBytesDecodeAndAnythingElseIsRefused) {
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(sdl::SdlImageDecoder::savePng(dir / "bytes.png", 3, 2,
                                              std::vector<std::uint32_t>(6, 0xFF336699)));
    sdl::SdlImageDecoder decoder;
    const std::string png = fileBytes(dir / "bytes.png");
    ASSERT_TRUE(assets::PictureHeader::sizeOf(png).has_value());
    EXPECT_EQ(assets::PictureHeader::sizeOf(png)->width, 3);
    auto decoded = decoder.decodeBytes(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 3);
    // Only the bytes are held until the picture is wanted; its pixels come
    // back from them, and go again once the renderer holds its copy.
    ASSERT_TRUE(decoded->isReloadable());
    EXPECT_FALSE(decoded->holdsPixels());
    // Asking for the pixels is what decodes them; until then the width was known without them.
    EXPECT_EQ(decoded->pixels()[0], 0xFF336699u);
    decoded->releasePixels();
    EXPECT_FALSE(decoded->holdsPixels());
    EXPECT_EQ(decoded->pixels()[0], 0xFF336699u);
    // One decode for each of the two pixels() calls, as the release in between dropped the first
    // result.
    EXPECT_EQ(decoded->readCount(), 2u);

    const std::string jpeg = fileBytes(sdltest::assetDir() / "flags/fr.jpg");
    ASSERT_TRUE(assets::PictureHeader::sizeOf(jpeg).has_value());
    EXPECT_EQ(assets::PictureHeader::sizeOf(jpeg)->height, 40);
    ASSERT_NE(decoder.decodeBytes(jpeg), nullptr);

    debug::LogCapture log;
    // A header that claims a huge picture is refused before anything is decoded.
    std::string huge = png;
    // A PNG stores its width as four big-endian bytes at offsets 16 to 19. Setting byte 18 to 0x10
    // adds 0x1000 = 4096 to the real width of 3.
    huge[18] = '\x10';
    EXPECT_EQ(assets::PictureHeader::sizeOf(huge)->width, 4096 + 3);
    EXPECT_EQ(decoder.decodeBytes(huge), nullptr);
    // The PNG cut to 20 bytes ends right after the width, so its header has no height. The three
    // JPEG bytes hold no size either.
    for (const std::string& bad : {std::string(), std::string("GIF89a......"), png.substr(0, 20),
                                   jpeg.substr(0, 3), std::string("<svg></svg>")}) {
        // The length is printed on failure to tell the inputs apart, as some of them are not
        // readable text.
        EXPECT_EQ(decoder.decodeBytes(bad), nullptr) << bad.size();
    }
    // Cut short after the header: the size reads, the pixels do not.
    EXPECT_EQ(decoder.decodeBytes(png.substr(0, 40)), nullptr);
}
