/*
 * Applies the player's record in one of two ways, chosen by a process-wide flag. While the flag is
 * clear, firstLoad chains events through their callbacks: the record update, then the saloon pass,
 * then the join, after which the flag is set. Once it is set, a record raises the update and
 * perhaps a saloon pass directly. The join's callback outlives the command, so it works on copied
 * pointers and leaves the friends lists to a timer.
 */
#include "online/data/LoadUserDataCommand.h"

#include <cctype>
#include <memory>
#include <utility>

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/ConfigVO.h"
#include "online/data/DataStats.h"
#include "online/server/ServerCommands.h"
#include "platform/runtime/TimerQueue.h"

namespace online::data {
namespace {

using frame::core::events::WorldEvent;

// A function-local static, so the flag starts false and is shared by all instances of the command.
bool& initFlag() {
    static bool complete = false;
    return complete;
}

std::string lower(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The language keeps its own code; a country the table does not know becomes US.
void checkCountry(frame::models::GameModel* model) {
    const auto& dictionary = frame::vos::ConfigVO::buildFlagsDictionary();
    if (model == nullptr || !model->player.get()) {
        return;
    }
    frame::vos::PlayerVO& player = *model->player.get();
    const std::string language = player.language.get();
    const std::size_t cut = language.find('_');
    // Without an underscore, cut is npos and the whole text is the code.
    const std::string code = language.substr(0, cut);
    if (code.empty()) {
        return;
    }
    std::string country;
    if (cut != std::string::npos) {
        const std::size_t end = language.find('_', cut + 1);
        // Takes the part between the first and second underscore: for "pt_BR_x" cut is 2 and end
        // is 5, so 2 characters are read, giving "br". Without a second underscore it reads to the
        // end.
        country = lower(language.substr(cut + 1, end == std::string::npos ? end : end - cut - 1));
    }
    // The lookup uses the lower-case form, but a known country leaves the language as written. If
    // "xx" is not in the table, "de_xx" becomes "de_US".
    if (dictionary.count(country) == 0) {
        player.language = code + "_" + LoadUserDataCommand::FALLBACK_COUNTRY;
    }
}

}  // namespace

bool LoadUserDataCommand::initComplete() {
    return initFlag();
}

void LoadUserDataCommand::setInitComplete(bool complete) {
    initFlag() = complete;
}

void LoadUserDataCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractServerCommand::inject(injector);
    ports_.inject(injector);
}

std::string LoadUserDataCommand::command() const {
    return server::ServerCommands::GET_USER_DB_INFO;
}

void LoadUserDataCommand::handleResult(const nlohmann::json& reply) {
    const nlohmann::json record = reply.contains("data") ? reply["data"] : nlohmann::json();
    if (!initComplete()) {
        firstLoad(record);
        return;
    }
    // The record goes first because the saloon pass reads the player's list of open saloons. The
    // false below keeps that pass from announcing unlocks.
    dispatch(WorldEvent(WorldEvent::UPDATE_USER_DATA, record));
    if (gameModel == nullptr || !gameModel->tournament.get()) {
        dispatch(WorldEvent(WorldEvent::UPDATE_SALOONS, false));
    }
    eventCallback();
}

void LoadUserDataCommand::firstLoad(const nlohmann::json& record) {
    // The join's answer comes after this command has ended, so the join
    // callback holds only what lives for the whole run.
    frame::models::GameModel* model = gameModel;
    platform::mvc::EventDispatcher* core = dispatcher;
    platform::runtime::TimerQueue* timers = ports_.timers;
    DataStats* stats = ports_.stats;
    // Shared, because copies of the callback must see one flag; a second call then finds it set
    // and arms no second timer.
    auto armed = std::make_shared<bool>(false);
    platform::mvc::Callback onJoined = [model, core, timers, stats, armed] {
        if (*armed) {
            return;
        }
        *armed = true;
        auto afterJoin = [model, core, stats] {
            checkCountry(model);
            if (stats != nullptr) {
                stats->leaderboardInit();
            }
            if (core == nullptr) {
                return;
            }
            WorldEvent userFriends(WorldEvent::GET_USER_FRIENDS, {}, [] {});
            core->dispatchEvent(userFriends);
            WorldEvent facebookFriends(WorldEvent::GET_FACEBOOK_FRIENDS, {}, [] {});
            core->dispatchEvent(facebookFriends);
            WorldEvent onlineFriends(WorldEvent::GET_ONLINE_FRIENDS);
            core->dispatchEvent(onlineFriends);
        };
        if (timers != nullptr) {
            timers->callLater(FRIENDS_DELAY_MS, afterJoin).release();
        }
    };
    platform::mvc::Callback loaded = eventCallback;
    auto raise = [core](WorldEvent event) {
        if (core != nullptr) {
            core->dispatchEvent(event);
        }
    };
    // The chain is written from its end: join is the callback of the saloon pass, which is the
    // callback of the record update. The join must wait for both, since picking the highest open
    // saloon needs the opened flags.
    auto join = [raise, model, onJoined, loaded] {
        std::any target;
        if (model != nullptr && model->currentSaloon.get()) {
            target = model->currentSaloon.get();
        } else {
            target = static_cast<int>(-1);
        }
        raise(WorldEvent(WorldEvent::JOIN_SALOON, std::move(target), onJoined));
        // Runs once the join has been raised, without waiting for the server's answer, and while
        // initComplete is still false.
        loaded();
        setInitComplete(true);
    };
    auto saloons = [raise, join] { raise(WorldEvent(WorldEvent::UPDATE_SALOONS, false, join)); };
    raise(WorldEvent(WorldEvent::UPDATE_USER_DATA, record, saloons));
}

}  // namespace online::data
