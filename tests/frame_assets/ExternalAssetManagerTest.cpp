/*
 * Checks how named assets are created, loaded, reused, replaced and removed, and how images are
 * scaled to a box. The fixture connects a real bulk loader and the manager to a temporary
 * directory, a fake HTTP client and a hand-driven clock. Nothing moves by itself: polls drive the
 * loader, replies and failures are injected through the HTTP fake, and advancing the clock fires
 * delayed callbacks. Callbacks write into one shared list, so a test can check their number, order
 * and outcome together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/assets/ExternalAssetManager.h"
#include "frame/assets/ImageAsset.h"
#include "frame/assets/SimpleAsset.h"
#include "frame/assets/SoundAsset.h"
#include "frame/assets/XMLAsset.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/runtime/Clock.h"

namespace frame::assets {
namespace {

namespace fs = std::filesystem;
using platform::gpu::TextureSource;

// A picture whose pixel at (x, y) is opaque with x in green and y in blue.
std::shared_ptr<TextureSource> gradient(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The shift binds tighter than the bitwise or, so (77, 27) becomes 0xFF004D1B. Each
            // coordinate has one byte, which holds for pictures up to 256 pixels a side. A pixel's
            // colour thus tells which picture point it came from.
            pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x) << 8 |
                             static_cast<std::uint32_t>(y));
        }
    }
    return std::make_shared<TextureSource>(width, height, std::move(pixels));
}

class ExternalAssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files. A parameterised test has a slash in its name, and create_directories
        // makes that extra level too.
        appDir = fs::temp_directory_path() /
                 ("h-media-assets-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(appDir / "assets" / "img");
        // The file holds a short text instead of real image data; decodeImage below recognises it.
        std::ofstream(appDir / "assets/img/anonymous.png", std::ios::binary) << "PNG 200x100";
        std::ofstream(appDir / "assets/promo.txt") << "promo";
        platform::loader::BulkLoaderSetup setup;
        setup.http = &http;
        setup.appDir = appDir;
        setup.connections = ExternalAssetManager::CONNECTIONS;
        // Matches the whole content and returns a gradient of the named size. Other bytes give
        // null, so a test that needs another picture size must add its text here.
        setup.decodeImage = [](const std::string& bytes) -> std::shared_ptr<TextureSource> {
            if (bytes == "PNG 200x100")
                return gradient(200, 100);
            if (bytes == "PNG 20x40")
                return gradient(20, 40);
            return nullptr;
        };
        loader = std::make_unique<platform::loader::BulkLoader>(setup);
        manager = std::make_unique<ExternalAssetManager>(*loader, timers);
    }
    void TearDown() override {
        // The manager was built on the loader and goes first. The directory is deleted last, when
        // nothing is left that could read from it.
        manager.reset();
        loader.reset();
        fs::remove_all(appDir);
    }
    // The tag is captured by value because the callback runs long after this call has returned. An
    // entry reads "first:data" when the asset has data and "first:none" when it has not.
    AssetCallback record(const std::string& tag) {
        return [this, tag](IAsset& asset) {
            calls.push_back(tag + (asset.data().has_value() ? ":data" : ":none"));
        };
    }
    void polls(int n = 3) {
        for (int i = 0; i < n; ++i)
            loader->poll();
    }
    // The time must move before the queue runs, since timers are judged by the new time.
    void advance(std::int64_t ms) {
        clock.advance(ms);
        timers.runDue(clock.nowMs());
    }

    fs::path appDir;
    platform::http::FakeHttpClient http;
    platform::runtime::ManualClock clock;
    // Built from the clock, so it has to be declared after it; members are initialised in order of
    // declaration.
    platform::runtime::TimerQueue timers{clock};
    std::unique_ptr<platform::loader::BulkLoader> loader;
    std::unique_ptr<ExternalAssetManager> manager;
    std::vector<std::string> calls;
};

TEST_F(ExternalAssetManagerTest, KindsChooseTheClassAndItsPriority) {
    struct Case {
        const char* kind;
        bool mustLoad;
        int priority;
        int tries;
    };
    // Must-load raises the priority within a kind, for images from 11 to 100. The number of tries
    // depends on the kind and not on must-load: images get two, the others here five.
    const Case cases[] = {{"image", true, 100, 2},  {"image", false, 11, 2},
                          {"sound", true, 10, 5},   {"sound", false, 1, 5},
                          {"media", true, 1000, 5}, {"package", false, 110, 5},
                          {"xml", true, 10000, 5},  {"xml", false, 1100, 5}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "asset" + std::to_string(n++);
        auto asset = std::dynamic_pointer_cast<Asset>(
            manager->createAsset(name, "https://cdn.test/" + name, c.mustLoad, false, c.kind));
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->priority(), c.priority) << c.kind << " must-load " << c.mustLoad;
        ASSERT_NE(asset->loaderItem(), nullptr);
        EXPECT_EQ(asset->loaderItem()->maxTries(), c.tries) << c.kind;
    }
    // The names come from the row numbers of the table above: asset0 is an image, asset2 a sound,
    // asset5 a package and asset6 XML. Inserting or reordering rows means adapting these lines.
    EXPECT_NE(std::dynamic_pointer_cast<ImageAsset>(manager->getAssetByName("asset0")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SoundAsset>(manager->getAssetByName("asset2")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SimpleAsset>(manager->getAssetByName("asset5")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<XMLAsset>(manager->getAssetByName("asset6")), nullptr);
    EXPECT_TRUE(loader->isRunning()) << "createAsset must start the loader";
}

TEST_F(ExternalAssetManagerTest, ALoadedAssetCallsBackOnceWithItsData) {
    auto asset = manager->createAsset("fallback", "assets/img/anonymous.png", false, false,
                                      ExternalAssetManager::IMAGE, record("first"));
    polls();
    EXPECT_EQ(calls, std::vector<std::string>{"first:data"});
    EXPECT_EQ(asset->percent(), 100);
    // Further polls after the end must not repeat the callback.
    polls();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ExternalAssetManagerTest, AFailedImageCallsBackWithoutData) {
    manager->createAsset("photo", "https://cdn.test/p.jpg", false, false,
                         ExternalAssetManager::IMAGE, record("photo"));
    loader->poll();
    // The first timeout sends the second try at once, without another poll, which is why entry 1
    // already exists on the next line. After that one fails the callback runs, with no data.
    http.fail(http.sent().at(0).id, platform::http::HttpError::Timeout);
    http.fail(http.sent().at(1).id, platform::http::HttpError::Timeout);
    EXPECT_EQ(calls, std::vector<std::string>{"photo:none"});
    EXPECT_EQ(http.sent().size(), 2u) << "an image gets two tries";
}

TEST_F(ExternalAssetManagerTest, ReuseHandsOutTheLoadedAssetAgainAfter10ms) {
    auto first = manager->createAsset("fallback", "assets/img/anonymous.png", false, false,
                                      ExternalAssetManager::IMAGE, record("old"));
    polls();
    // The fourth argument asks for reuse. The name decides, and the new address is ignored: the
    // same object comes back and its callback is put on a timer.
    auto again = manager->createAsset("fallback", "https://ignored.test/x.png", false, true,
                                      ExternalAssetManager::IMAGE, record("new"));
    EXPECT_EQ(again, first);
    // Nine milliseconds are one too few; the tenth fires the callback. The caller therefore gets
    // the asset returned before its callback runs.
    advance(9);
    EXPECT_EQ(calls, std::vector<std::string>{"old:data"});
    advance(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"old:data", "new:data"}));
    EXPECT_TRUE(http.sent().empty()) << "reuse downloaded again";
}

TEST_F(ExternalAssetManagerTest, RemovingAnAssetCancelsItsPendingReuseCallback) {
    manager->createAsset("fallback", "assets/img/anonymous.png", false, false,
                         ExternalAssetManager::IMAGE, record("old"));
    polls();
    manager->createAsset("fallback", "", false, true, ExternalAssetManager::IMAGE, record("new"));
    // Removal comes while the reuse callback is still waiting, and the 50 ms that follow would be
    // ample for it to fire. Removing an unknown name further down has no effect.
    manager->removeAsset("fallback");
    advance(50);
    EXPECT_EQ(calls, std::vector<std::string>{"old:data"});
    manager->removeAsset("never-registered");
    EXPECT_EQ(manager->getAssetByName("fallback"), nullptr);
}

// Without reuse a second asset object takes over the name, but both hang on the one download. The
// poll in between makes sure the first request is already out when the second asset appears.
TEST_F(ExternalAssetManagerTest, AReplacedAssetSharesTheLoadingItemAndBothCallBack) {
    auto first = manager->createAsset("photo", "https://cdn.test/a.png", false, false,
                                      ExternalAssetManager::IMAGE, record("first"));
    loader->poll();
    auto second = manager->createAsset("photo", "https://cdn.test/b.png", false, false,
                                       ExternalAssetManager::IMAGE, record("second"));
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->getAssetByName("photo"), second);
    // The test gives up its pointer to the replaced asset, and that asset's callback must run all
    // the same.
    first.reset();
    ASSERT_EQ(http.sent().size(), 1u) << "the name's item was downloaded twice";
    http.replyOk(http.sent()[0].id, "PNG 20x40");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:data", "second:data"}));
}

// The name's item had already ended when the second asset was made, so there is no later event to
// trigger its callback. To hear about a finished name again, ask for reuse or remove the asset
// first.
TEST_F(ExternalAssetManagerTest, AnAssetMadeAfterItsNamesItemEndedNeverCallsBack) {
    manager->createAsset("promo", "assets/promo.txt", false, false, ExternalAssetManager::TEXT,
                         record("first"));
    polls();
    manager->createAsset("promo", "assets/promo.txt", false, false, ExternalAssetManager::TEXT,
                         record("second"));
    polls();
    advance(100);
    EXPECT_EQ(calls, std::vector<std::string>{"first:data"});
}

TEST_F(ExternalAssetManagerTest, AfterRemovalTheNameDownloadsAnew) {
    manager->createAsset("promo", "assets/promo.txt", false, false, ExternalAssetManager::TEXT,
                         record("first"));
    polls();
    manager->removeAsset("promo");
    auto again = manager->createAsset("promo", "assets/promo.txt", false, false,
                                      ExternalAssetManager::TEXT, record("second"));
    polls();
    EXPECT_EQ(calls, (std::vector<std::string>{"first:data", "second:data"}));
    // Text assets carry their data as std::string, and any_cast throws for another type.
    EXPECT_EQ(std::any_cast<std::string>(again->data()), "promo");
}

TEST_F(ExternalAssetManagerTest, AnEmptyAddressIsRegisteredButNeverLoads) {
    auto asset = manager->createAsset("empty", "", true, false, ExternalAssetManager::IMAGE,
                                      record("empty"));
    polls();
    advance(100);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager->getAssetByName("empty"), asset);
    EXPECT_EQ(asset->percent(), 0);
    // Read the result as a flag for unfinished work: 1 means that a must-load asset is still below
    // 100 percent, and 0 that none is, which includes having no assets.
    EXPECT_EQ(manager->isMustLoadAll(), 1);
    EXPECT_EQ(manager->allMustLoadAllPercent(), 0);
}

TEST_F(ExternalAssetManagerTest, MustLoadQueriesFollowTheMustLoadAssets) {
    EXPECT_EQ(manager->isMustLoadAll(), 0);
    manager->createAsset("a", "assets/img/anonymous.png", true, false, ExternalAssetManager::IMAGE);
    manager->createAsset("b", "assets/missing.png", true, false, ExternalAssetManager::IMAGE);
    polls(6);
    EXPECT_EQ(manager->isMustLoadAll(), 1) << "a failed item is below 100 percent";
    // One asset is at 100 and the missing file at 0, which averages to 50. A failed asset keeps
    // both queries from reporting completion.
    EXPECT_EQ(manager->allMustLoadAllPercent(), 50);
}

// The output size is the picture size times scale, and each offset is half of box minus output.
// For 200x100 in a 50x50 box, 200 * 1.1 = 220 and (50 - 220) / 2 = -85.
struct ToSizeCase {
    int pictureWidth, pictureHeight, boxWidth, boxHeight;
    int outWidth, outHeight;
    double scale, offsetX, offsetY;
};

// Takes WithParamInterface because the fixture already derives from Test; TestWithParam would
// bring in a second Test base.
class ImageToSizeTest : public ExternalAssetManagerTest,
                        public ::testing::WithParamInterface<ToSizeCase> {};

TEST_P(ImageToSizeTest, CoversTheBoxWithThePictureCentred) {
    const ToSizeCase& c = GetParam();
    // The text must match one that decodeImage knows, so a new row needs a known picture size. The
    // temporary stream closes at the end of the statement, before the loader reads the file.
    std::ofstream(appDir / "assets/img/p.png", std::ios::binary)
        << "PNG " << c.pictureWidth << "x" << c.pictureHeight;
    auto asset = std::dynamic_pointer_cast<ImageAsset>(
        manager->createAsset("p", "assets/img/p.png", false, false, ExternalAssetManager::IMAGE));
    EXPECT_EQ(asset->toSize(c.boxWidth, c.boxHeight), nullptr) << "a bitmap before the picture";
    polls();
    auto bitmap = asset->toSize(c.boxWidth, c.boxHeight);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), c.outWidth);
    EXPECT_EQ(bitmap->height(), c.outHeight);
    // The top-left pixel shows the picture point that the offset puts there.
    const auto expectX = static_cast<std::uint32_t>((0.5 - c.offsetX) / c.scale);
    // Pixel centres lie at 0.5, and the cast drops the fraction. In the first row x is (0.5 + 85)
    // / 1.1 = 77.7, so 77, and y is (0.5 + 30) / 1.1 = 27.7, so 27.
    const auto expectY = static_cast<std::uint32_t>((0.5 - c.offsetY) / c.scale);
    EXPECT_EQ(bitmap->pixels()[0], 0xFF000000u | expectX << 8 | expectY);
    // Past the picture's scaled right edge the bitmap is opaque white.
    const int lastX = c.outWidth - 1;
    // The bitmap has the scaled size but the picture is drawn shifted to the left, which leaves a
    // strip on the right. In the second row the last pixel maps to (51.5 + 1) / 2.6 = 20.2, just
    // past a width of 20.
    if ((lastX + 0.5 - c.offsetX) / c.scale >= c.pictureWidth) {
        EXPECT_EQ(bitmap->pixels()[static_cast<size_t>(lastX)], 0xFFFFFFFFu);
    }
    // The first bitmap is still held here, so a different address really means a different object.
    EXPECT_NE(asset->toSize(c.boxWidth, c.boxHeight), bitmap) << "the caller must get a copy";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ImageToSizeTest,
                         ::testing::Values(ToSizeCase{200, 100, 50, 50, 220, 110, 1.1, -85, -30},
                                           ToSizeCase{20, 40, 50, 50, 52, 104, 2.6, -1, -27}));

}  // namespace
}  // namespace frame::assets
