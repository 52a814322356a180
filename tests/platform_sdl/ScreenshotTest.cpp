/*
 * Draws scenes into an offscreen renderer with the generated art and a real font, then checks them
 * by reading back single pixels. The fixture installs the text measurer before any text node is
 * made and shares one font library between measuring and drawing. One test lays out many kinds of
 * node in a single frame and samples points worked out from their positions, another checks only
 * the layout of a text, and the last compares a renderer that redraws in part with one that does
 * not.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

#include "SdlTestAssets.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/RenderTexture.h"
#include "platform/gpu/Sprite3D.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TtfTextMeasurer.h"

using namespace platform;
using namespace platform::gpu;

namespace {

// Red, green and blue all differ here, so a grey pixel can never be mistaken for the background.
// It has no alpha, so pixels go through rgb() before they are compared with it.
constexpr std::uint32_t BACKGROUND = 0x1E5E3A;

std::uint32_t rgb(std::uint32_t argb) {
    return argb & 0xFFFFFF;
}
// The channel helpers return int, so a difference such as red(p) - 0x2A can go below zero before
// std::abs instead of wrapping round.
int red(std::uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xFF);
}
int green(std::uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xFF);
}
int blue(std::uint32_t argb) {
    return static_cast<int>(argb & 0xFF);
}

// Loads the art and the fonts anew for each test. The renderer has the size of the stages drawn in
// it, so stage positions are pixel positions.
class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = sdltest::fonts();
        // The measurer is global to the process. It uses the same fonts as the renderer, so lines
        // are laid out with the widths they are drawn with.
        TextMeasurer::install(std::make_shared<sdl::TtfTextMeasurer>(fonts_));
        assets_ = sdltest::loadedAssets();
        renderer_ = sdl::OffscreenRenderer::create(1365, 768, fonts_);
        ASSERT_NE(renderer_, nullptr);
    }
    // Takes the measurer out again, so that no later test measures with this fixture's fonts.
    void TearDown() override { TextMeasurer::install(nullptr); }

    Texture tex(const char* name) {
        // A missing picture fails the test but does not stop it: a single magenta pixel is
        // returned, and the rest of the scene can still be drawn. ASSERT could not be used here,
        // as it needs a function returning void.
        auto texture = assets_->getTexture(name);
        EXPECT_TRUE(texture.has_value()) << name << " is missing from the generated art";
        return texture.value_or(Texture::fromColor(1, 1, 0xFFFF00FF));
    }

    // A big face put together the way the card skin does it.
    std::shared_ptr<Container> face(int value, int suit) {
        auto card = Container::create();
        // Suits 0 and 1 are red, 2 and 3 black. Values run from 2 to 14, and each list starts at
        // value 2, hence the `value - 2` below.
        bool isRed = suit < 2;
        auto bg = Image::create(tex("CardBg0000"));
        bg->setPosition(-2, -2);
        card->addChild(bg);
        auto pictures = assets_->getTextures(isRed ? "Red" : "Black");
        // A 14 has a picture of its own for each suit: suits 0 and 2 take index 12, suits 1 and 3
        // take index 13. Other values share one picture per colour, so face(7, 0) and face(7, 1)
        // both use index 5. at() throws if a list is too short, which fails the test.
        int index = (suit % 2 == 1 && value == 14) ? 13 : value - 2;
        auto picture = Image::create(pictures.at(static_cast<size_t>(index)));
        picture->setPosition(7, value == 11 ? 30 : 40);
        card->addChild(picture);
        auto corner = Image::create(assets_->getTextures(isRed ? "RedSmall" : "BlackSmall")
                                        .at(static_cast<size_t>(value - 2)));
        corner->setPosition(5, 5);
        card->addChild(corner);
        auto sign = Image::create(assets_->getTextures("Suit").at(static_cast<size_t>(suit)));
        sign->setPosition(68, 6);
        card->addChild(sign);
        return card;
    }

    std::shared_ptr<sdl::FontLibrary> fonts_;
    std::unique_ptr<assets::AssetManager> assets_;
    std::unique_ptr<sdl::OffscreenRenderer> renderer_;
};

}  // namespace

TEST_F(Screenshot, ASceneWithEveryKindOfNodeDrawsWhereItShould) {
    auto stage = Stage::create(1365, 768);
    // The stage is black and the quad covers all of it, so a pixel of BACKGROUND proves that the
    // quad was drawn. It is added first, since later children are drawn over earlier ones.
    stage->setColor(0x000000);
    stage->addChild(Quad::create(1365, 768, BACKGROUND));

    // A row of faces and the five saloon backs.
    auto row = Container::create("row");
    row->setPosition(40, 40);
    for (int i = 0; i < 8; ++i) {
        // Values 7 to 14 with the suits in turn; the last card, i = 7, is value 14 of suit 3 and
        // takes the extra picture.
        auto card = face(7 + i, i % 4);
        card->setX(static_cast<float>(i) * 100);
        row->addChild(card);
    }
    stage->addChild(row);
    for (int saloon = 0; saloon < 5; ++saloon) {
        auto back = Image::create(assets_->getTextures("Decks").at(static_cast<size_t>(saloon)));
        back->setPosition(40 + static_cast<float>(saloon) * 100, 200);
        // Index 3 is the fourth back. Its neighbour at index 2 stays in colour for the comparison
        // further down.
        if (saloon == 3) {
            back->setColorMatrix(ColorMatrix::greyscale());  // the locked-saloon grey-out
        }
        stage->addChild(back);
    }

    // Text with a stroke and a drop shadow.
    auto title = TextField::create(600, 60, "Race Klondike", {"", 40, true});
    title->setColor(0xFFFFFF);
    title->setFilters({TextFilter::stroke(0x000000, 2), TextFilter::dropShadow(4, 45, 0x000000)});
    title->setPosition(600, 200);
    stage->addChild(title);

    // A nine-slice panel with a label shrunk to fit.
    auto panel = NineSliceImage::create(tex("PanelBg0000"), {30, 30, 60, 60});
    panel->setSize(300, 150);
    panel->setPosition(40, 400);
    stage->addChild(panel);
    auto label = TextField::create(260, 40, "A label far too long for its box", {"", 40, false});
    label->setAutoScale(true);
    label->setColor(0xFFFF66);
    label->setFilters({TextFilter::glow(0x000000, 1, 2, 2, 3)});
    label->setPosition(60, 455);
    stage->addChild(label);

    // A render texture holding a blue square and a face, shown turned.
    auto target = RenderTexture::create(120, 160);
    auto square = Quad::create(40, 40, 0x0000FF);
    // The nodes drawn into the target are never added to the stage. The face comes second and
    // starts near (20, 20), so the square's upper left corner stays uncovered: stage pixel (425,
    // 405) is texture pixel (5, 5), still blue.
    target->draw(*square);
    auto rtFace = face(14, 3);
    rtFace->setPosition(20, 20);
    target->draw(*rtFace);
    auto shown = Image::create(target->texture());
    shown->setPosition(420, 400);
    stage->addChild(shown);
    auto turned = Image::create(target->texture());
    // The pivot is the middle of the 120 x 160 texture, so the position gives where that middle
    // lands, and the turn of 22.5 degrees is made about it.
    turned->setPivotX(60);
    turned->setPivotY(80);
    turned->setPosition(680, 480);
    turned->setRotation(std::numbers::pi_v<float> / 8);
    stage->addChild(turned);

    // A clipped container: only the left half of its back shows.
    auto clipped = Container::create("clipped");
    clipped->setPosition(800, 400);
    // The clip is in the container's own coordinates: 45 wide from x 800, it ends at stage x 845.
    // The samples at 820 and 870 lie on either side of that edge.
    clipped->setClipRect(Rectangle{0, 0, 45, 125});
    clipped->addChild(Image::create(tex("Decks0000")));
    stage->addChild(clipped);

    // A card flipping half way, a spinner clip and a marker quad.
    auto flip = Sprite3D::create();
    flip->addChild(Image::create(tex("Decks0001")));
    // The back is 90 wide, so it turns about its middle. At 60 degrees the cosine is 0.5, and each
    // side reaches about 45 * 0.5 = 22 pixels from x 1000: 15 is still on the card, 30 is not.
    flip->setPivotX(45);
    flip->setPosition(1000, 400);
    flip->setRotationY(std::numbers::pi_v<float> / 3);
    stage->addChild(flip);
    auto spinner = MovieClip::create(assets_->getTextures("ConnectPreloader"), 12);
    spinner->setPosition(1150, 420);
    // Nothing here runs a clock, so the clip is moved on by hand.
    spinner->advanceTime(0.25);
    stage->addChild(spinner);
    // addChild returns the child it was given, so the position is set on the quad and not on the
    // stage.
    stage->addChild(Quad::create(20, 20, 0xFF0000)).setPosition(1300, 700);

    // The first call draws and clears the stage's dirty mark, which is why the second has nothing
    // to do and returns false.
    ASSERT_TRUE(stage->renderIfDirty(*renderer_));
    EXPECT_FALSE(stage->renderIfDirty(*renderer_)) << "an unchanged scene is not drawn again";

    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    // The picture stays in the build folder after the test, to be looked at. Loading it back
    // checks that the file is readable and has the full size.
    auto file = dir / "gpu-scene.png";
    ASSERT_TRUE(renderer_->savePng(file));
    SDL_Surface* saved = IMG_Load(file.string().c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 1365);
    EXPECT_EQ(saved->h, 768);
    SDL_FreeSurface(saved);

    auto& r = *renderer_;
    EXPECT_EQ(rgb(r.pixelAt(5, 5)), BACKGROUND) << "background";
    EXPECT_EQ(rgb(r.pixelAt(1310, 710)), 0xFF0000u) << "marker quad";
    // The point (45, 20) within the card is left of the suit sign at x 68 and above the large
    // picture at y 40, so only the card's white shows.
    EXPECT_EQ(rgb(r.pixelAt(40 + 45, 40 + 20)), 0xFFFFFFu) << "white face of the first card";

    // The saloon 4 back is red; greyed, its colour channels are equal.
    std::uint32_t plain = r.pixelAt(40 + 2 * 100 + 6, 230);
    // Both samples are taken at the same spot of their backs, 6 pixels in and 30 down.
    std::uint32_t grey = r.pixelAt(40 + 3 * 100 + 6, 230);
    EXPECT_GT(blue(plain), red(plain)) << "the saloon 3 back is not grey";
    EXPECT_NEAR(red(grey), green(grey), 2) << "greyed back";
    EXPECT_NEAR(green(grey), blue(grey), 2) << "greyed back";
    EXPECT_NE(rgb(grey), BACKGROUND);

    EXPECT_EQ(rgb(r.pixelAt(425, 405)), 0x0000FFu) << "the render texture's square";
    EXPECT_EQ(rgb(r.pixelAt(800 + 70, 460)), BACKGROUND) << "clipped away";
    EXPECT_NE(rgb(r.pixelAt(800 + 20, 460)), BACKGROUND) << "inside the clip";
    EXPECT_EQ(rgb(r.pixelAt(1000 + 30, 460)), BACKGROUND) << "the flipping card is narrower";
    EXPECT_EQ(rgb(r.pixelAt(1000 - 30, 460)), BACKGROUND) << "on both sides of its pivot";
    EXPECT_NE(rgb(r.pixelAt(1000 + 15, 460)), BACKGROUND) << "half of it remains";

    // The loops cover exactly the title's 600 x 60 box. Only exact white and exact black count, so
    // blended edge pixels are left out, and the background quad hides the black stage, so it adds
    // nothing.
    int white = 0, black = 0;
    for (int y = 200; y < 260; ++y) {
        for (int x = 600; x < 1200; ++x) {
            std::uint32_t p = rgb(r.pixelAt(x, y));
            white += p == 0xFFFFFF;
            black += p == 0x000000;
        }
    }
    EXPECT_GT(white, 200) << "the title's letters";
    EXPECT_GT(black, 200) << "the title's stroke and shadow under it";

    std::uint32_t panelCentre = r.pixelAt(40 + 150, 400 + 30);
    EXPECT_LT(std::abs(red(panelCentre) - 0x2A), 8) << "the stretched panel centre";
}

TEST_F(Screenshot, TextMeasuredWithTheRealFontShrinksToFit) {
    auto label = TextField::create(120, 30, "Connecting you to the world...", {"", 30, false});
    label->setAutoScale(true);
    // With wrapping off the text has to stay on one line, so shrinking the font is the only way
    // left to fit the box.
    label->setWordWrap(false);
    const TextLayout& layout = label->layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_LT(layout.format.size, 30);
    EXPECT_LE(layout.lines[0].width, 120);
    // Holds only if letters are measured one by one with the font; a fixed width per letter would
    // make both lines equal.
    EXPECT_GT(TextMeasurer::current().lineWidth({"", 20, false}, "WWW"),
              TextMeasurer::current().lineWidth({"", 20, false}, "iii"))
        << "a proportional font";
}

namespace {

// A table-like stage: a background, rows of cards, a text, and a small
// marker that moves as a dragged card or a tutorial finger does.
struct PartialScene {
    std::shared_ptr<Stage> stage = Stage::create(1365, 768);
    std::shared_ptr<Quad> marker = Quad::create(40, 60, 0xFFCC00);
    std::shared_ptr<TextField> label = TextField::create(300, 40, "Tap an ace");

    // Card columns are 105 apart and rows only 25, so the 120 tall cards overlap. The marker is
    // added last and lies on top; where it leaves, a redraw has to bring back several layers in
    // the right order. The cards end at y 280 + 100 + 120 = 500, clear of the label at 600.
    PartialScene() {
        stage->setColor(BACKGROUND);
        for (int column = 0; column < 7; ++column) {
            for (int row = 0; row < 5; ++row) {
                auto card = Quad::create(90, 120, row % 2 == 0 ? 0xFFFFFF : 0x2040A0);
                card->setPosition(static_cast<float>(300 + column * 105),
                                  static_cast<float>(280 + row * 25));
                stage->addChild(card);
            }
        }
        label->setPosition(500, 600);
        stage->addChild(label);
        marker->setPosition(400, 300);
        stage->addChild(marker);
    }
};

}  // namespace

// A frame redrawn in part leaves the same pixels as the frame drawn whole,
// and it draws only around what moved; a frame asked for with nothing
// changed (an exposed window) is drawn whole.
TEST_F(Screenshot, APartialRedrawLeavesThePixelsOfAWholeOne) {
    PartialScene scene;
    // Switched on for this renderer only; the reference made below never gets it.
    renderer_->setPartialRedraw(true);
    scene.stage->render(*renderer_);
    const std::uint64_t whole = 1365u * 768u;
    // There is no earlier frame to keep pixels from yet.
    EXPECT_EQ(renderer_->lastDrawnPixels(), whole) << "the first frame must be drawn whole";

    auto reference = sdl::OffscreenRenderer::create(1365, 768, fonts_);
    ASSERT_NE(reference, nullptr);
    // The steps run in order on one scene and build on each other: the second move starts where
    // the first ended, and the marker is hidden at its last place.
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"the marker moves over the cards", [&] { scene.marker->setPosition(460, 330); }},
        {"the marker moves again", [&] { scene.marker->setPosition(470, 338); }},
        {"the text changes", [&] { scene.label->setText("Tap the other ace"); }},
        {"the marker goes", [&] { scene.marker->setVisible(false); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        scene.stage->render(*renderer_);
        // The limit is 1048320 / 4 = 262080 pixels. The first move, from (400, 300) to (460, 330)
        // with a 40 x 60 marker, spans only 100 x 90 = 9000.
        EXPECT_LT(renderer_->lastDrawnPixels(), whole / 4) << "the small change redrew too much";
        scene.stage->render(*reference);
        // Each pixel is compared with its alpha, but only counted, so a bad step gives one failure
        // with a number instead of thousands.
        int differing = 0;
        for (int y = 0; y < 768; y += 1) {
            for (int x = 0; x < 1365; x += 1) {
                differing += renderer_->pixelAt(x, y) != reference->pixelAt(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "pixels of the partial redraw differ from a whole one";
    }
    // Marks the stage although no node has changed since the last step.
    scene.stage->markDirty();
    scene.stage->render(*renderer_);
    EXPECT_EQ(renderer_->lastDrawnPixels(), whole) << "a frame with no change was not drawn whole";
}
