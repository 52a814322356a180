#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/AssetManager.h"
#include "platform/debug/Log.h"

using namespace platform;
using assets::AssetManager;
using assets::TextureAtlas;

namespace {

// Reads a picture "file" whose text is "W H"; counts decodes.
struct FakeDecoder : assets::ImageDecoder {
    int decodes = 0;
    std::uint32_t fill = 0xFF112233;
    std::shared_ptr<gpu::TextureSource> decodeFile(const std::filesystem::path& path) override {
        ++decodes;
        std::ifstream in(path);
        int w = 0, h = 0;
        if (!(in >> w >> h) || w <= 0 || h <= 0) {
            return nullptr;
        }
        return std::make_shared<gpu::TextureSource>(
            w, h, std::vector<std::uint32_t>(static_cast<size_t>(w * h), fill));
    }
};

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
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name) << text;
    }
};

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
    EXPECT_FLOAT_EQ(red->width(), 76);
    EXPECT_FALSE(atlas->getTexture("CardBg0000")->frame().has_value());
}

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
        debug::LogCapture log;
        EXPECT_FALSE(TextureAtlas::parse(sheet(64, 64), c.xml).has_value()) << c.what;
        EXPECT_EQ(log.count(debug::Level::Warn), 1u) << c.what << ": one logged reason";
    }
}

TEST(AtlasDescriptor, RefusesMoreEntriesThanTheLimit) {
    std::string xml = "<TextureAtlas>";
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
    EXPECT_EQ(manager.getTextureNames("Red"),
              (std::vector<std::string>{"Red0000", "Red0001", "Red0002", "RedSmall0000"}))
        << "a longer prefix sorts after the shorter family";
    EXPECT_EQ(manager.getTextures("Red").size(), 4u);
    EXPECT_TRUE(manager.getTexture("Black0000").has_value());
    EXPECT_FALSE(manager.getTexture("Black0001").has_value());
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
    EXPECT_EQ(manager.numQueuedAssets(), 6u);
    std::vector<double> progress;
    debug::LogCapture log;
    manager.loadQueue([&](double p) { progress.push_back(p); });

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1) << "exactly 1 only once";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_NE(manager.getTextureAtlas("cards"), nullptr);
    EXPECT_EQ(manager.getTextures("Decks").size(), 2u);
    EXPECT_FALSE(manager.getTexture("cards").has_value()) << "the sheet is reached via its atlas";
    ASSERT_NE(manager.getXml("config"), nullptr);
    EXPECT_NE(manager.getXml("config")->find("invite"), std::string::npos);
    ASSERT_NE(manager.getObject("data"), nullptr);
    EXPECT_EQ(manager.getObject("data")->at("rev"), 3);
    EXPECT_EQ(manager.getObject("broken"), nullptr);
    EXPECT_TRUE(log.contains("broken.json")) << "a bad file is logged and skipped";
    EXPECT_TRUE(log.contains("bad.png"));
}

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
    auto texture = manager.getTexture("bg");
    ASSERT_TRUE(texture.has_value());
    auto version = texture->source()->version();
    int notices = 0;
    auto subscription = manager.onTexturesRestored([&] { ++notices; });

    decoder->fill = 0xFFABCDEF;
    EXPECT_TRUE(manager.restoreTextures());
    EXPECT_EQ(notices, 1);
    EXPECT_GT(texture->source()->version(), version) << "same source object, new content";
    EXPECT_EQ(texture->source()->pixels()[0], 0xFFABCDEFu);

    std::filesystem::remove(folder.path / "bg.png");
    debug::LogCapture log;
    EXPECT_FALSE(manager.restoreTextures()) << "a vanished file is reported";
    subscription.reset();
    manager.restoreTextures();
    EXPECT_EQ(notices, 2) << "an ended subscription hears nothing";
}
