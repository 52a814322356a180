/*
 * Turns the form field "data" into checked queries on the leaderboard store, and the store's
 * answers into JSON. routes() binds both paths through one wrapper, which passes the text to
 * answerBoard() or answerHistory(); these parse it with dataOf(), check the fields, ask the store
 * and build the reply. An empty optional from any of these steps ends the request, and the wrapper
 * turns it into a 400. The day comes from nowSeconds(), so a configured clock moves both services.
 */
#include "server/leaderboard/LeaderboardServer.h"

#include <chrono>
#include <cmath>
#include <regex>

#include <httplib.h>

#include "platform/debug/Log.h"

namespace server::leaderboard {

namespace {

using nlohmann::json;
using platform::debug::Log;

constexpr const char* MODULE = "leaderboard-service";
constexpr std::size_t MAX_NAME_LENGTH = 64;

// regex_match tests the whole text, so the patterns need no anchors: "[a-z]{2}" takes "us" but not
// "usa".
bool matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

json recordOf(const BoardUser& user) {
    return {{"userId", user.userId},
            {"userName", user.userName.substr(0, MAX_NAME_LENGTH)},
            {"wins", user.wins},
            {"coins", user.coins},
            {"country", user.country}};
}

json listOf(const std::vector<BoardUser>& users) {
    json list = json::array();
    for (const BoardUser& user : users) {
        list.push_back(recordOf(user));
    }
    return list;
}

// The "data" object of a request, or nullopt (logged) when it is missing, too
// large or not a JSON object.
std::optional<json> dataOf(const std::string& text, const char* path) {
    // The size is checked before parsing, so an oversized text costs no parse.
    if (text.empty() || text.size() > LeaderboardServer::MAX_DATA_BYTES) {
        Log::warn(MODULE, std::string(path) + " refused: data missing or too large");
        return std::nullopt;
    }
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so falls
    // into the refusal below.
    json data = json::parse(text, nullptr, false);
    if (!data.is_object()) {
        Log::warn(MODULE, std::string(path) + " refused: data is not a JSON object");
        return std::nullopt;
    }
    return data;
}

// A missing field and one of another type look the same to the caller; get() on a non-string would
// throw.
std::optional<std::string> textField(const json& data, const char* name) {
    auto found = data.find(name);
    if (found == data.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

bool refuse(const char* path, const std::string& why) {
    Log::warn(MODULE, std::string(path) + " refused: " + why);
    return false;
}

}  // namespace

// The base class is built first and reads config.limits while config is still whole; only then is
// config moved into the member.
LeaderboardServer::LeaderboardServer(LeaderboardConfig config)
    : HttpService(MODULE, config.limits), config_(std::move(config)) {}

LeaderboardServer::~LeaderboardServer() {
    // Stops here, while config_ still exists: the handlers use it, and it is gone by the time the
    // base destructor runs.
    stop();
}

bool LeaderboardServer::readyToStart() {
    // The answers use the store without a null check of their own, so a start without one has to
    // fail here.
    if (config_.store == nullptr) {
        Log::error(MODULE, "no leaderboard store: the service does not start");
        return false;
    }
    return true;
}

std::int64_t LeaderboardServer::nowSeconds() const {
    if (config_.nowSeconds) {
        return config_.nowSeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::map<std::string, std::string> LeaderboardServer::endpoints() const {
    return {{"leaderboardApi", baseUrl() + BOARD_PATH}, {"lbhistoryApi", baseUrl() + HISTORY_PATH}};
}

std::optional<json> LeaderboardServer::answerBoard(const std::string& text) const {
    std::optional<json> data = dataOf(text, BOARD_PATH);
    if (!data) {
        return std::nullopt;
    }
    BoardQuery query;
    std::optional<std::string> metric = textField(*data, "metric");
    std::optional<std::string> period = textField(*data, "period");
    std::optional<std::string> modifier = textField(*data, "modifier");
    std::optional<std::string> country = textField(*data, "country");
    std::optional<std::string> gid = textField(*data, "gid");
    auto value = data->find("value");
    if (!metric || (*metric != "wins" && *metric != "coins")) {
        refuse(BOARD_PATH, "bad metric");
        return std::nullopt;
    }
    if (!period || (*period != "daily" && *period != "global")) {
        refuse(BOARD_PATH, "bad period");
        return std::nullopt;
    }
    if (!modifier || (*modifier != "none" && *modifier != "country")) {
        refuse(BOARD_PATH, "bad modifier");
        return std::nullopt;
    }
    // Two lower-case letters are required even with modifier "none", where the country is then
    // left out of the query.
    if (!country || !matches(*country, "[a-z]{2}")) {
        refuse(BOARD_PATH, "bad country");
        return std::nullopt;
    }
    if (!gid || *gid != "vm") {
        refuse(BOARD_PATH, "bad gid");
        return std::nullopt;
    }
    if (value == data->end() || !value->is_number() || !std::isfinite(value->get<double>())) {
        refuse(BOARD_PATH, "bad value");
        return std::nullopt;
    }
    // The uid may be left out, but one that is present and malformed refuses the request instead
    // of being ignored.
    if (data->contains("uid")) {
        std::optional<std::string> uid = textField(*data, "uid");
        if (!uid || !matches(*uid, "[A-Za-z0-9_-]{1,64}")) {
            refuse(BOARD_PATH, "bad uid");
            return std::nullopt;
        }
        query.userId = *uid;
    }
    query.metric = *metric == "wins" ? Metric::Wins : Metric::Coins;
    query.period = *period == "daily" ? Period::Daily : Period::Global;
    if (*modifier == "country") {
        query.country = *country;
    }
    const double number = value->get<double>();
    // The limits are applied before the cast, since converting a double outside the int64 range is
    // undefined. -5 becomes 0, 12.3 becomes 13 and 5e12 becomes MAX_VALUE. The store uses this
    // number only when it finds no row for the uid.
    query.value = number <= 0 ? 0
                  : number >= static_cast<double>(MAX_VALUE)
                      ? MAX_VALUE
                      : static_cast<std::int64_t>(std::ceil(number));
    query.day = LeaderboardStore::dayOf(nowSeconds());
    std::optional<Board> board = config_.store->board(query);
    if (!board) {
        return std::nullopt;
    }
    // The field is false, not an empty object, when the store has no row for the player on this
    // board.
    json userData = false;
    if (board->self) {
        userData = {{"wins", board->self->wins}, {"coins", board->self->coins}};
    }
    return json{{"leaderboard", listOf(board->top)},
                {"user_plus", listOf(board->above)},
                {"user_minus", listOf(board->below)},
                {"user_rank", board->rank},
                {"user_data", userData}};
}

std::optional<json> LeaderboardServer::answerHistory(const std::string& text) const {
    std::optional<json> data = dataOf(text, HISTORY_PATH);
    if (!data) {
        return std::nullopt;
    }
    std::optional<std::string> period = textField(*data, "period");
    std::optional<std::string> gid = textField(*data, "gid");
    if (!period || *period != "history" || !gid || *gid != "vm") {
        refuse(HISTORY_PATH, "bad period or gid");
        return std::nullopt;
    }
    std::optional<HallOfFame> hall =
        config_.store->hallOfFame(LeaderboardStore::dayOf(nowSeconds()));
    if (!hall) {
        return std::nullopt;
    }
    json reply = {{"result", "success"},
                  {"history_wins", listOf(hall->historyWins)},
                  {"history_coins", listOf(hall->historyCoins)}};
    // The key is left out, not sent as null, when yesterday had no winner.
    if (hall->lastWinWins) {
        reply["lastwin_wins"] = recordOf(*hall->lastWinWins);
    }
    if (hall->lastWinCoins) {
        reply["lastwin_coins"] = recordOf(*hall->lastWinCoins);
    }
    return reply;
}

void LeaderboardServer::routes(httplib::Server& http) {
    // The returned handler outlives routes(), so it copies path and answer instead of referring to
    // them.
    auto serve = [this](const char* path, auto answer) {
        return [this, path, answer](const httplib::Request& request, httplib::Response& response) {
            std::optional<json> reply;
            if (request.has_param("data")) {
                reply = (this->*answer)(request.get_param_value("data"));
            } else {
                refuse(path, "no data field");
            }
            // A failed store query ends here too and gets the same 400 as a refused request.
            if (!reply) {
                response.status = 400;
                response.set_content("{\"result\":\"error\"}", "application/json");
                return;
            }
            response.set_content(reply->dump(), "application/json");
        };
    };
    http.Post(BOARD_PATH, serve(BOARD_PATH, &LeaderboardServer::answerBoard));
    http.Post(HISTORY_PATH, serve(HISTORY_PATH, &LeaderboardServer::answerHistory));
}

}  // namespace server::leaderboard
