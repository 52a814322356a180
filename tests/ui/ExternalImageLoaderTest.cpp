// The app's picture loader over the external asset manager and the bulk
// loader: what an avatar gets for each kind of address a server may send.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frame/assets/ExternalAssetManager.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/loader/BulkLoader.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "ui/gpu/ExternalImageLoader.h"

namespace {

namespace fs = std::filesystem;
using platform::gpu::TextureSource;

// Builds the real chain of image loader, asset manager and bulk loader, with a fake only at the
// HTTP end and in the picture decoder. Web replies are given by hand, and files are read from a
// temporary app directory.
class ExternalImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the directories of parallel runs and of different
        // tests apart.
        appDir = fs::temp_directory_path() /
                 ("h-image-loader-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(appDir / "assets" / "flags");
        std::ofstream(appDir / "assets/flags/de.jpg", std::ios::binary) << "PICTURE 3";
        platform::loader::BulkLoaderSetup setup;
        setup.http = &http;
        setup.appDir = appDir;
        // "PICTURE n" stands for an n x n picture; anything else is none.
        setup.decodeImage = [](const std::string& bytes) -> std::shared_ptr<TextureSource> {
            // rfind with position 0 can match only at the start, so this is a prefix test;
            // substr(8) below then skips the eight characters of the prefix.
            if (bytes.rfind("PICTURE ", 0) != 0) {
                return nullptr;
            }
            const int side = std::stoi(bytes.substr(8));
            return std::make_shared<TextureSource>(
                side, side,
                std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), 0xFF00FF00));
        };
        bulk = std::make_unique<platform::loader::BulkLoader>(setup);
        assets = std::make_unique<frame::assets::ExternalAssetManager>(*bulk, timers);
        images = std::make_unique<ui::gpu::ExternalImageLoader>(*assets);
    }
    // Taken down in the reverse order of building, since each object works on the one created
    // before it. The directory goes last, when nothing can read from it any more.
    void TearDown() override {
        images.reset();
        assets.reset();
        bulk.reset();
        fs::remove_all(appDir);
    }
    // The side of the picture each load answered with, 0 for none.
    ui::gpu::ImageLoader::Done record(const std::string& name) {
        // The name is captured by value because the callback runs long after record() has
        // returned.
        return [this, name](std::optional<platform::gpu::Texture> texture) {
            answers.push_back(name + ":" +
                              std::to_string(texture ? static_cast<int>(texture->width()) : 0));
        };
    }
    // Loads move forward only while the bulk loader is polled, and one load may need several polls
    // to get through its steps.
    void polls(int n = 3) {
        for (int i = 0; i < n; ++i) {
            bulk->poll();
        }
    }

    fs::path appDir;
    platform::http::FakeHttpClient http;
    // Declared before the timer queue that is built on it. The tests never move this clock, so
    // nothing here may depend on time passing.
    platform::runtime::ManualClock clock{0};
    platform::runtime::TimerQueue timers{clock};
    std::unique_ptr<platform::loader::BulkLoader> bulk;
    std::unique_ptr<frame::assets::ExternalAssetManager> assets;
    std::unique_ptr<ui::gpu::ExternalImageLoader> images;
    std::vector<std::string> answers;
};

// The flag is read from the app directory and needs no reply, so it answers in the first polls and
// comes before the photo, although the photo was asked for first. The web request must also carry
// the size limit for pictures.
TEST_F(ExternalImageLoaderTest, APhotoFromTheWebAndAPackagedFlagArriveAsTextures) {
    images->load("n1name", "https://photos.test/1.png", record("photo"));
    images->load("n1flag", "assets/flags/de.jpg", record("flag"));
    polls();
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.sent()[0].request.maxResponseBytes,
              platform::loader::BulkLoader::MAX_WEB_PICTURE_BYTES);
    http.replyOk(http.sent()[0].id, "PICTURE 5");
    polls();
    EXPECT_EQ(answers, (std::vector<std::string>{"flag:3", "photo:5"}));
}

// Addresses from a server are untrusted: each of these ends as a failed
// load, without a texture, and only the allowed ones reach the network.
TEST_F(ExternalImageLoaderTest, RefusedFailedAndUndecodablePicturesAnswerWithoutTexture) {
    // Among them are plain http to an outside host, other schemes, an absolute path, and paths
    // that climb out of the directory, one of them starting inside assets. The last has a query
    // and no path at all.
    const std::vector<std::string> refused = {"http://photos.test/1.png",
                                              "ftp://photos.test/1.png",
                                              "file:///etc/passwd",
                                              "/etc/passwd",
                                              "../secret.png",
                                              "assets/../../secret.png",
                                              "?width=100&height=100"};
    for (const std::string& address : refused) {
        // The address doubles as the load name, so a wrong answer in the list shows which address
        // caused it.
        images->load(address, address, record(address));
    }
    images->load("missing", "https://photos.test/404.png", record("missing"));
    images->load("text", "https://photos.test/page.png", record("text"));
    // Plain http is accepted for the local machine, so this one does reach the network and fails
    // there.
    images->load("local", "http://127.0.0.1:9/p.png", record("local"));
    polls();
    // Pictures get two tries; "text" is no picture and is not tried again.
    for (int round = 0; round < 2; ++round) {
        // Loops over a copy, so that requests added to the client's list in the meantime cannot
        // disturb the iteration. In the second round the copy holds the retries too.
        for (const auto& sent : std::vector(http.sent())) {
            if (sent.request.url.find("404") != std::string::npos) {
                http.replyOk(sent.id, "not found", 404);
            } else if (sent.request.url.find("page") != std::string::npos) {
                http.replyOk(sent.id, "<html>");
            } else {
                http.fail(sent.id, platform::http::HttpError::Network);
            }
        }
        polls();
    }
    for (const auto& sent : http.sent()) {
        EXPECT_TRUE(sent.request.url.rfind("https://", 0) == 0 ||
                    sent.request.url.rfind("http://127.0.0.1", 0) == 0)
            << sent.request.url << " reached the network";
    }
    std::vector<std::string> expected;
    for (const std::string& address : refused) {
        expected.push_back(address + ":0");
    }
    for (const char* name : {"missing:0", "text:0", "local:0"}) {
        expected.push_back(name);
    }
    // Refused addresses and failed downloads finish at different moments, so both lists are
    // sorted. Comparing them whole also shows that each load answered exactly once: a missing or a
    // doubled answer would fail.
    std::sort(answers.begin(), answers.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answers, expected);
}

// The polls come first so that the request is already on its way when it is forgotten. replyOk
// then returns false, as the request is no longer open, and the callback must stay silent.
TEST_F(ExternalImageLoaderTest, ForgettingANameCancelsItsLoad) {
    images->load("n2name", "https://photos.test/2.png", record("photo"));
    polls();
    ASSERT_EQ(http.sent().size(), 1u);
    images->forget("n2name");
    EXPECT_FALSE(http.replyOk(http.sent()[0].id, "PICTURE 4")) << "the download was not dropped";
    polls();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(assets->getAssetByName("n2name"), nullptr);
    // Forgetting a name that was never loaded has to be harmless.
    images->forget("never-loaded");
}

}  // namespace
