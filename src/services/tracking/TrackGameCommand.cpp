/*
 * Keeps tracking records in one static JSON array that outlives the command objects. execute()
 * stamps a copy of the event's record, then either begins a new list or appends to the current
 * one. The reference from records() shows later changes too.
 */
#include "services/tracking/TrackGameCommand.h"

#include <chrono>

#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"
#include "services/tracking/TrackingCommands.h"

namespace services::tracking {

std::function<std::int64_t()> TrackGameCommand::unixNowMs;

namespace {

nlohmann::json& list() {
    static nlohmann::json records = nlohmann::json::array();
    return records;
}

}  // namespace

const nlohmann::json& TrackGameCommand::records() {
    return list();
}

void TrackGameCommand::resetState() {
    list() = nlohmann::json::array();
    unixNowMs = {};
}

void TrackGameCommand::inject(const platform::mvc::Injector& injector) {
    gameModel_ = injector.get<frame::models::GameModel>();
}

void TrackGameCommand::execute(platform::mvc::Event& event) {
    const auto* data = event.dataAs<nlohmann::json>();
    // Data that is not a JSON object is ignored.
    if (data == nullptr || !data->is_object()) {
        return;
    }
    nlohmann::json record = *data;
    record["timestamp"] = unixNowMs ? unixNowMs()
                                    : std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count();
    // Tested before the size limit, so a new game can still replace a full list.
    if (record.value("command", "") == TrackingCommands::START) {
        list() = nlohmann::json::array({std::move(record)});
        send();
        return;
    }
    // Once 4096 records are held, new ones are dropped and the oldest stay.
    if (list().size() >= MAX_RECORDS) {
        platform::debug::Log::warn("tracking", "game tracking list full; record dropped");
        return;
    }
    list().push_back(std::move(record));
    if (gameModel_ != nullptr && !gameModel_->gameTrackerId.get().empty()) {
        send();
    }
}

// The tracking service has no address, so sending stays empty.
void TrackGameCommand::send() {}

}  // namespace services::tracking
