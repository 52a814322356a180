// Posts a batch of statistics records to a relay: the Base64 of the batch's
// JSON text with the account's token and its hash, raised as a remote call
// on the core dispatcher through the game model.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace frame::models {
class GameModel;
}

namespace services::stats {

class RelayPost {
public:
    // "null" stands for a missing token, as the relays expect.
    static std::string tokenText(const std::optional<std::string>& token);
    // Nothing is raised without an endpoint or a dispatcher.
    static void send(frame::models::GameModel& model, const std::string& endpoint,
                     const std::string& userId, const std::optional<std::string>& token,
                     const nlohmann::json& batch);
};

}  // namespace services::stats
