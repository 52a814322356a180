// Friends, presence and direct challenges on the local game server.
// Installs "getUserFriends" (the friends who have a player record),
// "getOnlineFriends" (the friends logged in now), the "notifyFriends" push to
// a player's online friends at each login ("ok") and logout ("error"), and
// the challenge machine: "getChallengeSaloon", "initiateChallenge" with the
// "registerChallenge" push to both sides, "challengeDecision" ("refusedChallenge",
// or a new game room announced by "roomUpdate" and a "startGame" match record
// to both), and "cancelChallenge" ("cancelledChallenge" to both). Friendship
// comes from the friends lists the owner hands in (the sandbox social
// network's); a request only ever names a friend of the asking player.
//
// A direct game is opened and followed by the matching (DirectGames), which
// charges its stakes and pays its results like any match's.
//
// Hook-up, after the GameServer, the player-data service and the matching are built:
//     auto presence = std::make_unique<server::game::presence::PresenceService>(options, *matches);
//     presence->install(game);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/game/DirectGames.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataStore.h"

namespace server::game::presence {

class PresenceService {
public:
    static constexpr std::size_t MAX_ID = 128;
    static constexpr std::size_t MAX_FRIENDS = 5000;

    using FriendsOf = std::function<std::vector<std::string>(const std::string& playerId)>;

    struct Options {
        // The social ids of a player's friends; nobody has friends without it.
        FriendsOf friendsOf;
        // A profile-picture address for the online records; "" without it.
        std::function<std::string(const std::string& playerId)> pictureOf;
    };

    // Friends from fixed lists, taken both ways: a friendship listed on
    // either side counts for both.
    static FriendsOf fromLists(const std::map<std::string, std::vector<std::string>>& lists);

    PresenceService(Options options, DirectGames& games)
        : options_(std::move(options)), games_(games) {}

    // The service must outlive the server's handlers.
    void install(GameServer& server);

    // The challenge a player takes part in, if any; for tests.
    bool inChallenge(const std::string& playerId) const;

private:
    struct Challenge {
        std::string initiator;  // login names
        std::string invited;
        std::string saloon;
    };

    bool areFriends(const std::string& a, const std::string& b) const;
    std::vector<std::string> friendsOf(const std::string& playerId) const;
    data::PlayerDataStore* store(GameServer& server);
    nlohmann::json onlineRecord(GameServer& server, const Session& session);

    void notifyFriends(GameServer& server, const Session& session, bool online);
    void endChallengesOf(GameServer& server, const Session& session);

    std::optional<Reply> getUserFriends(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> getOnlineFriends(GameServer& server, const ExtensionRequest& request);
    // The friend a challenge request names, or the reply that refuses it.
    struct Target {
        const Session* self = nullptr;
        const Session* other = nullptr;
        std::optional<Reply> refusal;
    };
    Target challengeTarget(GameServer& server, const ExtensionRequest& request);
    std::string saloonFor(GameServer& server, const Session& a, const Session& b);
    std::optional<Reply> getChallengeSaloon(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> initiateChallenge(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> challengeDecision(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> cancelChallenge(GameServer& server, const ExtensionRequest& request);
    void startGame(GameServer& server, const Challenge& challenge);
    std::string matchRecord(GameServer& server, const Session& opponent, std::uint32_t seed,
                            std::int64_t roomId);

    Options options_;
    DirectGames& games_;
    std::unique_ptr<data::PlayerDataStore> store_;
    // Keyed by the initiator's login name; a player is in at most one.
    std::map<std::string, Challenge> challenges_;
};

}  // namespace server::game::presence
