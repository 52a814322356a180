// Starts the scripted first game against the tutor: no request and no room,
// so the deal's send completes at once and the Game screen opens within it.
#pragma once

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "online/match/MatchStarter.h"

namespace online::match {

class StartTutorialGameCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr const char* TUTOR_NAME = "Tutor";
    static constexpr const char* TUTOR_PHOTO = "assets/img/tutor.png";

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    MatchStarter starter_;
};

}  // namespace online::match
