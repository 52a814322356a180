/*
 * Tells players when their friends come online or leave, lists friends, and carries a challenge
 * between two friends from the offer to an opened game room. Friend ids come from a configurable
 * source and are looked up as session names to find who is connected. An offer waits in
 * challenges_, keyed by the challenger's name, until it is accepted, refused, cancelled or one
 * side's session ends. An accepted one goes to games_, which charges the stakes and opens the
 * room, and the pushes from here then start both clients. challengeTarget guards the offer, so a
 * player is part of at most one waiting challenge.
 */
#include "server/game/presence/PresenceService.h"

#include <algorithm>
#include <set>

#include "platform/debug/Log.h"
#include "server/game/PlayerStore.h"

namespace server::game::presence {
namespace {

using nlohmann::json;

constexpr const char* MODULE = "presence";
constexpr const char* DEFAULT_SALOON = "s1";
constexpr const char* DEFAULT_LOCALE = "en_US";

// The text goes out twice, as the reply's data and as its error text, while ok() leaves the error
// text unset.
Reply error(const std::string& text) {
    return Reply{"error", text, text};
}

Reply ok(json data) {
    return Reply{"ok", std::move(data), std::nullopt};
}

// Compares plain ASCII ranges, so the result does not depend on the locale, and a comma, a quote
// or a space can never be part of an id.
bool idCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '-' || c == '.';
}

// A social id as a request names it: a text or an integer of id characters.
std::optional<std::string> socialId(const json& value) {
    if (!value.is_string() && !value.is_number_integer()) {
        return std::nullopt;
    }
    // An integer is turned into its decimal text, so 42 and "42" name the same friend. A fraction
    // such as 4.2 has been turned away above, and an id that is too long is refused rather than
    // cut, since a cut id could name somebody else.
    std::string id = value.is_string() ? value.get<std::string>() : value.dump();
    if (id.empty() || id.size() > PresenceService::MAX_ID ||
        !std::all_of(id.begin(), id.end(), idCharacter)) {
        return std::nullopt;
    }
    return id;
}

// A match record item holds no comma; a name that does loses them.
std::string recordItem(const std::string& text, const std::string& fallback) {
    return data::matchRecordItem(text, fallback, 128);
}

std::string localeOf(const std::optional<data::PlayerData>& player) {
    // No record, no language or one of more than 16 characters gives the default locale, so the
    // caller always has a value to send.
    if (!player || player->language.empty() || player->language.size() > 16) {
        return DEFAULT_LOCALE;
    }
    return recordItem(player->language, DEFAULT_LOCALE);
}

// The name a player is shown by: the social network's from the last login,
// else the stored record's, else the fallback.
std::string shownName(GameServer& server, const std::optional<data::PlayerData>& player,
                      const std::string& playerId, const std::string& fallback) {
    // The social name is asked for even when the player has no stored record, so a missing record
    // alone does not lead to the fallback.
    if (server.players() != nullptr) {
        if (std::optional<std::string> social = server.players()->nameOf(playerId)) {
            return *social;
        }
    }
    return player && !player->userName.empty() ? player->userName : fallback;
}

// Reads the number after the "s": "s12" gives 12. Anything else, such as "s", "x3", "s1a" or an id
// with more than three digits, gives 0, which ranks below the default saloon. The length limit
// also keeps the sum at 999 or less, so it cannot overflow.
std::int32_t saloonNumber(const std::string& id) {
    if (id.size() < 2 || id[0] != 's' || id.size() > 4) {
        return 0;
    }
    std::int32_t number = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') {
            return 0;
        }
        number = number * 10 + (id[i] - '0');
    }
    return number;
}

}  // namespace

// Makes friendship mutual, even when just one side lists the other: {"a": ["b", "b", "a"]} gives a
// the friend b and b the friend a. The sets drop duplicates, and an entry naming its own owner is
// skipped.
PresenceService::FriendsOf PresenceService::fromLists(
    const std::map<std::string, std::vector<std::string>>& lists) {
    std::map<std::string, std::set<std::string>> both;
    for (const auto& [id, friends] : lists) {
        for (const auto& other : friends) {
            if (other != id) {
                both[id].insert(other);
                both[other].insert(id);
            }
        }
    }
    // The lambda keeps its own copy of the finished map, so the lists passed in may go away and
    // later changes to them have no effect. An unknown player simply has no friends.
    return [both](const std::string& playerId) {
        auto found = both.find(playerId);
        return found == both.end()
                   ? std::vector<std::string>{}
                   : std::vector<std::string>(found->second.begin(), found->second.end());
    };
}

void PresenceService::install(GameServer& server) {
    // Binds a member function to this object in the shape the server calls. The handlers and the
    // session listener hold a plain this pointer, so the service must live as long as the server
    // can call them.
    auto handler = [this](auto method) {
        return [this, method](GameServer& game, const ExtensionRequest& request) {
            return (this->*method)(game, request);
        };
    };
    server.addLobbyHandler("getUserFriends", handler(&PresenceService::getUserFriends));
    server.addLobbyHandler("getOnlineFriends", handler(&PresenceService::getOnlineFriends));
    server.addLobbyHandler("getChallengeSaloon", handler(&PresenceService::getChallengeSaloon));
    server.addLobbyHandler("initiateChallenge", handler(&PresenceService::initiateChallenge));
    server.addLobbyHandler("challengeDecision", handler(&PresenceService::challengeDecision));
    server.addLobbyHandler("cancelChallenge", handler(&PresenceService::cancelChallenge));
    server.addSessionListener(GameServer::SessionListener{
        [this](GameServer& game, const Session& session) { notifyFriends(game, session, true); },
        [this](GameServer& game, const Session& session) {
            // Open challenges are closed before the friends hear that the player is offline, so a
            // friend with a request panel gets the push that ends it first.
            endChallengesOf(game, session);
            notifyFriends(game, session, false);
        }});
}

// Looks at both sides of each entry, because the map is keyed by the challenger and a lookup by
// key would miss a player who was invited.
bool PresenceService::inChallenge(const std::string& playerId) const {
    for (const auto& [initiator, challenge] : challenges_) {
        if (challenge.initiator == playerId || challenge.invited == playerId) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> PresenceService::friendsOf(const std::string& playerId) const {
    if (!options_.friendsOf) {
        return {};
    }
    std::vector<std::string> friends = options_.friendsOf(playerId);
    // Friends past the limit are dropped for every use: they are not listed, not notified, and
    // areFriends does not find them, so they cannot be challenged either.
    if (friends.size() > MAX_FRIENDS) {
        friends.resize(MAX_FRIENDS);
    }
    return friends;
}

// Looks only in the list of a, so the answer is mutual only as far as the source of the lists is.
// A player is never its own friend, which also stops a challenge to oneself.
bool PresenceService::areFriends(const std::string& a, const std::string& b) const {
    const std::vector<std::string> friends = friendsOf(a);
    return a != b && std::find(friends.begin(), friends.end(), b) != friends.end();
}

data::PlayerDataStore* PresenceService::store(GameServer& server) {
    // The store is attached on first use, not at construction, since the server may have no player
    // store yet. Until it has one this returns null and tries again at the next call, so every
    // caller has to handle null. The pointer stays owned by this service.
    if (!store_ && server.players() != nullptr) {
        store_ = data::PlayerDataStore::attach(server.players()->handle());
    }
    return store_.get();
}

json PresenceService::onlineRecord(GameServer& server, const Session& session) {
    data::PlayerDataStore* players = store(server);
    std::optional<data::PlayerData> player =
        players != nullptr ? players->find(session.playerId) : std::nullopt;
    // A player without a stored record still gets a full record, with the session's name unless a
    // social one is known, the default locale, score 0 and wins 0.0, so the client finds every
    // key.
    return {{"userId", session.playerId},
            {"userName", shownName(server, player, session.playerId, session.name)},
            {"photo", options_.pictureOf ? options_.pictureOf(session.playerId) : std::string()},
            {"flag", localeOf(player)},
            {"score", player ? player->score : 0},
            {"wins", player ? player->wins : 0.0}};
}

void PresenceService::notifyFriends(GameServer& server, const Session& session, bool online) {
    if (session.guest) {
        return;
    }
    // The record is built once and sent as JSON text, the same text to each friend.
    const std::string record = onlineRecord(server, session).dump();
    for (const std::string& id : friendsOf(session.playerId)) {
        const Session* other = server.sessionByName(id);
        // Friends who are not connected are skipped, and so is an entry that leads back to the
        // player's own connection.
        if (other != nullptr && other->connection != session.connection) {
            // Going offline is sent with the status "error" and the text "offline", but still
            // carries the whole record, so the client can tell who left.
            server.pushTo(id, "notifyFriends",
                          online ? ok(record) : Reply{"error", record, std::string("offline")});
        }
    }
}

void PresenceService::endChallengesOf(GameServer& server, const Session& session) {
    // The push comes before the erase because challenge refers into the map entry, and erase
    // returns the next valid position, so the loop advances by hand only when nothing was removed.
    for (auto it = challenges_.begin(); it != challenges_.end();) {
        const Challenge& challenge = it->second;
        if (challenge.initiator == session.name) {
            // The challenger is gone: the friend's request panel closes.
            server.pushTo(challenge.invited, "cancelledChallenge", ok("cancelled"));
            it = challenges_.erase(it);
        } else if (challenge.invited == session.name) {
            // When the invited player leaves, the challenger sees the same push as for a refusal.
            server.pushTo(challenge.initiator, "refusedChallenge", ok("refused"));
            it = challenges_.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<Reply> PresenceService::getUserFriends(GameServer& server,
                                                     const ExtensionRequest& request) {
    const Session* self = server.session(request.connection);
    data::PlayerDataStore* players = store(server);
    if (self == nullptr || players == nullptr) {
        return error("No player.");
    }
    json list = json::array();
    for (const std::string& id : friendsOf(self->playerId)) {
        std::optional<data::PlayerData> player = players->find(id);
        // A friend without a stored record is left out, because the score, wins, coins and saloons
        // below all come from it.
        if (!player) {
            continue;
        }
        // "sore" is the score key as the clients read it.
        list.push_back({{"locale", localeOf(player)},
                        {"userId", id},
                        {"sore", player->score},
                        {"userName", shownName(server, player, id, id)},
                        {"wins", player->wins},
                        {"coins", player->coins},
                        {"saloons", player->saloons}});
    }
    return ok(list.dump());
}

std::optional<Reply> PresenceService::getOnlineFriends(GameServer& server,
                                                       const ExtensionRequest& request) {
    const Session* self = server.session(request.connection);
    if (self == nullptr) {
        return error("No player.");
    }
    json list = json::array();
    for (const std::string& id : friendsOf(self->playerId)) {
        if (const Session* other = server.sessionByName(id)) {
            list.push_back(onlineRecord(server, *other));
        }
    }
    return ok(list.dump());
}

// Shared checks for asking the saloon and for making the offer. Callers must look at refusal
// first: self and other are sure to be set only when it is empty. A bad request or a non-friend is
// answered with an error, while "offline" and "busy" are ok answers that the client can show as a
// state of the friend.
PresenceService::Target PresenceService::challengeTarget(GameServer& server,
                                                         const ExtensionRequest& request) {
    Target target;
    target.self = server.session(request.connection);
    auto friendId = request.params.find("friendId");
    std::optional<std::string> id =
        friendId != request.params.end() ? socialId(*friendId) : std::nullopt;
    if (target.self == nullptr || !id) {
        target.refusal = error("A challenge needs a friendId.");
        return target;
    }
    if (!areFriends(target.self->playerId, *id)) {
        platform::debug::Log::warn(MODULE, target.self->name + " challenged a non-friend; refused");
        target.refusal = error("Not a friend.");
        return target;
    }
    target.other = server.sessionByName(*id);
    if (target.other == nullptr) {
        target.refusal = ok("offline");
        return target;
    }
    // A game room keeps its players after the game until they join
    // another, so the room says nothing: a game that has not ended does.
    auto inGame = [this](const Session& session) { return games_.playing(session.connection); };
    // Both players are checked on both counts. This keeps a player to one waiting challenge, on
    // which the lookup by invited name in challengeDecision and the plain assignment in
    // initiateChallenge rely.
    if (inGame(*target.self) || inGame(*target.other) || inChallenge(target.self->name) ||
        inChallenge(target.other->name)) {
        target.refusal = ok("busy");
    }
    return target;
}

std::string PresenceService::saloonFor(GameServer& server, const Session& a, const Session& b) {
    data::PlayerDataStore* players = store(server);
    if (players == nullptr) {
        return DEFAULT_SALOON;
    }
    std::optional<data::PlayerData> first = players->find(a.playerId);
    std::optional<data::PlayerData> second = players->find(b.playerId);
    if (!first || !second) {
        return DEFAULT_SALOON;
    }
    // The highest saloon both players have opened.
    std::string best = DEFAULT_SALOON;
    // With s1, s3 and s5 opened by the first player and s1 and s3 by the second, s3 wins: s5 ranks
    // higher but is missing from the second list. Ids are compared by number, so s10 ranks above
    // s9, which a text comparison would turn round. With nothing higher in common the default
    // stays.
    for (const std::string& id : first->saloons) {
        if (saloonNumber(id) > saloonNumber(best) &&
            std::find(second->saloons.begin(), second->saloons.end(), id) !=
                second->saloons.end()) {
            best = id;
        }
    }
    return best;
}

std::optional<Reply> PresenceService::getChallengeSaloon(GameServer& server,
                                                         const ExtensionRequest& request) {
    Target target = challengeTarget(server, request);
    if (target.refusal) {
        return target.refusal;
    }
    return ok(saloonFor(server, *target.self, *target.other));
}

std::optional<Reply> PresenceService::initiateChallenge(GameServer& server,
                                                        const ExtensionRequest& request) {
    Target target = challengeTarget(server, request);
    if (target.refusal) {
        return target.refusal;
    }
    Challenge challenge{target.self->name, target.other->name,
                        saloonFor(server, *target.self, *target.other)};
    // Stored before the answer and the pushes go out, so the challenge is already there to be
    // found when either side reacts. It holds names, not session pointers, because a session may
    // end while it waits.
    challenges_[challenge.initiator] = challenge;
    // The answer goes first, so the challenger's request is done before the push.
    server.reply(request.connection, request.command, ok("registered"));
    server.pushTo(challenge.initiator, "registerChallenge",
                  ok(json{{"initiator", true},
                          {"saloon", challenge.saloon},
                          {"opponentId", target.other->playerId}}
                         .dump()));
    server.pushTo(challenge.invited, "registerChallenge",
                  ok(json{{"initiator", false},
                          {"saloon", challenge.saloon},
                          {"opponentId", target.self->playerId}}
                         .dump()));
    // An empty result because the request has already been answered above; the other handlers that
    // call reply themselves end the same way.
    return std::nullopt;
}

std::optional<Reply> PresenceService::challengeDecision(GameServer& server,
                                                        const ExtensionRequest& request) {
    const Session* self = server.session(request.connection);
    auto accept = request.params.find("accept");
    // Only a JSON true or false counts. A text "true" or the number 1 is answered with an error
    // and the challenge keeps waiting.
    if (self == nullptr || accept == request.params.end() || !accept->is_boolean()) {
        return error("A decision needs accept.");
    }
    auto found = std::find_if(challenges_.begin(), challenges_.end(), [self](const auto& entry) {
        return entry.second.invited == self->name;
    });
    if (found == challenges_.end()) {
        return error("No challenge.");
    }
    // Copied before the erase, which destroys the entry that found points to. Erasing first also
    // means both players are free for a new challenge whatever the decision leads to.
    const Challenge challenge = found->second;
    challenges_.erase(found);
    server.reply(request.connection, request.command, ok("ok"));
    if (!accept->get<bool>()) {
        server.pushTo(challenge.initiator, "refusedChallenge", ok("refused"));
        server.pushTo(challenge.invited, "refusedChallenge", ok("refused"));
        return std::nullopt;
    }
    startGame(server, challenge);
    return std::nullopt;
}

std::optional<Reply> PresenceService::cancelChallenge(GameServer& server,
                                                      const ExtensionRequest& request) {
    const Session* self = server.session(request.connection);
    if (self == nullptr) {
        return error("No player.");
    }
    // The lookup by key finds only a challenge this player made. An invited player gets "No
    // challenge." here and has to refuse through challengeDecision instead.
    auto found = challenges_.find(self->name);
    if (found == challenges_.end()) {
        return error("No challenge.");
    }
    const Challenge challenge = found->second;
    challenges_.erase(found);
    server.reply(request.connection, request.command, ok("ok"));
    // Both sides get the push, the one who cancelled too, in addition to the answer to its
    // request.
    server.pushTo(challenge.initiator, "cancelledChallenge", ok("cancelled"));
    server.pushTo(challenge.invited, "cancelledChallenge", ok("cancelled"));
    return std::nullopt;
}

void PresenceService::startGame(GameServer& server, const Challenge& challenge) {
    // The sessions are looked up afresh by name, since the challenge keeps no pointers to them.
    const Session* initiator = server.sessionByName(challenge.initiator);
    const Session* invited = server.sessionByName(challenge.invited);
    if (initiator == nullptr || invited == nullptr) {
        // The accept raced a logout, whose own notice has gone out already.
        return;
    }
    // From here on the stakes are charged when a game comes back, so what follows only informs the
    // two clients.
    std::optional<DirectGames::Opened> game =
        games_.openDirectGame(server, *initiator, *invited, challenge.saloon);
    if (!game) {
        // One side cannot pay the stake (any more): the challenge ends as a
        // refusal on both devices, and nothing is charged.
        platform::debug::Log::warn(MODULE, "direct game of " + challenge.initiator + " and " +
                                               challenge.invited + " not opened");
        server.pushTo(challenge.initiator, "refusedChallenge", ok("refused"));
        server.pushTo(challenge.invited, "refusedChallenge", ok("refused"));
        return;
    }
    const Reply update = ok(game->room.toValues());
    // The records are crossed: each player receives the one describing its opponent. Seed and room
    // id are the same in both, so the two clients play the same deal in the same room.
    const std::string initiatorRecord = matchRecord(server, *invited, game->seed, game->room.id);
    const std::string invitedRecord = matchRecord(server, *initiator, game->seed, game->room.id);
    // Each player hears of the room before the game starts in it, so the "roomUpdate" pushes must
    // stay ahead of the "startGame" ones.
    server.pushTo(challenge.initiator, "roomUpdate", update);
    server.pushTo(challenge.invited, "roomUpdate", update);
    server.pushTo(challenge.initiator, "startGame", ok(initiatorRecord));
    server.pushTo(challenge.invited, "startGame", ok(invitedRecord));
    platform::debug::Log::info(MODULE, "direct game of " + challenge.initiator + " and " +
                                           challenge.invited + " in room " +
                                           std::to_string(game->room.id));
}

std::string PresenceService::matchRecord(GameServer& server, const Session& opponent,
                                         std::uint32_t seed, std::int64_t roomId) {
    data::PlayerDataStore* players = store(server);
    std::optional<data::PlayerData> player =
        players != nullptr ? players->find(opponent.playerId) : std::nullopt;
    const std::string name =
        recordItem(shownName(server, player, opponent.playerId, opponent.name), opponent.playerId);
    const std::vector<std::string> saloons = player ? player->saloons : std::vector<std::string>{};
    // The items are joined by commas in a fixed order, as in
    // Ann,direct,77,12,5,en_US,ann,["s1","s3"]. The saloon list has to stay last because its JSON
    // holds commas of its own: everything after the seventh comma belongs to it. That count holds
    // only while the name and the locale are free of commas, which is why both go through
    // recordItem.
    return name + ",direct," + std::to_string(seed) + "," + std::to_string(roomId) + "," +
           std::to_string(opponent.userId) + "," + localeOf(player) + "," + opponent.playerId +
           "," + json(saloons).dump();
}

}  // namespace server::game::presence
