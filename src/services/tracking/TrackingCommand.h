// Base of the game tracking commands: each turns its event into a tracking
// record {command, details} and raises it as "WorldEvent::TrackGameRequest"
// on the core dispatcher.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/mvc/Command.h"
#include "platform/mvc/EventDispatcher.h"

namespace frame::models {
class GameModel;
}

namespace services::tracking {

class TrackingCommand : public platform::mvc::Command {
public:
    void inject(const platform::mvc::Injector& injector) override;

protected:
    // Raises the record; nothing without a dispatcher.
    void request(nlohmann::json record) const;
    static nlohmann::json record(const char* command);
    // The event data as a JSON record, or null.
    static nlohmann::json jsonData(const platform::mvc::Event& event);

    frame::models::GameModel* gameModel = nullptr;         // not owned
    platform::mvc::EventDispatcher* dispatcher = nullptr;  // not owned
};

}  // namespace services::tracking
