/*
 * Turns a join request into a saloon id, sends it, and on the answer makes the named saloon
 * current. The same lookup runs twice on one event: execute uses it to refuse a request that names
 * no saloon, and getParams uses it to fill in the id. The answer is matched by id against the
 * model's list, so that list has to be in place before the answer arrives. Whether the lobby is
 * built depends on the process-wide flag in LobbyState as well as on the current saloon.
 */
#include "online/data/JoinSaloonCommand.h"

#include <utility>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/storage/StorageManager.h"
#include "online/data/DataStats.h"
#include "online/data/LobbyState.h"
#include "online/server/ServerCommands.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::data {
namespace {

using frame::core::events::WorldEvent;
using platform::debug::Log;

constexpr const char* MODULE = "saloons";

bool asksForHighest(const platform::mvc::Event& event) {
    if (const auto* number = event.dataAs<int>()) {
        return *number == JoinSaloonCommand::HIGHEST_OPEN;
    }
    if (const auto* json = event.dataAs<nlohmann::json>()) {
        return json->is_number() && json->get<double>() == JoinSaloonCommand::HIGHEST_OPEN;
    }
    return false;
}

}  // namespace

void JoinSaloonCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractServerCommand::inject(injector);
    ports_.inject(injector);
}

std::string JoinSaloonCommand::command() const {
    return server::ServerCommands::JOIN_SALOON;
}

// A null saloon pointer falls through to the -1 test and, being no number, ends as nullopt. The -1
// path reads the saloon list, so it also gives nullopt without a model.
std::optional<std::string> JoinSaloonCommand::targetId(const platform::mvc::Event& event) const {
    if (const auto* saloon = event.dataAs<frame::vos::SaloonPtr>(); saloon && *saloon) {
        return (*saloon)->id.get();
    }
    if (!asksForHighest(event) || gameModel == nullptr) {
        return std::nullopt;
    }
    const auto& saloons = gameModel->saloons.get();
    // Walks from the back, so the last opened entry wins: with open, open, closed it returns the
    // id at index 1.
    for (auto it = saloons.rbegin(); it != saloons.rend(); ++it) {
        if (*it && (*it)->opened.get()) {
            return (*it)->id.get();
        }
    }
    // The server always opens the first saloon; should a record open none,
    // the first saloon is the one every player may enter.
    if (!saloons.empty() && saloons.front()) {
        Log::warn(MODULE, "no open saloon to join; the first one asked for");
        return saloons.front()->id.get();
    }
    return std::nullopt;
}

void JoinSaloonCommand::execute(platform::mvc::Event& event) {
    if (!targetId(event)) {
        Log::warn(MODULE, "a saloon join without a saloon to join; nothing sent");
        return;
    }
    frame::core::commands::AbstractServerCommand::execute(event);
}

nlohmann::json JoinSaloonCommand::getParams(platform::mvc::Event& event) {
    // The empty fallback is not reached through execute, which stops earlier when there is no
    // target.
    return {{"saloonId", targetId(event).value_or("")}};
}

void JoinSaloonCommand::handleResult(const nlohmann::json& reply) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    model.initializationComplete = true;
    // Must be worked out before currentSaloon is assigned below; afterwards the first half of the
    // test would be false on every join that finds its saloon.
    const bool buildsLobby = !model.currentSaloon.get() || !LobbyState::isComplete();
    const std::string joined = platform::codec::Convert::textAt(reply, "data");

    frame::vos::SaloonPtr found;
    const auto& saloons = model.saloons.get();
    for (auto it = saloons.rbegin(); it != saloons.rend(); ++it) {
        if (*it && (*it)->id.get() == joined) {
            found = *it;
            break;
        }
    }
    // An id that is not in the list leaves the current saloon and the lobby flag as they were, and
    // the event's callback does not run.
    if (!found) {
        Log::warn(MODULE, "joined a saloon the configuration does not hold");
        frame::core::events::PanelRequest alert;
        alert.descriptor = {{"panel", "AlertPanel"},
                            {"title", textKey("err_title")},
                            {"message", textKey("unable_to_join_saloon")},
                            {"buttons", {"ok"}}};
        alert.closeCallback = [] {};
        addPanel(dispatcher, std::move(alert));
        return;
    }
    model.currentSaloon = found;
    if (buildsLobby) {
        buildLobby();
    }
    // The current saloon is already set here, so the callback and the listeners of PLAY_MUSIC see
    // the joined one.
    eventCallback();
    dispatch(WorldEvent(WorldEvent::PLAY_MUSIC));
    if (ports_.storage != nullptr) {
        ports_.storage->flushData();
    }
}

void JoinSaloonCommand::buildLobby() {
    frame::core::events::PanelRequest background;
    background.descriptor = {{"panel", "BackgroundsPanel"}};
    addPanel(dispatcher, std::move(background));

    const auto& params = gameModel->launchParams.get();
    if (params && params->firstRun) {
        // The popup closes later, so the closure copies these pointers instead of capturing this
        // and does not depend on the command still existing.
        frame::models::GameModel* model = gameModel;
        platform::mvc::EventDispatcher* core = dispatcher;
        DataStats* stats = ports_.stats;
        frame::core::events::PanelRequest settings;
        settings.descriptor = {{"panel", "SettingsPanel"}};
        // Runs when the first-run settings popup closes.
        settings.closeCallback = [model, core, stats] {
            if (core != nullptr) {
                WorldEvent tutorial(WorldEvent::START_TUTORIAL_GAME);
                core->dispatchEvent(tutorial);
            }
            if (stats != nullptr && model != nullptr && model->player.get()) {
                // The balance is read when the popup closes, not when it is requested.
                stats->ticketAdd(std::to_string(model->player.get()->cash.get()),
                                 DataStats::TICKETS_INITIAL);
            }
        };
        addPanel(dispatcher, std::move(settings));
    } else {
        frame::core::events::PanelRequest lobby;
        lobby.descriptor = {{"panel", "SaloonsPanel"}};
        addPanel(dispatcher, std::move(lobby));
    }
    // Set for both branches, so a later join with a current saloon skips the build until the flag
    // is cleared.
    LobbyState::setComplete(true);
}

}  // namespace online::data
