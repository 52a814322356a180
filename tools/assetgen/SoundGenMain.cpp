// soundgen OUTPUT_DIR
// Writes the sound packages into OUTPUT_DIR/sounds/: the folder "sfx" with
// one WAV file per effect identifier, and the folders "s1" to "s5" with the
// music of their saloon ("s1_n.wav", ...).
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundSynth.h"
#include "WavWriter.h"
#include "frame/sound/Sounds.h"

namespace fs = std::filesystem;
using frame::sound::Sounds;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const fs::path sounds = fs::path(argv[1]) / "sounds";
    int failures = 0;
    auto write = [&failures](const fs::path& file, const std::vector<std::int16_t>& samples) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error || !assetgen::writeWav(file, samples, assetgen::SOUND_SAMPLE_RATE)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            ++failures;
        }
    };
    const std::string extension(Sounds::FILE_EXTENSION);
    for (std::string_view name : Sounds::ALL) {
        write(sounds / Sounds::EFFECTS_PACKAGE / (std::string(name) + extension),
              assetgen::synthEffect(name));
    }
    for (int saloon = 1; saloon <= 5; ++saloon) {
        const std::string id = "s" + std::to_string(saloon);
        write(sounds / id / (Sounds::musicName(id) + extension), assetgen::synthMusic(saloon));
    }
    return failures == 0 ? 0 : 1;
}
