/*
 * Holds the steps the tracking commands share: starting a record, reading the event's JSON and
 * raising the result as a new event. inject() has to run before request(), which otherwise finds
 * no dispatcher and drops the record.
 */
#include "services/tracking/TrackingCommand.h"

#include "frame/core/events/WorldEvent.h"

namespace services::tracking {

void TrackingCommand::inject(const platform::mvc::Injector& injector) {
    gameModel = injector.get<frame::models::GameModel>();
    dispatcher = injector.get<platform::mvc::EventDispatcher>();
}

void TrackingCommand::request(nlohmann::json record) const {
    if (dispatcher == nullptr) {
        return;
    }
    frame::core::events::WorldEvent event(frame::core::events::WorldEvent::TRACK_GAME_REQUEST,
                                          std::move(record));
    dispatcher->dispatchEvent(event);
}

nlohmann::json TrackingCommand::record(const char* command) {
    return nlohmann::json{{"command", command}};
}

nlohmann::json TrackingCommand::jsonData(const platform::mvc::Event& event) {
    if (const auto* json = event.dataAs<nlohmann::json>()) {
        // Returned as a copy, so a command may move from it without changing the event.
        return *json;
    }
    return nullptr;
}

}  // namespace services::tracking
