// What the lobby's panels need from the running app beyond the injected
// models: the loader of packaged pictures (the lobby picture folder), the
// cross-promotion data store and what the corner menu's items reach. The
// composition root builds the real loader and store with packaged() and adds
// the menu's services; tests hand in fakes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "screens/game/menu/MenuView.h"

namespace screens::lobby {

// Loads a packaged file or folder into the shared asset manager and calls
// back once the load has ended, whether or not anything arrived.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    virtual void load(const std::string& path, std::function<void()> done) = 0;
};

// Whether the cross-promotion file has been registered.
class PromotionData {
public:
    virtual ~PromotionData() = default;
    virtual bool isPromoDataReady() const = 0;
};

struct LobbyServices {
    std::shared_ptr<PictureLoader> pictures;
    std::shared_ptr<PromotionData> promotion;
    game::menu::MenuServices menu;

    // The loader of the GPU root and the app's promotion store; no menu services.
    static LobbyServices packaged();
    // The name of the first missing service, or empty.
    std::string missing() const;
};

}  // namespace screens::lobby
