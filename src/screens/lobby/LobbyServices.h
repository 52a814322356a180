// What the lobby's panels need from the running app beyond the injected
// models: the loader of packaged pictures (the lobby picture folder) and the
// cross-promotion data store. The composition root builds the real ones with
// packaged(); tests hand in fakes.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

    // The loader of the GPU root and the app's promotion store.
    static LobbyServices packaged();
    // The name of the first missing service, or empty.
    std::string missing() const;
};

}  // namespace screens::lobby
