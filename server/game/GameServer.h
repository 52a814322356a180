// The game server of the local servers: one zone ("dunmore2") with its rooms,
// login checked against the password recipe, the lobby extension
// "dunmoreLobbyNew" and the room extension "pvp" dispatched by command name to
// handlers that later modules add, the room relay of object and private
// messages and of the in-room "notifyEndGame" (never echoed to the sender),
// administrator messages, a journal of requests and the test hooks. It runs on
// an io_context its owner runs or polls.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include "platform/net/Room.h"
#include "server/common/LineServer.h"
#include "server/game/Journal.h"
#include "server/game/PlayerStore.h"

namespace server::game {

using common::ConnectionId;

struct GameServerConfig {
    std::string loginSalt;  // from the settings, never a literal
    std::string databasePath = ":memory:";
    // The tables the other services keep in the player store, made when it opens.
    std::vector<std::string> sharedTables;
    std::optional<std::uint32_t> seed;
    // Server time in seconds since the Unix epoch; the system clock when empty.
    std::function<std::int64_t()> nowSeconds;
    // A connection that sends nothing for this long is closed; zero keeps
    // it. The executable sets IDLE_TIMEOUT; servers inside tests, whose
    // clients run on manual clocks, keep silent connections.
    std::chrono::milliseconds idleTimeout{0};
    // A login of a user whose session has sent nothing for this long replaces
    // that session instead of being refused as logged in elsewhere.
    std::chrono::milliseconds silentAfter{15'000};
    // Bytes of replies a client may leave unread before it is disconnected.
    std::size_t maxQueuedBytes = 4 * 1024 * 1024;
    // The steady clock of the time-outs; tests give a manual one.
    std::function<std::chrono::steady_clock::time_point()> steadyNow;
};

struct Session {
    ConnectionId connection = 0;
    bool loggedIn = false;
    std::int64_t userId = -1;  // the server's id for the user, used to address private messages
    std::string name;          // login name
    std::string playerId;      // social or guest id: the name without "_guest"
    bool guest = false;
    std::optional<std::int64_t> roomId;
};

struct ExtensionRequest {
    ConnectionId connection = 0;
    std::string extension;
    std::string command;
    nlohmann::json params;  // always an object
    std::optional<std::int64_t> roomId;
};

struct Reply {
    std::string code = "ok";
    nlohmann::json data = nlohmann::json::object();
    std::optional<std::string> error;
};

class GameServer {
public:
    static constexpr const char* ZONE = "dunmore2";
    static constexpr const char* LOBBY_EXTENSION = "dunmoreLobbyNew";
    static constexpr const char* ROOM_EXTENSION = "pvp";
    static constexpr const char* LOBBY_ROOM = "Lobby";
    // The in-room message a player sends when it ends its game; relayed to
    // the other user of the game room.
    static constexpr const char* NOTIFY_END_GAME = "notifyEndGame";
    // The client checks its connection every 10 s, so a live one is never
    // this quiet.
    static constexpr std::chrono::milliseconds IDLE_TIMEOUT{60'000};
    // The keep-alive request, answered before a login as well: a client whose
    // login was refused keeps its connection open and goes on checking it.
    static constexpr const char* CHECK_CONNECTION = "checkConnection";
    // A room's "userCountChange" goes out at most once in this time: every
    // join and leave of a lobby of n users would otherwise cost n lines, n
    // squared for all of them.
    static constexpr std::chrono::milliseconds USER_COUNT_INTERVAL{500};

    // A handler answers with a Reply, or with nullopt when it answers later
    // (reply()) or not at all.
    using Handler = std::function<std::optional<Reply>(GameServer&, const ExtensionRequest&)>;
    // Told of every successful login, and of every logged-in session that
    // closes (while it can still be looked up).
    struct SessionListener {
        std::function<void(GameServer&, const Session&)> loggedIn;
        std::function<void(GameServer&, const Session&)> loggedOut;
    };

    GameServer(asio::io_context& io, GameServerConfig config);
    ~GameServer();

    // Opens the player store and listens; the bound port, or nullopt (logged).
    std::optional<std::uint16_t> start(std::uint16_t port);
    std::uint16_t port() const { return lines_.port(); }

    void addLobbyHandler(const std::string& command, Handler handler);
    void addRoomHandler(const std::string& command, Handler handler);
    void addSessionListener(SessionListener listener);

    // Sends an extension message {command, code, data, error} to one connection.
    void reply(ConnectionId connection, const std::string& command, const Reply& reply);
    // Pushes an extension message to every logged-in user, or to one by login name.
    void push(const std::string& command, const Reply& message);
    bool pushTo(const std::string& userName, const std::string& command, const Reply& message);
    void pushAdminMessage(const std::string& text);

    // The player-store writes that follow join this turn's batch: they are
    // committed together once the turn is over, and every line sent
    // meanwhile waits for that commit. Requests join it on their own; a
    // service that writes from a timer calls this first. Loop thread only.
    void joinBatch();

    std::int64_t createRoom(const std::string& name, bool isGame, int maxUsers);
    // A game room that admits only these users (login names): anyone else's
    // join is refused. It is removed once the last of them has left it.
    platform::net::Room createGameRoom(const std::vector<std::string>& players);
    // The users in a room, by login name.
    std::vector<std::string> roomMembers(std::int64_t roomId) const;
    bool hasRoom(std::int64_t roomId) const { return rooms_.count(roomId) > 0; }
    const Session* session(ConnectionId connection) const;
    const Session* sessionByName(const std::string& userName) const;
    std::int64_t lobbyRoomId() const { return lobbyId_; }
    std::size_t connectionCount() const { return sessions_.size(); }
    std::int64_t nowSeconds() const;
    std::mt19937& random() { return random_; }
    PlayerStore* players() { return players_.get(); }
    Journal& journal() { return journal_; }

    // Test hooks.
    void withholdReplies(const std::string& command) { withheld_.insert(command); }
    void releaseReplies(const std::string& command) { withheld_.erase(command); }
    void refuseLogin(const std::string& userName) { refusedLogins_.insert(userName); }
    void allowLogin(const std::string& userName) { refusedLogins_.erase(userName); }
    // The next request of this name is answered with this reply instead of its handler.
    void scriptReply(const std::string& command, Reply reply);
    bool dropConnection(const std::string& userName);
    void dropAllConnections();
    // Closes the connections silent for the idle time-out now, instead of at
    // the next sweep (for tests that move their clock).
    void closeIdleConnections() { lines_.closeIdle(); }
    // Sends the user counts that are due by the steady clock now, instead of
    // at the next tick of the count timer (for tests that move their clock).
    void sendDueUserCounts();

private:
    struct RoomState {
        platform::net::Room room;
        std::set<ConnectionId> members;
        // Login names a game room admits; empty for an open room.
        std::set<std::string> admitted;
        // A count change waits for its push; the last one went out then.
        bool countPending = false;
        std::optional<std::chrono::steady_clock::time_point> lastCountPush;
    };
    using MessageHandler = void (GameServer::*)(Session&, const nlohmann::json&);

    void onOpen(ConnectionId connection);
    void onMessage(ConnectionId connection, const nlohmann::json& message);
    void onClose(ConnectionId connection);

    void onLogin(Session& session, const nlohmann::json& message);
    void onAutoJoin(Session& session, const nlohmann::json& message);
    void onJoinRoom(Session& session, const nlohmann::json& message);
    void onExtension(Session& session, const nlohmann::json& message);
    void onObject(Session& session, const nlohmann::json& message);
    void onPrivateMessage(Session& session, const nlohmann::json& message);

    std::optional<std::string> checkLogin(const std::string& zone, const std::string& name,
                                          const std::string& password, Session& session);
    void refuseLoginWith(Session& session, const std::string& reason);
    void join(Session& session, std::int64_t roomId);
    void leaveRoom(Session& session);
    void sendRoomList(Session& session);
    void sendToRoom(std::int64_t roomId, const nlohmann::json& message, ConnectionId except);
    void countChanged(RoomState& room);
    void pushUserCount(RoomState& room);
    void armCountTimer(std::chrono::steady_clock::duration wait);
    std::chrono::steady_clock::time_point steadyNow() const;
    Reply relayInRoom(const ExtensionRequest& request);
    void closeBatch();

    asio::io_context& io_;
    GameServerConfig config_;
    common::LineServer lines_;
    std::unique_ptr<PlayerStore> players_;
    std::map<ConnectionId, Session> sessions_;
    std::map<std::int64_t, RoomState> rooms_;
    std::int64_t nextRoomId_ = 1;
    std::int64_t nextUserId_ = 1;
    std::int64_t lobbyId_ = -1;
    asio::steady_timer countTimer_;
    bool countTimerArmed_ = false;
    std::unordered_map<std::string, Handler> lobbyHandlers_;
    std::unordered_map<std::string, Handler> roomHandlers_;
    std::vector<SessionListener> sessionListeners_;
    std::set<std::string> withheld_;
    std::set<std::string> refusedLogins_;
    std::unordered_map<std::string, std::deque<Reply>> scripted_;
    Journal journal_;
    std::mt19937 random_;
    // The writes of one turn of the loop and the lines that confirm them:
    // the lines go out once the writes are committed.
    bool batchOpen_ = false;
    PlayerStore::Lock storeLock_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace server::game
