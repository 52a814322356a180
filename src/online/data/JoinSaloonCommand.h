// Joins a saloon on the game server ("joinSaloon"): the given saloon, or for
// -1 the highest open one. The answer names the joined saloon, which becomes
// the current saloon; the first join of a login builds the lobby (the
// background, then the lobby panel, or on the first run the settings popup
// followed by the tutorial game), then the event's callback runs, the
// saloon's music is asked for and the local store is written.
#pragma once

#include <optional>
#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/data/DataPorts.h"

namespace online::data {

class JoinSaloonCommand : public frame::core::commands::AbstractServerCommand {
public:
    // The event data that asks for the highest open saloon.
    static constexpr int HIGHEST_OPEN = -1;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override;
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    // The saloon id to ask for, or nullopt when the data names none.
    std::optional<std::string> targetId(const platform::mvc::Event& event) const;
    void buildLobby();

    DataPorts ports_;
};

}  // namespace online::data
