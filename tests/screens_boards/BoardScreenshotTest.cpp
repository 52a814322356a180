// The leaderboard and the friend board drawn on the generated art by the
// offscreen renderer, written under test-output for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/core/events/RemoteEvent.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "platform/gpu/Quad.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/shop/boards/FriendsView.h"
#include "screens/shop/boards/Leaderboard.h"
#include "screens/shop/promo/PromotionPanel.h"
#include "screens/shop/sale/SalePanel.h"
#include "services/web/RemoteRequest.h"
#include "ui/UiFixture.h"
#include "ui/gpu/ImageLoader.h"

namespace {

using nlohmann::json;

// GAME_BINARY_DIR is the build directory, given at compile time; the font and the generated art
// must be there before these tests run.
std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

json userRecord(const std::string& id, const std::string& name, double wins, int coins,
                const std::string& country) {
    return {
        {"userId", id}, {"userName", name}, {"wins", wins}, {"coins", coins}, {"country", country}};
}

// Runs the panels with a real font and decoded art. Each test fills the model or plays a reply,
// lets the clock run, then draws the stage to a picture with shoot(). Remote calls are caught and
// answered by hand.
class BoardScreenshotTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        // One FontLibrary serves both the measurer and the renderer, so text is laid out with the
        // same font it is drawn with. The measurer is installed globally, which is why TearDown
        // takes it out again.
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "main");
        art_->enqueue(assetDir() / "embedded");
        art_->enqueue(assetDir() / "backgrounds" / "lb");
        art_->loadQueue({});
        // UiContext gets a bare pointer while art_ keeps ownership, so the panels may use the art
        // only as long as the fixture lives.
        ui::gpu::UiContext::services().assets = art_.get();
        // The tests repeat this stage size, 1365 by 768, in their expected positions; a change
        // here has to be made there too.
        renderer_ = platform::sdl::OffscreenRenderer::create(1365, 768, fonts_);
        ASSERT_NE(renderer_, nullptr);
        dictionary = {{"leaderboard", "Leaderboard"},
                      {"friend_board", "Friend Board"},
                      {"leaderboard_top", "Top 50:"},
                      {"leaderboard_your_rank", "Your Rank:"},
                      {"lbd_daily", "DAILY"},
                      {"lbd_allTime", "ALL TIME"},
                      {"lbd_hallOfFame", "HALL OF FAME"},
                      {"wins", "Wins"},
                      {"coins", "Coins"},
                      {"lbd_global", "GLOBAL"},
                      {"lbd_hallOfFame_yesterdaysWinner", "Yesterday's Winner"},
                      {"lbd_noWinsMessage", "You need at least 1 Win to be Ranked."}};
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = "me";
        player->username = "Marta_7";
        player->language = "en_GB";
        player->wins = 31;
        player->coins = 18250;
        // Four daily wins place the player between p2 with 5 and m1 with 3 in the daily board
        // below.
        player->dailyWins = 4;
        core->gameModel()->player = player;
        auto params = std::make_shared<frame::vos::LaunchParams>();
        params->leaderboardApi = "http://127.0.0.1:9/lb/board";
        params->lbhistoryApi = "http://127.0.0.1:9/lb/history";
        core->gameModel()->launchParams = params;
        subscriptions.add(core->listen(
            frame::core::events::RemoteEvent::CALL, [this](platform::mvc::Event& event) {
                if (auto* call = event.dataAs<services::web::RemoteCall>()) {
                    calls.push_back(*call);
                }
            }));
    }
    // The base fixture comes down first, while the measurer is still installed for whatever is
    // taken apart there.
    void TearDown() override {
        uitest::UiFixture::TearDown();
        platform::gpu::TextMeasurer::install(nullptr);
    }
    // Draws the stage as it stands, without moving the clock, so callers advance first to let
    // movements finish. A failed save ends only this helper, not the calling test, because
    // ASSERT_TRUE returns from the function it stands in.
    void shoot(const std::string& name) {
        gpuRoot->render(*renderer_);
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(renderer_->savePng(dir / name));
    }

    // Members are destroyed from last to first, so the renderer goes before the art and this
    // handle on the fonts.
    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
    std::vector<services::web::RemoteCall> calls;
};

TEST_F(BoardScreenshotTest, LeaderboardWithTheTopListAndThePlayersWindow) {
    ASSERT_TRUE(art_->getTexture("LbItemDef0000").has_value())
        << "the generated board art is missing";
    auto board = std::make_shared<screens::shop::boards::Leaderboard>("https://graph.example");
    open(board);
    advance(0.4);
    ASSERT_EQ(calls.size(), 1u);
    const char* names[] = {"Lena_1", "Omar_2", "Kenji_3", "Sofia_4", "Jonas_5", "Amara_6"};
    const char* countries[] = {"de", "eg", "jp", "it", "se", "ng"};
    json top = json::array();
    for (int i = 0; i < 6; ++i) {
        // Wins fall by 3 and coins by 700 a row, from 40 to 25 and from 9000 to 5500, so the list
        // arrives already in order.
        top.push_back(userRecord("t" + std::to_string(i), names[i], 40 - 3 * i, 9000 - 700 * i,
                                 countries[i]));
    }
    json plus = json::array(
        {userRecord("p1", "Ivan_9", 6, 0, "ru"), userRecord("p2", "Chloe_8", 5, 0, "fr")});
    json minus = json::array(
        {userRecord("m1", "Diego_4", 3, 0, "es"), userRecord("m2", "Anna_2", 2, 0, "pl")});
    // At rank 14, two neighbours on each side fill the five rows of the window with ranks 12 to
    // 16.
    calls[0].callback(json{{"leaderboard", top},
                           {"user_plus", plus},
                           {"user_minus", minus},
                           {"user_rank", 14},
                           {"user_data", {{"wins", 4}, {"coins", 350}}}}
                          .dump());
    advance(0.5);
    ASSERT_EQ(board->view()->list(1)->rows().size(), 5u);
    shoot("leaderboard-daily.png");

    board->navigateClickHandler("lbd_hallOfFame");
    ASSERT_EQ(calls.size(), 2u);
    calls[1].callback(
        json{{"result", "success"},
             {"lastwin_wins", userRecord("w", "Lena_1", 21, 0, "de")},
             {"lastwin_coins", userRecord("c", "Omar_2", 0, 12400, "eg")},
             {"history_wins", json::array({userRecord("w", "Lena_1", 21, 0, "de"),
                                           userRecord("x", "Kenji_3", 17, 0, "jp")})},
             {"history_coins", json::array({userRecord("c", "Omar_2", 0, 12400, "eg")})}}
            .dump());
    advance(0.5);
    shoot("leaderboard-hall-of-fame.png");
}

TEST_F(BoardScreenshotTest, FriendBoardSideBySide) {
    std::vector<frame::vos::UserPtr> friends;
    const char* names[] = {"Paul_1", "Rita_2", "Hugo_3", "Nina_4"};
    for (int i = 0; i < 4; ++i) {
        auto friendUser = std::make_shared<frame::vos::UserVO>();
        friendUser->userId = "f" + std::to_string(i);
        friendUser->username = names[i];
        friendUser->language = i % 2 == 0 ? "en_US" : "fr_FR";
        // Wins rise (7, 17, 27, 37) while coins fall (25000, 19000, 13000, 7000), so the two lists
        // run in opposite orders. The player's 31 wins come second and the 18250 coins third.
        friendUser->wins = 10 * i + 7;
        friendUser->coins = 25000 - 6000 * i;
        friends.push_back(friendUser);
    }
    core->gameModel()->playingFriends = friends;
    core->gameModel()->onlineFriends = std::vector<json>{{{"userId", "f1"}}};
    auto board = std::make_shared<screens::shop::boards::FriendsView>();
    open(board);
    // This goes past the second for which the friend board shows its spinner, so the lists are in
    // the picture.
    advance(1.5);
    shoot("friend-board.png");
    // Landscape: both lists side by side under their titles, no tabs, the
    // large header, and the close button in the top-right corner.
    auto* view = board->view();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 2; ++i) {
        const auto* list = view->list(i);
        EXPECT_TRUE(list->visible()) << "list " << i;
        EXPECT_FLOAT_EQ(list->x(), i == 0 ? 10 : 517) << "list " << i;
        EXPECT_FLOAT_EQ(list->y(), 220) << "list " << i;
        EXPECT_FALSE(view->btns()[static_cast<std::size_t>(i)]->visible()) << "tab " << i;
    }
    ASSERT_NE(view->header(), nullptr);
    EXPECT_FLOAT_EQ(view->header()->format().size, 95);
    ASSERT_NE(board->gpuView->closeBtn(), nullptr);
    // The close button's place is counted from the right edge: 1365 - 75 = 1290.
    EXPECT_FLOAT_EQ(board->gpuView->closeBtn()->x(), 1365 - 75);
    EXPECT_FLOAT_EQ(board->gpuView->closeBtn()->y(), 10);
}

// Answers every picture at once with a drawn game picture.
class PaintedImages final : public ui::gpu::ImageLoader {
public:
    // Calls done before returning, so a test need not wait for a picture. An address with "_L"
    // gives 400 by 300, any other 300 by 400, in one opaque green that the popup test looks for.
    void load(const std::string&, const std::string& address, Done done) override {
        const bool landscape = address.find("_L") != std::string::npos;
        done(platform::gpu::Texture::fromColor(landscape ? 400 : 300, landscape ? 300 : 400,
                                               0xFF2E7D32));
    }
    void forget(const std::string&) override {}
};

TEST_F(BoardScreenshotTest, CrossPromotionPopup) {
    PaintedImages images;
    // UiContext holds only the address of this local object, so it is set back to null at the end
    // of the test.
    ui::gpu::UiContext::services().images = &images;
    dictionary["promotion_title"] = "MORE GAMES";
    dictionary["play"] = "PLAY";
    // The picture addresses matter here only for their "_L" or "_P", which decides the shape
    // PaintedImages draws. Nothing is fetched from them.
    json list = {{"gamesOrder", {"spider"}},
                 {"gamesList",
                  {{"spider",
                    {{"googleUrl", "https://apps.example.com/android/spider"},
                     {"iosUrl", "https://apps.example.com/ios/spider"},
                     {"picBig", "http://127.0.0.1:9/p_P.png"},
                     {"picLgW", "http://127.0.0.1:9/p_L.png"},
                     {"picMed", "http://127.0.0.1:9/p_P.png"},
                     {"picMedW", "http://127.0.0.1:9/p_L.png"},
                     {"picSmall", "http://127.0.0.1:9/p_P.png"},
                     {"picSmW", "http://127.0.0.1:9/p_L.png"}}}}}};
    // The game list is kept in statics of PromotionPanel, not in a panel object, so it is
    // registered before the panel is made and cleared by resetStatics() at the end.
    screens::shop::promo::PromotionPanel::registerPromoData(list);
    advance(1.1);
    // The backdrop is added before the panel opens, so that it lies behind it. Its 0x2E9E4F
    // differs from the picture's 0x2E7D32, so the pixel check cannot mistake one for the other.
    gpuLayer("GPU_panelsContainer").addChild(platform::gpu::Quad::create(1365, 768, 0x2E9E4F));
    auto panel = std::make_shared<screens::shop::promo::PromotionPanel>(
        screens::shop::promo::PromotionServices{[](const std::string&) {},
                                                [] { return "Android"; }});
    open(panel);
    advance(0.5);
    shoot("cross-promotion.png");
    // The game's landscape picture fills the clip's width, with PLAY under it
    // on the body's lower edge, the whole popup centred on the stage.
    auto* view = panel->view();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->shownPicture(), nullptr) << "the game's picture is not shown";
    EXPECT_EQ(view->shownPicture(), screens::shop::promo::PromotionPanel::loaderL());
    // Each button's position is relative to its own parent, so both corners are turned into stage
    // coordinates before they are compared.
    const auto play = view->playButton()->localToGlobal({0, 0});
    const auto area = view->pictureButton()->localToGlobal({0, 0});
    EXPECT_GT(play.y, area.y) << "PLAY stands under the picture";
    const auto* playButton = view->playButton();
    // Half the button's width from its left edge gives its middle; the middle of the stage is
    // 682.5, with 2 pixels allowed.
    const auto playMid = playButton->localToGlobal({playButton->width() / 2, 0});
    EXPECT_NEAR(playMid.x, 1365 / 2.0, 2) << "the popup is not centred";
    // Samples the middle column 40 pixels below the top of the picture's area. The mask drops the
    // top byte, so only the colour is compared with the green from PaintedImages.
    EXPECT_EQ(renderer_->pixelAt(1365 / 2, static_cast<int>(area.y) + 40) & 0xFFFFFF, 0x2E7D32u)
        << "the picture is not drawn in its area";
    screens::shop::promo::PromotionPanel::resetStatics();
    ui::gpu::UiContext::services().images = nullptr;
}

// Gives every product the same price and ignores purchases and loading, so the offer can be drawn
// without a shop behind it.
class PricedStore final : public screens::shop::sale::SaleStore {
public:
    std::string priceDisplay(const std::string&) const override { return "$2.99"; }
    void purchaseProduct(const std::string&) override {}
    void loadProductsIfNeeded() override {}
};

TEST_F(BoardScreenshotTest, NewcomerOffer) {
    dictionary["sale_title"] = "BONUS OFFER";
    dictionary["sale_info"] = "New player special!";
    dictionary["sale_limit"] = "This is a one time deal only";
    dictionary["buy_now"] = "BUY NOW";
    dictionary["tickets"] = "Tickets";
    dictionary["coins"] = "Coins";
    core->gameModel()->launchParams.get()->introPackageOn = true;
    gpuLayer("GPU_panelsContainer").addChild(platform::gpu::Quad::create(1365, 768, 0x2E9E4F));
    PricedStore store;
    auto offer = std::make_shared<screens::shop::sale::SalePanel>(
        store, [] { return false; }, platform::gpu::Point{1200, 700});
    open(offer);
    // The 0.6 seconds let the zoom end. The positions checked below are those at full size, which
    // the scale of 1 confirms.
    advance(0.6);
    shoot("newcomer-offer.png");
    auto* view = offer->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ticketsText()->text(), "3");
    EXPECT_EQ(view->coinsText()->text(), "7000");
    EXPECT_FLOAT_EQ(offer->gpuView->scaleX(), 1) << "the offer has zoomed in";
    // The content sits 100 pixels below the vertical centre: at a height of 400 its y would be
    // (768 - 400) / 2 + 100 = 284.
    EXPECT_FLOAT_EQ(view->content()->y(), (768 - view->content()->height()) / 2 + 100);
    const auto buy = view->buyButton()->localToGlobal({0, 0});
    // The corner plus the height gives the button's lower edge, which has to lie within the 768
    // pixels of the stage.
    EXPECT_GT(buy.y + view->buyButton()->height(), 0);
    EXPECT_LT(buy.y + view->buyButton()->height(), 768) << "BUY NOW is off the screen";
}

}  // namespace
