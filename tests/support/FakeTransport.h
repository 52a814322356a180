// The game-server transport of command tests: it records every lobby request
// and delivers the replies a test scripts, as the game-server wrapper would.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/commands/ServerTransport.h"
#include "platform/mvc/Event.h"
#include "platform/mvc/EventDispatcher.h"

namespace test_support {

class FakeTransport : public frame::core::commands::ServerTransport {
public:
    void sendLobbyRequest(const std::string& command, const nlohmann::json& params) override {
        sent.emplace_back(command, params);
    }
    platform::mvc::EventDispatcher& serverEvents() override { return events; }

    // A message from the server, as it arrives.
    void deliver(nlohmann::json message) {
        platform::mvc::Event event(DATA, std::move(message), {}, platform::mvc::Bubbles::No);
        events.dispatchEvent(event);
    }
    // The reply to a request: {command, code, data}.
    void answer(const std::string& command, nlohmann::json data, const std::string& code = "ok") {
        deliver({{"command", command}, {"code", code}, {"data", std::move(data)}});
    }

    // How many requests of this name were sent.
    std::size_t count(const std::string& command) const {
        std::size_t n = 0;
        for (const auto& entry : sent) {
            if (entry.first == command) {
                ++n;
            }
        }
        return n;
    }
    // The names of the requests sent, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : sent) {
            out.push_back(entry.first);
        }
        return out;
    }

    std::vector<std::pair<std::string, nlohmann::json>> sent;
    platform::mvc::EventDispatcher events;
};

}  // namespace test_support
