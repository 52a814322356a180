#include <gtest/gtest.h>

#include <filesystem>

#include "TableFixture.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "ui/gpu/UiContext.h"

namespace {

using engine::table::CardVO;

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// Both players' tables on the generated card art, drawn by the offscreen renderer.
class TableScreenshotTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        tabletest::TableFixture::SetUp();
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "cards.xml");
        art_->enqueue(assetDir() / "cards.png");
        art_->loadQueue({});
        ui::gpu::UiContext::services().assets = art_.get();
        screens::game::cards::GpuCardSkin::init(*art_, tweens);
        renderer_ = platform::sdl::OffscreenRenderer::create(1365, 768, fonts_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        tabletest::TableFixture::TearDown();
        platform::gpu::TextMeasurer::install(nullptr);
    }

    // A pixel's red, green and blue.
    struct Rgb {
        int r, g, b;
    };
    Rgb at(float x, float y) const {
        std::uint32_t p = renderer_->pixelAt(static_cast<int>(x), static_cast<int>(y));
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

    // Takes the dealt cards of the foundation's suit out of their decks and
    // puts them, face up, on the foundation (1 to 4), so no card is shown twice.
    static void moveToFoundation(engine::table::TableModel& table, int foundation,
                                 const std::vector<int>& values) {
        auto target = table.foundation(static_cast<std::size_t>(foundation - 1)).get();
        for (int value : values) {
            for (const auto& deck : table.decks()) {
                if (deck == target) {
                    continue;
                }
                engine::table::CardPtr found;
                for (const auto& card : deck->cards) {
                    if (card->value.get() == value && card->suit.get() == target->suit()) {
                        found = card;
                    }
                }
                if (found) {
                    deck->removeCard(found);
                    found->visible = true;
                    target->addLast(found);
                    break;
                }
            }
        }
    }

    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
};

TEST_F(TableScreenshotTest, DealtTableWithBothPlayersFoundations) {
    ASSERT_TRUE(art_->getTexture("CardBg0000").has_value()) << "the generated card art is missing";
    engine.dealNoSend(1234);
    // Some cards on the foundations of both players, and a drawn waste.
    moveToFoundation(model(), 1, {CardVO::ACE, 2, 3});
    moveToFoundation(model(), 3, {CardVO::ACE});
    auto& theirs = *engine.model.opponentTableModel.get();
    moveToFoundation(theirs, 1, {CardVO::ACE, 2, 3, 4, 5});
    moveToFoundation(theirs, 2, {CardVO::ACE, 2});
    moveToFoundation(theirs, 4, {CardVO::ACE});
    for (std::size_t i = 0; i < engine::table::TableModel::COLUMN_COUNT; ++i) {
        if (auto top = model().column(i).get()->getLastCard()) {
            top->visible = true;
        }
    }

    auto background = platform::gpu::Quad::create(1365, 768, 0x1B6B3A);
    stage->addChildAt(background, 0);
    host->setPosition(312, 40);
    makeTable();
    makeOpponentTable();
    advance(0.3);
    tap(*table->view()->stockButton());
    advance(1.0);
    ASSERT_EQ(model().waste.get()->numCards(), 2u);

    stage->render(*renderer_);
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer_->savePng(dir / "card-table-1365x768.png"));

    auto place = [&](const screens::game::decks::DeckView& view, float dx, float dy) {
        platform::gpu::Rectangle box = view.view()->getBounds(stage.get());
        return std::pair<float, float>{box.x + dx, box.y + dy};
    };
    // A face: white card background left of the big picture.
    auto [faceX, faceY] = place(deck(2), 3, 100);
    Rgb face = at(faceX, faceY);
    EXPECT_GT(face.r, 0xE0);
    EXPECT_GT(face.g, 0xE0);
    EXPECT_GT(face.b, 0xE0);
    // The first column's single card is face up; the seventh's top is too,
    // and its cards under it show backs (saloon s1: blue).
    auto [backX, backY] = place(deck(12), 45, 8);
    Rgb back = at(backX, backY);
    EXPECT_GT(back.b, back.r + 40) << "a blue back at the top of the seventh column";
    // The stock shows backs at its place.
    // (Hidden card views still count in the deck's bounds: take the top shown one.)
    platform::gpu::Rectangle shown = deck(0).cardViews().at(3)->getBounds(stage.get());
    float stockX = shown.x + 16, stockY = shown.y + 22;
    Rgb stockBack = at(stockX, stockY);
    EXPECT_GT(stockBack.b, stockBack.r + 40);
    // Between the decks: the green table.
    auto [gapX, gapY] = place(deck(6), 95, 60);
    Rgb gap = at(gapX, gapY);
    EXPECT_GT(gap.g, gap.r + 40);
    // The opponent's small foundations: white small faces above the waste.
    auto [smallX, smallY] = place(*opponent->decks()[0], 40, 55);
    Rgb small = at(smallX, smallY);
    EXPECT_GT(small.r, 0xE0);
    EXPECT_GT(small.g, 0xE0);
    // The empty slot of the opponent's third foundation is darker than a face.
    auto [slotX, slotY] = place(*opponent->decks()[2], 24, 33);
    Rgb slot = at(slotX, slotY);
    EXPECT_LT(slot.r, 0xC0);
}

TEST_F(TableScreenshotTest, DraggedRunIsOneGhostUnderTheFinger) {
    ASSERT_TRUE(art_->getTexture("CardBg0000").has_value()) << "the generated card art is missing";
    engine.dealNoSend(1234);
    auto background = platform::gpu::Quad::create(1365, 768, 0x1B6B3A);
    stage->addChildAt(background, 0);
    host->setPosition(312, 40);
    makeTable();
    advance(0.3);
    const auto& top = *deck(12).cardViews().back();
    platform::gpu::Point from = top.localToGlobal({45, 20});
    platform::gpu::Point to{from.x - 250, from.y + 150};
    stage->touch(platform::gpu::TouchPhase::Began, from);
    for (int i = 1; i <= 8; ++i) {
        stage->touch(platform::gpu::TouchPhase::Moved,
                     {from.x + (to.x - from.x) * static_cast<float>(i) / 8,
                      from.y + (to.y - from.y) * static_cast<float>(i) / 8});
        advance(1.0 / 60);
    }
    advance(0.1);
    ASSERT_EQ(manager->gpuContainer()->numChildren(), 1u) << "the ghost is in the drag layer";
    stage->render(*renderer_);
    auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer_->savePng(dir / "card-table-drag.png"));
    // The ghost's face lies centred on the finger; the column's place shows
    // the card under the dragged one.
    Rgb ghost = at(to.x - 30, to.y);
    EXPECT_GT(ghost.r, 0xE0);
    EXPECT_GT(ghost.g, 0xE0);
    EXPECT_FALSE(top.visible()) << "the dragged card's own view is hidden";
    stage->touch(platform::gpu::TouchPhase::Ended, to);
    advance(0.5);
    EXPECT_TRUE(stage->touchable());
}

}  // namespace
