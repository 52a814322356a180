/*
 * Sends the player's credentials to the game server and reacts to what comes back on two
 * subscriptions. The data subscription waits for one login reply and then ends, while the rooms
 * subscription stays and asks for time, configuration and database info again on each update. Both
 * listeners capture the command strongly, so it lives as long as it listens, and stop() is what
 * lets it go. The static latest() slot lets a newer command find and stop the one before it.
 */
#include "online/commands/LoginCommand.h"

#include <algorithm>

#include "frame/context/Context.h"
#include "frame/context/SetupMap.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/commands/LoginCredentials.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "online/session/SessionHooks.h"
#include "platform/debug/Log.h"

namespace online::commands {
namespace {

constexpr const char* LOGIN_REPLY = "login";

// Weak, so that this slot does not prolong a command's life; once the listeners are gone, lock()
// yields null and there is nothing to stop.
std::weak_ptr<LoginCommand>& latest() {
    static std::weak_ptr<LoginCommand> command;
    return command;
}

}  // namespace

void LoginCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    gameServer_ = injector.get<server::Server>();
    hooks_ = injector.get<session::SessionHooks>();
}

void LoginCommand::execute(platform::mvc::Event&) {
    auto self = std::static_pointer_cast<LoginCommand>(shared_from_this());
    // Runs before the dependency check below, so even a command that cannot log in ends the
    // previous one's listening. Executing the same command again does not stop it; its
    // subscriptions are simply replaced.
    if (auto previous = latest().lock(); previous && previous != self) {
        previous->stop();
    }
    latest() = self;
    if (gameServer_ == nullptr || hooks_ == nullptr || gameModel == nullptr ||
        !gameModel->player.get()) {
        platform::debug::Log::error("login",
                                    "no game server, session hooks or player; not logging in");
        return;
    }
    // Kept as a copy, so the reply's log line, the developer check and GET_DB_INFO all use the id
    // that was logged in with, even if the model's player changes later.
    userId_ = gameModel->player.get()->userId.get();
    const LoginCredentials credentials = LoginCredentials::make(
        userId_,
        frame::context::Context::isRegisteredGuest() ? GuestRegistration::Registered
                                                     : GuestRegistration::None,
        frame::context::SetupMap::GAME_SERVER_SALT);
    // The listeners keep this command alive for as long as it is the latest.
    dataSubscription_ = gameServer_->listen(
        server::ServerEvent::DATA, [self](platform::mvc::Event& event) { self->onData(event); });
    roomsSubscription_ =
        gameServer_->listen(server::ServerEvent::ROOMS_LIST_UPDATED,
                            [self](platform::mvc::Event&) { self->onRoomsListUpdated(); });
    // Sent last, with both listeners in place, so that no reply can arrive before them.
    gameServer_->login(credentials.name, credentials.password);
}

// The listeners may hold the last references to this command, so a local one keeps it alive until
// both resets are done. The lock gives null instead of throwing when no shared pointer owns the
// command.
void LoginCommand::stop() {
    auto keep = weak_from_this().lock();
    dataSubscription_.reset();
    roomsSubscription_.reset();
}

void LoginCommand::onData(platform::mvc::Event& event) {
    const auto* message = event.dataAs<nlohmann::json>();
    if (!dataSubscription_.active() || message == nullptr || !message->is_object() ||
        message->value("command", std::string()) != LOGIN_REPLY) {
        return;
    }
    // Just the first login reply counts: from here on the active() test above turns later ones
    // away. The rooms listener still holds the command.
    dataSubscription_.reset();
    // Only the text "ok" is an acceptance; a missing code or one of another type is handled as a
    // refusal.
    auto code = message->find("code");
    if (code != message->end() && code->is_string() &&
        code->get_ref<const std::string&>() == "ok") {
        platform::debug::Log::info("login", "logged in as " + userId_);
        hooks_->startStatCalls();
    } else {
        // A missing or non-text error becomes an empty message, and the alert is shown all the
        // same.
        auto error = message->find("error");
        nlohmann::json text =
            error != message->end() && error->is_string() ? *error : nlohmann::json("");
        nlohmann::json alert = {{"panel", "AlertPanel"},
                                {"title", {{"key", "err_title"}}},
                                {"message", text},
                                {"buttons", {"ok"}}};
        frame::core::events::UIEvent request(frame::core::events::UIEvent::ADD_PANEL, alert);
        dispatch(request);
    }
    const auto& developers = frame::context::SetupMap::USER_DEVELOPER;
    if (std::find(developers.begin(), developers.end(), userId_) != developers.end()) {
        hooks_->showDeveloperTool();
    }
}

void LoginCommand::onRoomsListUpdated() {
    if (!roomsSubscription_.active()) {
        return;
    }
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::GET_CURRENT_TIME));
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::LOAD_CONFIG));
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::GET_DB_INFO,
                                             nlohmann::json{{"userId", userId_}}));
}

}  // namespace online::commands
