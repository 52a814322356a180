// The player's undo (WorldEvent::UNDO): back to the previous snapshot, free
// when undoPrice is 0, else bought from the server with the lobby request
// "purchaseUndo" and made on its "ok" reply. Too few coins open the no-coins
// alert and nothing is undone.
#pragma once

#include <string>

#include "engine/support/EngineStats.h"
#include "frame/core/commands/AbstractServerCommand.h"

namespace engine::commands {

class UndoCommand : public frame::core::commands::AbstractServerCommand {
public:
    static constexpr const char* COMMAND = "purchaseUndo";

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return COMMAND; }
    void handleResult(const nlohmann::json& reply) override;

private:
    void undo();

    support::EngineStats* stats_ = nullptr;  // not owned
};

}  // namespace engine::commands
