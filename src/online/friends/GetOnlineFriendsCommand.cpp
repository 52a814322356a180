#include "online/friends/GetOnlineFriendsCommand.h"

#include "frame/models/GameModel.h"
#include "online/friends/FriendRecords.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::friends {

void GetOnlineFriendsCommand::handleResult(const nlohmann::json& reply) {
    std::optional<nlohmann::json> list = FriendRecords::parseList(
        platform::codec::Convert::member(reply, "data"), "getOnlineFriends");
    if (!list || gameModel == nullptr) {
        return;
    }
    // Records are kept as the server sends them; only ones that can be matched
    // by id are worth keeping.
    std::vector<nlohmann::json> online;
    for (auto& record : *list) {
        if (record.is_object() && FriendRecords::userIdOf(record)) {
            online.push_back(std::move(record));
        } else {
            platform::debug::Log::warn("friends",
                                       "an online friend without a usable userId; left out");
        }
    }
    gameModel->onlineFriends = std::move(online);
}

}  // namespace online::friends
