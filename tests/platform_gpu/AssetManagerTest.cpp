/*
 * Checks the path from files to textures: descriptors are parsed into atlases, a manager queues
 * and loads folders, and texture sources decode their pixels on demand. A fake decoder reads a
 * picture's size from a small text file and counts decodes, which lets the tests show when a file
 * is really read. Temporary folders hold the input, and captured logs show that bad input is
 * reported. The later tests cover what happens when pixels are released, reloaded or replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/AssetManager.h"
#include "platform/debug/Log.h"

using namespace platform;
using assets::AssetManager;
using assets::TextureAtlas;

namespace {

// Reads a picture "file" whose text is "W H"; counts decodes, and measures
// a file without decoding it.
struct FakeDecoder : assets::ImageDecoder {
    int decodes = 0;
    // The colour given to every decoded pixel. Changing it between decodes shows whether pixels
    // are fresh or left over from before.
    std::uint32_t fill = 0xFF112233;
    std::shared_ptr<gpu::TextureSource> decodeFile(const std::filesystem::path& path) override {
        // Counted before the size check, so a decode that fails is counted too.
        ++decodes;
        auto size = probeFile(path);
        if (!size) {
            return nullptr;
        }
        return std::make_shared<gpu::TextureSource>(
            size->width, size->height,
            std::vector<std::uint32_t>(static_cast<size_t>(size->width * size->height), fill));
    }
    std::optional<Size> probeFile(const std::filesystem::path& path) override {
        std::ifstream in(path);
        int w = 0, h = 0;
        // Text that does not start with two positive numbers, such as "not a picture", counts as
        // an unreadable file.
        if (!(in >> w >> h) || w <= 0 || h <= 0) {
            return std::nullopt;
        }
        return Size{w, h};
    }
};

// A folder that exists as long as this object does. The process id in its name keeps parallel runs
// apart, and the constructor clears anything left under the same name.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("gpu-assets-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    void write(const std::string& name, const std::string& text) const {
        // Names may contain a subfolder, as in "sub/config.xml", so the parent is created first.
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name) << text;
    }
};

// Has a size but no pixels, which is enough for parsing because regions are only checked against
// the size.
gpu::Texture sheet(int w, int h) {
    return gpu::Texture(std::make_shared<gpu::TextureSource>(w, h, std::vector<std::uint32_t>{}));
}

}  // namespace

TEST(AtlasDescriptor, ReadsRegionsAndOptionalFrames) {
    auto atlas = TextureAtlas::parse(sheet(256, 256), R"(<TextureAtlas imagePath="cards.png">
        <SubTexture name="CardBg0000" x="0" y="0" width="94" height="129"/>
        <SubTexture name="Red0000" x="100" y="0" width="70" height="70"
                    frameX="-3" frameY="-4" frameWidth="76" frameHeight="78"/>
      </TextureAtlas>)");
    ASSERT_TRUE(atlas.has_value());
    auto red = atlas->getTexture("Red0000");
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(red->region(), (gpu::Rectangle{100, 0, 70, 70}));
    ASSERT_TRUE(red->frame().has_value());
    EXPECT_EQ(*red->frame(), (gpu::Rectangle{-3, -4, 76, 78}));
    // The width is that of the frame, 76, and not the 70 of the region cut from the sheet. An
    // entry without frame attributes has no frame at all.
    EXPECT_FLOAT_EQ(red->width(), 76);
    EXPECT_FALSE(atlas->getTexture("CardBg0000")->frame().has_value());
}

// The sheet is 64 by 64, so the region at x 60 with width 10 ends at 70, outside it. In the last
// case the padding alone equals the byte limit, and the tags push the text over it.
TEST(AtlasDescriptor, RefusesBadDescriptorsWithAReason) {
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<TextureAtlas><SubTexture"},
        {"wrong root", "<Atlas/>"},
        {"missing height",
         R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="4"/></TextureAtlas>)"},
        {"outside the picture",
         R"(<TextureAtlas><SubTexture name="a" x="60" y="0" width="10" height="4"/></TextureAtlas>)"},
        {"negative",
         R"(<TextureAtlas><SubTexture name="a" x="-1" y="0" width="1" height="1"/></TextureAtlas>)"},
        {"not a number",
         R"(<TextureAtlas><SubTexture name="a" x="zero" y="0" width="1" height="1"/></TextureAtlas>)"},
        {"no name",
         R"(<TextureAtlas><SubTexture x="0" y="0" width="1" height="1"/></TextureAtlas>)"},
        {"bad frame",
         R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="1" height="1" frameWidth="-5"/></TextureAtlas>)"},
        {"too large",
         "<TextureAtlas>" + std::string(TextureAtlas::MAX_XML_BYTES, ' ') + "</TextureAtlas>"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that exactly one warning is expected each time.
        debug::LogCapture log;
        EXPECT_FALSE(TextureAtlas::parse(sheet(64, 64), c.xml).has_value()) << c.what;
        EXPECT_EQ(log.count(debug::Level::Warn), 1u) << c.what << ": one logged reason";
    }
}

TEST(AtlasDescriptor, RefusesMoreEntriesThanTheLimit) {
    std::string xml = "<TextureAtlas>";
    // The loop includes the limit itself, which makes one entry more than is allowed.
    for (size_t i = 0; i <= TextureAtlas::MAX_SUBTEXTURES; ++i) {
        xml += "<SubTexture name=\"n" + std::to_string(i) +
               "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    }
    xml += "</TextureAtlas>";
    debug::LogCapture log;
    EXPECT_FALSE(TextureAtlas::parse(sheet(4, 4), xml).has_value());
}

TEST(AssetNames, APrefixSelectsAFamilyInNameOrderAcrossTexturesAndAtlases) {
    AssetManager manager(std::make_shared<FakeDecoder>());
    auto atlas = std::make_shared<TextureAtlas>(sheet(64, 64));
    for (const char* name : {"RedSmall0000", "Red0001", "Red0000", "Black0000"}) {
        atlas->addRegion(name, {0, 0, 1, 1});
    }
    manager.addTextureAtlas("cards", atlas);
    manager.addTexture("Red0002", gpu::Texture::fromColor(1, 1, 0));
    // Digits sort before letters, so "Red0002" comes before "RedSmall0000". The names from the
    // atlas and the single texture are merged into one sorted list.
    EXPECT_EQ(manager.getTextureNames("Red"),
              (std::vector<std::string>{"Red0000", "Red0001", "Red0002", "RedSmall0000"}))
        << "a longer prefix sorts after the shorter family";
    EXPECT_EQ(manager.getTextures("Red").size(), 4u);
    EXPECT_TRUE(manager.getTexture("Black0000").has_value());
    EXPECT_FALSE(manager.getTexture("Black0001").has_value());
    // The atlas takes its names with it, while the texture added on its own remains.
    manager.removeTextureAtlas("cards");
    EXPECT_EQ(manager.getTextureNames("Red"), (std::vector<std::string>{"Red0002"}));
}

TEST(AssetLoading, AFolderLoadsPicturesAtlasesXmlAndJsonAndReportsProgressToOne) {
    TempFolder folder("load");
    folder.write("cards.png", "64 64");
    folder.write("cards.xml", R"(<TextureAtlas imagePath="cards.png">
        <SubTexture name="Decks0000" x="0" y="0" width="32" height="32"/>
        <SubTexture name="Decks0001" x="32" y="0" width="32" height="32"/></TextureAtlas>)");
    folder.write("sub/config.xml", "<config><invite chance=\"5\"/></config>");
    folder.write("sub/data.json", R"({"rev": 3})");
    folder.write("broken.json", "{");
    folder.write("bad.png", "not a picture");

    auto decoder = std::make_shared<FakeDecoder>();
    AssetManager manager(decoder);
    manager.enqueue(folder.path);
    // Subfolders are included and broken files are counted, because nothing is opened for checking
    // until the queue is loaded.
    EXPECT_EQ(manager.numQueuedAssets(), 6u);
    std::vector<double> progress;
    debug::LogCapture log;
    manager.loadQueue([&](double p) { progress.push_back(p); });

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    // Callers can take 1.0 as the signal that loading is finished, so it must come once and last,
    // even when some files fail.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1) << "exactly 1 only once";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_NE(manager.getTextureAtlas("cards"), nullptr);
    EXPECT_EQ(manager.getTextures("Decks").size(), 2u);
    EXPECT_FALSE(manager.getTexture("cards").has_value()) << "the sheet is reached via its atlas";
    // Assets are found by file name without folder or extension: "sub/config.xml" is "config".
    ASSERT_NE(manager.getXml("config"), nullptr);
    EXPECT_NE(manager.getXml("config")->find("invite"), std::string::npos);
    ASSERT_NE(manager.getObject("data"), nullptr);
    EXPECT_EQ(manager.getObject("data")->at("rev"), 3);
    EXPECT_EQ(manager.getObject("broken"), nullptr);
    EXPECT_TRUE(log.contains("broken.json")) << "a bad file is logged and skipped";
    EXPECT_TRUE(log.contains("bad.png"));
}

// Code that waits for 1.0 would wait forever if an empty queue reported nothing.
TEST(AssetLoading, AnEmptyQueueStillCompletes) {
    AssetManager manager(std::make_shared<FakeDecoder>());
    std::vector<double> progress;
    manager.loadQueue([&](double p) { progress.push_back(p); });
    EXPECT_EQ(progress, (std::vector<double>{1.0}));
}

TEST(AssetRestore, ALostContextReloadsFilePicturesInPlaceAndTellsListeners) {
    TempFolder folder("restore");
    folder.write("bg.png", "4 4");
    auto decoder = std::make_shared<FakeDecoder>();
    AssetManager manager(decoder);
    manager.enqueue(folder.path / "bg.png");
    manager.loadQueue({});
    // This texture is held across the restore and shares its source with the manager, so it shows
    // the new content without being fetched again.
    auto texture = manager.getTexture("bg");
    ASSERT_TRUE(texture.has_value());
    auto version = texture->source()->version();
    int notices = 0;
    auto subscription = manager.onTexturesRestored([&] { ++notices; });

    decoder->fill = 0xFFABCDEF;
    EXPECT_TRUE(manager.restoreTextures());
    // The new colour is read only when pixels() is called below.
    EXPECT_EQ(decoder->decodes, 0) << "a restore decodes a picture when it is drawn, not before";
    EXPECT_EQ(notices, 1);
    EXPECT_GT(texture->source()->version(), version) << "same source object, new content";
    EXPECT_EQ(texture->source()->pixels()[0], 0xFFABCDEFu);

    std::filesystem::remove(folder.path / "bg.png");
    debug::LogCapture log;
    EXPECT_FALSE(manager.restoreTextures()) << "a vanished file is reported";
    subscription.reset();
    manager.restoreTextures();
    // The two notices are from the first restore and the one that failed, so listeners are told
    // even when a file is gone. The third restore came after the subscription ended.
    EXPECT_EQ(notices, 2) << "an ended subscription hears nothing";
}

TEST(AssetLoading, APictureIsDecodedWhenItsPixelsAreFirstWantedAndCanLetThemGo) {
    TempFolder folder("lazy");
    folder.write("sheet.png", "64 32");
    folder.write("sheet.xml", R"(<TextureAtlas imagePath="sheet.png">
        <SubTexture name="Tab0000" x="0" y="0" width="32" height="32"/></TextureAtlas>)");
    folder.write("unused.png", "100 100");
    auto decoder = std::make_shared<FakeDecoder>();
    AssetManager manager(decoder);
    manager.enqueue(folder.path);
    manager.loadQueue({});

    EXPECT_EQ(decoder->decodes, 0) << "loading only measures the pictures";
    auto tab = manager.getTexture("Tab0000");
    ASSERT_TRUE(tab.has_value()) << "an atlas is built from the measured size";
    EXPECT_FLOAT_EQ(tab->width(), 32);
    auto sheet = tab->source();
    EXPECT_EQ(sheet->width(), 64);
    EXPECT_FALSE(sheet->holdsPixels());

    // This first request for pixels triggers the decode, and the next line reads the stored
    // result.
    EXPECT_EQ(sheet->pixels().size(), 64u * 32u);
    EXPECT_EQ(sheet->pixels()[0], 0xFF112233u);
    EXPECT_EQ(decoder->decodes, 1) << "decoded once, however often the pixels are read";
    auto version = sheet->version();
    // Frees the memory but leaves the version alone, since the content has not changed. A later
    // read decodes the file again, which brings the count to 2.
    sheet->releasePixels();
    EXPECT_FALSE(sheet->holdsPixels());
    EXPECT_EQ(sheet->version(), version) << "what a backend uploaded stays valid";
    EXPECT_EQ(sheet->pixels()[0], 0xFF112233u) << "the file gives the pixels back";
    EXPECT_EQ(decoder->decodes, 2);
    EXPECT_FALSE(manager.getTexture("unused")->source()->holdsPixels());
    EXPECT_EQ(decoder->decodes, 2) << "a picture nobody draws is never decoded";
}

TEST(AssetLoading, APictureWhoseFileGoesBadDrawsNothingAndIsNotReadOverAndOver) {
    TempFolder folder("gone");
    folder.write("bg.png", "4 4");
    auto decoder = std::make_shared<FakeDecoder>();
    AssetManager manager(decoder);
    manager.enqueue(folder.path / "bg.png");
    manager.loadQueue({});
    auto source = manager.getTexture("bg")->source();
    struct Case {
        const char* what;
        const char* content;  // nullptr: the file is removed
    } cases[] = {{"removed", nullptr}, {"another size", "8 8"}};
    for (const auto& c : cases) {
        // Does nothing in the second case, where the file is already gone. The 8 by 8 picture then
        // written does not match the 4 by 4 the source was measured at.
        std::filesystem::remove(folder.path / "bg.png");
        if (c.content != nullptr) {
            folder.write("bg.png", c.content);
        }
        // Drops the result of the last attempt, so the next read of the pixels tries the file
        // again.
        source->reload();
        int before = decoder->decodes;
        debug::LogCapture log;
        EXPECT_TRUE(source->pixels().empty()) << c.what;
        EXPECT_TRUE(source->pixels().empty()) << c.what;
        // At most one and not exactly one, because a missing file may be noticed without calling
        // the decoder.
        EXPECT_LE(decoder->decodes - before, 1) << c.what << ": one try until the next reload";
        EXPECT_EQ(log.count(debug::Level::Warn), 1u) << c.what << ": logged once";
        EXPECT_EQ(source->width(), 4) << c.what << ": the atlas regions stay in bounds";
    }
}

TEST(TextureSources, PixelsMadeInCodeStayAndAReplacementUntiesASourceFromItsFile) {
    auto colour = gpu::Texture::fromColor(2, 2, 0xFF00FF00).source();
    // Has no effect here: these pixels were made in code, and there is no file to read them from
    // again.
    colour->releasePixels();
    EXPECT_TRUE(colour->holdsPixels()) << "nothing could give them back";
    EXPECT_EQ(colour->pixels()[3], 0xFF00FF00u);

    int reads = 0;
    // The last argument is the function that reads the file. It runs only when pixels are needed,
    // so the count stays 0 if the source is replaced first.
    auto file = gpu::TextureSource::fromFile(1, 1, "a.png", [&reads] {
        ++reads;
        return std::make_shared<gpu::TextureSource>(1, 1, std::vector<std::uint32_t>{7});
    });
    EXPECT_TRUE(file->isReloadable());
    // From here the source counts as made in code. Release and reload leave the new pixels in
    // place, and the reader's value 7 never appears.
    file->replacePixels(2, 1, {1, 2});
    EXPECT_FALSE(file->isReloadable());
    file->releasePixels();
    file->reload();
    EXPECT_EQ(file->pixels(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(reads, 0);
}
