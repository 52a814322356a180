// What the drawer keeps of pictures read from files: one copy, in the
// renderer, and the decoded pixels only for the frame that uploads them.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>

#include "SdlTestAssets.h"
#include "platform/assets/PictureHeader.h"
#include "platform/debug/Log.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/sdl/OffscreenRenderer.h"

using namespace platform;
using namespace platform::gpu;

namespace {

// Drops the alpha byte, so the checks compare colour alone: 0xFFFF0000 becomes 0xFF0000.
std::uint32_t rgbOf(std::uint32_t argb) {
    return argb & 0xFFFFFF;
}

// The folder carries the process id in its name, so test programs running side by side never write
// each other's pictures. It lives exactly as long as this object: the destructor removes the whole
// folder, and a texture that must be read again after that would find no file.
struct PictureFolder {
    std::filesystem::path path = std::filesystem::path(GAME_BINARY_DIR) / "test-output" /
                                 ("pictures-" + std::to_string(::getpid()));
    PictureFolder() { std::filesystem::create_directories(path); }
    ~PictureFolder() { std::filesystem::remove_all(path); }

    // A width x height picture: the left half `left`, the right half `right`.
    void write(const std::string& name, int width, int height, std::uint32_t left,
               std::uint32_t right) const {
        // Rows are stored one after another, ARGB in each element. In a 32 x 16 picture the pixel
        // (20, 1) is element 1 * 32 + 20 = 52 and gets `right`, since 20 is not below 16. An odd
        // width gives the extra column to the right side.
        std::vector<std::uint32_t> pixels(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels[static_cast<size_t>(y * width + x)] = x < width / 2 ? left : right;
            }
        }
        // A failed ASSERT returns from this helper only; the test that called it runs on and fails
        // again where it needs the picture.
        ASSERT_TRUE(sdl::SdlImageDecoder::savePng(path / name, width, height, pixels));
    }
};

// Stage and renderer are both 64 x 64, so a stage coordinate is also the pixel to read back. Each
// test writes its pictures first, then loads them, then draws, and watches two numbers: how often
// files were read and how many bytes the renderer holds.
class PictureMemory : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = sdl::OffscreenRenderer::create(64, 64, sdltest::fonts());
        ASSERT_NE(renderer_, nullptr);
        stage_ = Stage::create(64, 64);
    }

    // Makes a manager of its own for one file, which must already be written. The texture is then
    // asked for by the file name without its extension, "bg" for bg.png.
    std::unique_ptr<assets::AssetManager> load(const std::string& file) {
        auto manager =
            std::make_unique<assets::AssetManager>(std::make_shared<sdl::SdlImageDecoder>());
        manager->enqueue(folder_.path / file);
        manager->loadQueue({});
        return manager;
    }

    // Draws a frame even when nothing in the tree changed.
    void drawFrame() {
        stage_->markDirty();
        stage_->render(*renderer_);
    }

    // Declared first, so destroyed last: the files are still there while the stage and the
    // renderer go.
    PictureFolder folder_;
    std::unique_ptr<sdl::OffscreenRenderer> renderer_;
    std::shared_ptr<Stage> stage_;
};

}  // namespace

TEST_F(PictureMemory, APictureIsDecodedOnceWhenFirstDrawnAndOnlyTheRendererKeepsIt) {
    folder_.write("bg.png", 32, 16, 0xFFFF0000, 0xFF0000FF);
    // The counter is static and shared by the whole process, so the tests compare it with a value
    // taken beforehand and never with a fixed number.
    auto reads = TextureSource::fileReads();
    auto assets = load("bg.png");
    auto texture = assets->getTexture("bg");
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(TextureSource::fileReads(), reads) << "loading only reads the header";
    EXPECT_EQ(texture->width(), 32);

    // Placed at the origin at full size, the picture is red at x 0..15 and blue at x 16..31; the
    // samples at 4 and 28 lie well inside each half.
    stage_->addChild(Image::create(*texture));
    drawFrame();
    EXPECT_EQ(rgbOf(renderer_->pixelAt(4, 4)), 0xFF0000u);
    EXPECT_EQ(rgbOf(renderer_->pixelAt(28, 4)), 0x0000FFu);
    EXPECT_EQ(TextureSource::fileReads(), reads + 1);
    // The test still holds the texture here, so the pixels are gone although their source is
    // alive.
    EXPECT_FALSE(texture->source()->holdsPixels()) << "the decoded copy goes once uploaded";
    // Four bytes a pixel: 32 * 16 * 4 = 2048.
    EXPECT_EQ(renderer_->uploadedBytes(), 32u * 16u * 4u);

    for (int i = 0; i < 3; ++i) {
        drawFrame();
    }
    EXPECT_EQ(rgbOf(renderer_->pixelAt(28, 4)), 0x0000FFu);
    EXPECT_EQ(TextureSource::fileReads(), reads + 1) << "the upload is drawn, not the file";
}

TEST_F(PictureMemory, ALostContextIsRestoredFromTheFiles) {
    folder_.write("bg.png", 32, 16, 0xFFFF0000, 0xFF0000FF);
    auto assets = load("bg.png");
    // This handle and the image made from it are kept through every restore below; neither is
    // replaced, so the new pixels must reach the screen through them.
    auto texture = *assets->getTexture("bg");
    stage_->addChild(Image::create(texture));
    drawFrame();
    int notices = 0;
    auto subscription = assets->onTexturesRestored([&] { ++notices; });

    // The renderer loses everything; the app asks the assets for a restore.
    renderer_->releaseResources();
    EXPECT_EQ(renderer_->uploadedBytes(), 0u);
    // Taken after the release and before the restore, so a read made by restoreTextures itself
    // would show up in the next comparison.
    auto reads = TextureSource::fileReads();
    EXPECT_TRUE(assets->restoreTextures());
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(TextureSource::fileReads(), reads) << "read when drawn, not all at once";
    drawFrame();
    EXPECT_EQ(rgbOf(renderer_->pixelAt(4, 4)), 0xFF0000u) << "drawn again from the file";
    EXPECT_EQ(rgbOf(renderer_->pixelAt(28, 4)), 0x0000FFu);
    EXPECT_EQ(TextureSource::fileReads(), reads + 1);
    EXPECT_FALSE(texture.source()->holdsPixels());

    // A restore uploads what the file holds now, also when the renderer kept its copy.
    folder_.write("bg.png", 32, 16, 0xFF00FF00, 0xFF00FF00);
    // The file was rewritten green at the same size while the renderer still held the red and blue
    // upload. Drawing that upload again would leave red at (4, 4).
    EXPECT_TRUE(assets->restoreTextures());
    drawFrame();
    EXPECT_EQ(rgbOf(renderer_->pixelAt(4, 4)), 0x00FF00u);

    // With the file gone there is nothing to upload from, so the green drawn last can only come
    // from the copy the renderer already had.
    std::filesystem::remove(folder_.path / "bg.png");
    debug::LogCapture log;
    EXPECT_FALSE(assets->restoreTextures()) << "a picture whose file is gone is reported";
    drawFrame();
    EXPECT_EQ(rgbOf(renderer_->pixelAt(4, 4)), 0x00FF00u) << "and keeps what it showed";
}

TEST_F(PictureMemory, AnUploadTheFrameDoesNotDrawIsDroppedAndComesBackFromTheFile) {
    folder_.write("popup.png", 16, 16, 0xFF00FF00, 0xFF00FF00);
    auto assets = load("popup.png");
    auto popup = Image::create(*assets->getTexture("popup"));
    // This texture has no file behind it, so it could not be read back if its upload were dropped.
    // At (40, 40) it stays clear of the 16 x 16 popup, and (4, 4) shows the popup alone.
    auto colour = Image::create(Texture::fromColor(8, 8, 0xFFFFFFFF));
    colour->setPosition(40, 40);
    stage_->addChild(popup);
    stage_->addChild(colour);
    drawFrame();
    // Both are uploaded: (256 + 64) * 4 = 1280 bytes. Hiding the popup must bring this down to 256
    // within a single frame.
    EXPECT_EQ(renderer_->uploadedBytes(), (16u * 16u + 8u * 8u) * 4u);

    // The last frame before an idle spell: nothing is drawn after it for a while.
    popup->setVisible(false);
    drawFrame();
    EXPECT_EQ(renderer_->uploadedBytes(), 8u * 8u * 4u)
        << "the file's picture goes; the colour, made in code, stays";

    popup->setVisible(true);
    // Counted from after the hidden frame, so the one read expected below belongs to the popup's
    // return.
    auto reads = TextureSource::fileReads();
    drawFrame();
    EXPECT_EQ(rgbOf(renderer_->pixelAt(4, 4)), 0x00FF00u);
    EXPECT_EQ(TextureSource::fileReads(), reads + 1);
}

TEST_F(PictureMemory, AGreyedRegionOfAnAtlasCostsThatRegionAndShowsIt) {
    folder_.write("sheet.png", 64, 32, 0xFFFF0000, 0xFFFFFFFF);
    auto assets = load("sheet.png");
    auto sheet = *assets->getTexture("sheet");
    // A region straddling the two halves: 4 red columns, 4 white.
    auto region = sheet.subTexture({28, 8, 8, 8});
    // The region covers sheet x 28..35 and the colours meet at 32. Placed at (10, 10), its red
    // columns are stage x 10..13 and its white ones 14..17, which is why 11, 16 and 20 are
    // sampled: red, white, and past the end.
    auto image = Image::create(region);
    image->setPosition(10, 10);
    image->setColorMatrix(ColorMatrix::greyscale());
    stage_->addChild(image);
    drawFrame();

    EXPECT_EQ(renderer_->uploadedBytes(), 8u * 8u * 4u) << "not the whole 64 x 32 sheet";
    // Pure red should weigh about a third in the grey, 255 / 3 = 85; the margin of 2 leaves room
    // for rounding.
    EXPECT_NEAR(static_cast<int>(renderer_->pixelAt(11, 13) & 0xFF), 0xFF / 3, 2)
        << "the left of the region is the red half, greyed";
    // The shift binds tighter than the mask, so this compares the red byte with the blue byte:
    // equal channels mean grey.
    EXPECT_EQ(renderer_->pixelAt(11, 13) >> 16 & 0xFF, renderer_->pixelAt(11, 13) & 0xFF);
    EXPECT_EQ(rgbOf(renderer_->pixelAt(16, 13)), 0xFFFFFFu) << "the right of it, white";
    EXPECT_EQ(rgbOf(renderer_->pixelAt(20, 13)), rgbOf(stage_->color()))
        << "nothing drawn beyond the region";

    // The same region without the colour matrix. The greyed pixels cannot serve for it, so it
    // costs one more read and another 8 * 8 * 4 = 256 bytes, 512 in all.
    auto plain = Image::create(region);
    plain->setPosition(30, 10);
    stage_->addChild(plain);
    auto reads = TextureSource::fileReads();
    drawFrame();
    EXPECT_EQ(rgbOf(renderer_->pixelAt(31, 13)), 0xFF0000u);
    EXPECT_EQ(rgbOf(renderer_->pixelAt(37, 13)), 0xFFFFFFu);
    EXPECT_EQ(TextureSource::fileReads(), reads + 1);
    EXPECT_EQ(renderer_->uploadedBytes(), 2u * 8u * 8u * 4u) << "the plain piece is one more";
}

TEST_F(PictureMemory, AnAtlasShownAPieceAtATimeIsUploadedWholeOnceReadOftenEnough) {
    folder_.write("cards.png", 64, 32, 0xFFFF0000, 0xFFFFFFFF);
    auto assets = load("cards.png");
    auto sheet = *assets->getTexture("cards");
    auto reads = TextureSource::fileReads();
    std::vector<std::shared_ptr<Image>> shown;
    // Adds one 4 x 4 piece, placed at the same x as in the sheet, and draws a frame at once, so
    // reads can be counted piece by piece. Earlier pieces stay on the stage and are drawn again in
    // each later frame.
    auto show = [&](float x) {
        shown.push_back(Image::create(sheet.subTexture({x, 0, 4, 4})));
        shown.back()->setPosition(x, 0);
        stage_->addChild(shown.back());
        drawFrame();
    };
    show(0);
    show(4);
    show(8);
    EXPECT_EQ(TextureSource::fileReads(), reads + 3) << "each new piece in a frame of its own";
    EXPECT_EQ(renderer_->uploadedBytes(), 3u * 4u * 4u * 4u);
    // The fourth read is the one that brings in the whole sheet, 64 * 32 * 4 = 8192 bytes. The
    // check asks for at least that much, because the small pieces may still be held in this frame.
    show(40);
    EXPECT_EQ(TextureSource::fileReads(), reads + 4);
    EXPECT_GE(renderer_->uploadedBytes(), 64u * 32u * 4u) << "then the whole picture";
    show(44);
    show(48);
    EXPECT_EQ(TextureSource::fileReads(), reads + 4) << "new pieces come from the whole upload";
    // Piece 48 lies in the white half. Piece 4 was first drawn from an upload of its own and must
    // look the same now that it comes from the sheet.
    EXPECT_EQ(rgbOf(renderer_->pixelAt(49, 1)), 0xFFFFFFu);
    EXPECT_EQ(rgbOf(renderer_->pixelAt(5, 1)), 0xFF0000u);
    EXPECT_EQ(renderer_->uploadedBytes(), 64u * 32u * 4u) << "the pieces it replaced went";
}

TEST_F(PictureMemory, APictureLargerThanItsClipCostsThePartShown) {
    // A background wider than the screen, moved left and clipped to the stage.
    folder_.write("wide.png", 200, 20, 0xFFFF0000, 0xFF0000FF);
    auto assets = load("wide.png");
    auto frame = Container::create();
    frame->setClipRect(Rectangle{0, 0, 64, 64});
    auto wide = Image::create(*assets->getTexture("wide"));
    // The picture is 200 wide and drawn at half size, so it covers 100 stage columns and ends at
    // stage x -90 + 100 = 10. That puts 8 on its last columns (picture x 196) and 12 past its end.
    wide->setX(-90);
    wide->setScale(0.5f);
    frame->addChild(wide);
    stage_->addChild(frame);
    drawFrame();

    // Shown: stage x 0..64 at scale 0.5 is picture x 180..308, cut at 200.
    EXPECT_EQ(renderer_->uploadedBytes(), 20u * 20u * 4u) << "the shown columns only";
    EXPECT_EQ(rgbOf(renderer_->pixelAt(1, 5)), 0x0000FFu);
    EXPECT_EQ(rgbOf(renderer_->pixelAt(8, 5)), 0x0000FFu) << "the picture's last columns";
    EXPECT_EQ(rgbOf(renderer_->pixelAt(12, 5)), rgbOf(stage_->color())) << "and then nothing";

    wide->setX(-40);
    drawFrame();
    // Picture x 80..200 shows at stage x 0..60: the red half ends at stage x 10.
    EXPECT_EQ(rgbOf(renderer_->pixelAt(5, 5)), 0xFF0000u);
    EXPECT_EQ(rgbOf(renderer_->pixelAt(15, 5)), 0x0000FFu);
    EXPECT_EQ(rgbOf(renderer_->pixelAt(58, 5)), 0x0000FFu);
    // Exactly the 120 columns now shown; the 20 uploaded for the earlier position are not counted
    // on top.
    EXPECT_EQ(renderer_->uploadedBytes(), 120u * 20u * 4u);

    // The left edge at 100 is beyond the clip's right edge at 64, so the upload of the frame
    // before must go too.
    wide->setX(100);
    drawFrame();
    EXPECT_EQ(renderer_->uploadedBytes(), 0u) << "outside the clip nothing is uploaded";
}

// Compares the size probeFile reports with the size after a full decode. The fixed width of 30
// catches the case where both are wrong in the same way.
TEST(PictureHeaderFiles, ThePngAndJpegWrittenBySdlImageMeasureAsTheyDecode) {
    PictureFolder folder;
    folder.write("a.png", 30, 20, 0xFF102030, 0xFF405060);
    SDL_Surface* surface = IMG_Load((folder.path / "a.png").string().c_str());
    ASSERT_NE(surface, nullptr);
    // The JPEG is made from the PNG just loaded, so both files hold the same 30 x 20 picture.
    // IMG_SaveJPG returns 0 on success.
    ASSERT_EQ(IMG_SaveJPG(surface, (folder.path / "a.jpg").string().c_str(), 80), 0);
    SDL_FreeSurface(surface);
    sdl::SdlImageDecoder decoder;
    for (const char* name : {"a.png", "a.jpg"}) {
        auto size = decoder.probeFile(folder.path / name);
        ASSERT_TRUE(size.has_value()) << name;
        auto decoded = decoder.decodeFile(folder.path / name);
        ASSERT_NE(decoded, nullptr) << name;
        EXPECT_EQ(size->width, decoded->width()) << name;
        EXPECT_EQ(size->height, decoded->height()) << name;
        EXPECT_EQ(size->width, 30) << name;
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is probed.
    std::ofstream(folder.path / "fake.png") << "not a picture";
    debug::LogCapture log;
    // Neither a file with other contents nor an absent one gives a size: the result is empty, not
    // 0 x 0.
    EXPECT_FALSE(decoder.probeFile(folder.path / "fake.png").has_value());
    EXPECT_FALSE(decoder.probeFile(folder.path / "missing.png").has_value());
}
