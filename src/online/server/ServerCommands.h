// Names of the game-server requests and pushes.
#pragma once

namespace online::server {

// Keeps the message names of the game server in one table, so that code which sends or compares a
// name shares one spelling. StartTournamentCommand and WinRoundCommand, for example, return
// START_GAME and ROUND from command(). The text is what has to agree with the server; a constant
// can be renamed freely, its value cannot. The entries are plain C strings, so == between two char
// pointers compares addresses: compare through std::string or std::string_view.
struct ServerCommands {
    static constexpr const char* GET_CONFIG = "getConfig";
    static constexpr const char* GET_USER_DB_INFO = "getUserDBInfo";
    static constexpr const char* JOIN_SALOON = "joinSaloon";
    static constexpr const char* SALOON_CHANGED = "saloonChanged";
    static constexpr const char* START_GAME = "startGame";
    static constexpr const char* CANCEL_GAME = "cancelGame";
    static constexpr const char* WIN_GAME = "winGame";
    static constexpr const char* LOSE_GAME = "loseGame";
    static constexpr const char* LEVEL_UP = "levelUp";
    static constexpr const char* RESET_COOLDOWN = "resetCooldown";
    static constexpr const char* GET_CURRENT_TIME = "getCurrentTime";
    static constexpr const char* GET_USER_FRIENDS = "getUserFriends";
    static constexpr const char* PURCHASE_UNDO = "purchaseUndo";
    static constexpr const char* PURCHASE_JOKER = "purchaseJoker";
    static constexpr const char* GET_ONLINE_FRIENDS = "getOnlineFriends";
    static constexpr const char* NOTIFY_FRIENDS = "notifyFriends";
    static constexpr const char* CHECK_CONNECTION = "checkConnection";
    static constexpr const char* NOTIFY_END_GAME = "notifyEndGame";
    static constexpr const char* ROUND = "round";
    static constexpr const char* SCORE = "score";
    static constexpr const char* GET_OPPONENTS = "getOpponents";
    static constexpr const char* STORE_USER_DATA = "storeUserData";
    static constexpr const char* PING = "ping";
    static constexpr const char* REMATCH = "rematch";
    static constexpr const char* CANCEL_REMATCH = "cancelRematch";
    // A separate message from "cancelRematch" above; swapping the two compiles without complaint.
    static constexpr const char* REMATCH_CANCELLED = "rematchCancelled";
    static constexpr const char* GET_CHALLENGE_SALOON = "getChallengeSaloon";
    // In several challenge entries the text turns the constant's words around, so search logs for
    // the text: CHALLENGE_INITIATE appears there as "initiateChallenge".
    static constexpr const char* CHALLENGE_INITIATE = "initiateChallenge";
    // The text has no past tense here, unlike "refusedChallenge" and "cancelledChallenge" below.
    static constexpr const char* CHALLENGE_REGISTERED = "registerChallenge";
    static constexpr const char* CHALLENGE_DECISION = "challengeDecision";
    static constexpr const char* CHALLENGE_CANCEL = "cancelChallenge";
    static constexpr const char* CHALLENGE_REFUSED = "refusedChallenge";
    static constexpr const char* CHALLENGE_CANCELLED = "cancelledChallenge";
    static constexpr const char* PERSIST_DATA = "persistData";
};

}  // namespace online::server
