/*
 * Turns the server's unrequested messages into model changes and core events. The constructor
 * subscribes to the server's data events, onMessage() picks a handler by the command name, and
 * that handler validates the payload before it touches the model. Cancelling a game is the one
 * delayed path: it waits on cancelTimer_ before the panels and the game data are removed. The
 * listener and the delayed call both check the owner token before they use this object.
 */
#include "online/commands/PushMessageHandler.h"

#include <string>
#include <vector>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/server/ServerCommands.h"
#include "online/server/ServerEvent.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::commands {
namespace {

using frame::core::events::WorldEvent;
using platform::codec::Convert;
using server::ServerCommands;

constexpr const char* MODULE = "push";
// A "score" text is a tiny record; anything longer is not one.
constexpr std::size_t MAX_SCORE_TEXT = 4096;

const std::vector<std::string>& cancelledGamePanels() {
    static const std::vector<std::string> names{"AlertPanel",
                                                "ExitRequestPanel",
                                                "Leaderboard",
                                                "ChallengeTypePanel",
                                                "WaitingForChallengePanel",
                                                "SaloonsPanel",
                                                "PvPResultPanel",
                                                "PvPLosePanel",
                                                "Game"};
    return names;
}

}  // namespace

PushMessageHandler::PushMessageHandler(platform::mvc::EventDispatcher& serverEvents,
                                       platform::mvc::EventDispatcher& core,
                                       frame::models::GameModel& model, Delay delay,
                                       LobbyOpener lobby)
    : core_(core), model_(model), delay_(std::move(delay)), lobby_(std::move(lobby)) {
    // The lambda captures a raw this, so the watch must be tested before any member is used; a
    // dispatch already under way can still call the listener while the handler is being removed.
    const platform::mvc::OwnerToken::Watch token = token_.watch();
    subscription_ =
        serverEvents.listen(server::ServerEvent::DATA, [this, token](platform::mvc::Event& event) {
            if (const auto* message = event.dataAs<nlohmann::json>();
                token.alive() && message != nullptr && message->is_object()) {
                onMessage(*message);
            }
        });
}

// A message without a text command is ignored, and a name that matches no branch falls through
// without a log entry, as other commands may be waiting for it.
void PushMessageHandler::onMessage(const nlohmann::json& message) {
    const nlohmann::json& name = Convert::member(message, "command");
    if (!name.is_string()) {
        return;
    }
    const std::string& command = name.get_ref<const std::string&>();
    const nlohmann::json& data = Convert::member(message, "data");
    if (command == ServerCommands::LEVEL_UP) {
        onLevelUp(data);
    } else if (command == ServerCommands::REMATCH_CANCELLED) {
        core_.dispatchEvent(WorldEvent(WorldEvent::REMATCH_CANCELLED));
    } else if (command == ServerCommands::CHALLENGE_REGISTERED) {
        core_.dispatchEvent(WorldEvent(WorldEvent::CHALLENGE_REGISTERED, data));
    } else if (command == ServerCommands::NOTIFY_FRIENDS) {
        // Unlike the other branches, this one passes on the whole message, not just its data, so
        // listeners find the fields one level deeper.
        core_.dispatchEvent(WorldEvent(WorldEvent::FRIEND_LOGIN_LOGOUT, message));
    } else if (command == ServerCommands::SALOON_CHANGED) {
        onSaloonChanged(data);
    } else if (command == ServerCommands::CANCEL_GAME) {
        onCancelGame();
    } else if (command == ServerCommands::SCORE) {
        onScore(data);
    }
}

// Ignored while the model holds a tournament. Otherwise the user record goes out first and the
// saloon update follows it.
void PushMessageHandler::onLevelUp(const nlohmann::json& data) {
    if (model_.tournament.get()) {
        return;
    }
    if (!data.is_object()) {
        platform::debug::Log::warn(MODULE, "levelUp without a user record: " + data.dump());
        return;
    }
    // A copy, because the message is shared with the other listeners of the same event; the added
    // flag must not show up there.
    nlohmann::json record = data;
    record["ignoreDelta"] = true;
    core_.dispatchEvent(WorldEvent(WorldEvent::UPDATE_USER_DATA, record));
    core_.dispatchEvent(WorldEvent(WorldEvent::UPDATE_SALOONS, true));
}

void PushMessageHandler::onSaloonChanged(const nlohmann::json& data) {
    const std::optional<std::string> id = Convert::toText(data);
    if (!id) {
        platform::debug::Log::warn(MODULE, "saloonChanged without a saloon id");
        return;
    }
    const auto saloons = model_.saloons.get();
    // Searched from the back, so of two saloons with the same id the later one is chosen. Empty
    // entries are skipped, and an id that matches none leaves currentSaloon as it was.
    for (auto saloon = saloons.rbegin(); saloon != saloons.rend(); ++saloon) {
        if (*saloon && (*saloon)->id.get() == *id) {
            model_.currentSaloon = *saloon;
            return;
        }
    }
}

// Without a delay function no teardown takes place at all, not even an immediate one.
void PushMessageHandler::onCancelGame() {
    // Several cancels in a row (the push and the reply to the player's own
    // request) make one teardown.
    if (cancelTimer_.active() || !delay_) {
        return;
    }
    const platform::mvc::OwnerToken::Watch token = token_.watch();
    cancelTimer_ = delay_(CANCEL_DELAY_SECONDS, [this, token] {
        if (token.alive()) {
            tearDownCancelledGame();
        }
    });
}

void PushMessageHandler::tearDownCancelledGame() {
    // Gives up the used handle, so that cancelPending() turns false and a later cancel can
    // schedule a new teardown.
    cancelTimer_.release();
    // Set before the two events, so that their listeners already see the game as cancelled. The
    // game data is destroyed last, after the panels have been asked to go.
    model_.gameCancelled = true;
    std::shared_ptr<platform::mvc::Event> openLobby = lobby_ ? lobby_() : nullptr;
    core_.dispatchEvent(frame::core::events::UIEvent::withNames(
        frame::core::events::UIEvent::REMOVE_PANEL, cancelledGamePanels(), openLobby));
    core_.dispatchEvent(WorldEvent(WorldEvent::DESTROY_GAME_DATA));
}

// Accepts the record either as an object or as JSON text, for example "{\"score\": 150}". Parsing
// is told not to throw: malformed text gives a discarded value, which is not an object and so ends
// in the same warning as a missing score or an overlong text.
void PushMessageHandler::onScore(const nlohmann::json& data) {
    nlohmann::json record = data;
    if (data.is_string()) {
        const std::string& text = data.get_ref<const std::string&>();
        record = text.size() <= MAX_SCORE_TEXT ? nlohmann::json::parse(text, nullptr, false)
                                               : nlohmann::json();
    }
    const std::optional<double> score =
        record.is_object() ? Convert::toReal(Convert::member(record, "score")) : std::nullopt;
    if (!score) {
        platform::debug::Log::warn(MODULE, "score message without a score: " + data.dump());
        return;
    }
    const std::int32_t value = Convert::int32(*score);
    if (Convert::flag(Convert::member(record, "opponent"))) {
        // The delta needs the old score, so it is set before the score is overwritten: from 120 to
        // 150 it is 30. Subtracting as double keeps a large difference, such as 2000000000 minus
        // -2000000000, from overflowing 32 bits.
        model_.opponentPointsDelta = double(value) - double(model_.opponentScore.get());
        model_.opponentScore = value;
    } else {
        model_.pointsDelta = double(value) - double(model_.playerScore.get());
        model_.playerScore = value;
    }
}

}  // namespace online::commands
