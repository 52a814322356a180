// Opens every saloon of the configuration that the player's record lists as
// open; a saloon never closes again until the configuration rebuilds the
// list. When announcing (data true, or a user record), each newly opened
// saloon gets the unlock alert and becomes the current saloon, the previous
// one kept as oldSaloon for the lobby's carousel. Then the event's callback.
#pragma once

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "online/data/DataPorts.h"

namespace online::data {

class UpdateSaloonsCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

    // True for the data true (a bool or JSON) and for a user record.
    static bool announces(const platform::mvc::Event& event);

private:
    DataPorts ports_;
};

}  // namespace online::data
