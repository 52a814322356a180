// The cross-promotion rotation and popup on the null renderer and a manual
// clock, with a fake picture loader and a recording link opener.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/core/events/RemoteEvent.h"
#include "screens/shop/promo/PromotionPanel.h"
#include "services/web/CallsMap.h"
#include "services/web/RemoteRequest.h"
#include "ui/UiFixture.h"
#include "ui/gpu/ImageLoader.h"

namespace {

using nlohmann::json;
using screens::shop::promo::PromotionPanel;

class FakeImages final : public ui::gpu::ImageLoader {
public:
    void load(const std::string& name, const std::string& address, Done done) override {
        requested.push_back(address);
        pending[name] = std::move(done);
    }
    void forget(const std::string& name) override { pending.erase(name); }
    void answerAll() {
        auto all = std::move(pending);
        pending.clear();
        for (auto& [name, done] : all) {
            done(platform::gpu::Texture::fromColor(400, 300, 0xFF2E7D32));
        }
    }
    std::vector<std::string> requested;
    std::map<std::string, Done> pending;
};

json promoFile(std::vector<std::string> order, const std::string& scheme = "https") {
    json list = json::object();
    for (const auto& id : order) {
        const std::string pic = "http://127.0.0.1:9/promo/pics/" + id;
        list[id] = {{"googleUrl", scheme + "://apps.example.com/android/" + id},
                    {"iosUrl", scheme + "://apps.example.com/ios/" + id},
                    {"picBig", pic + "_P.png"},
                    {"picLgW", pic + "_L.png"},
                    {"picMed", pic + "_P.png"},
                    {"picMedW", pic + "_L.png"},
                    {"picSmall", pic + "_P.png"},
                    {"picSmW", pic + "_L.png"}};
    }
    return {{"gamesOrder", order}, {"gamesList", list}};
}

class PromotionTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        ui::gpu::UiContext::services().images = &images;
        services::web::CallsMap::CROSS_PROMO_STATS_ENDPOINT = "http://127.0.0.1:9/promo/stat";
        subscriptions.add(core->listen(
            frame::core::events::RemoteEvent::CALL, [this](platform::mvc::Event& event) {
                if (auto* call = event.dataAs<services::web::RemoteCall>()) {
                    stats.push_back(call->request->postParams());
                }
            }));
    }
    void TearDown() override {
        PromotionPanel::resetStatics();
        services::web::CallsMap::CROSS_PROMO_STATS_ENDPOINT.clear();
        uitest::UiFixture::TearDown();
    }
    std::shared_ptr<PromotionPanel> openPopup() {
        auto panel = std::make_shared<PromotionPanel>(screens::shop::promo::PromotionServices{
            [this](const std::string& url) { opened.push_back(url); },
            [this] { return platform; }});
        open(panel);
        advance(0.2);
        return panel;
    }
    // Answers the popup and returns the game it showed.
    std::string answer(const std::string& key) {
        auto panel = openPopup();
        const std::string shown = PromotionPanel::rotation()->currentId();
        panel->onClick(key);
        advance(0.5);
        EXPECT_FALSE(live("PromotionPanel")) << "the popup closes at its answer";
        return shown;
    }

    FakeImages images;
    std::vector<std::string> opened;
    std::vector<platform::http::FormFields> stats;
    std::string platform = "Android";
};

TEST_F(PromotionTest, TheGamesRotateWhicheverButtonClosesThePopup) {
    PromotionPanel::registerPromoData(promoFile({"a", "b", "c"}));
    EXPECT_FALSE(PromotionPanel::isPromoDataReady()) << "ready only a second later";
    EXPECT_TRUE(PromotionPanel::hasPromoData());
    EXPECT_EQ(images.requested.size(), 4u) << "the first and the second game's pictures load";
    advance(1.1);
    ASSERT_TRUE(PromotionPanel::isPromoDataReady());
    std::vector<std::string> shown;
    for (const char* key : {"close", "play", "close", "play", "close"}) {
        shown.push_back(answer(key));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    EXPECT_EQ(images.requested.size(), 6u) << "each game's pictures are made once";
}

TEST_F(PromotionTest, PlayOpensThePlatformsStoreLinkAndTellsTheStatistics) {
    PromotionPanel::registerPromoData(promoFile({"a", "b"}));
    advance(1.1);
    answer("close");
    EXPECT_TRUE(opened.empty()) << "close opens nothing";
    EXPECT_TRUE(stats.empty()) << "close sends no statistics";
    answer("play");
    platform = "iOS";
    answer("play");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://apps.example.com/android/b",
                                                "https://apps.example.com/ios/a"}));
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0], (platform::http::FormFields{{"from", "vm"},
                                                    {"to", "https://apps.example.com/android/b"}}));
}

TEST_F(PromotionTest, AStoreLinkThatIsNotHttpsIsNeverOpened) {
    PromotionPanel::registerPromoData(promoFile({"a"}, "http"));
    advance(1.1);
    answer("play");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(stats.empty());
    EXPECT_FALSE(PromotionPanel::isStoreLink("javascript:alert(1)"));
    EXPECT_FALSE(PromotionPanel::isStoreLink("file:///etc/passwd"));
    EXPECT_TRUE(PromotionPanel::isStoreLink("https://apps.example.com/ios/a"));
}

TEST_F(PromotionTest, AFileWhoseOrderIsOffNeverBecomesReady) {
    const json cases[] = {
        json{{"gamesOrder", false}, {"gamesList", json::object()}},
        json{{"gamesOrder", json::array()}, {"gamesList", json::object()}},
        json{{"gamesOrder", {"missing"}}, {"gamesList", json::object()}},
        json{{"gamesOrder", {"../x"}},
             {"gamesList", {{"../x", promoFile({"a"})["gamesList"]["a"]}}}},
        json::array(),
    };
    for (const json& file : cases) {
        PromotionPanel::registerPromoData(file);
        advance(1.1);
        EXPECT_FALSE(PromotionPanel::isPromoDataReady()) << file.dump();
        EXPECT_FALSE(PromotionPanel::hasPromoData()) << file.dump();
    }
}

TEST_F(PromotionTest, AnIncompleteGameIsLeftOutAndTheOthersStillRotate) {
    json file = promoFile({"a", "b", "c"});
    file["gamesList"]["b"].erase("iosUrl");
    file["gamesOrder"].push_back("unlisted");
    PromotionPanel::registerPromoData(file);
    advance(1.1);
    ASSERT_TRUE(PromotionPanel::isPromoDataReady());
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        shown.push_back(answer("close"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "c", "a"}));
}

TEST_F(PromotionTest, ThePictureOfTheOrientationFillsTheClipOnceLoaded) {
    PromotionPanel::registerPromoData(promoFile({"a", "b"}));
    advance(1.1);
    auto panel = openPopup();
    ASSERT_NE(panel->view()->shownPicture(), nullptr);
    EXPECT_FALSE(panel->view()->shownPicture()->image()->visible()) << "nothing before it loads";
    images.answerAll();
    advance(0.2);
    EXPECT_TRUE(panel->view()->shownPicture()->image()->visible());
    EXPECT_EQ(panel->view()->shownPicture(), PromotionPanel::loaderL()) << "landscape stage";
    ui::gpu::UiContext::resize(768, 1365);
    advance(0.2);
    EXPECT_EQ(panel->view()->shownPicture(), PromotionPanel::loaderP()) << "turned to portrait";
}

}  // namespace
