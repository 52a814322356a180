/*
 * Creates the SoundsManager shared through the sound model if there is none yet, then asks it for
 * each package in Sounds::PACKAGES.
 */
#include "frame/sound/LoadSoundsCommand.h"

#include "frame/sound/SoundModel.h"
#include "frame/sound/Sounds.h"
#include "frame/sound/SoundsManager.h"

namespace frame::sound {

void LoadSoundsCommand::execute(platform::mvc::Event&) {
    if (soundModel == nullptr) {
        return;
    }
    const SoundServices& services = soundModel->services();
    // An existing manager is kept, so another run repeats the requests on the same object.
    if (!soundModel->soundsManager) {
        if (services.assets == nullptr || services.library == nullptr) {
            return;
        }
        soundModel->soundsManager =
            std::make_shared<SoundsManager>(*services.assets, *services.library);
    }
    for (std::string_view package : Sounds::PACKAGES) {
        soundModel->soundsManager->loadSoundsPackage(std::string(package));
    }
}

}  // namespace frame::sound
