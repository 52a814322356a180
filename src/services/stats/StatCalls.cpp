/*
 * Turns game events into JSON records and posts them to the relay. A record function builds its
 * record through base(), for game records by way of gameRecord(), from the game model and
 * StatsVars, then hands it to append() and sendBatch(). The batch, the instance id and the online
 * timer live in one process-wide State, beside the public game model pointer and ticket flags.
 * While the game model is null, sendBatch() leaves the records queued. init() completes the game
 * id and starts the online record, and reset() draws the instance id that later game records
 * share.
 */
#include "services/stats/StatCalls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <random>

#include "frame/context/SetupMap.h"
#include "frame/models/GameModel.h"
#include "frame/vos/BotVO.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "frame/vos/TournamentVO.h"
#include "platform/codec/Md5.h"
#include "platform/debug/Log.h"
#include "services/stats/RelayPost.h"
#include "services/stats/StatsVars.h"
#include "services/web/CallsMap.h"

namespace services::stats {

frame::models::GameModel* StatCalls::gameModel = nullptr;
bool StatCalls::ticketPaidTournament = false;
bool StatCalls::ticketPaidPvp = false;

namespace {

// The member defaults are the values at the start of a run: resetState() relies on that when it
// assigns a fresh State. instanceId stays JSON null until reset() draws one, and firstLogin stays
// true until the first online record is built.
struct State {
    StatsEnvironment environment;
    std::string gameId = frame::context::SetupMap::GAME_NAME;
    nlohmann::json instanceId = nullptr;
    nlohmann::json batch = nlohmann::json::array();
    bool firstLogin = true;
    bool initialised = false;
    platform::bind::Subscription onlineTimer;
    // The fixed seed repeats the same sequence in every run, so without an environment generator
    // two instance ids differ between runs through the uid and the clock.
    std::mt19937_64 generator{0x5eed};
};

// Built on first use, so the order in which static objects of other source files are initialised
// does not matter.
State& state() {
    static State instance;
    return instance;
}

// Numbers in their shortest round-trip decimal text.
std::string decimal(double value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the two pointers: 0.25
    // becomes "0.25". The 64 characters hold the shortest form of a double, and an error would
    // give "0".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The environment's generator has priority, which lets a caller make the instance id predictable;
// otherwise the seeded one in State is advanced.
double randomUnit() {
    auto& s = state();
    if (s.environment.random) {
        return s.environment.random();
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(s.generator);
}

}  // namespace

// Replaces all the functions at once, so members left empty fall back to their defaults. A timer
// that is already armed is untouched.
void StatCalls::setEnvironment(StatsEnvironment environment) {
    state().environment = std::move(environment);
}

void StatCalls::resetState() {
    auto& s = state();
    s.onlineTimer.reset();
    // The environment is moved out and back because assigning a fresh State would clear it; it is
    // the one part that survives. The statics outside State have to be cleared by hand below.
    StatsEnvironment environment = std::move(s.environment);
    s = State();
    s.environment = std::move(environment);
    gameModel = nullptr;
    ticketPaidTournament = false;
    ticketPaidPvp = false;
}

const std::string& StatCalls::gameId() {
    return state().gameId;
}
const nlohmann::json& StatCalls::instanceId() {
    return state().instanceId;
}
const nlohmann::json& StatCalls::batch() {
    return state().batch;
}
bool StatCalls::onlineTimerArmed() {
    return state().onlineTimer.active();
}

std::string StatCalls::lowerPlatform() {
    std::string text = frame::context::SetupMap::PLATFORM;
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold. "iOS" would become "ios".
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::int64_t StatCalls::unixNowMs() {
    const auto& environment = state().environment;
    if (environment.unixNowMs) {
        return environment.unixNowMs();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// No token function and a function that returns no token look the same to the caller.
std::optional<std::string> StatCalls::accountToken() {
    const auto& environment = state().environment;
    return environment.token ? environment.token() : std::nullopt;
}

// This is the id from the launch parameters, not the account id of the environment. It is empty
// without a game model or launch parameters.
std::string StatCalls::uid() {
    if (gameModel == nullptr || !gameModel->launchParams.get()) {
        return "";
    }
    return gameModel->launchParams.get()->fbid;
}

// Joins the name of the saloon's current bot and the round: "Ann" in round 2 gives "Ann2". Without
// a model, saloon or bot only the number remains, "2".
std::string StatCalls::botId(std::int32_t round) {
    std::string name;
    if (gameModel != nullptr && gameModel->currentSaloon.get() &&
        gameModel->currentSaloon.get()->currentBot.get()) {
        name = gameModel->currentSaloon.get()->currentBot.get()->name;
    }
    return name + std::to_string(round);
}

// A model round of 0 gives 1, and so does a missing model.
std::int32_t StatCalls::nextRound() {
    return (gameModel != nullptr ? gameModel->round.get() : 0) + 1;
}

std::string StatCalls::sessionPlatform() {
    const auto& environment = state().environment;
    // Without an isFBConnected function the session counts as a guest's.
    const bool connected = environment.isFBConnected && environment.isFBConnected();
    return (connected ? "facebook_" : "guest_") + lowerPlatform();
}

// Sixteen starting players need four rounds (16, 8, 4, 2). Any other number, or no tournament,
// counts as three.
std::int32_t StatCalls::tournamentRounds() {
    if (gameModel != nullptr && gameModel->tournament.get() &&
        gameModel->tournament.get()->startNumPlayers() == 16) {
        return 4;
    }
    return 3;
}

nlohmann::json StatCalls::base(const char* type) {
    nlohmann::json record = nlohmann::json::object();
    record["gameId"] = state().gameId;
    // The integer division drops the milliseconds: 1999 ms is sent as 1.
    record["timestamp"] = unixNowMs() / 1000;
    record["type"] = type;
    return record;
}

// The user id is a parameter because bot records put the bot's id in the same field. The instance
// id is read here, so a function that starts a new game must call reset() before it builds its
// record.
nlohmann::json StatCalls::gameRecord(const char* type, const std::string& userId) {
    nlohmann::json record = base(type);
    record["uid"] = userId;
    record["instance_id"] = state().instanceId;
    record["saloon_id"] = StatsVars::instance().saloon_id;
    return record;
}

// The fields that the player's round end of either mode reports.
nlohmann::json StatCalls::roundEnd(const char* type) {
    const auto& vars = StatsVars::instance();
    nlohmann::json record = gameRecord(type, uid());
    record["game_duration"] = vars.game_duration;
    record["joker_count_user"] = vars.user_joker_count;
    record["joker_count_bot"] = vars.bot_joker_count;
    record["user_stuck"] = vars.is_user_stuck;
    record["bot_stuck"] = vars.is_bot_stuck;
    record["cards_foundation_user"] = vars.cards_foundation;
    record["cards_foundation_bot"] = vars.opponent_cards_foundation;
    record["user_winner"] = vars.user_won;
    // Both winner fields come from the one user_won flag, so they are opposites and a draw cannot
    // be expressed.
    record["bot_winner"] = !vars.user_won;
    record["coins_won"] = vars.coins_awarded;
    record["xp_gained"] = vars.xp_awarded;
    record["endgame_user"] = vars.user_click_endgame;
    record["endgame_bot"] = vars.bot_click_endgame;
    record["total_pot"] = vars.total_pot;
    return record;
}

// The fields that the bot's round end of either mode reports.
nlohmann::json StatCalls::botStats(const char* type) {
    const auto& vars = StatsVars::instance();
    // The bot's id goes into the uid field, with the round taken from the model rather than from a
    // caller's argument.
    nlohmann::json record = gameRecord(type, botId(nextRound()));
    record["game_duration"] = vars.game_duration;
    record["joker_count"] = vars.bot_joker_count;
    record["stuck"] = vars.is_bot_stuck;
    record["cards_foundation"] = vars.opponent_cards_foundation;
    record["winner"] = !vars.user_won;
    record["endgame_trigger"] = vars.bot_click_endgame;
    return record;
}

void StatCalls::append(nlohmann::json record) {
    auto& batch = state().batch;
    // Checked before the push, so the batch never exceeds MAX_BATCH: with 32 records waiting, the
    // 33rd pushes out the first. The erase shifts the rest, which is cheap at this size.
    if (batch.size() >= MAX_BATCH) {
        platform::debug::Log::warn("stats", "statistics batch full; oldest record dropped");
        batch.erase(batch.begin());
    }
    batch.push_back(std::move(record));
}

void StatCalls::init() {
    auto& s = state();
    // Later calls of init() must not add the platform again, or the id would grow at each login.
    // The flag lets the suffix in once, while the online record below is sent on every call.
    if (!s.initialised) {
        s.initialised = true;
        s.gameId += "_" + lowerPlatform();
    }
    s.onlineTimer.reset();
    recordOnline();
}

// Hashes the uid, the time in milliseconds and two random numbers into the id that ties an
// attempt, its joker uses and its round end together. It holds until the next call, so calling it
// in the middle of a game would split that game's records.
void StatCalls::reset() {
    const std::string text =
        uid() + std::to_string(unixNowMs()) + decimal(randomUnit()) + "_" + decimal(randomUnit());
    state().instanceId = platform::codec::Md5::hex(text);
}

// The runtime timer fires once, so the repetition comes from recordOnline() arming it again each
// time: 300000 ms is one record every five minutes. The former subscription is reset first, so
// State holds a single timer. Without callLater nothing is armed.
void StatCalls::armOnlineTimer() {
    auto& s = state();
    s.onlineTimer.reset();
    if (s.environment.callLater) {
        s.onlineTimer = s.environment.callLater(ONLINE_PERIOD_MS, [] { recordOnline(); });
    }
}

void StatCalls::recordOnline() {
    auto& s = state();
    if (gameModel == nullptr) {
        // Skipped without re-arming: the next login's init arms it again.
        s.onlineTimer.reset();
        return;
    }
    nlohmann::json record = base("log_online_users");
    record["initialLogin"] = s.firstLogin;
    // Cleared only after the null check above has passed, so the first record that is really built
    // carries initialLogin true, even if earlier calls were skipped.
    s.firstLogin = false;
    record["platform"] = sessionPlatform();
    record["uid"] = uid();
    armOnlineTimer();
    append(std::move(record));
    sendBatch();
}

void StatCalls::mobileMerge(const std::string& guestId) {
    auto& s = state();
    // Restarting the timer puts the next online record a full period after the merge.
    armOnlineTimer();
    nlohmann::json record = base("mobile_merge");
    record["platform"] = sessionPlatform();
    // Prefers the account's user id and falls back to the one from the launch parameters when the
    // environment has no such function.
    record["uid"] = s.environment.userId ? s.environment.userId() : uid();
    record["guestId"] = guestId;
    append(std::move(record));
    sendBatch();
}

// Outside a tournament the game is a single round, so it reports round 1 and is_final true. In a
// tournament the round comes from the model, is final when it equals tournamentRounds(), and the
// opponent is reported as a bot without asking isVirtual.
void StatCalls::recordJokerUse() {
    const bool tournament = gameModel != nullptr && gameModel->tournament.get() != nullptr;
    nlohmann::json record = gameRecord("helpers", uid());
    std::int32_t round = tournament ? nextRound() : 1;
    record["round_number"] = round;
    record["is_final"] = tournament ? round == tournamentRounds() : true;
    record["is_bot"] = tournament ? true : (gameModel != nullptr && gameModel->isVirtual.get());
    record["game_type"] = tournament ? "tourney" : "pvp";
    append(std::move(record));
    sendBatch();
}

void StatCalls::recordPvpAttempt(bool opponent) {
    // Must come before gameRecord(), which copies the instance id into the record.
    reset();
    const bool tournament = gameModel != nullptr && gameModel->tournament.get() != nullptr;
    nlohmann::json record = gameRecord("attempts_pvp", uid());
    record["game_type"] = tournament ? "tourney" : "pvp";
    record["ticket_paid"] = ticketPaidPvp;
    record["opponent"] = opponent;
    // The flag is used up by this record, so one paid ticket is not reported again with the next
    // attempt.
    ticketPaidPvp = false;
    append(std::move(record));
    sendBatch();
}

void StatCalls::recordTourneyAttempt() {
    reset();
    const std::int32_t round = nextRound();
    const std::int32_t rounds = tournamentRounds();
    // With three rounds and a model round of 3, round is 4 and nothing is sent. The instance id
    // has already been renewed by then, and the ticket flag keeps its value.
    if (round > rounds) {
        return;
    }
    nlohmann::json record = gameRecord("attempts_tourney", uid());
    record["round_number"] = round;
    record["ticket_paid"] = ticketPaidTournament;
    // The type is 8 for four rounds and 4 for three. recordTourneyEnd() reads the same coding
    // backwards.
    record["tournament_type"] = rounds == 4 ? 8 : 4;
    record["bot_id"] = botId(round);
    ticketPaidTournament = false;
    append(std::move(record));
    sendBatch();
}

void StatCalls::recordPvpEnd(bool opponent) {
    nlohmann::json record = roundEnd("round_end_pvp");
    record["opponent"] = opponent;
    record["bot_id"] = botId(nextRound());
    append(std::move(record));
    // With opponent false the bot's record joins the same batch, so it has to be appended before
    // sendBatch() for both to leave in one post.
    if (!opponent) {
        recordPvpBotStats();
    }
    sendBatch();
}

// Only appends; the caller has to send the batch.
void StatCalls::recordPvpBotStats() {
    append(botStats("bot_stats_pvp"));
}

namespace {

// The absolute difference, so 120 against 150 and 150 against 120 both give 30, and the sign of
// the lead is lost. Without a model it is 0.
std::int32_t scoreDifference() {
    auto* model = StatCalls::gameModel;
    if (model == nullptr) {
        return 0;
    }
    return std::abs(model->playerScore.get() - model->opponentScore.get());
}

}  // namespace

void StatCalls::recordTourneyEnd(std::int32_t round, std::int32_t tournamentType) {
    // Type 8 ends with round 4, every other type with round 3.
    const bool isFinal = round == (tournamentType == 8 ? 4 : 3);
    nlohmann::json record = roundEnd("round_end_tourney");
    record["round_number"] = round;
    // Stays 0 when there is no player to look the medal up for.
    std::int32_t maxSaloon = 0;
    if (gameModel != nullptr && gameModel->player.get()) {
        maxSaloon = gameModel->getMedalBySaloons(gameModel->player.get()->saloons.get());
    }
    record["user_max_saloon"] = maxSaloon;
    record["tournament_type"] = tournamentType;
    record["is_final"] = isFinal;
    record["endgame_trigger_ahead"] = StatsVars::instance().user_click_endgame_ahead;
    record["opponent"] = false;
    record["score_diff"] = scoreDifference();
    record["bot_id"] = botId(round);
    append(std::move(record));
    recordTourneyBotStats(round, isFinal);
    sendBatch();
}

// Appends without sending, like its pvp counterpart; recordTourneyEnd() sends both records
// together.
void StatCalls::recordTourneyBotStats(std::int32_t round, bool isFinal) {
    nlohmann::json record = botStats("bot_stats_tourney");
    record["round_number"] = round;
    record["is_final"] = isFinal;
    record["score_diff"] = scoreDifference();
    record["endgame_trigger_ahead"] = StatsVars::instance().bot_click_endgame_ahead;
    append(std::move(record));
}

void StatCalls::sendBatch() {
    auto& s = state();
    if (gameModel == nullptr) {
        return;  // waits for the world-engine init
    }
    // The batch is emptied before the post, so a record appended while sending goes into the next
    // batch and none is sent twice. Nothing here puts the records back afterwards.
    nlohmann::json batch = std::exchange(s.batch, nlohmann::json::array());
    if (batch.empty()) {
        return;
    }
    const std::string userId = s.environment.userId ? s.environment.userId() : "";
    RelayPost::send(*gameModel, web::CallsMap::AWS_RELAY_ENDPOINT, userId, accountToken(), batch);
}

}  // namespace services::stats
