/*
 * Runs a rematch in two stages. handleResult keeps the bot identity when the answer carries one,
 * then subscribes to the server's messages; onMessage waits there for the message that starts or
 * ends the rematch, and the stored identity decides between a bot and a human game. Both paths go
 * through payAndPrepare before the shared MatchStarter opens the game. The ticket and the stake
 * are taken only at that point, so a refused answer or a cancelled wait costs the player nothing
 * here.
 */
#include "online/match/RematchCommand.h"

#include "frame/core/commands/ServerTransport.h"
#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"
#include "services/stats/StatsVars.h"

namespace online::match {
namespace {

constexpr std::size_t MAX_IDENTITY_TEXT = 4096;

// A missing or null field counts as an empty text, while nullopt marks one that must be refused: a
// value that is not a string or is longer than 512 bytes. {"name":"Ann"} thus gives "Ann" for name
// and "" for flag, but {"name":7} gives nullopt.
std::optional<std::string> textField(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::string();
    }
    if (!found->is_string() || found->get_ref<const std::string&>().size() > 512) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace

void RematchCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    starter_.inject(injector);
}

// Reads the result of the finished game from the event that raised this command. Anything but a
// boolean true under "victory", a missing event or record included, counts as not won, and
// payAndPrepare then charges for the rematch.
bool RematchCommand::lastGameWon() const {
    if (!worldEvent) {
        return false;
    }
    const auto* record = worldEvent->dataAs<nlohmann::json>();
    if (record == nullptr || !record->is_object()) {
        return false;
    }
    auto victory = record->find("victory");
    return victory != record->end() && victory->is_boolean() && victory->get<bool>();
}

void RematchCommand::handleResult(const nlohmann::json& reply) {
    const nlohmann::json data = reply.value("data", nlohmann::json());
    // An absent, null or empty answer skips this block and leaves identity_ unset, which onMessage
    // later takes as a human opponent.
    if (data.is_string() && !data.get_ref<const std::string&>().empty()) {
        const std::string& text = data.get_ref<const std::string&>();
        // The size is tested before parsing, and an overlong text becomes the same discarded value
        // that a failed parse yields with exceptions turned off, so one check below covers both.
        nlohmann::json parsed = text.size() <= MAX_IDENTITY_TEXT
                                    ? nlohmann::json::parse(text, nullptr, false)
                                    : nlohmann::json(nlohmann::json::value_t::discarded);
        std::optional<std::string> name, photo, flag;
        if (!parsed.is_discarded() && parsed.is_object()) {
            name = textField(parsed, "name");
            photo = textField(parsed, "photo");
            flag = textField(parsed, "flag");
        }
        if (!name || !photo || !flag) {
            platform::debug::Log::warn("match", "rematch identity refused; no rematch");
            return;
        }
        identity_ = Identity{*name, *photo, *flag};
    } else if (!data.is_null() && !data.is_string()) {
        platform::debug::Log::warn("match", "rematch answer of the wrong type; no rematch");
        return;
    }
    if (server == nullptr) {
        return;
    }
    // The handler holds a strong reference, so the command outlives its request while it waits.
    // The command in turn owns the subscription, and this cycle lasts until listening_ is reset.
    std::shared_ptr<platform::mvc::Command> self = shared_from_this();
    listening_ = server->serverEvents().listen(
        frame::core::commands::ServerTransport::DATA, [this, self](platform::mvc::Event& event) {
            if (const auto* message = event.dataAs<nlohmann::json>();
                message && message->is_object()) {
                onMessage(*message);
            }
        });
}

void RematchCommand::onMessage(const nlohmann::json& message) {
    if (!listening_.active()) {
        return;
    }
    const nlohmann::json name = message.value("command", nlohmann::json());
    if (!name.is_string()) {
        return;
    }
    const std::string& command = name.get_ref<const std::string&>();
    // Other server messages pass by without ending the wait.
    if (command != "startGame" && command != "cancelRematch" && command != "rematchCancelled") {
        return;
    }
    // Ending the wait drops the listener's reference to this command.
    std::shared_ptr<platform::mvc::Command> keep = shared_from_this();
    // The wait ends before any game is started, so a second "startGame" cannot start or charge the
    // rematch again.
    listening_.reset();
    if (command != "startGame") {
        return;
    }
    if (identity_) {
        startVirtual(*identity_);
        return;
    }
    const nlohmann::json data = message.value("data", nlohmann::json());
    std::optional<MatchRecord> record =
        data.is_string() ? MatchRecord::parse(data.get_ref<const std::string&>()) : std::nullopt;
    if (!record) {
        platform::debug::Log::warn("match", "rematch start without a valid match record; ignored");
        return;
    }
    startHuman(*record);
}

void RematchCommand::payAndPrepare() {
    frame::models::GameModel& model = *gameModel;
    const bool won = lastGameWon();
    // A rematch after a win is free; otherwise it costs one unit of cash, so 5 becomes 4.
    if (const auto& player = model.player.get(); player && !won) {
        player->cash = player->cash.get() - 1;
    }
    services::stats::StatsVars& vars = services::stats::StatsVars::instance();
    vars.pvp_ticket_paid = !won;
    starter_.recordStake();
    // A bot rematch keeps the opponent kind of the last game.
    starter_.recordAttempt(vars.opponent);
    model.round = starter_.drawRound();
    starter_.takeStake();
    model.pvp = true;
}

void RematchCommand::startHuman(const MatchRecord& record) {
    // Must come before payAndPrepare, which hands this flag to recordAttempt.
    services::stats::StatsVars::instance().opponent = true;
    payAndPrepare();
    gameModel->lastGameSaloonId = starter_.currentSaloonId();
    starter_.applyRecord(record);
    starter_.trackStart(record.seed);
    starter_.startHuman(record.seed, {"SettingsPanel", "ChallengeRequestPanel", "AlertPanel",
                                      "WaitingForChallengePanel", "SaloonsPanel", "PvPResultPanel",
                                      "PvPLosePanel"});
}

void RematchCommand::startVirtual(const Identity& identity) {
    payAndPrepare();
    frame::models::GameModel& model = *gameModel;
    // No match record supplies a seed for a bot game, so one from 0 to 999,999 is drawn here, and
    // the same value is tracked and dealt.
    const std::uint32_t seed = starter_.drawVirtualSeed();
    starter_.trackStart(seed);
    model.opponentName = identity.name;
    model.opponentPhoto =
        identity.photo.empty() ? std::string(MatchStarter::ANONYMOUS_PHOTO) : identity.photo;
    model.opponentFlag = identity.flag;
    starter_.startVirtual(seed, {"PvPLosePanel", "PvPResultPanel", "SaloonsPanel"});
}

}  // namespace online::match
