/*
 * Drives a bulk loader through its life: items are added by name, started by priority, read from a
 * package directory or fetched over HTTP, decoded by type, and ended with one notice. The fixture
 * writes real files into a temporary directory and replaces the network with a fake client, whose
 * requests a test answers by hand. Nothing moves without a call: poll() starts waiting items and
 * finishes file loads, while a fake reply ends a download on the spot. Listeners append each
 * outcome to one shared list, which the tests compare.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/NullMixer.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/loader/BulkLoader.h"

namespace platform::loader {
namespace {

namespace fs = std::filesystem;

// Builds a complete WAV file in memory: a 44-byte header and 800 zero bytes, which is 400 mono
// 16-bit samples or 50 ms at 8000 Hz. The sizes in the header must agree with the bytes appended,
// so change them together.
std::string silentWav() {
    std::string out = "RIFF";
    // Writes the least significant byte first, as RIFF requires, whatever the byte order of the
    // machine: 8000 is 0x1F40 and comes out as 40 1F 00 00.
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size counts what follows this field: 8 bytes of "WAVEfmt ", 4 of chunk size, 16 of
    // format, 8 of data chunk header, then the 800 of samples.
    put32(36 + 800);
    out += "WAVEfmt ";
    put32(16);
    // Format 1 is uncompressed PCM; the next value is the channel count.
    put16(1);
    put16(1);
    put32(8000);
    // Bytes per second follow from the other fields: 8000 samples of one channel at 2 bytes make
    // 16000. The 2 after it is the size of one sample frame.
    put32(16000);
    put16(2);
    put16(16);
    out += "data";
    put32(800);
    out.append(800, '\0');
    return out;
}

class BulkLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        appDir = fs::temp_directory_path() /
                 ("h-media-loader-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(appDir / "assets");
        write("assets/a.txt", "alpha");
        write("assets/config.xml", "<xml><a>1</a></xml>");
        write("assets/s.wav", silentWav());
        write("assets/img.png", "PNGDATA");
        BulkLoaderSetup setup;
        setup.http = &http;
        setup.appDir = appDir;
        setup.mixer = &mixer;
        // Stands in for a real image decoder: exactly the bytes "PNGDATA" give a 2 by 1 texture,
        // and other input gives null, which the loader has to report as a failed item.
        setup.decodeImage = [](const std::string& bytes) -> std::shared_ptr<gpu::TextureSource> {
            if (bytes != "PNGDATA") {
                return nullptr;
            }
            return std::make_shared<gpu::TextureSource>(2, 1, std::vector<std::uint32_t>{1, 2});
        };
        loader = std::make_unique<BulkLoader>(setup);
    }
    // The loader goes first, while its files, the fake client and the mixer still exist. The
    // listeners write to ended, which is declared after loader and would otherwise be destroyed
    // before it.
    void TearDown() override {
        loader.reset();
        fs::remove_all(appDir);
    }
    void write(const std::string& path, const std::string& bytes) {
        fs::create_directories((appDir / path).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the loader can look for them.
        std::ofstream(appDir / path, std::ios::binary) << bytes;
    }
    // Records how the item ended: "complete", "failed", "io" or "security".
    LoaderItemPtr track(const LoaderItemPtr& item) {
        item->addListener(Notice::Complete,
                          [this](LoaderItem& i) { ended.push_back(i.name() + ":complete"); });
        item->addListener(Notice::Failed,
                          [this](LoaderItem& i) { ended.push_back(i.name() + ":failed"); });
        item->addListener(Notice::IoError,
                          [this](LoaderItem& i) { ended.push_back(i.name() + ":io"); });
        item->addListener(Notice::SecurityError,
                          [this](LoaderItem& i) { ended.push_back(i.name() + ":security"); });
        return item;
    }
    LoaderItemPtr add(const std::string& name, const std::string& url, ItemSettings settings = {}) {
        return track(loader->add(name, url, settings));
    }
    // One poll is one turn of the application's loop. A file load takes two: the first starts it
    // and the second delivers its result.
    void polls(int n) {
        for (int i = 0; i < n; ++i)
            loader->poll();
    }

    fs::path appDir;
    http::FakeHttpClient http;
    audio::NullMixer mixer;
    std::unique_ptr<BulkLoader> loader;
    std::vector<std::string> ended;
};

// An item added before start() stays waiting however often the loader is polled. Neither add() nor
// start() may raise a notice, so a caller has time to attach its listeners.
TEST_F(BulkLoaderTest, NothingLoadsBeforeStartAndNothingEndsInsideAdd) {
    add("a", "assets/a.txt");
    polls(3);
    EXPECT_TRUE(ended.empty());
    loader->start();
    EXPECT_TRUE(ended.empty());
    polls(2);
    EXPECT_EQ(ended, std::vector<std::string>{"a:complete"});
    EXPECT_EQ(loader->get("a")->content().text, "alpha");
    EXPECT_EQ(loader->get("a")->progress(), 1.0);
}

// Seven items with priorities 0 to 60 compete for five connections. The first poll therefore sends
// numbers 6 down to 2, and 1 and 0 wait.
TEST_F(BulkLoaderTest, HigherPriorityStartsFirstWithinTheConnectionLimit) {
    loader->start();
    for (int i = 0; i < 7; ++i) {
        add("web" + std::to_string(i), "https://cdn.test/" + std::to_string(i) + ".txt",
            {ItemType::Text, i * 10, 1});
    }
    loader->poll();
    ASSERT_EQ(http.sent().size(), 5u) << "more downloads than connections";
    EXPECT_EQ(http.sent()[0].request.url, "https://cdn.test/6.txt");
    EXPECT_EQ(http.sent()[4].request.url, "https://cdn.test/2.txt");
    // The reply frees a connection and the next item is sent within the same call, with no poll
    // between.
    http.replyOk(http.sent()[0].id, "six");
    ASSERT_EQ(http.sent().size(), 6u) << "a finished download did not free its connection";
    EXPECT_EQ(http.sent()[5].request.url, "https://cdn.test/1.txt");
}

TEST_F(BulkLoaderTest, EqualPrioritiesStartInTheOrderAdded) {
    loader->start();
    // Added in reverse alphabetical order, so a queue sorted by name would fail here.
    add("b", "https://cdn.test/b.txt", {ItemType::Text, 5, 1});
    add("a", "https://cdn.test/a.txt", {ItemType::Text, 5, 1});
    loader->poll();
    ASSERT_EQ(http.sent().size(), 2u);
    EXPECT_EQ(http.sent()[0].request.url, "https://cdn.test/b.txt");
}

// The last setting is the number of tries. With two, the first failure leads to a new request and
// no notice; only the second one ends the item.
TEST_F(BulkLoaderTest, AFailedDownloadIsTriedAgainThenEndsWithAFailure) {
    loader->start();
    auto item = add("photo", "https://cdn.test/p.png", {ItemType::Image, 0, 2});
    loader->poll();
    http.fail(http.sent()[0].id, http::HttpError::Network);
    ASSERT_EQ(http.sent().size(), 2u) << "no second try";
    EXPECT_TRUE(ended.empty());
    // The transfer itself succeeds here, yet status 404 counts as a failed try, so the body is not
    // taken as content.
    http.replyOk(http.sent()[1].id, "not found", 404);
    EXPECT_EQ(ended, std::vector<std::string>{"photo:io"});
    EXPECT_EQ(item->tries(), 2);
    EXPECT_EQ(item->status(), ItemStatus::Failed);
    polls(3);
    EXPECT_EQ(http.sent().size(), 2u) << "a failed item was tried a third time";
}

// Content that was read but can't be decoded ends as "failed", while a file that can't be read
// ends as "io". The document with a DTD is refused although its markup is well formed.
TEST_F(BulkLoaderTest, EveryKindOfBadContentEndsWithAFailure) {
    write("assets/bad.xml", "<a><b></a>");
    write("assets/dtd.xml", "<!DOCTYPE x [<!ENTITY e \"boom\">]><x>&e;</x>");
    write("assets/bad.wav", "RIFFnope");
    write("assets/bad.png", "GIF89a");
    loader->start();
    add("xml", "assets/bad.xml");
    add("dtd", "assets/dtd.xml");
    add("wav", "assets/bad.wav");
    add("png", "assets/bad.png");
    add("missing", "assets/none.txt", {ItemType::Auto, 0, 3});
    polls(8);
    // The missing file uses up three tries and may end later than the rest, so the order of
    // endings is not part of the check.
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<std::string>{"dtd:failed", "missing:io", "png:failed",
                                               "wav:failed", "xml:failed"}));
    EXPECT_EQ(loader->get("missing")->tries(), 3);
}

// Refused addresses end with a security notice instead of an I/O one. The list covers absolute
// paths, steps out of the package, an empty or "." path segment, a drive letter, and web schemes
// or hosts outside the URL policy. Each address doubles as the item's name, so a failure message
// shows which one slipped through.
TEST_F(BulkLoaderTest, AddressesOutsideThePackageOrTheAllowedWebAreNeverRead) {
    loader->start();
    for (const char* url :
         {"/etc/passwd", "file:///etc/passwd", "../outside.txt", "assets/../../outside.txt",
          "assets//a.txt", "C:\\x.txt", "http://example.com/a.txt", "ftp://example.com/a.txt",
          "./assets/a.txt"}) {
        add(url, url);
    }
    polls(4);
    EXPECT_TRUE(http.sent().empty()) << "a refused address reached the network";
    ASSERT_EQ(ended.size(), 9u);
    for (const auto& end : ended) {
        EXPECT_NE(end.find(":security"), std::string::npos) << end;
    }
}

TEST_F(BulkLoaderTest, PlainHttpIsAllowedToLoopbackOnly) {
    loader->start();
    add("local", "http://127.0.0.1:8080/a.txt");
    loader->poll();
    ASSERT_EQ(http.sent().size(), 1u);
    http.replyOk(http.sent()[0].id, "served");
    EXPECT_EQ(ended, std::vector<std::string>{"local:complete"});
    EXPECT_EQ(loader->get("local")->content().text, "served");
}

// A second add under a taken name returns the existing item, and its URL is not requested. Removal
// cancels the download silently: the item becomes Destroyed, but its listeners hear nothing.
TEST_F(BulkLoaderTest, OneItemPerNameAndRemovalCancelsWithoutANotice) {
    loader->start();
    auto first = add("n", "https://cdn.test/1.txt");
    // Bypasses track(), which would attach a second set of listeners to the same item and record
    // its outcome twice.
    auto second = loader->add("n", "https://cdn.test/2.txt", {});
    EXPECT_EQ(first, second);
    loader->poll();
    ASSERT_EQ(http.sent().size(), 1u);
    loader->remove("n");
    EXPECT_EQ(http.pendingCount(), 0u) << "the download was not cancelled";
    EXPECT_EQ(first->status(), ItemStatus::Destroyed);
    EXPECT_EQ(loader->get("n"), nullptr);
    EXPECT_TRUE(ended.empty());
    auto again = add("n", "https://cdn.test/3.txt");
    // The test still holds the first item, so its memory can't be reused and a different pointer
    // proves a new object.
    EXPECT_NE(again, first) << "after removal the name must load anew";
}

// No type is given here, so the loader derives it from the address: the extension for files, and
// Package for a directory, whose content is the list of its file names.
TEST_F(BulkLoaderTest, ContentIsDecodedByItsType) {
    write("assets/sounds/sfx/one.wav", silentWav());
    write("assets/sounds/sfx/two.wav", silentWav());
    loader->start();
    add("xml", "assets/config.xml");
    add("sound", "assets/s.wav");
    add("image", "assets/img.png");
    add("package", "assets/sounds/sfx");
    polls(3);
    EXPECT_EQ(ended.size(), 4u);
    EXPECT_EQ(loader->get("xml")->type(), ItemType::Xml);
    EXPECT_EQ(loader->get("xml")->content().text, "<xml><a>1</a></xml>");
    ASSERT_NE(loader->get("sound")->content().sound, nullptr);
    // The sound takes the item's name, not that of its file, s.wav.
    EXPECT_EQ(loader->get("sound")->content().sound->name(), "sound");
    ASSERT_NE(loader->get("image")->content().image, nullptr);
    EXPECT_EQ(loader->get("image")->content().image->width(), 2);
    EXPECT_EQ(loader->get("package")->type(), ItemType::Package);
    EXPECT_EQ(loader->get("package")->content().files,
              (std::vector<std::string>{"one.wav", "two.wav"}));
}

// The query string must not be mistaken for an extension, and an unknown kind of web content falls
// back to text.
TEST_F(BulkLoaderTest, AWebAddressWithoutAnExtensionIsText) {
    loader->start();
    auto item = add("xpromo", "https://promo.test/feed?rev=3");
    loader->poll();
    ASSERT_EQ(http.sent().size(), 1u);
    http.replyOk(http.sent()[0].id, "{\"games\":[]}");
    EXPECT_EQ(item->type(), ItemType::Text);
    EXPECT_EQ(ended, std::vector<std::string>{"xpromo:complete"});
}

// The https address alone would be allowed; asking for it as a package is what gets it refused,
// before a request is sent.
TEST_F(BulkLoaderTest, APackageIsNeverFetchedFromTheWeb) {
    loader->start();
    add("remote", "https://cdn.test/sounds/sfx", {ItemType::Package, 0, 1});
    loader->poll();
    EXPECT_TRUE(http.sent().empty());
    EXPECT_EQ(ended, std::vector<std::string>{"remote:security"});
}

// This setup leaves the client out. The item has to end on the first poll, since no reply could
// ever finish it.
TEST_F(BulkLoaderTest, WithoutAnHttpClientWebItemsFailInsteadOfWaiting) {
    BulkLoaderSetup setup;
    setup.appDir = appDir;
    loader = std::make_unique<BulkLoader>(setup);
    loader->start();
    add("photo", "https://cdn.test/p.png");
    loader->poll();
    EXPECT_EQ(ended, std::vector<std::string>{"photo:io"});
}

// Pictures carry their own response limit, apart from the general one. Of the two tries allowed,
// the second is not used after TooLarge, unlike after a network error, because the same picture
// would exceed the limit again.
TEST_F(BulkLoaderTest, APictureFromTheWebIsBoundedAndOneTooLargeIsNotTriedAgain) {
    loader->start();
    add("photo", "https://cdn.test/p.png", {ItemType::Image, 0, 2});
    add("data", "https://cdn.test/d.json");
    loader->poll();
    ASSERT_EQ(http.sent().size(), 2u);
    EXPECT_EQ(http.sent()[0].request.maxResponseBytes, BulkLoader::MAX_WEB_PICTURE_BYTES);
    EXPECT_EQ(http.sent()[1].request.maxResponseBytes, BulkLoader::MAX_FILE_BYTES);
    http.fail(http.sent()[0].id, http::HttpError::TooLarge);
    EXPECT_EQ(ended, std::vector<std::string>{"photo:io"});
    polls(3);
    EXPECT_EQ(http.sent().size(), 2u) << "a picture too large was asked for again";
}

// The loop sleeps while the loader has nothing to do; it needs a turn only
// for a file load to finish or a waiting item to start.
TEST_F(BulkLoaderTest, AsksForATurnOnlyWhileItHasWorkOfItsOwn) {
    add("a", "assets/a.txt");
    EXPECT_FALSE(loader->hasWork()) << "a loader that is not started has nothing to do";
    loader->start();
    EXPECT_TRUE(loader->hasWork()) << "a waiting item needs a turn to start";
    loader->poll();
    EXPECT_TRUE(loader->hasWork()) << "a file load ends on the next turn";
    loader->poll();
    EXPECT_EQ(ended, std::vector<std::string>{"a:complete"});
    EXPECT_FALSE(loader->hasWork()) << "an idle loader kept the loop awake";

    // Downloads in flight are the HTTP client's to wait for; items beyond the
    // connection limit wait for one of them to end.
    for (int i = 0; i < 7; ++i) {
        // Five of the seven are sent on the next poll. The two replies below hand their
        // connections straight to the remaining two, so nothing is left waiting for a turn.
        add("web" + std::to_string(i), "https://cdn.test/" + std::to_string(i) + ".txt");
    }
    loader->poll();
    EXPECT_FALSE(loader->hasWork()) << "every connection is busy: nothing can start";
    http.replyOk(http.sent()[0].id, "zero");
    http.replyOk(http.sent()[1].id, "one");
    EXPECT_FALSE(loader->hasWork()) << "the freed connections were taken at once";
}

}  // namespace
}  // namespace platform::loader
