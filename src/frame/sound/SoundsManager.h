// Requests the sound packages through the external asset manager. A loaded
// package makes its sounds findable by name in the sound library for the
// rest of the run.
#pragma once

#include <string>

#include "frame/assets/ExternalAssetManager.h"
#include "frame/sound/SoundLibrary.h"

namespace frame::sound {

class SoundsManager {
public:
    SoundsManager(frame::assets::ExternalAssetManager& assets, SoundLibrary& library)
        : assets_(assets), library_(library) {}

    // Registers the asset named by the package at "assets/sounds/" + package:
    // not must-load, no reuse, as a package folder.
    void loadSoundsPackage(const std::string& package);

private:
    frame::assets::ExternalAssetManager& assets_;
    SoundLibrary& library_;
};

}  // namespace frame::sound
