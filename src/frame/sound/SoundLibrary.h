// The sounds that the loaded sound packages make available, by name, and the
// sounds resolved from them so far, by request identifier. A package is a
// folder of WAV files, each named by the sound it carries; a sound is decoded
// the first time it is resolved and kept for the rest of the run.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace frame::sound {

class SoundLibrary {
public:
    explicit SoundLibrary(platform::audio::Mixer& mixer) : mixer_(mixer) {}

    // Makes the package's sounds findable by name. files: the file names in
    // the package folder; names that are not plain ".wav" file names are
    // skipped. A later package does not hide a sound of an earlier one.
    void addPackage(const std::string& package, const std::filesystem::path& folder,
                    const std::vector<std::string>& files);
    bool hasPackage(const std::string& package) const;

    // The sound registered under identifier; otherwise the sound called
    // soundName in a loaded package, decoded and registered under identifier.
    // nullptr when no loaded package carries it.
    platform::audio::SoundPtr resolve(const std::string& identifier, const std::string& soundName);
    platform::audio::SoundPtr registered(const std::string& identifier) const;

private:
    platform::audio::Mixer& mixer_;
    std::vector<std::string> packages_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, platform::audio::SoundPtr, std::less<>> registered_;
};

}  // namespace frame::sound
