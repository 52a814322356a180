/*
 * Takes JSON lines from clients, logs the users in, keeps them in rooms and passes their messages
 * on. LineServer calls onOpen, onMessage and onClose; onMessage journals the request, applies the
 * login gate, joins a store batch and picks the method for the message kind. Extension requests go
 * on to the handler tables, and their answers leave through reply(). sessions_ and rooms_ refer to
 * each other by id, so join and leaveRoom have to change both sides together. The maps carry no
 * lock of their own and rely on one loop thread, and start() opens the player store before it
 * listens.
 */
#include "server/game/GameServer.h"

#include <chrono>
#include <limits>

#include "platform/debug/Log.h"
#include "platform/net/JsonLine.h"
#include "platform/net/Protocol.h"
#include "server/common/Digest.h"

namespace server::game {
namespace {

namespace protocol = platform::net::protocol;
using platform::debug::Log;

constexpr const char* MODULE = "game-server";
// MAX_NAME, MAX_COMMAND and MAX_TEXT count bytes, not characters, since they are compared with
// std::string sizes.
constexpr std::size_t MAX_NAME = 128;
constexpr std::size_t MAX_COMMAND = 64;
constexpr std::size_t MAX_TEXT = 64 * 1024;
constexpr const char* GUEST_SUFFIX = "_guest";

// The pointer leads into the message itself, so it is good only while that message lives
// unchanged. A missing key and a value that is not a string both give nullptr, so callers need a
// single check.
const std::string* text(const nlohmann::json& message, const char* key) {
    auto found = message.find(key);
    return found != message.end() && found->is_string() ? found->get_ptr<const std::string*>()
                                                        : nullptr;
}

// Takes whole JSON numbers only: 7 passes, while 7.0 and "7" give nullopt like a missing key.
std::optional<std::int64_t> integer(const nlohmann::json& message, const char* key) {
    auto found = message.find(key);
    if (found == message.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // The parser keeps large positive numbers as unsigned. Without this test 9223372036854775808,
    // one above the signed maximum, would come out of the conversion below as a negative id.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

// The letters are compared by hand so that the result does not depend on the locale, and each byte
// outside ASCII is refused. '&' is refused too, which checkLogin needs: it splits the password at
// the first '&'. A name of 128 bytes passes, one of 129 does not.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME) {
        return false;
    }
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

nlohmann::json userJson(const Session& session) {
    return {{"id", session.userId}, {"name", session.name}};
}

// Hands LineServer the same steady clock that steadyNow() uses, so a test that moves its clock
// moves the idle time-out and the user count interval together.
common::LineServer::Options lineOptions(const GameServerConfig& config) {
    common::LineServer::Options options;
    options.maxQueuedBytes = config.maxQueuedBytes;
    options.idleTimeout = config.idleTimeout;
    options.now = config.steadyNow;
    return options;
}

}  // namespace

// The options are built from config_, not from the parameter, which has been moved from by then.
// That works because config_ is declared before lines_ in the class and is therefore initialised
// first. A given seed makes the sequence of random() repeatable.
GameServer::GameServer(asio::io_context& io, GameServerConfig config)
    : io_(io),
      config_(std::move(config)),
      lines_(io, MODULE,
             {[this](ConnectionId id) { onOpen(id); },
              [this](ConnectionId id, const nlohmann::json& message) { onMessage(id, message); },
              [this](ConnectionId id) { onClose(id); }},
             lineOptions(config_)),
      countTimer_(io),
      random_(config_.seed.value_or(std::random_device{}())) {
    // This is the first room made, so the lobby gets id 1 and game rooms count up from there.
    lobbyId_ = createRoom(LOBBY_ROOM, false, 10'000);
    addLobbyHandler("getCurrentTime", [](GameServer& server, const ExtensionRequest&) {
        return std::optional<Reply>(Reply{"ok", server.nowSeconds(), std::nullopt});
    });
    // Serves logged-in users only; before the login onMessage gives the same answer itself and
    // does not reach this table.
    addLobbyHandler(CHECK_CONNECTION, [](GameServer&, const ExtensionRequest&) {
        return std::optional<Reply>(Reply{});
    });
    addRoomHandler(NOTIFY_END_GAME, [](GameServer& server, const ExtensionRequest& request) {
        return std::optional<Reply>(server.relayInRoom(request));
    });
}

// The open batch is committed before the lines stop, so the lines held for it are let go or
// dropped first. A closeBatch still waiting in the loop finds alive_ expired and does not touch
// the destroyed server.
GameServer::~GameServer() {
    countTimer_.cancel();
    closeBatch();
    lines_.stop();
}

// Each login and most requests write the player store. A flush per write on
// the one thread that serves every socket made every client wait for every
// other client's flushes; the writes of one turn of the loop are one
// transaction instead, and the lines sent meanwhile are held until it is
// committed, so no reply confirms a write that is not yet safe.
void GameServer::joinBatch() {
    // Later calls in the same turn find the batch open and simply share it. Before start() there
    // is no store, so there is nothing to batch.
    if (batchOpen_ || !players_) {
        return;
    }
    storeLock_ = players_->lock();
    // When no batch can be opened the lock is given back at once and output is not held, so the
    // turn goes on unbatched with its lines going out directly.
    if (!players_->beginBatch()) {
        storeLock_.unlock();
        return;
    }
    batchOpen_ = true;
    lines_.holdOutput();
    std::weak_ptr<int> alive = alive_;
    // post, unlike dispatch, does not run the function inside this call, so the commit comes after
    // the current handler has returned. Handlers already queued ahead of it run first and join the
    // same batch. The weak pointer is tested before any member is used, because the server may be
    // gone by then.
    asio::post(io_, [this, alive] {
        if (!alive.expired()) {
            closeBatch();
        }
    });
}

void GameServer::closeBatch() {
    if (!batchOpen_) {
        return;
    }
    // Cleared first, so that a second call, such as the posted one after the destructor's, returns
    // at the test above.
    batchOpen_ = false;
    // The lock is held until the commit has its result, and only then are the held lines decided
    // on. If the commit fails they are dropped, because they may confirm writes that were not
    // stored.
    const bool safe = players_->commitBatch();
    storeLock_.unlock();
    if (safe) {
        lines_.releaseOutput();
    } else {
        lines_.dropHeldOutput("the player store could not save this turn's writes");
    }
}

std::optional<std::uint16_t> GameServer::start(std::uint16_t port) {
    if (config_.loginSalt.empty()) {
        Log::error(MODULE, "no login salt in the settings; not starting");
        return std::nullopt;
    }
    // The store is opened before listening so that a login, which writes to it, cannot arrive
    // while players_ is still null.
    players_ = PlayerStore::open(config_.databasePath, config_.sharedTables);
    if (!players_) {
        return std::nullopt;
    }
    return lines_.listen(port);
}

std::int64_t GameServer::nowSeconds() const {
    if (config_.nowSeconds) {
        return config_.nowSeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Registering a command a second time replaces its earlier handler; the lobby and room tables are
// separate, so one name may stand in both.
void GameServer::addLobbyHandler(const std::string& command, Handler handler) {
    lobbyHandlers_[command] = std::move(handler);
}

void GameServer::addRoomHandler(const std::string& command, Handler handler) {
    roomHandlers_[command] = std::move(handler);
}

void GameServer::addSessionListener(SessionListener listener) {
    sessionListeners_.push_back(std::move(listener));
}

// Ids come from a counter and are not used again, so an id kept after its room was removed finds
// nothing instead of another room.
std::int64_t GameServer::createRoom(const std::string& name, bool isGame, int maxUsers) {
    std::int64_t id = nextRoomId_++;
    RoomState state;
    state.room.id = id;
    state.room.name = name;
    state.room.maxUsers = maxUsers;
    state.room.isGame = isGame;
    rooms_[id] = std::move(state);
    return id;
}

// For two players when the next id is 2, this gives room "Game 2" with maxUsers 2 and both names
// in admitted. The returned Room is a separate copy for the caller and does not follow later
// joins. The non-empty admitted list is also what tells leaveRoom to delete the room when it
// empties.
platform::net::Room GameServer::createGameRoom(const std::vector<std::string>& players) {
    platform::net::Room room;
    room.id = createRoom("Game", true, static_cast<int>(players.size()));
    room.name = "Game " + std::to_string(room.id);
    room.isTemp = true;
    RoomState& state = rooms_[room.id];
    state.room.name = room.name;
    state.room.isTemp = true;
    state.admitted.insert(players.begin(), players.end());
    room.maxUsers = state.room.maxUsers;
    room.isGame = true;
    return room;
}

std::vector<std::string> GameServer::roomMembers(std::int64_t roomId) const {
    std::vector<std::string> names;
    auto found = rooms_.find(roomId);
    if (found == rooms_.end()) {
        return names;
    }
    for (ConnectionId member : found->second.members) {
        if (const Session* other = session(member)) {
            names.push_back(other->name);
        }
    }
    return names;
}

// The pointer leads into sessions_ and stays good until onClose erases that session, because a
// std::map does not move its other entries. Don't keep it beyond the current turn; keep the
// connection id.
const Session* GameServer::session(ConnectionId connection) const {
    auto found = sessions_.find(connection);
    return found == sessions_.end() ? nullptr : &found->second;
}

// Walks all sessions, so its cost grows with the number of connections. The match is exact and
// includes the "_guest" ending: "ann" does not find "ann_guest".
const Session* GameServer::sessionByName(const std::string& userName) const {
    for (const auto& [id, session] : sessions_) {
        if (session.loggedIn && session.name == userName) {
            return &session;
        }
    }
    return nullptr;
}

void GameServer::onOpen(ConnectionId connection) {
    sessions_[connection].connection = connection;
}

void GameServer::onClose(ConnectionId connection) {
    auto found = sessions_.find(connection);
    if (found == sessions_.end()) {
        return;
    }
    // The order matters here: the room is left first, so a loggedOut listener sees a session
    // without a room and a member list without this user. The session is erased last, so that
    // listeners can still look it up.
    leaveRoom(found->second);
    if (found->second.loggedIn) {
        for (const SessionListener& listener : sessionListeners_) {
            if (listener.loggedOut) {
                listener.loggedOut(*this, found->second);
            }
        }
    }
    sessions_.erase(connection);
}

void GameServer::onMessage(ConnectionId connection, const nlohmann::json& message) {
    static const std::unordered_map<std::string, MessageHandler> handlers{
        {protocol::LOGIN, &GameServer::onLogin},
        {protocol::AUTO_JOIN, &GameServer::onAutoJoin},
        {protocol::JOIN_ROOM, &GameServer::onJoinRoom},
        {protocol::EXTENSION, &GameServer::onExtension},
        {protocol::OBJECT, &GameServer::onObject},
        {protocol::PRIVATE_MESSAGE, &GameServer::onPrivateMessage},
    };
    auto found = sessions_.find(connection);
    if (found == sessions_.end()) {
        return;
    }
    Session& session = found->second;
    const std::string kind = message["kind"].get<std::string>();
    // The entry is made before any test, so requests that are refused or dropped below are in the
    // journal as well. Before the login its name is empty.
    JournalEntry entry{connection, session.name, kind, "", nlohmann::json::object()};
    if (const std::string* command = text(message, "command")) {
        entry.command = command->substr(0, MAX_COMMAND);
    }
    if (auto params = message.find("params"); params != message.end()) {
        entry.params = *params;
    }
    if (kind == protocol::LOGIN) {
        // Everything but the password.
        entry.params = {{"zone", message.value("zone", nlohmann::json())},
                        {"name", message.value("name", nlohmann::json())}};
    }
    journal_.add(std::move(entry));

    // An unknown kind is refused even before a login, whereas a known kind sent too early is only
    // logged and dropped further down.
    auto handler = handlers.find(kind);
    if (handler == handlers.end()) {
        lines_.refuse(connection, "unknown kind");
        return;
    }
    if (kind == protocol::EXTENSION && !session.loggedIn) {
        // The keep-alive runs from the connection on, so a client whose login
        // was refused still gets its check answered and keeps the connection.
        const std::string* extension = text(message, "extension");
        const std::string* command = text(message, "command");
        if (extension && command && *extension == LOBBY_EXTENSION && *command == CHECK_CONNECTION) {
            reply(connection, CHECK_CONNECTION, Reply{});
            return;
        }
    }
    if (kind != protocol::LOGIN && !session.loggedIn) {
        Log::warn(MODULE, "connection " + std::to_string(connection) + ": \"" + kind +
                              "\" before login; dropped");
        return;
    }
    // Joined before the handler runs, because a reply sent ahead of the hold would go out before
    // its write is committed. Requests that turn out to write nothing join too, since that is not
    // known here.
    joinBatch();
    (this->*handler->second)(session, message);
}

void GameServer::onLogin(Session& session, const nlohmann::json& message) {
    const std::string* zone = text(message, "zone");
    const std::string* name = text(message, "name");
    const std::string* password = text(message, "password");
    if (!zone || !name || !password) {
        lines_.refuse(session.connection, "login needs zone, name and password texts");
        return;
    }
    // checkLogin fills in the name, player id and guest flag only when it accepts, so a refused
    // session stays as it was and the client may try again on the same connection.
    if (std::optional<std::string> reason = checkLogin(*zone, *name, *password, session)) {
        Log::info(MODULE, "login refused: " + *reason);
        refuseLoginWith(session, *reason);
        return;
    }
    session.loggedIn = true;
    session.userId = nextUserId_++;
    Log::info(MODULE, "login of " + session.name);
    // A login is answered twice: by this protocol line and by an extension message named "login".
    // Only the second passes through reply(), so withholding "login" leaves this one in place.
    lines_.send(session.connection,
                {{"kind", protocol::LOGIN}, {"success", true}, {"user", userJson(session)}});
    reply(session.connection, "login",
          Reply{"ok", {{"userId", session.userId}, {"name", session.name}}, std::nullopt});
    sendRoomList(session);
    // Called last, so whatever a listener sends follows the login answers and the room list, and
    // the session already has its user id.
    for (const SessionListener& listener : sessionListeners_) {
        if (listener.loggedIn) {
            listener.loggedIn(*this, session);
        }
    }
}

// Returns the reason for a refusal, or nullopt once the session holds the new identity. The tests
// run from cheap to costly, and nothing outside is changed until the password has matched.
std::optional<std::string> GameServer::checkLogin(const std::string& zone, const std::string& name,
                                                  const std::string& password, Session& session) {
    if (session.loggedIn) {
        return "already logged in";
    }
    if (zone != ZONE) {
        return "unknown zone";
    }
    if (!validName(name)) {
        return "bad login name";
    }
    if (refusedLogins_.count(name) > 0) {
        return "login refused";
    }
    std::string playerId = name;
    bool guest = false;
    const std::size_t suffix = std::char_traits<char>::length(GUEST_SUFFIX);
    // "ann_guest" becomes player "ann" with guest set. The name must be longer than the suffix, so
    // plain "_guest" counts as an ordinary name and the player id is not empty.
    if (name.size() > suffix && name.compare(name.size() - suffix, suffix, GUEST_SUFFIX) == 0) {
        playerId = name.substr(0, name.size() - suffix);
        guest = true;
    }
    // The password has the form playerId&digest, the digest being the MD5 hex of playerId followed
    // by the salt. For "ann_guest" the part before '&' must be exactly "ann", without the suffix.
    // Testing for npos first keeps substr from being reached without a separator.
    const std::size_t ampersand = password.find('&');
    const std::string expected = common::Digest::md5Hex(playerId + config_.loginSalt);
    if (ampersand == std::string::npos || password.compare(0, ampersand, playerId) != 0 ||
        !common::Digest::equalConstantTime(std::string_view(password).substr(ampersand + 1),
                                           expected)) {
        return "wrong password";
    }
    // Comes after the password test, so only someone who can log in under this name can displace
    // its session. The id is copied out because other points into sessions_, and closing a
    // connection ends in that entry being erased. No silence time for the connection counts as
    // still live.
    if (const Session* other = sessionByName(name)) {
        // A connection that died without closing keeps its session until the
        // idle time-out; a user who logs in again meanwhile takes it over
        // once it has been silent for longer than a live client ever is.
        const ConnectionId old = other->connection;
        const auto silent = lines_.silentFor(old);
        if (!silent || *silent < config_.silentAfter) {
            return "already logged in elsewhere";
        }
        Log::info(MODULE, "login of " + name + " replaces its silent session on connection " +
                              std::to_string(old));
        lines_.close(old);
    }
    if (!players_->recordLogin(playerId, guest, nowSeconds())) {
        return "player store unavailable";
    }
    session.name = name;
    session.playerId = playerId;
    session.guest = guest;
    return std::nullopt;
}

void GameServer::refuseLoginWith(Session& session, const std::string& reason) {
    lines_.send(session.connection,
                {{"kind", protocol::LOGIN}, {"success", false}, {"error", reason}});
    reply(session.connection, "login", Reply{"error", reason, reason});
}

void GameServer::sendRoomList(Session& session) {
    nlohmann::json rooms = nlohmann::json::array();
    // Game rooms are left out of the list; leaveRoom and join keep userCount current, so the
    // counts sent here need no recounting.
    for (const auto& [id, state] : rooms_) {
        if (!state.room.isGame) {
            rooms.push_back(state.room.toJson());
        }
    }
    lines_.send(session.connection, {{"kind", protocol::ROOM_LIST}, {"rooms", std::move(rooms)}});
}

void GameServer::onAutoJoin(Session& session, const nlohmann::json&) {
    join(session, lobbyId_);
}

void GameServer::onJoinRoom(Session& session, const nlohmann::json& message) {
    auto roomId = integer(message, "roomId");
    if (!roomId) {
        lines_.refuse(session.connection, "joinRoom needs an integer roomId");
        return;
    }
    join(session, *roomId);
}

// All refusals come before leaveRoom, so a user whose join fails stays in the room they were in.
void GameServer::join(Session& session, std::int64_t roomId) {
    auto found = rooms_.find(roomId);
    if (found == rooms_.end()) {
        lines_.send(session.connection, {{"kind", protocol::JOIN_ROOM_ERROR},
                                         {"error", "no room " + std::to_string(roomId)}});
        return;
    }
    RoomState& target = found->second;
    // Asking again for the current room is confirmed without leaving it. This also guarantees that
    // target is not the room left below, which leaveRoom may delete; the reference stays good
    // because std::map keeps its other entries in place.
    if (session.roomId == roomId) {
        lines_.send(session.connection,
                    {{"kind", protocol::JOIN_ROOM}, {"room", target.room.toJson()}});
        return;
    }
    if (!target.admitted.empty() && target.admitted.count(session.name) == 0) {
        Log::warn(MODULE, session.name + " asked to join game room " + std::to_string(roomId) +
                              " of other players; refused");
        lines_.send(session.connection,
                    {{"kind", protocol::JOIN_ROOM_ERROR}, {"error", "not a player of this game"}});
        return;
    }
    // With maxUsers 2, a room of one member takes another and a room of two refuses.
    if (static_cast<int>(target.members.size()) >= target.room.maxUsers) {
        lines_.send(session.connection,
                    {{"kind", protocol::JOIN_ROOM_ERROR}, {"error", "room is full"}});
        return;
    }
    leaveRoom(session);
    target.members.insert(session.connection);
    target.room.userCount = static_cast<int>(target.members.size());
    session.roomId = roomId;
    // Sent before the count change, so the joining client learns of its room before a count push
    // for it can arrive.
    lines_.send(session.connection,
                {{"kind", protocol::JOIN_ROOM}, {"room", target.room.toJson()}});
    countChanged(target);
}

void GameServer::leaveRoom(Session& session) {
    if (!session.roomId) {
        return;
    }
    auto found = rooms_.find(*session.roomId);
    // Reset before the lookup, so the session is free of the room even if the room no longer
    // exists.
    session.roomId.reset();
    if (found == rooms_.end()) {
        return;
    }
    RoomState& room = found->second;
    room.members.erase(session.connection);
    room.room.userCount = static_cast<int>(room.members.size());
    // The leaver is already out of members, so an empty set means nobody remains. Erasing makes
    // the room reference invalid, hence the return before the count is touched. Open rooms such as
    // the lobby have no admitted names and survive being empty.
    if (!room.admitted.empty() && room.members.empty()) {
        // The game is over for everyone it admitted.
        rooms_.erase(found);
        return;
    }
    if (room.room.isGame) {
        // Only the other player of a game learns who left; the lobby hears
        // the count alone, which is what it shows.
        sendToRoom(room.room.id,
                   {{"kind", protocol::USER_LEAVE_ROOM},
                    {"roomId", room.room.id},
                    {"user", userJson(session)}},
                   session.connection);
    }
    countChanged(room);
}

std::chrono::steady_clock::time_point GameServer::steadyNow() const {
    return config_.steadyNow ? config_.steadyNow() : std::chrono::steady_clock::now();
}

// The first change after a quiet spell is pushed at once; the changes that
// follow within the interval are folded into one push of the latest count
// when it has passed.
void GameServer::countChanged(RoomState& room) {
    const auto now = steadyNow();
    // Take the interval of 500 ms and a push at 0 ms. A change at 100 ms is marked pending and
    // arms the timer for 400 ms, one at 200 ms only updates the count, and at 500 ms a single push
    // carries the latest value.
    if (!room.lastCountPush || now - *room.lastCountPush >= USER_COUNT_INTERVAL) {
        pushUserCount(room);
        return;
    }
    room.countPending = true;
    armCountTimer(*room.lastCountPush + USER_COUNT_INTERVAL - now);
}

void GameServer::pushUserCount(RoomState& room) {
    room.countPending = false;
    room.lastCountPush = steadyNow();
    sendToRoom(room.room.id, {{"kind", protocol::USER_COUNT_CHANGE}, {"room", room.room.toJson()}},
               0);
}

void GameServer::sendDueUserCounts() {
    const auto now = steadyNow();
    std::optional<std::chrono::steady_clock::duration> next;
    for (auto& [id, room] : rooms_) {
        if (!room.countPending) {
            continue;
        }
        // A pending room has been pushed before, because countChanged sets the flag only when
        // lastCountPush has a value, so the dereference holds.
        const auto due = *room.lastCountPush + USER_COUNT_INTERVAL;
        if (due <= now) {
            pushUserCount(room);
        } else if (!next || due - now < *next) {
            next = due - now;
        }
    }
    // One wait, the shortest, is enough: the next tick walks all rooms again and arms for what is
    // then left.
    if (next) {
        armCountTimer(*next);
    }
}

void GameServer::armCountTimer(std::chrono::steady_clock::duration wait) {
    // One timer serves all rooms, and a running wait is left alone; calling expires_after here
    // would cancel it.
    if (countTimerArmed_) {
        return;
    }
    countTimerArmed_ = true;
    countTimer_.expires_after(wait);
    std::weak_ptr<int> alive = alive_;
    countTimer_.async_wait([this, alive](const asio::error_code& error) {
        if (error || alive.expired()) {
            return;
        }
        // Cleared before the sweep, or armCountTimer would take the timer as still running and the
        // remaining counts would not be sent.
        countTimerArmed_ = false;
        sendDueUserCounts();
    });
}

void GameServer::sendToRoom(std::int64_t roomId, const nlohmann::json& message,
                            ConnectionId except) {
    auto found = rooms_.find(roomId);
    if (found == rooms_.end()) {
        return;
    }
    // Encoded once: the lobby may hold every connected user.
    const std::string line = platform::net::JsonLine::encode(message);
    for (ConnectionId member : found->second.members) {
        if (member != except) {
            lines_.sendEncoded(member, line);
        }
    }
}

void GameServer::onExtension(Session& session, const nlohmann::json& message) {
    const std::string* extension = text(message, "extension");
    const std::string* command = text(message, "command");
    // Malformed requests are refused through LineServer; well-formed ones that name something
    // unknown are logged and dropped without an answer.
    if (!extension || !command || command->empty() || command->size() > MAX_COMMAND) {
        lines_.refuse(session.connection, "extension needs extension and command texts");
        return;
    }
    ExtensionRequest request{session.connection, *extension, *command, nlohmann::json::object(),
                             std::nullopt};
    if (auto params = message.find("params"); params != message.end()) {
        if (!params->is_object()) {
            lines_.refuse(session.connection, "params must be an object");
            return;
        }
        request.params = *params;
    }
    const std::unordered_map<std::string, Handler>* handlers = nullptr;
    if (*extension == LOBBY_EXTENSION) {
        handlers = &lobbyHandlers_;
    } else if (*extension == ROOM_EXTENSION) {
        request.roomId = integer(message, "roomId");
        // The test for a value comes first because two empty optionals compare equal: without it a
        // user in no room who sends no roomId would pass.
        if (!request.roomId || session.roomId != request.roomId) {
            Log::warn(MODULE, session.name + ": room request \"" + *command +
                                  "\" for a room the user is not in; dropped");
            return;
        }
        handlers = &roomHandlers_;
    } else {
        Log::warn(MODULE, session.name + ": unknown extension \"" +
                              extension->substr(0, MAX_COMMAND) + "\"; dropped");
        return;
    }
    // Scripts are matched by command alone, for lobby and room alike, and before the handler
    // lookup, so they can answer a command that has no handler. Each request uses up one reply;
    // with the queue empty, the handler answers again.
    if (auto script = scripted_.find(*command);
        script != scripted_.end() && !script->second.empty()) {
        Reply scripted = std::move(script->second.front());
        script->second.pop_front();
        reply(session.connection, *command, scripted);
        return;
    }
    auto handler = handlers->find(*command);
    if (handler == handlers->end()) {
        Log::warn(MODULE, session.name + ": unknown command \"" + *command + "\"; dropped");
        return;
    }
    if (std::optional<Reply> answer = handler->second(*this, request)) {
        reply(session.connection, *command, *answer);
    }
}

// The sender's answer carries the text "ok", which its own opponent watcher
// skips; the others of the room get the message under the same name with an
// empty object, which theirs acts on. onExtension has already checked that
// the sender is in the room it names.
Reply GameServer::relayInRoom(const ExtensionRequest& request) {
    auto found = request.roomId ? rooms_.find(*request.roomId) : rooms_.end();
    if (found == rooms_.end() || !found->second.room.isGame) {
        const std::string reason = "Not in a game room.";
        return Reply{"error", reason, reason};
    }
    for (ConnectionId member : found->second.members) {
        if (member != request.connection) {
            reply(member, request.command, Reply{});
        }
    }
    return Reply{"ok", "ok", std::nullopt};
}

void GameServer::onObject(Session& session, const nlohmann::json& message) {
    auto data = message.find("data");
    if (data == message.end() || !data->is_object()) {
        lines_.refuse(session.connection, "object needs a data object");
        return;
    }
    if (!session.roomId) {
        Log::warn(MODULE, session.name + ": object message outside a room; dropped");
        return;
    }
    // The data is passed on as it came, but the sender is taken from the session, so a client
    // cannot name another user as the source.
    sendToRoom(*session.roomId,
               {{"kind", protocol::OBJECT}, {"data", *data}, {"sender", userJson(session)}},
               session.connection);
}

void GameServer::onPrivateMessage(Session& session, const nlohmann::json& message) {
    const std::string* body = text(message, "text");
    auto recipientId = integer(message, "recipientId");
    auto roomId = integer(message, "roomId");
    if (!body || body->size() > MAX_TEXT || !recipientId || !roomId) {
        lines_.refuse(session.connection, "privateMessage needs text, recipientId and roomId");
        return;
    }
    // roomId is known to hold a value here, so a sender who is in no room fails this comparison.
    if (session.roomId != roomId) {
        Log::warn(MODULE,
                  session.name + ": private message for a room the user is not in; dropped");
        return;
    }
    for (const auto& [id, other] : sessions_) {
        // Sessions before login have user id -1 but no room, so a recipientId of -1 matches none
        // of them. A message to oneself matches nothing either and ends in the warning below.
        if (other.userId == *recipientId && other.roomId == roomId && id != session.connection) {
            lines_.send(id, {{"kind", protocol::PRIVATE_MESSAGE},
                             {"text", *body},
                             {"roomId", *roomId},
                             {"sender", userJson(session)}});
            return;
        }
    }
    Log::warn(MODULE, session.name + ": private message to a user not in the room; dropped");
}

// Sends nothing while the command is withheld, and that covers pushes and relayed messages as well
// as answers. The "error" key is present only when the reply has one.
void GameServer::reply(ConnectionId connection, const std::string& command, const Reply& reply) {
    if (withheld_.count(command) > 0) {
        Log::info(MODULE, "withheld \"" + command + "\"");
        return;
    }
    nlohmann::json message{{"command", command}, {"code", reply.code}, {"data", reply.data}};
    if (reply.error) {
        message["error"] = *reply.error;
    }
    std::string line = platform::net::JsonLine::encode(
        {{"kind", protocol::EXTENSION}, {"message", std::move(message)}});
    // The limit applies to the whole encoded line, so it can be tested only after encoding. The
    // substitute leaves out the data, which is the part without a bound.
    if (line.size() > protocol::MAX_LINE_BYTES) {
        // The request is answered all the same, so the client does not wait for ever.
        Log::error(MODULE, "reply to \"" + command + "\" of " + std::to_string(line.size()) +
                               " bytes over the line limit; answered with an error");
        const std::string reason = "reply over the line limit";
        line = platform::net::JsonLine::encode(
            {{"kind", protocol::EXTENSION},
             {"message",
              {{"command", command}, {"code", "error"}, {"data", reason}, {"error", reason}}}});
    }
    lines_.sendEncoded(connection, line);
}

void GameServer::push(const std::string& command, const Reply& message) {
    for (const auto& [id, session] : sessions_) {
        if (session.loggedIn) {
            reply(id, command, message);
        }
    }
}

// True means that the user was found, not that a line went out: a withheld command returns true as
// well.
bool GameServer::pushTo(const std::string& userName, const std::string& command,
                        const Reply& message) {
    const Session* target = sessionByName(userName);
    if (!target) {
        return false;
    }
    reply(target->connection, command, message);
    return true;
}

// Goes to the lines directly instead of through reply(), so withholding commands does not hold it
// back.
void GameServer::pushAdminMessage(const std::string& text) {
    for (const auto& [id, session] : sessions_) {
        if (session.loggedIn) {
            lines_.send(id, {{"kind", protocol::ADMIN_MESSAGE}, {"text", text}});
        }
    }
}

void GameServer::scriptReply(const std::string& command, Reply reply) {
    scripted_[command].push_back(std::move(reply));
}

bool GameServer::dropConnection(const std::string& userName) {
    const Session* target = sessionByName(userName);
    if (!target) {
        return false;
    }
    lines_.close(target->connection);
    return true;
}

void GameServer::dropAllConnections() {
    // The ids are collected first because closing a connection leads to onClose, which erases from
    // sessions_ and could invalidate the loop's iterator.
    std::vector<ConnectionId> ids;
    for (const auto& [id, session] : sessions_) {
        ids.push_back(id);
    }
    for (ConnectionId id : ids) {
        lines_.close(id);
    }
}

}  // namespace server::game
