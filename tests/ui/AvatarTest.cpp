/*
 * Checks the player avatars with picture loads that the tests control: FakeLoader is installed as
 * the image service, records what an avatar asks for and holds the callbacks until a test answers
 * them by load name. A typical test builds an avatar, answers its loads, named after the asset
 * name plus "name" or "flag", and then looks at the texture, the texture cache or the scene tree.
 * The fixture clears the avatar's static state before and after a test, and delayed steps are
 * reached with advance().
 */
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
        // A second load under the same name replaces the pending callback, but both requests stay
        // in this list, so a test can still see a retry that reuses its name.
        requests.push_back({name, address});
        pending[name] = std::move(done);
    }
    void forget(const std::string& name) override { pending.erase(name); }
    void answer(const std::string& name, bool ok) {
        auto found = pending.find(name);
        // A failed ASSERT returns from answer() alone; the calling test goes on.
        ASSERT_NE(found, pending.end()) << "no pending load " << name;
        Done done = std::move(found->second);
        // Erased before the callback runs, because the callback may load the same name again, as
        // the simple avatar does for its fallback. Erasing afterwards would drop that new load.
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
        // The counter behind names such as n_0 and the list of player ids are static, so without
        // the reset the expected names would depend on the tests that ran earlier.
        GpuAvatarGame::resetStatics();
    }
    void TearDown() override {
        GpuAvatarGame::resetStatics();
        uitest::UiFixture::TearDown();
    }
    // AvatarUser is filled by position: two ids, the player's name, the photo address, the country
    // code and the optional highest saloon. When this returns, the loads of a user who is not
    // cached are already pending.
    std::shared_ptr<GpuAvatarGame> avatar(AvatarUser user) {
        auto made = std::make_shared<GpuAvatarGame>(std::move(user));
        made->init();
        return made;
    }
    FakeLoader loader;
};

// The last three bad codes have the right length, so a length check alone would let them through:
// a slash, a digit and an embedded NUL must each be refused. An accepted code is lowered, so "DE"
// gives de.jpg.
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

// The first id wins over the second; the second alone gets the prefix nb. With neither, the name
// comes from the static counter, which gives n_0 and then stands at 1.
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
    // Drawing waits for both answers; the finished picture then goes into the cache under n5,
    // without a suffix.
    loader.answer("n5flag", true);
    ASSERT_TRUE(first->isDrawn());
    ASSERT_TRUE(assets->getTexture("n5").has_value());
    EXPECT_EQ(GpuAvatarGame::PLAYERS_IDS, std::vector<std::string>{"5"});

    loader.requests.clear();
    // The country differs from the first avatar's, yet the cached picture is used, because the key
    // holds the id only.
    auto second = avatar({"5", "", "", "p", "it", {}});
    EXPECT_TRUE(loader.requests.empty()) << "a cache hit loads nothing";
    EXPECT_EQ(second->image()->texture(), first->image()->texture());
}

// A failed photo leads to one more load, under the photo's name plus "d". When that fails too, the
// avatar is still drawn as soon as the flag answers: drawing needs the loads to be over, not to
// succeed.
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
    // The test gives up its own reference here; otherwise the source could not expire at the end,
    // whatever the avatar did.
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
    // The picture is 4 units wider than the 30 passed in, and has that size before anything is
    // loaded.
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

// The frame is the saloon plus one, so saloon 0 is a real value with frame 1.
TEST_F(AvatarTest, MedalFrameFollowsTheHighestSaloon) {
    EXPECT_EQ(avatar({"1", "", "", "p", "de", 3})->medalFrame(), 4);
    EXPECT_EQ(avatar({"2", "", "", "p", "de", 0})->medalFrame(), 1);
}

// The name is cut at its first underscore, so "anna_k_2" gives "anna". The text joins the avatar
// only after the delay, and its x depends on the side named by the label.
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
        // Destroyed inside the loop, since a load left pending would fail the check before
        // setFrame in the next round.
        tour->destroy();
    }
}

// This avatar loads its fallback under the same name as the photo, so the address of the last
// request is what tells the two apart.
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

namespace {

// Answers a photo of its own size (the fake's answers are square).
void answerWith(FakeLoader& loader, const std::string& name, int width, int height) {
    auto found = loader.pending.find(name);
    ASSERT_NE(found, loader.pending.end()) << "no pending load " << name;
    auto done = std::move(found->second);
    loader.pending.erase(found);
    done(platform::gpu::Texture::fromColor(width, height, 0xFF00FF00));
}

// The three textures are registered as 0000 to 0002 and come back from getTextures in that order,
// so the index in each case is the number at the end of the name.
TEST_F(AvatarTest, ATournamentAvatarShowsTheFrameOfItsSide) {
    const std::uint32_t colors[] = {0xFF112233, 0xFF445566, 0xFF778899};
    for (int i = 0; i < 3; ++i) {
        assets->addTexture("TournamentPlayerAvatar000" + std::to_string(i),
                           platform::gpu::Texture::fromColor(60, 60, colors[i]));
    }
    const auto frames = assets->getTextures(ui::controls::GpuAvatarTour::FRAME);
    // An ASSERT, because the loop below indexes frames up to 2.
    ASSERT_EQ(frames.size(), 3u);
    struct Case {
        const char* label;
        std::size_t frame;
    };
    for (const Case& c : {Case{"player_right", 0}, Case{"opp_left", 1}, Case{"player_left", 2}}) {
        SCOPED_TRACE(c.label);
        auto tour = std::make_shared<ui::controls::GpuAvatarTour>(
            AvatarUser{"", "", "anna_k", "p", "de", {}});
        tour->setFrame(c.label);
        ASSERT_NE(tour->frameArt(), nullptr);
        EXPECT_EQ(tour->frameArt()->texture().source(), frames[c.frame].source());
        tour->destroy();
    }
    EXPECT_EQ(GpuAvatarGame::labelFrame(GpuAvatarGame::TABLE_VIEW, "opp_left"), std::nullopt)
        << "the table frame has no sides";
}

// The photo is scaled by the larger of the two ratios to the 50 x 50 box and centred, and the clip
// cuts off the rest. For 40 x 80 the ratios are 1.25 and 0.625, so it becomes 50 x 100 and y is
// (50 - 100) / 2 = -25.
TEST_F(AvatarTest, APhotoCoversItsBoxWithItsSidesInProportion) {
    struct Case {
        int width;
        int height;
        platform::gpu::Rectangle shown;
    };
    for (const Case& c : {Case{100, 50, {-25, 0, 100, 50}}, Case{40, 80, {0, -25, 50, 100}},
                          Case{200, 200, {0, 0, 50, 50}}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // With an empty country code no flag is awaited, so the photo's answer alone completes the
        // drawing.
        auto a = avatar({"", "", "", "p", "", {}});
        answerWith(loader, a->assetName() + "name", c.width, c.height);
        platform::gpu::Container* holder = a->photoHolder();
        ASSERT_NE(holder, nullptr);
        ASSERT_FALSE(holder->children().empty()) << "the photo is not in its holder";
        const auto& photo = *holder->children().front();
        EXPECT_FLOAT_EQ(photo.x(), c.shown.x);
        EXPECT_FLOAT_EQ(photo.y(), c.shown.y);
        EXPECT_FLOAT_EQ(photo.width(), c.shown.width);
        EXPECT_FLOAT_EQ(photo.height(), c.shown.height);
        ASSERT_TRUE(holder->clipRect().has_value()) << "nothing cuts the photo to its box";
        EXPECT_FLOAT_EQ(holder->clipRect()->width, 50);
        EXPECT_FLOAT_EQ(holder->clipRect()->height, 50);
        EXPECT_TRUE(a->isDrawn());
    }
}

// Destroying has two stages: the loads are dropped at once, but the image and the place in the
// parent are kept until rendering is back. A full second of stopped display must not end it.
TEST_F(AvatarTest, ADestroyWhileTheDisplayIsStoppedEndsWithin100MsOfItRunningAgain) {
    bool rendering = false;
    ui::gpu::UiContext::services().isRendering = [&rendering] { return rendering; };
    auto parent = platform::gpu::Container::create("parent");
    auto a = avatar({"", "", "", "p", "de", {}});
    parent->addChild(a);
    a->destroy();
    EXPECT_TRUE(loader.pending.empty()) << "the loads are forgotten at once";
    advance(1);
    EXPECT_FALSE(a->isDestroyed()) << "the avatar let its texture go while the display was stopped";
    EXPECT_NE(a->image(), nullptr);
    EXPECT_EQ(a->parent(), parent.get());
    rendering = true;
    advance(0.1);
    EXPECT_TRUE(a->isDestroyed()) << "the destroy did not end once the display ran";
    EXPECT_EQ(a->image(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    // The callback refers to a local variable of this test, so it must not stay in the shared
    // services after the test returns.
    ui::gpu::UiContext::services().isRendering = nullptr;
}

}  // namespace
