/*
 * Turns the server's friend list into the model's playing friends, then tells the waiting caller
 * and the rest of the game. Records pass through FriendRecords, which yields no user for an
 * unusable one, and ports_ supplies the pictures. A reply without a readable list changes nothing
 * and sends no signal.
 */
#include "online/friends/LoadUserFriendsCommand.h"

#include <algorithm>
#include <cmath>

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/friends/FriendRecords.h"
#include "platform/codec/Convert.h"

namespace online::friends {

using frame::core::events::WorldEvent;

void LoadUserFriendsCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    ports_.inject(injector);
}

void LoadUserFriendsCommand::handleResult(const nlohmann::json& reply) {
    std::optional<nlohmann::json> list =
        FriendRecords::parseList(platform::codec::Convert::member(reply, "data"), "getUserFriends");
    if (!list || gameModel == nullptr) {
        return;
    }
    const online::data::DataPorts& ports = ports_;
    auto pictureOf = [&ports](const std::string& id) { return ports.pictureOf(id); };
    std::vector<frame::vos::UserPtr> friends;
    for (const auto& record : *list) {
        if (frame::vos::UserPtr user = FriendRecords::playingFriend(record, pictureOf)) {
            friends.push_back(std::move(user));
        }
    }
    gameModel->playingFriends = friends;

    // Tests whether a list was stored, not whether it has entries: an empty rating list also
    // counts as made and is not rebuilt by a later load.
    if (!gameModel->ratingFriendsList.get()) {
        const auto& player = gameModel->player.get();
        const double playerWins = player ? player->wins.get() : std::nan("");
        std::vector<std::string> rating;
        // With 10 wins for the player, friends with 8 and 10 enter and one with 12 stays out; a
        // repeated id enters once.
        for (const auto& user : friends) {
            // A comparison with an unknown (NaN) count is false, as the rule reads.
            if (user->wins.get() <= playerWins &&
                std::find(rating.begin(), rating.end(), user->userId.get()) == rating.end()) {
                rating.push_back(user->userId.get());
            }
        }
        gameModel->ratingFriendsList = std::optional<std::vector<std::string>>(std::move(rating));
    }
    eventCallback();
    dispatch(WorldEvent(WorldEvent::FRIEND_LIST_UPDATED));
}

}  // namespace online::friends
