/*
 * Turns one presence message into at most one change of the online list: the payload is parsed,
 * its user id is looked up among the current records, and the record is then added or erased.
 * UPDATE_FRIENDS_STATUS goes out for every message with a usable id, even when nothing changed,
 * except for a login dropped because the list is full.
 */
#include "online/friends/FriendLoginLogoutCommand.h"

#include <algorithm>

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/friends/FriendRecords.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::friends {

using frame::core::events::WorldEvent;
using platform::codec::Convert;

void FriendLoginLogoutCommand::execute(platform::mvc::Event& event) {
    const auto* message = event.dataAs<nlohmann::json>();
    if (gameModel == nullptr || message == nullptr || !message->is_object()) {
        platform::debug::Log::warn("friends", "a presence notice without a message; dropped");
        return;
    }
    std::optional<nlohmann::json> record =
        FriendRecords::parseObject(Convert::member(*message, "data"), "notifyFriends");
    std::optional<std::string> id = record ? FriendRecords::userIdOf(*record) : std::nullopt;
    if (!id) {
        platform::debug::Log::warn("friends", "a presence notice without a usable userId; dropped");
        return;
    }
    const std::vector<nlohmann::json>& current = gameModel->onlineFriends.get();
    auto sameId = [&id](const nlohmann::json& friendRecord) {
        // A stored record without a usable id gives nullopt and never matches, because id is known
        // to hold a value here.
        return FriendRecords::userIdOf(friendRecord) == id;
    };
    auto found = std::find_if(current.begin(), current.end(), sameId);
    const bool cameOnline = Convert::textAt(*message, "code") == "ok";
    // A repeated login keeps the record already stored; the newer one is not taken over.
    if (cameOnline && found == current.end()) {
        if (current.size() >= FriendRecords::MAX_FRIENDS) {
            platform::debug::Log::warn("friends", "the online list is full; a login is dropped");
            return;
        }
        std::vector<nlohmann::json> next = current;
        next.push_back(std::move(*record));
        gameModel->onlineFriends = std::move(next);
    } else if (!cameOnline && found != current.end()) {
        std::vector<nlohmann::json> next = current;
        // The position is carried over as an offset, since an iterator into current must not be
        // used on the copy.
        next.erase(next.begin() + (found - current.begin()));
        gameModel->onlineFriends = std::move(next);
    }
    dispatch(WorldEvent(WorldEvent::UPDATE_FRIENDS_STATUS));
}

}  // namespace online::friends
