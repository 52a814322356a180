#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/controls/GpuFlag.h"
#include "ui/gpu/ImageLoader.h"

using ui::controls::AvatarUser;
using ui::controls::GpuAvatarGame;
using ui::controls::GpuFlag;

namespace {

// Loads that the test answers by name.
class FakeLoader final : public ui::gpu::ImageLoader {
public:
    void load(const std::string& name, const std::string& address, Done done) override {
        requests.push_back({name, address});
        pending[name] = std::move(done);
    }
    void forget(const std::string& name) override { pending.erase(name); }
    void answer(const std::string& name, bool ok) {
        auto found = pending.find(name);
        ASSERT_NE(found, pending.end()) << "no pending load " << name;
        Done done = std::move(found->second);
        pending.erase(found);
        done(ok ? std::optional(platform::gpu::Texture::fromColor(40, 40, 0xFFFF0000))
                : std::nullopt);
    }
    std::vector<std::pair<std::string, std::string>> requests;
    std::map<std::string, Done> pending;
};

class AvatarTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        ui::gpu::UiContext::services().images = &loader;
        GpuAvatarGame::resetStatics();
    }
    void TearDown() override {
        GpuAvatarGame::resetStatics();
        uitest::UiFixture::TearDown();
    }
    std::shared_ptr<GpuAvatarGame> avatar(AvatarUser user) {
        auto made = std::make_shared<GpuAvatarGame>(std::move(user));
        made->init();
        return made;
    }
    FakeLoader loader;
};

TEST_F(AvatarTest, FlagPathIsBuiltOnlyFromATwoLetterCode) {
    EXPECT_EQ(GpuAvatarGame::flagPath("DE"), "assets/flags/de.jpg");
    EXPECT_EQ(GpuAvatarGame::flagPath("fr"), "assets/flags/fr.jpg");
    for (const std::string& bad :
         std::vector<std::string>{"", "d", "deu", "../x", "d/", "1e", std::string("d\0", 2)}) {
        EXPECT_EQ(GpuAvatarGame::flagPath(bad), std::nullopt) << bad;
    }
    auto a = avatar({"7", "", "", "http://photo", "../../etc", {}});
    ASSERT_EQ(loader.requests.size(), 1u) << "no flag is requested for a bad code";
    loader.answer("n7name", true);
    EXPECT_TRUE(a->isDrawn()) << "a bad flag counts as a failed one";
}

TEST_F(AvatarTest, CacheNameFollowsTheIds) {
    EXPECT_EQ(avatar({"1", "9", "", "p", "de", {}})->assetName(), "n1");
    EXPECT_EQ(avatar({"", "9", "", "p", "de", {}})->assetName(), "nb9");
    EXPECT_EQ(avatar({"", "", "", "p", "de", {}})->assetName(), "n_0");
    EXPECT_EQ(GpuAvatarGame::counter, 1);
}

TEST_F(AvatarTest, DrawnAvatarIsCachedAndShownByTheNextAvatarOfTheUser) {
    auto first = avatar({"5", "", "", "p", "de", 3});
    EXPECT_EQ(first->medalFrame(), 4);
    loader.answer("n5name", true);
    loader.answer("n5flag", true);
    ASSERT_TRUE(first->isDrawn());
    ASSERT_TRUE(assets->getTexture("n5").has_value());
    EXPECT_EQ(GpuAvatarGame::PLAYERS_IDS, std::vector<std::string>{"5"});

    loader.requests.clear();
    auto second = avatar({"5", "", "", "p", "it", {}});
    EXPECT_TRUE(loader.requests.empty()) << "a cache hit loads nothing";
    EXPECT_EQ(second->image()->texture(), first->image()->texture());
}

TEST_F(AvatarTest, MissingFallbackPictureIsAskedForOnce) {
    auto a = avatar({"", "", "", "p", "de", {}});
    loader.answer("n_0name", false);
    loader.answer("n_0named", false);
    EXPECT_EQ(loader.pending.count("n_0named"), 0u) << "the fallback is not requested again";
    loader.answer("n_0flag", true);
    EXPECT_TRUE(a->isDrawn());
    EXPECT_TRUE(a->ownsTexture()) << "without an id the picture is the avatar's own";
}

TEST_F(AvatarTest, CleaningTheCacheLeavesTheOnScreenTextureShown) {
    auto shown = avatar({"8", "", "", "p", "de", {}});
    gpuRoot->addChild(shown);
    loader.answer("n8name", true);
    loader.answer("n8flag", true);
    platform::gpu::Texture onScreen = shown->image()->texture();
    std::weak_ptr<platform::gpu::TextureSource> source = onScreen.source();
    onScreen = {};

    GpuAvatarGame::clean("8");
    EXPECT_FALSE(assets->getTexture("n8").has_value());
    EXPECT_FALSE(source.expired()) << "the texture on screen was freed";
    EXPECT_TRUE(shown->image()->texture().valid());

    shown->destroy();
    EXPECT_TRUE(source.expired()) << "it goes with the last avatar showing it";
}

TEST_F(AvatarTest, PhotoArrivingAfterDestroyIsNotShown) {
    auto a = avatar({"3", "", "", "p", "de", {}});
    a->destroy();
    EXPECT_TRUE(loader.pending.empty()) << "destroy forgets the loads";
    EXPECT_FALSE(a->isDrawn());
}

TEST_F(AvatarTest, FlagShowsItsPictureOnceLoaded) {
    auto flag = std::make_shared<GpuFlag>("assets/flags/de.jpg", 30, 20);
    EXPECT_FALSE(flag->hasPicture());
    EXPECT_FLOAT_EQ(flag->image().width(), 34);
    loader.answer(flag->loadName(), true);
    EXPECT_TRUE(flag->hasPicture());
    auto empty = std::make_shared<GpuFlag>("", 30, 20);
    EXPECT_TRUE(empty->loadName().empty()) << "an empty address loads nothing";
}

}  // namespace

#include "ui/controls/GpuAvatarSimple.h"
#include "ui/controls/GpuAvatarTour.h"

namespace {

TEST_F(AvatarTest, MedalFrameFollowsTheHighestSaloon) {
    EXPECT_EQ(avatar({"1", "", "", "p", "de", 3})->medalFrame(), 4);
    EXPECT_EQ(avatar({"2", "", "", "p", "de", 0})->medalFrame(), 1);
}

TEST_F(AvatarTest, TournamentAvatarShowsTheNameBeforeTheUnderscoreHalfASecondLater) {
    EXPECT_EQ(ui::controls::GpuAvatarTour::shownName("anna_k_2"), "anna");
    EXPECT_EQ(ui::controls::GpuAvatarTour::shownName("bob"), "bob");
    struct Case {
        std::string label;
        float x;
    };
    for (const Case& c : {Case{"opp_left", 2}, Case{"player_right", 60}}) {
        auto tour = std::make_shared<ui::controls::GpuAvatarTour>(
            AvatarUser{"", "", "anna_k", "p", "de", {}});
        EXPECT_TRUE(loader.pending.empty()) << "nothing starts before setFrame";
        tour->setFrame(c.label);
        loader.answer(tour->assetName() + "name", true);
        EXPECT_EQ(tour->nameText()->parent(), nullptr);
        advance(0.5);
        EXPECT_EQ(tour->nameText()->parent(), tour.get());
        EXPECT_EQ(tour->nameText()->text(), "anna");
        EXPECT_FLOAT_EQ(tour->nameText()->x(), c.x) << c.label;
        tour->destroy();
    }
}

TEST_F(AvatarTest, SimpleAvatarAsksForTheFallbackOnce) {
    auto simple = std::make_shared<ui::controls::GpuAvatarSimple>(
        AvatarUser{"", "", "", "http://photo", "", {}});
    const std::string name = simple->assetName() + "name";
    loader.answer(name, false);
    ASSERT_EQ(loader.requests.back().second, GpuAvatarGame::ANONYMOUS);
    loader.answer(name, false);
    EXPECT_TRUE(loader.pending.empty()) << "the missing fallback is not asked for again";
    EXPECT_FALSE(simple->isDrawn());
}

}  // namespace
