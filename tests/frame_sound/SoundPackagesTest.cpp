/*
 * Checks the sound packages that the build generates, in two ways. The plain tests read the WAV
 * files directly and try the header parser on bad input; the fixture test loads the same files
 * through the whole sound layer and plays them. Both look under GAME_BINARY_DIR, so the packages
 * must have been generated before the tests run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SoundFixture.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/audio/WavInfo.h"

namespace frame::sound {
namespace {

namespace fs = std::filesystem;

// Returns void because a failed ASSERT returns from the function it stands in. That ends only this
// helper, so the caller's loop goes on and reports other bad files too.
void expectPlayableWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "missing sound file " << file;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = platform::audio::WavInfo::parse(bytes);
    ASSERT_TRUE(info.has_value()) << file << " is not a PCM WAV file";
    EXPECT_GT(info->lengthMs(), 10.0) << file << " is empty";
    EXPECT_LT(info->lengthMs(), 5000.0) << file << " is not short";
}

TEST(SoundPackagesTest, TheGeneratedPackagesCarryEveryIdentifierAndEverySaloonsMusic) {
    const fs::path sounds = fs::path(GAME_BINARY_DIR) / "assets" / "sounds";
    for (std::string_view name : Sounds::ALL) {
        expectPlayableWav(sounds / "sfx" / (std::string(name) + ".wav"));
    }
    for (int saloon = 1; saloon <= 5; ++saloon) {
        const std::string id = "s" + std::to_string(saloon);
        expectPlayableWav(sounds / id / (Sounds::musicName(id) + ".wav"));
    }
}

TEST(SoundPackagesTest, WavHeadersThatAreNotPcmAreRefused) {
    EXPECT_FALSE(platform::audio::WavInfo::parse("").has_value());
    EXPECT_FALSE(platform::audio::WavInfo::parse("RIFF\x10\0\0\0WAVEfmt ").has_value());
    std::string lying = "RIFF\0\0\0\0WAVEdata\xff\xff\xff\x7f";
    EXPECT_FALSE(platform::audio::WavInfo::parse(lying).has_value())
        << "a data chunk larger than the file was accepted";
}

}  // namespace

namespace testing {
namespace {

// Runs the fixture on the generated packages in place of its silent ones.
class GeneratedPackagesTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The loader receives appDir when it is built, so a new folder takes effect only through a
        // second buildCore.
        appDir = GAME_BINARY_DIR;
        buildCore();
    }
};

TEST_F(GeneratedPackagesTest, EveryIdentifierAndEverySaloonsMusicPlaysOnceThePackagesLoad) {
    loadPackages();
    for (std::string_view package : Sounds::PACKAGES) {
        ASSERT_TRUE(library->hasPackage(std::string(package))) << package << " did not load";
    }
    for (std::string_view name : Sounds::ALL) {
        raise(ExternalSoundEvent::PLAY_SOUND, std::string(name));
        ASSERT_FALSE(mixer.plays().empty());
        // A skipped request would leave the previous name at the back, so this comparison catches
        // it.
        EXPECT_EQ(mixer.plays().back().name, name) << name << " did not play";
    }
    for (int saloon = 1; saloon <= 5; ++saloon) {
        enterSaloon("s" + std::to_string(saloon));
        EXPECT_EQ(mixer.plays().back().name, Sounds::musicName("s" + std::to_string(saloon)));
    }
    // One play for each identifier and one for each of the five saloons; the total shows that
    // nothing was started twice.
    EXPECT_EQ(mixer.plays().size(), Sounds::ALL.size() + 5);
}

}  // namespace
}  // namespace testing
}  // namespace frame::sound
