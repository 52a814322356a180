/*
 * Matches players for head-to-head games, starts bonus and bot games, books results and arranges
 * rematches. startGame pairs the caller with a player waiting in the same saloon or queues it with
 * a timer, and playBot steps in when that runs out. open takes the stakes and creates the room.
 * result pays once per game and passes the opposite result to the opponent, and loggedOut settles
 * a game its player leaves. Running games are kept by connection, last games and rematch offers by
 * player name; an opponent of 0 stands for no human.
 */
#include "server/game/match/MatchService.h"

#include <algorithm>
#include <cmath>

#include "platform/debug/Log.h"
#include "platform/net/Room.h"
#include "server/game/data/DataHandlers.h"

namespace server::game::match {
namespace {

using data::DataHandlers;
using data::PlayerData;

constexpr const char* MODULE = "game-match";
// Counted in bytes, so a name in a non-Latin script reaches the limit with fewer characters.
constexpr std::size_t MAX_TEXT = 256;

const char* const NAMES[] = {"Ada",   "Bruno", "Chiara", "Dmitri", "Elin",   "Farid",
                             "Greta", "Hugo",  "Ines",   "Jonas",  "Kalina", "Luca"};
const char* const LOCALES[] = {"en_US", "fr_FR", "de_DE", "it_IT", "es_ES", "pt_BR"};

// Marks the handlers' direct answers. Where a handler returns nullopt instead, the messages go out
// through server.reply, at once or later.
std::optional<Reply> answer(Reply reply) {
    return std::optional<Reply>(std::move(reply));
}

// Null stands for a missing key, another type and a text over MAX_TEXT alike. The pointer leads
// into params, so it must not outlive the request.
const std::string* text(const nlohmann::json& params, const char* key) {
    auto found = params.find(key);
    return found != params.end() && found->is_string() &&
                   found->get_ref<const std::string&>().size() <= MAX_TEXT
               ? found->get_ptr<const std::string*>()
               : nullptr;
}

// Only a JSON true counts; a missing key, the number 1 and the text "true" are false.
bool flag(const nlohmann::json& params, const char* key) {
    auto found = params.find(key);
    return found != params.end() && found->is_boolean() && found->get<bool>();
}

std::string localeOf(const PlayerData& player) {
    return player.language.empty() ? std::string("en_US") : player.language;
}

// The name a match record gives the opponent: its display name, else its id.
std::string recordName(const PlayerData& player, const std::string& fallback) {
    return data::matchRecordItem(player.userName, fallback, MAX_TEXT);
}

}  // namespace

// The rules are parsed once, here. Without valid ones there is no service, so the methods below
// can count on at least one saloon.
std::unique_ptr<MatchService> MatchService::create(asio::io_context& io,
                                                   data::PlayerDataService& data, Options options) {
    std::optional<MatchRules> rules = MatchRules::parse(data.configXml());
    if (!rules) {
        return nullptr;
    }
    return std::unique_ptr<MatchService>(new MatchService(io, data, std::move(*rules), options));
}

// Cancelled waits still run their handlers, with an error code; those return before they touch the
// service.
MatchService::~MatchService() {
    for (auto& entry : waiting_) {
        entry.timer->cancel();
    }
}

// The handlers capture this, so the service has to live as long as the server may call them.
// winGame and loseGame share one method and differ only in the flag.
void MatchService::install(GameServer& server) {
    server.addLobbyHandler("startGame", [this](GameServer& game, const ExtensionRequest& request) {
        return startGame(game, request);
    });
    server.addLobbyHandler("cancelGame", [this](GameServer& game, const ExtensionRequest& request) {
        return cancelGame(game, request);
    });
    server.addLobbyHandler("getOpponents",
                           [this](GameServer& game, const ExtensionRequest& request) {
                               return getOpponents(game, request);
                           });
    server.addLobbyHandler("winGame", [this](GameServer& game, const ExtensionRequest& request) {
        return result(game, request, true);
    });
    server.addLobbyHandler("loseGame", [this](GameServer& game, const ExtensionRequest& request) {
        return result(game, request, false);
    });
    server.addLobbyHandler("rematch", [this](GameServer& game, const ExtensionRequest& request) {
        return rematch(game, request);
    });
    // The deal's order and the undo steps only need an acknowledgement; the
    // relay of moves between the two devices is the room's own.
    server.addRoomHandler("cardsSequence", [](GameServer&, const ExtensionRequest& request) {
        // The cards are checked for type and length and then dropped; nothing is stored here.
        auto found = request.params.find("cards");
        if (found == request.params.end() || !found->is_string() ||
            found->get_ref<const std::string&>().size() > 1024) {
            return answer(DataHandlers::error("Bad card sequence."));
        }
        return answer(Reply{});
    });
    server.addRoomHandler("preserveUndo",
                          [](GameServer&, const ExtensionRequest&) { return answer(Reply{}); });
    server.addLobbyHandler("cancelRematch",
                           [this](GameServer& game, const ExtensionRequest& request) {
                               return cancelRematch(game, request);
                           });
    // The null leaves the listener's first hook unset. The second one runs loggedOut, which clears
    // what the service holds for the session.
    server.addSessionListener(GameServer::SessionListener{
        nullptr, [this](GameServer& game, const Session& session) { loggedOut(game, session); }});
}

// A finished match stays in the map until the connection starts another game or logs out, so
// finding an entry is not enough.
bool MatchService::playing(ConnectionId connection) const {
    auto found = matches_.find(connection);
    return found != matches_.end() && !found->second.finished;
}

// For name Ada, seed 7, room 3, user 12, en_US, social id u9 and saloons s1 and s2 the text is
// Ada,0,7,3,12,en_US,u9,["s1","s2"]. The list has commas of its own, so it stands last; a reader
// can split at the first seven commas as long as the earlier fields contain none.
std::string MatchService::matchRecord(const std::string& name, std::uint32_t seed,
                                      std::int64_t roomId, std::int64_t userId,
                                      const std::string& locale, const std::string& socialId,
                                      const std::vector<std::string>& saloons) {
    return name + ",0," + std::to_string(seed) + "," + std::to_string(roomId) + "," +
           std::to_string(userId) + "," + locale + "," + socialId + "," +
           nlohmann::json(saloons).dump();
}

// A preset seed serves one draw and is then cleared; later draws come from the server's random
// source.
std::uint32_t MatchService::drawSeed(GameServer& server) {
    if (nextSeed_) {
        std::uint32_t seed = *nextSeed_;
        nextSeed_.reset();
        return seed;
    }
    return static_cast<std::uint32_t>(server.random()());
}

// An id the rules do not know falls back in the same way. The first saloon is the smallest id in
// text order, not the first in the document. The test for empty rules keeps begin() from being
// dereferenced on an empty map.
std::string MatchService::saloonOf(const PlayerData& player) const {
    // A player who has joined no saloon yet plays in the first one.
    if (rules_.saloon(player.currentSaloon) != nullptr || rules_.saloons.empty()) {
        return player.currentSaloon;
    }
    return rules_.saloons.begin()->first;
}

const SaloonRules* MatchService::rulesOf(const PlayerData& player) const {
    return rules_.saloon(saloonOf(player));
}

// Last games and offers go by name, but a reply needs a connection. nullopt means that no session
// has that name now.
std::optional<ConnectionId> MatchService::connectionOf(GameServer& server,
                                                       const std::string& name) const {
    const Session* session = server.sessionByName(name);
    return session ? std::optional<ConnectionId>(session->connection) : std::nullopt;
}

// Cancels the timer along with the entry, so that no bot game follows. erase returns the next
// position, which is why the loop steps forward only in the other branch.
void MatchService::dropWaiting(ConnectionId connection) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->connection == connection) {
            it->timer->cancel();
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
}

// Checks the login, the data and the game type before anything is charged or queued. A bonus game
// is answered directly; a pvp game returns nullopt once paired or queued, and pair or playBot
// sends the reply.
std::optional<Reply> MatchService::startGame(GameServer& server, const ExtensionRequest& request) {
    const Session* session = server.session(request.connection);
    if (session == nullptr || !session->loggedIn) {
        return answer(DataHandlers::error("Not logged in."));
    }
    std::optional<PlayerData> player = data_.load(server, *session);
    const std::string* gameType = text(request.params, "gameType");
    if (!player || gameType == nullptr) {
        return answer(
            DataHandlers::error(player ? "Unknown game type." : "Player data unavailable."));
    }
    // Registered starters come before the built-in types and before the saloon and coin checks, so
    // a starter has to make its own.
    if (auto starter = starters_.find(*gameType); starter != starters_.end()) {
        return starter->second(server, request);
    }
    const SaloonRules* rules = rulesOf(*player);
    if (rules == nullptr) {
        return answer(DataHandlers::error("No saloon joined."));
    }
    if (*gameType == "bonus") {
        // An empty timer id means no cooldown; without this test an entry with an empty key would
        // land in the player's record.
        if (!rules->bonusTimerId.empty()) {
            player->cooldown[rules->bonusTimerId] = server.nowSeconds();
        }
        data_.save(server, *player);
        // The entry is what makes the later result pay. It replaces a former game of the same
        // connection.
        matches_[request.connection] = Match{0, "", "bonus", saloonOf(*player), false};
        return answer(Reply{"ok", "ok", std::nullopt});
    }
    if (*gameType != "pvp") {
        return answer(DataHandlers::error("Unknown game type."));
    }
    // Only a check: the stake is taken in open or playBot when the game begins, so leaving the
    // queue needs no refund.
    if (player->coins < rules->stake) {
        return answer(DataHandlers::error(DataHandlers::NOT_ENOUGH_COINS));
    }
    // Removes an earlier request of the same connection, so that it waits at most once and cannot
    // be paired with itself.
    dropWaiting(request.connection);
    const std::string saloon = saloonOf(*player);
    // New entries go to the back, so the search from the front finds the one waiting longest in
    // this saloon.
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->saloon == saloon && server.session(it->connection) != nullptr) {
            // Copied out because the erase below destroys the entry and ends the use of the
            // iterator. That is also why a failed pairing breaks off the search; the caller is
            // then queued.
            const ConnectionId other = it->connection;
            it->timer->cancel();
            waiting_.erase(it);
            if (pair(server, other, request.connection, saloon)) {
                return std::nullopt;
            }
            break;
        }
    }
    Waiting entry{request.connection, saloon,
                  std::make_shared<asio::steady_timer>(io_, options_.botWait)};
    // A cancel cannot recall a handler that is already queued with a success code. The weak
    // pointer expires with the service, so such a handler stops before it uses this.
    std::weak_ptr<int> alive = alive_;
    const ConnectionId connection = request.connection;
    entry.timer->async_wait([this, alive, connection, &server](const asio::error_code& error) {
        if (error || alive.expired()) {
            return;
        }
        // The entry is looked up afresh because the player may have been paired or have cancelled
        // since; with no entry, no bot game starts.
        auto found = std::find_if(waiting_.begin(), waiting_.end(),
                                  [&](const Waiting& w) { return w.connection == connection; });
        if (found != waiting_.end()) {
            waiting_.erase(found);
            playBot(server, connection);
        }
    });
    // The move hands over the shared pointer and leaves the timer itself in place, so its pending
    // wait goes on.
    waiting_.push_back(std::move(entry));
    return std::nullopt;
}

// Takes the whole list out before the first game starts, so a timer handler that is already queued
// finds no entry and a player does not get two games.
void MatchService::answerWaitingWithBots(GameServer& server) {
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& entry : waiting) {
        entry.timer->cancel();
        playBot(server, entry.connection);
    }
}

// Session and record are read again because time has passed since startGame checked them: the
// player may be gone or have spent the coins. Missing data and a missing saloon are answered like
// a lack of coins.
void MatchService::playBot(GameServer& server, ConnectionId connection) {
    const Session* session = server.session(connection);
    if (session == nullptr) {
        return;
    }
    std::optional<PlayerData> player = data_.load(server, *session);
    const SaloonRules* rules = player ? rulesOf(*player) : nullptr;
    if (!player || rules == nullptr || player->coins < rules->stake) {
        server.reply(connection, "startGame", DataHandlers::error(DataHandlers::NOT_ENOUGH_COINS));
        return;
    }
    player->coins -= rules->stake;
    if (!rules->versusTimerId.empty()) {
        player->cooldown[rules->versusTimerId] = server.nowSeconds();
    }
    data_.save(server, *player);
    matches_[connection] = Match{0, "", "pvp", saloonOf(*player), false};
    // The virtual mark lets rematch start the next game at once, with no offer to wait for.
    lastGames_[session->name] = LastGame{"", true};
    server.reply(connection, "startGame", Reply{"ok", "ok", std::nullopt});
}

// Tests both players in full before it changes either, so if one cannot pay, neither is charged.
// With 1 ticket asked of the second player and a cash of 0 there, the result is nullopt and both
// stakes stay untouched.
std::optional<MatchService::Paired> MatchService::open(GameServer& server, const Session& a,
                                                       const Session& b, const std::string& saloon,
                                                       const std::string& gameType,
                                                       std::int32_t firstTickets,
                                                       std::int32_t secondTickets) {
    std::optional<PlayerData> playerA = data_.load(server, a);
    std::optional<PlayerData> playerB = data_.load(server, b);
    const SaloonRules* rules = rules_.saloon(saloon);
    if (!playerA || !playerB || rules == nullptr || playerA->coins < rules->stake ||
        playerB->coins < rules->stake || playerA->cash < firstTickets ||
        playerB->cash < secondTickets) {
        return std::nullopt;
    }
    playerA->cash -= firstTickets;
    playerB->cash -= secondTickets;
    // Pointers into the two optionals, so the charges reach the copies that are handed back below
    // as well as the database.
    for (PlayerData* player : {&*playerA, &*playerB}) {
        player->coins -= rules->stake;
        if (!rules->versusTimerId.empty()) {
            player->cooldown[rules->versusTimerId] = server.nowSeconds();
        }
        data_.save(server, *player);
    }
    Paired paired{Opened{server.createGameRoom({a.name, b.name}), drawSeed(server)},
                  std::move(*playerA), std::move(*playerB)};
    // Each entry names the other's connection. tellOpponent checks this link before it books a
    // result.
    matches_[a.connection] = Match{b.connection, b.name, gameType, saloon, false};
    matches_[b.connection] = Match{a.connection, a.name, gameType, saloon, false};
    lastGames_[a.name] = LastGame{b.name, false};
    lastGames_[b.name] = LastGame{a.name, false};
    return paired;
}

// Costs the stakes but no tickets. Unlike pair it sends nothing to the players; the caller gets
// the room and the seed to do so.
std::optional<DirectGames::Opened> MatchService::openDirectGame(GameServer& server,
                                                                const Session& initiator,
                                                                const Session& invited,
                                                                const std::string& saloon) {
    std::optional<Paired> paired = open(server, initiator, invited, saloon, "direct", 0, 0);
    if (!paired) {
        return std::nullopt;
    }
    platform::debug::Log::info(
        MODULE, "direct game of " + initiator.name + " and " + invited.name + " in " + saloon);
    return paired->game;
}

// The ticket counts follow the order of the connections: firstTickets is charged to first. False
// means that no game was opened and nothing was sent.
bool MatchService::pair(GameServer& server, ConnectionId first, ConnectionId second,
                        const std::string& saloon, std::int32_t firstTickets,
                        std::int32_t secondTickets) {
    const Session* a = server.session(first);
    const Session* b = server.session(second);
    if (a == nullptr || b == nullptr) {
        return false;
    }
    std::optional<Paired> paired = open(server, *a, *b, saloon, "pvp", firstTickets, secondTickets);
    if (!paired) {
        return false;
    }
    const platform::net::Room& room = paired->game.room;
    const std::uint32_t seed = paired->game.seed;
    // Both players get the room before their startGame message, which refers to it by id.
    const Reply update{"ok", room.toValues(), std::nullopt};
    server.reply(first, "roomUpdate", update);
    server.reply(second, "roomUpdate", update);
    // Each side receives the other's record, while seed and room id are the same in both.
    server.reply(
        first, "startGame",
        Reply{"ok",
              matchRecord(recordName(paired->second, b->playerId), seed, room.id, b->userId,
                          localeOf(paired->second), b->playerId, paired->second.saloons),
              std::nullopt});
    server.reply(second, "startGame",
                 Reply{"ok",
                       matchRecord(recordName(paired->first, a->playerId), seed, room.id, a->userId,
                                   localeOf(paired->first), a->playerId, paired->first.saloons),
                       std::nullopt});
    platform::debug::Log::info(
        MODULE, "matched " + a->name + " and " + b->name + " in room " + std::to_string(room.id));
    return true;
}

// Answers ok even if nobody was waiting, and leaves a game that has already begun alone.
std::optional<Reply> MatchService::cancelGame(GameServer&, const ExtensionRequest& request) {
    dropWaiting(request.connection);
    return answer(Reply{});
}

// Invents a list of players; the same one may come up twice.
std::optional<Reply> MatchService::getOpponents(GameServer& server,
                                                const ExtensionRequest& request) {
    auto size = request.params.find("size");
    if (size == request.params.end() || !size->is_number_integer() ||
        size->get<std::int64_t>() < 1 || size->get<std::int64_t>() > MAX_OPPONENTS) {
        return answer(DataHandlers::error("Bad size."));
    }
    nlohmann::json list = nlohmann::json::array();
    for (std::int64_t i = 0; i < size->get<std::int64_t>(); ++i) {
        const auto draw = server.random()();
        // One draw gives all three values. A draw of 100 makes id 900100, name 100 % 12 = 4, Elin,
        // and locale 100 / 7 = 14, 14 % 6 = 2, de_DE. Without the division by 7 each name would be
        // tied to one locale, since 6 divides 12.
        list.push_back({{"id", std::to_string(900000 + draw % 100000)},
                        {"name", NAMES[draw % std::size(NAMES)]},
                        {"locale", LOCALES[(draw / 7) % std::size(LOCALES)]}});
    }
    return answer(Reply{"ok", list.dump(), std::nullopt});
}

// Books the caller's own report and returns the updated record. The finished flag guards the
// payment: a repeated report, or one that comes after tellOpponent has closed the game, changes no
// balance.
std::optional<Reply> MatchService::result(GameServer& server, const ExtensionRequest& request,
                                          bool won) {
    const char* command = won ? "winGame" : "loseGame";
    const Session* session = server.session(request.connection);
    if (session == nullptr || !session->loggedIn) {
        return answer(DataHandlers::error("Not logged in."));
    }
    // The taker sees the report before the score is checked; its nullopt hands the report back to
    // the normal path.
    if (resultTaker_) {
        if (std::optional<Reply> taken = resultTaker_(server, request, won)) {
            return taken;
        }
    }
    // The range is tested on 64 bits, before the score is narrowed to 32 bits further down.
    auto score = request.params.find("score");
    if (score == request.params.end() || !score->is_number_integer() ||
        score->get<std::int64_t>() < 0 || score->get<std::int64_t>() > MAX_SCORE) {
        return answer(DataHandlers::error("Bad score."));
    }
    std::optional<PlayerData> player = data_.load(server, *session);
    if (!player) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    auto found = matches_.find(request.connection);
    // Only a running game pays; a result without one just returns the record.
    if (found != matches_.end() && !found->second.finished) {
        Match& match = found->second;
        match.finished = true;
        const SaloonRules* rules = rules_.saloon(match.saloon);
        // A bonus game pays the same for winGame and loseGame. With a score of 251, 0.5 coins per
        // point and a reward of 100, the 125.5 rounds to 126 and the player gets 226 coins.
        if (rules != nullptr && match.gameType == "bonus") {
            // The coins the game screen's bonus bar showed: the score's
            // worth in coins plus the saloon's fixed reward.
            player->coins +=
                rules->bonusCoinsReward +
                static_cast<std::int32_t>(std::lround(
                    static_cast<double>(score->get<std::int64_t>()) * rules->bonusPointsToCoins));
            player->cash += rules->bonusCashReward;
            player->xp += rules->bonusXP;
        } else if (rules != nullptr && won) {
            player->coins += rules->versusCoinsReward;
            player->cash += rules->versusCashReward;
            player->xp += rules->versusXP;
            player->wins += 1;
        }
        // The score counts for a loser too, and even if the saloon has no rules.
        player->score += static_cast<std::int32_t>(score->get<std::int64_t>());
        // Comes after the rewards and the score, so it works on the final figures.
        DataHandlers::refresh(*player, data_.tuning());
        // Bonus and bot games have opponent 0, and nobody has to be told. The exit mark is passed
        // on only with a defeat, when the caller left and the opponent wins.
        if (match.opponent != 0) {
            tellOpponent(server, request.connection, match.opponent, rules, !won,
                         !won && flag(request.params, "exit"), false);
        }
    }
    if (!data_.save(server, *player)) {
        return answer(DataHandlers::error("Player data unavailable."));
    }
    platform::debug::Log::info(MODULE, session->name + " reported " + command);
    return answer(DataHandlers::record(*player));
}

// Closes the opponent's side of the game and pays it if it won, with the same rewards as in
// result. Once the match is marked finished, the opponent's own later report pays nothing more. No
// score is added here, since only the other player's is known.
void MatchService::tellOpponent(GameServer& server, ConnectionId from, ConnectionId opponent,
                                const SaloonRules* rules, bool opponentWon, bool exit,
                                bool logout) {
    auto other = matches_.find(opponent);
    const Session* session = server.session(opponent);
    // The opponent's running game must be this one, not a later game of its own.
    if (other == matches_.end() || other->second.finished || other->second.opponent != from ||
        session == nullptr) {
        return;
    }
    other->second.finished = true;
    std::optional<PlayerData> rival = data_.load(server, *session);
    if (!rival) {
        return;
    }
    if (opponentWon && rules != nullptr) {
        rival->coins += rules->versusCoinsReward;
        rival->cash += rules->versusCashReward;
        rival->xp += rules->versusXP;
        rival->wins += 1;
    }
    DataHandlers::refresh(*rival, data_.tuning());
    data_.save(server, *rival);
    nlohmann::json record = rival->toRecord();
    if (opponentWon) {
        // "exit": the loser left the game through its menu; "logout": its
        // session ended (it quit the app or lost its connection).
        record["logout"] = logout;
        record["exit"] = exit;
    }
    // The opponent hears the opposite result about itself.
    server.reply(opponent, opponentWon ? "winGame" : "loseGame", Reply{"ok", record, std::nullopt});
}

// Withdraws the player from the queue, gives a running game to the opponent and clears offers in
// both directions. A bot or bonus game just ends, without a refund of the stake.
void MatchService::loggedOut(GameServer& server, const Session& session) {
    dropWaiting(session.connection);
    if (auto found = matches_.find(session.connection); found != matches_.end()) {
        // Copied because the erase destroys the entry, whose fields are still needed below.
        const Match match = found->second;
        matches_.erase(found);
        if (!match.finished && match.opponent != 0) {
            platform::debug::Log::info(
                MODULE, session.name + " left a running game; " + match.opponentName + " wins it");
            // The three flags say that the opponent won, that it was no exit through the menu and
            // that the session ended.
            tellOpponent(server, session.connection, match.opponent, rules_.saloon(match.saloon),
                         true, false, true);
        }
    }
    // A rematch that waits for this player will not come.
    rematchOffers_.erase(session.name);
    for (auto it = rematchOffers_.begin(); it != rematchOffers_.end();) {
        if (it->second.opponentName == session.name) {
            server.pushTo(it->first, "rematchCancelled", Reply{});
            it = rematchOffers_.erase(it);
        } else {
            ++it;
        }
    }
    // After a new login rematch answers "No game to replay." until another game has been opened.
    lastGames_.erase(session.name);
}

// The first of two players to ask leaves an offer, and the second one's request meets it and
// starts the game. If A lost and asks first, B's request as the winner calls pair with 1 ticket
// for A and 0 for B, in B's saloon.
std::optional<Reply> MatchService::rematch(GameServer& server, const ExtensionRequest& request) {
    const Session* session = server.session(request.connection);
    if (session == nullptr || !session->loggedIn) {
        return answer(DataHandlers::error("Not logged in."));
    }
    auto last = lastGames_.find(session->name);
    if (last == lastGames_.end()) {
        return answer(DataHandlers::error("No game to replay."));
    }
    std::optional<PlayerData> player = data_.load(server, *session);
    const SaloonRules* rules = player ? rulesOf(*player) : nullptr;
    const bool victory = flag(request.params, "victory");
    // For a game between two players this is only a check; open tests again and charges when both
    // have agreed.
    if (!player || rules == nullptr || player->coins < rules->stake ||
        (!victory && player->cash < 1)) {
        return answer(DataHandlers::error(DataHandlers::NOT_ENOUGH_COINS));
    }
    // A bot agrees at once, so stake and ticket are charged here. The name and flag shown for it
    // come from the request, and the rematch reply goes out before startGame.
    if (last->second.isVirtual) {
        player->coins -= rules->stake;
        player->cash -= victory ? 0 : 1;
        data_.save(server, *player);
        matches_[request.connection] = Match{0, "", "pvp", saloonOf(*player), false};
        const std::string* name = text(request.params, "name");
        const std::string* flagText = text(request.params, "flag");
        nlohmann::json identity{{"name", name ? *name : std::string("Guest")},
                                {"photo", ""},
                                {"flag", flagText ? *flagText : std::string()}};
        server.reply(request.connection, "rematch", Reply{"ok", identity.dump(), std::nullopt});
        server.reply(request.connection, "startGame", Reply{"ok", "ok", std::nullopt});
        return std::nullopt;
    }
    const std::string opponent = last->second.opponentName;
    server.reply(request.connection, "rematch", Reply{"ok", "", std::nullopt});
    auto offer = rematchOffers_.find(opponent);
    std::optional<ConnectionId> other = connectionOf(server, opponent);
    // The offer has to be meant for this player: the opponent may have played someone else since
    // and be waiting for them.
    if (offer != rematchOffers_.end() && offer->second.opponentName == session->name && other) {
        // The loser of the last game pays a ticket to play it again.
        const std::int32_t otherTickets = offer->second.victory ? 0 : 1;
        rematchOffers_.erase(offer);
        // The offer is already gone at this point, so after a failure both are told and have to
        // ask again.
        if (!pair(server, *other, request.connection, saloonOf(*player), otherTickets,
                  victory ? 0 : 1)) {
            server.reply(*other, "rematchCancelled", Reply{});
            server.reply(request.connection, "rematchCancelled", Reply{});
        }
        return std::nullopt;
    }
    // Replaces an older offer of the same player. Nothing is charged while it waits.
    rematchOffers_[session->name] = RematchOffer{opponent, victory};
    return std::nullopt;
}

// Takes back the caller's own offer and turns down one the last opponent has made to it. The
// opponent hears of it only in the second case, and the answer is ok even if there was no offer.
std::optional<Reply> MatchService::cancelRematch(GameServer& server,
                                                 const ExtensionRequest& request) {
    const Session* session = server.session(request.connection);
    if (session == nullptr) {
        return answer(DataHandlers::error("Not logged in."));
    }
    auto last = lastGames_.find(session->name);
    rematchOffers_.erase(session->name);
    // After a bot game there is no opponent name to look up.
    if (last != lastGames_.end() && !last->second.isVirtual) {
        const std::string& opponent = last->second.opponentName;
        auto offer = rematchOffers_.find(opponent);
        if (offer != rematchOffers_.end() && offer->second.opponentName == session->name) {
            rematchOffers_.erase(offer);
            if (auto other = connectionOf(server, opponent)) {
                server.reply(*other, "rematchCancelled", Reply{});
            }
        }
    }
    return answer(Reply{});
}

}  // namespace server::game::match
