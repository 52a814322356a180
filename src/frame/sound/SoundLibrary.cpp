/*
 * Indexes the files of loaded packages by sound name and decodes one when it is first asked for.
 * addPackage fills the index, resolve turns an entry into a sound, and registered looks only at
 * sounds already decoded.
 */
#include "frame/sound/SoundLibrary.h"

#include <algorithm>
#include <cctype>

#include "frame/sound/Sounds.h"

namespace frame::sound {

namespace {
// A sound name as a package may carry it: a plain file name, no path parts.
bool isSoundFileName(const std::string& file) {
    const std::string_view extension = Sounds::FILE_EXTENSION;
    // The bare extension is refused too, since it would leave an empty sound name.
    if (file.size() <= extension.size() || file.size() > 128 ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    return std::all_of(file.begin(), file.end(),
                       [](unsigned char c) {
                           // Path separators fail this test, so the joined path stays inside the
                           // package folder. The unsigned parameter matters: isalnum is undefined
                           // for negative values.
                           return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.';
                       }) &&
           file.find("..") == std::string::npos;
}
}  // namespace

void SoundLibrary::addPackage(const std::string& package, const std::filesystem::path& folder,
                              const std::vector<std::string>& files) {
    // A package added again is listed once, but its files are still gone through.
    if (!hasPackage(package)) {
        packages_.push_back(package);
    }
    const size_t extension = Sounds::FILE_EXTENSION.size();
    for (const std::string& file : files) {
        if (isSoundFileName(file)) {
            // "door.wav" becomes findable as "door".
            files_.try_emplace(file.substr(0, file.size() - extension), folder / file);
        }
    }
}

bool SoundLibrary::hasPackage(const std::string& package) const {
    return std::find(packages_.begin(), packages_.end(), package) != packages_.end();
}

platform::audio::SoundPtr SoundLibrary::resolve(const std::string& identifier,
                                                const std::string& soundName) {
    // A registered identifier wins, whatever soundName says.
    if (auto found = registered(identifier)) {
        return found;
    }
    auto file = files_.find(soundName);
    if (file == files_.end()) {
        return nullptr;
    }
    auto sound = mixer_.loadFile(file->second, soundName);
    // A failed load is not registered, so the next request tries the file again.
    if (sound) {
        registered_[identifier] = sound;
    }
    return sound;
}

platform::audio::SoundPtr SoundLibrary::registered(const std::string& identifier) const {
    auto found = registered_.find(identifier);
    return found == registered_.end() ? nullptr : found->second;
}

}  // namespace frame::sound
