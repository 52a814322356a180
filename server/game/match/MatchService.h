// Matching and results of the local game server. "startGame" {gameType
// "pvp"} pairs two players of one saloon in a new game room (a "roomUpdate"
// push, then each is answered with a MatchRecord text naming the other);
// a player nobody joins within the bot wait is answered "ok" and plays a
// bot. "bonus" starts a solo round. "winGame" and "loseGame" pay the result
// into the player store and tell a human opponent with the opposite push.
// A rematch pairs the same two humans again (the loser pays a ticket beside
// the stake), or answers a bot's identity. Direct games of the challenges
// are opened here too (DirectGames), so they are charged and paid alike. A
// player whose session ends during a human game loses it: the opponent gets
// its "winGame" with "logout". Every request acts on its own connection's
// player; balances are charged here as well as on the client.
//
// Hook-up, after the player data service is installed:
//     auto match = MatchService::create(io, *data);
//     match->install(game);
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "server/game/DirectGames.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchRules.h"

namespace server::game::match {

class MatchService : public DirectGames {
public:
    struct Options {
        // How long a lone searcher waits for a human before it plays a bot.
        std::chrono::milliseconds botWait{8000};
    };

    static constexpr std::int32_t MAX_SCORE = 10'000'000;
    static constexpr std::int64_t MAX_OPPONENTS = 100;

    // nullptr (logged) when the data service's configuration has no saloon.
    static std::unique_ptr<MatchService> create(asio::io_context& io, data::PlayerDataService& data,
                                                Options options);
    static std::unique_ptr<MatchService> create(asio::io_context& io,
                                                data::PlayerDataService& data) {
        return create(io, data, Options{});
    }
    ~MatchService() override;

    // The service must outlive the server's handlers.
    void install(GameServer& server);

    // "startGame" is one request for every game type: types other than "pvp"
    // and "bonus" (a tournament, a direct game) go to the service that owns them.
    using GameStarter = std::function<std::optional<Reply>(GameServer&, const ExtensionRequest&)>;
    void setGameStarter(const std::string& gameType, GameStarter starter) {
        starters_[gameType] = std::move(starter);
    }
    // "winGame" and "loseGame" are shared the same way: the taker answers a
    // result that belongs to its own game (a tournament's end) and leaves any
    // other to the matching by answering nothing.
    using ResultTaker =
        std::function<std::optional<Reply>(GameServer&, const ExtensionRequest&, bool won)>;
    void setResultTaker(ResultTaker taker) { resultTaker_ = std::move(taker); }

    // Test hooks: the deal seed of the next match (instead of the server's
    // random source), and answering every waiting searcher with a bot now.
    void useSeedOnce(std::uint32_t seed) { nextSeed_ = seed; }
    void answerWaitingWithBots(GameServer& server);
    std::size_t waitingCount() const { return waiting_.size(); }

    std::optional<Opened> openDirectGame(GameServer& server, const Session& initiator,
                                         const Session& invited,
                                         const std::string& saloon) override;
    bool playing(ConnectionId connection) const override;

    // The MatchRecord text that tells a player about its opponent.
    static std::string matchRecord(const std::string& name, std::uint32_t seed, std::int64_t roomId,
                                   std::int64_t userId, const std::string& locale,
                                   const std::string& socialId,
                                   const std::vector<std::string>& saloons);

private:
    std::map<std::string, GameStarter> starters_;
    ResultTaker resultTaker_;
    struct Waiting {
        ConnectionId connection = 0;
        std::string saloon;
        std::shared_ptr<asio::steady_timer> timer;
    };
    struct Match {
        ConnectionId opponent = 0;  // 0 for a bot or a solo round
        std::string opponentName;
        std::string gameType;
        std::string saloon;
        bool finished = false;
    };
    struct LastGame {
        std::string opponentName;  // empty for a bot
        bool isVirtual = true;
    };
    struct RematchOffer {
        std::string opponentName;
        bool victory = false;  // the offering player won the last game
    };
    // Both players charged and their room opened.
    struct Paired {
        Opened game;
        data::PlayerData first;
        data::PlayerData second;
    };

    MatchService(asio::io_context& io, data::PlayerDataService& data, MatchRules rules,
                 Options options)
        : io_(io), data_(data), rules_(std::move(rules)), options_(options) {}

    std::optional<Reply> startGame(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> cancelGame(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> getOpponents(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> result(GameServer& server, const ExtensionRequest& request, bool won);
    std::optional<Reply> rematch(GameServer& server, const ExtensionRequest& request);
    std::optional<Reply> cancelRematch(GameServer& server, const ExtensionRequest& request);

    // Charges both stakes (and the tickets asked) and opens the room; nullopt
    // when either cannot pay.
    std::optional<Paired> open(GameServer& server, const Session& first, const Session& second,
                               const std::string& saloon, const std::string& gameType,
                               std::int32_t firstTickets, std::int32_t secondTickets);
    // open() and the "roomUpdate" and "startGame" pushes; false when either cannot pay.
    bool pair(GameServer& server, ConnectionId first, ConnectionId second,
              const std::string& saloon, std::int32_t firstTickets = 0,
              std::int32_t secondTickets = 0);
    // Ends the opponent's side of a human game: pays its win (when it won) and
    // pushes the result about itself with the flags of a "winGame".
    void tellOpponent(GameServer& server, ConnectionId from, ConnectionId opponent,
                      const SaloonRules* rules, bool opponentWon, bool exit, bool logout);
    void loggedOut(GameServer& server, const Session& session);
    void playBot(GameServer& server, ConnectionId connection);
    void dropWaiting(ConnectionId connection);
    std::uint32_t drawSeed(GameServer& server);
    std::string saloonOf(const data::PlayerData& player) const;
    const SaloonRules* rulesOf(const data::PlayerData& player) const;
    std::optional<ConnectionId> connectionOf(GameServer& server, const std::string& name) const;

    asio::io_context& io_;
    data::PlayerDataService& data_;
    MatchRules rules_;
    Options options_;
    std::optional<std::uint32_t> nextSeed_;
    std::vector<Waiting> waiting_;
    std::map<ConnectionId, Match> matches_;
    std::map<std::string, LastGame> lastGames_;
    // Player name -> the rematch it offered.
    std::map<std::string, RematchOffer> rematchOffers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace server::game::match
