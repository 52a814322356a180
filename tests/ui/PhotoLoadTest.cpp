// The one photo load of the avatars and player cards: cache first, then the
// photo, then the anonymous picture once.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/debug/Log.h"
#include "ui/controls/PhotoLoad.h"
#include "ui/gpu/ImageLoader.h"

using ui::controls::PhotoLoad;

namespace {

// Loads that the test answers by name.
class ScriptedLoader final : public ui::gpu::ImageLoader {
public:
    // Keeps the callback instead of calling it, so a test decides when an answer comes, or whether
    // it comes at all. The request is written down as name=address, the form the tests compare
    // with. A second load under a name replaces the callback of the first.
    void load(const std::string& name, const std::string& address, Done done) override {
        requests.push_back(name + "=" + address);
        pending[name] = std::move(done);
    }
    // The name is recorded even when nothing is pending under it, so the list shows the calls in
    // their order and not only those that dropped a callback.
    void forget(const std::string& name) override {
        forgotten.push_back(name);
        pending.erase(name);
    }
    // Answers with a picture of this colour, or with a failure for 0.
    void answer(const std::string& name, std::uint32_t color) {
        auto found = pending.find(name);
        // A failed assertion leaves only this helper; the calling test is marked as failed and
        // carries on.
        ASSERT_NE(found, pending.end()) << "no pending load " << name;
        // The callback is moved out and its entry erased before it runs, because it may call
        // forget() or load() under the same name again. Erasing afterwards would use an iterator
        // that is no longer valid, or drop the new request.
        Done done = std::move(found->second);
        pending.erase(found);
        done(color != 0 ? std::optional(platform::gpu::Texture::fromColor(8, 8, color))
                        : std::nullopt);
    }
    std::vector<std::string> requests;
    std::vector<std::string> forgotten;
    std::map<std::string, Done> pending;
};

// One pixel is enough, since the test pictures have a single colour. A missing texture, or one
// without a source, gives 0, the same number answer() takes for a failure.
std::uint32_t colorOf(const std::optional<platform::gpu::Texture>& texture) {
    return texture && texture->source() ? texture->source()->pixels().front() : 0;
}

class PhotoLoadTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        // Has to follow the base SetUp, which installs a new set of services and would overwrite
        // the pointer.
        ui::gpu::UiContext::services().images = &loader;
    }
    // Callbacks of several loads append to the same list. A reported failure is recorded as 0, so
    // it can be told from no answer, which leaves the list as it was.
    PhotoLoad::Shown record() {
        return [this](std::optional<platform::gpu::Texture> texture) {
            answers.push_back(colorOf(texture));
        };
    }
    // The services hold a bare pointer to this member, which lives until after the base TearDown
    // has reset them.
    ScriptedLoader loader;
    std::vector<std::uint32_t> answers;
};

// Neither colour may be 0, which stands for a failure in answer() and colorOf().
constexpr std::uint32_t PHOTO = 0xFF102030;
constexpr std::uint32_t ANONYMOUS = 0xFF808080;

TEST_F(PhotoLoadTest, APhotoIsShownAndCachedUnderItsKey) {
    PhotoLoad load;
    // The first value is the name the photo is requested under, the second its address, the third
    // the name for the anonymous picture, and the last whether an empty address goes on to that
    // picture.
    load.start({"b7", "https://photos.test/7.png", "b7named", "b7", true}, record());
    EXPECT_EQ(loader.requests, std::vector<std::string>{"b7=https://photos.test/7.png"});
    loader.answer("b7", PHOTO);
    EXPECT_EQ(answers, std::vector<std::uint32_t>{PHOTO});
    EXPECT_FALSE(load.fellBack());
    ASSERT_TRUE(assets->getTexture("b7").has_value());

    // The next card of the user finds it cached and loads nothing.
    PhotoLoad again;
    again.start({"b7", "https://photos.test/7.png", "b7named", "b7", true}, record());
    EXPECT_EQ(answers, (std::vector<std::uint32_t>{PHOTO, PHOTO})) << "a cache hit answers at once";
    EXPECT_EQ(loader.requests.size(), 1u);
}

// Each way a photo fails ends on the anonymous picture, asked for once; when
// that fails too the owner hears it and nothing is asked for again.
TEST_F(PhotoLoadTest, AFailedPhotoFallsBackToTheAnonymousPictureOnce) {
    struct Case {
        const char* what;
        std::string address;
        bool emptyFallsBack;
        std::uint32_t anonymous;
        std::vector<std::string> requests;
        std::vector<std::uint32_t> answers;
    };
    const std::string fallback = std::string("n1named=") + PhotoLoad::ANONYMOUS;
    const std::vector<Case> cases = {
        {"failed photo",
         "https://photos.test/x.png",
         true,
         ANONYMOUS,
         {"n1name=https://photos.test/x.png", fallback},
         {ANONYMOUS}},
        {"failed photo and anonymous",
         "https://photos.test/x.png",
         true,
         0,
         {"n1name=https://photos.test/x.png", fallback},
         {0}},
        {"empty address that falls back", "", true, ANONYMOUS, {fallback}, {ANONYMOUS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning over the member clears its records but keeps its address, which the services
        // still point to.
        loader = {};
        answers.clear();
        PhotoLoad load;
        load.start({"n1name", c.address, "n1named", "", c.emptyFallsBack}, record());
        // With an empty address no photo was requested, so answer() would find nothing under
        // n1name; the anonymous picture is pending straight after start().
        if (!c.address.empty()) {
            loader.answer("n1name", 0);
        }
        ASSERT_EQ(loader.pending.count("n1named"), 1u);
        loader.answer("n1named", c.anonymous);
        EXPECT_EQ(loader.requests, c.requests);
        EXPECT_EQ(answers, c.answers);
        EXPECT_TRUE(load.fellBack());
        EXPECT_TRUE(loader.pending.empty()) << "something was asked for again";
    }
}

TEST_F(PhotoLoadTest, AnEmptyAddressThatDoesNotFallBackLoadsNothingAndNeverAnswers) {
    PhotoLoad load;
    load.start({"n1name", "", "n1named", "", false}, record());
    EXPECT_TRUE(loader.requests.empty());
    EXPECT_FALSE(load.pending());
    EXPECT_TRUE(answers.empty());
}

TEST_F(PhotoLoadTest, TheAnonymousPictureUnderThePhotosNameForgetsThePhotoFirst) {
    PhotoLoad load;
    // Both pictures share one name here. The last value is false and the failed photo still falls
    // back, so that flag bears on empty addresses alone.
    load.start({"n4name", "https://photos.test/4.png", "n4name", "", false}, record());
    loader.answer("n4name", 0);
    EXPECT_EQ(loader.forgotten, std::vector<std::string>{"n4name"});
    EXPECT_EQ(loader.requests.back(), std::string("n4name=") + PhotoLoad::ANONYMOUS);
    // Finds a pending entry only if the forgetting came before the second request: forget() erases
    // by name and would otherwise have removed the anonymous load.
    loader.answer("n4name", ANONYMOUS);
    EXPECT_EQ(answers, std::vector<std::uint32_t>{ANONYMOUS});
}

TEST_F(PhotoLoadTest, CancelOrANewStartForgetsTheLoadsAndDropsLateAnswers) {
    PhotoLoad load;
    load.start({"b1", "https://photos.test/1.png", "b1named", "b1", true}, record());
    // Copied out, because the second start() makes forget() erase the entry. The copy plays a
    // loader that still answers after it was told to forget.
    ScriptedLoader::Done late = loader.pending.at("b1");
    load.start({"b2", "https://photos.test/2.png", "b2named", "b2", true}, record());
    EXPECT_EQ(loader.forgotten, std::vector<std::string>{"b1"});
    late(platform::gpu::Texture::fromColor(8, 8, PHOTO));
    EXPECT_TRUE(answers.empty()) << "the first card's photo reached the second";
    EXPECT_FALSE(assets->getTexture("b1").has_value());

    // The failure moves the second card on to its anonymous picture, so the cancel arrives in the
    // middle of the fallback.
    loader.answer("b2", 0);
    load.cancel();
    EXPECT_EQ(loader.forgotten, (std::vector<std::string>{"b1", "b2", "b2named"}));
    EXPECT_TRUE(loader.pending.empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(PhotoLoadTest, WithoutAnImageLoaderTheLoadIsLoggedAsAnError) {
    ui::gpu::UiContext::services().images = nullptr;
    // Must exist before start(), which writes the message it is to catch.
    platform::debug::LogCapture log;
    PhotoLoad load;
    load.start({"b3", "https://photos.test/3.png", "b3named", "b3", true}, record());
    EXPECT_TRUE(log.contains("no image loader")) << "a missing loader went unnoticed";
    EXPECT_FALSE(load.pending());
}

}  // namespace
