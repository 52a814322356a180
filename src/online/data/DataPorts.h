// The outside services the data commands reach, taken from the injector: the
// store catalogue, share posts, statistics, the rating prompt, the local
// store, the runtime's timers, the game screen and the settings. The app maps
// every one and its start-up check names a missing one; a command that finds
// one missing logs it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

namespace frame::storage {
class StorageManager;
}
namespace frame::context {
class Settings;
}
namespace platform::runtime {
class TimerQueue;
}
namespace engine::support {
class GameScreenPort;
}
namespace services::store {
class ProductCatalogue;
}
namespace frame::core::events {
struct PanelRequest;
}

namespace online::data {

class SocialShare;
class DataStats;
class RatingPrompt;

class DataPorts {
public:
    // The settings key of the social graph's base address, "https://..." without a trailing "/".
    static constexpr const char* GRAPH_API_BASE = "graphApiBase";

    void inject(const platform::mvc::Injector& injector);

    // No game screen counts as no game open.
    bool gameOpen() const;
    // The profile picture address of a social id, or "" without a usable setting.
    std::string pictureOf(const std::string& userId) const;

    services::store::ProductCatalogue* products = nullptr;  // not owned
    SocialShare* share = nullptr;                           // not owned
    DataStats* stats = nullptr;                             // not owned
    RatingPrompt* rating = nullptr;                         // not owned
    frame::storage::StorageManager* storage = nullptr;      // not owned
    platform::runtime::TimerQueue* timers = nullptr;        // not owned
    engine::support::GameScreenPort* screen = nullptr;      // not owned
    const frame::context::Settings* settings = nullptr;     // not owned
};

// Raises UIEvent::ADD_PANEL with the request on the dispatcher (nothing without one).
void addPanel(platform::mvc::EventDispatcher* dispatcher,
              frame::core::events::PanelRequest request);
// Plays a sound through ExternalSoundEvent::PLAY_SOUND.
void playSound(platform::mvc::EventDispatcher* dispatcher, const char* identifier);
// A localisation text content {key} or {key, params}.
nlohmann::json textKey(const std::string& key, nlohmann::json params = nullptr);

}  // namespace online::data
