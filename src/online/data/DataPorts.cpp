/*
 * Collects the service pointers in inject and offers small helpers that tolerate missing ones.
 * Until inject has run, gameOpen answers false and pictureOf an empty string. The free functions
 * below keep no state; the two that raise events do nothing without a dispatcher.
 */
#include "online/data/DataPorts.h"

#include <optional>
#include <utility>

#include "engine/support/GameScreenPort.h"
#include "frame/context/Settings.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "platform/debug/Log.h"

namespace online::data {
namespace {

constexpr std::size_t MAX_ID = 128;

// A social id goes into an address, so only the characters such ids have.
bool plainId(const std::string& id) {
    if (id.empty() || id.size() > MAX_ID) {
        return false;
    }
    for (char c : id) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                             (c >= 'A' && c <= 'Z') || c == '_' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

bool webAddress(const std::string& base) {
    return base.rfind("https://", 0) == 0 || base.rfind("http://", 0) == 0;
}

}  // namespace

void DataPorts::inject(const platform::mvc::Injector& injector) {
    products = injector.get<services::store::ProductCatalogue>();
    share = injector.get<SocialShare>();
    stats = injector.get<DataStats>();
    rating = injector.get<RatingPrompt>();
    storage = injector.get<frame::storage::StorageManager>();
    timers = injector.get<platform::runtime::TimerQueue>();
    screen = injector.get<engine::support::GameScreenPort>();
    settings = injector.get<frame::context::Settings>();
}

bool DataPorts::gameOpen() const {
    return screen != nullptr && screen->isGameOpen();
}

std::string DataPorts::pictureOf(const std::string& userId) const {
    if (settings == nullptr || !plainId(userId)) {
        return {};
    }
    std::optional<std::string> base = settings->get(GRAPH_API_BASE);
    if (!base || !webAddress(*base)) {
        return {};
    }
    std::string address = *base;
    // Takes off one trailing slash, so a base set with or without it gives the same result.
    if (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address + "/" + userId + "/picture";
}

void addPanel(platform::mvc::EventDispatcher* dispatcher,
              frame::core::events::PanelRequest request) {
    if (dispatcher == nullptr) {
        return;
    }
    // The event lives in this call only, so a listener must not keep a reference to it.
    frame::core::events::UIEvent event(frame::core::events::UIEvent::ADD_PANEL, std::move(request));
    dispatcher->dispatchEvent(event);
}

void playSound(platform::mvc::EventDispatcher* dispatcher, const char* identifier) {
    if (dispatcher == nullptr) {
        return;
    }
    // The identifier must not be null, as std::string cannot be built from a null pointer.
    frame::sound::ExternalSoundEvent event(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           std::string(identifier));
    dispatcher->dispatchEvent(event);
}

nlohmann::json textKey(const std::string& key, nlohmann::json params) {
    nlohmann::json spec = {{"key", key}};
    // Null params leave the member out altogether, while an empty object is kept as given.
    if (!params.is_null()) {
        spec["params"] = std::move(params);
    }
    return spec;
}

}  // namespace online::data
