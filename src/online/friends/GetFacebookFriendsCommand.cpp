/*
 * Posts the player's id and token to the web API and stores the friends it returns on the model,
 * leaving out those who already play. One load per model counts at a time: a new execute cancels
 * the one still waiting. The request's handler holds the command alive until the reply comes, and
 * pending_ marks the time between sending and answering. A reply then passes through onResponse to
 * store, which notifies the waiting callback and the listeners.
 */
#include "online/friends/GetFacebookFriendsCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/friends/ContextFacebookAccess.h"
#include "online/friends/FriendRecords.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::friends {
namespace {

constexpr const char* MODULE = "friends";

// One instance, created on first use and kept until the program ends, so access_ can point to it
// from any command.
FacebookAccess& contextAccess() {
    static ContextFacebookAccess access;
    return access;
}

}  // namespace

using frame::core::events::WorldEvent;
using platform::codec::Convert;

// Keeps the latest command for each model. The weak pointer does not extend a command's life, and
// a model seen for the first time gets an empty entry, whose lock() gives null.
std::weak_ptr<GetFacebookFriendsCommand>& GetFacebookFriendsCommand::last(
    const frame::models::GameModel* model) {
    static std::map<const frame::models::GameModel*, std::weak_ptr<GetFacebookFriendsCommand>>
        commands;
    return commands[model];
}

void GetFacebookFriendsCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    access_ = injector.get<FacebookAccess>();
    if (access_ == nullptr) {
        access_ = &contextAccess();
    }
    http_ = injector.get<platform::http::HttpClient>();
}

void GetFacebookFriendsCommand::execute(platform::mvc::Event& event) {
    if (std::shared_ptr<GetFacebookFriendsCommand> previous = last(gameModel).lock()) {
        if (previous->pending_ && previous->http_ != nullptr) {
            // The flag and the callback are cleared before cancelling, so if the client reports
            // the cancellation as a response, onResponse returns at once. The replaced load's
            // callback is never called.
            previous->pending_ = false;
            previous->callback_ = nullptr;
            // Cancelling drops the request's hold on the previous command;
            // `previous` keeps it alive until this block ends.
            previous->http_->cancel(previous->request_);
        }
    }
    // The request must share ownership of this command. For an object not held by a shared_ptr,
    // lock() gives null here, where shared_from_this() would throw.
    auto self = std::static_pointer_cast<GetFacebookFriendsCommand>(weak_from_this().lock());
    if (!self) {
        platform::debug::Log::error(MODULE, "the invite list load is not owned; nothing sent");
        return;
    }
    last(gameModel) = self;
    // An earlier load has been cancelled by now even if this one sends nothing. On this and the
    // next two exits the event's callback is not run.
    if (!access_->isFBConnected()) {
        return;
    }
    if (http_ == nullptr) {
        platform::debug::Log::error(MODULE, "no HTTP client; the invite list is not loaded");
        return;
    }
    const std::string url = access_->apiUrl(PATH);
    if (url.empty()) {
        platform::debug::Log::warn(MODULE, "no web API address; the invite list is not loaded");
        return;
    }
    callback_ = event.callback;
    platform::http::HttpRequest request;
    request.method = platform::http::Method::Post;
    request.url = url;
    request.form = {{"userId", access_->userId()}, {"token", access_->token()}};
    request.maxResponseBytes = MAX_REPLY_BYTES;
    // Set before sending, because a client that answers within send() would otherwise have its
    // reply dropped by onResponse.
    pending_ = true;
    request_ = http_->send(
        std::move(request),
        [self](const platform::http::HttpResponse& response) { self->onResponse(response); });
}

void GetFacebookFriendsCommand::onResponse(const platform::http::HttpResponse& response) {
    if (!pending_) {
        return;
    }
    pending_ = false;
    if (response.error != platform::http::HttpError::None) {
        // A failed transfer counts as a reply without friends.
        platform::debug::Log::warn(MODULE, "the invite list failed: " + response.errorText);
        // Goes through store like a real reply, so the callback and the event still follow. A body
        // that is no JSON, handled below, changes nothing and notifies nobody.
        store(nlohmann::json{{"userQuery", {{"inviteFriends", nlohmann::json::array()}}}});
        return;
    }
    // The status is not looked at: the body decides.
    nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (reply.is_discarded()) {
        platform::debug::Log::warn(MODULE, "the invite list reply is not JSON; ignored");
        return;
    }
    store(reply);
}

void GetFacebookFriendsCommand::store(const nlohmann::json& reply) {
    if (gameModel == nullptr) {
        return;
    }
    const nlohmann::json& query = Convert::member(reply, "userQuery");
    const nlohmann::json& invites = Convert::member(query, "inviteFriends");
    const auto& player = gameModel->player.get();
    const std::string playing = player ? player->friends.get() : std::string();
    std::vector<frame::vos::UserPtr> kept;
    if (invites.is_array()) {
        for (const auto& element : invites) {
            // Counts the users kept, not the elements read, so friends who are left out do not use
            // up the limit.
            if (kept.size() == FriendRecords::MAX_FRIENDS) {
                platform::debug::Log::warn(MODULE, "the invite list is cut at its limit");
                break;
            }
            frame::vos::UserPtr user = FriendRecords::inviteFriend(element);
            // A plain text search over the comma-separated ids of the friends who play.
            if (user && playing.find(user->userId.get()) == std::string::npos) {
                kept.push_back(std::move(user));
            }
        }
    }
    // The optional is set even when nobody is left, so a finished load with no one to invite
    // differs from an unset list.
    gameModel->facebookFriends = std::optional<std::vector<frame::vos::UserPtr>>(std::move(kept));
    // Moved out and cleared before the call, so it runs once and may itself start another load.
    // The list is already stored when it runs, and the event follows after it.
    platform::mvc::Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) {
        callback();
    }
    dispatch(WorldEvent(WorldEvent::FRIEND_LIST_UPDATED));
}

}  // namespace online::friends
