// The game's one localiser: the key constants of every user-visible text,
// the dictionary of the current language and the text fields bound to keys.
// Composed texts come from tr(); a field bound with translate() is rendered
// again whenever a dictionary is installed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/bind/Subscription.h"

namespace platform::classic {
// Declared rather than included, so code that uses only the keys does not pull in the display
// headers. That is enough for the shared_ptr references below; code that calls a field's methods
// includes the full header, as TextUtil.cpp does.
class TextField;
}
namespace platform::gpu {
class TextField;
}
namespace platform::store {
// Only a raw pointer to the store passes through here, in Services::cache. Nothing in that type
// keeps the store alive, so whoever supplies it has to.
class LocalStore;
}

namespace frame::locale {

// Every method is static, so all views share one language, one dictionary and one set of bindings.
// Call configure() first, since loading draws on the services, then setCurrentLanguage(). A string
// taken from tr() is plain text that no later language change touches; a view that keeps one has
// to ask again from its onDictionaryInstalled() listener.
class Loc {
public:
    // The value is what the dictionary is searched for. A value without an entry does not fail:
    // tr(ERROR_TITLE) then gives "[err_title]", so a changed value has to change in the
    // dictionaries too. Renaming a constant matters at run time as well, because keyOfConstant()
    // is asked with the name as a string the compiler cannot check. These are pointers, so compare
    // them as std::string; == between two const char* compares addresses.
    static constexpr const char* ERROR_TITLE = "err_title";
    static constexpr const char* ERROR_CARDS_SEQUENCE = "err_cards_sequence";
    static constexpr const char* OK = "ok";
    // The name and the key differ here: the entry is "add_tickets", while ADD_CASH_TITLE below
    // keeps "cash" in its key. Take a key from the value, not by lowercasing the name.
    static constexpr const char* ADD_CASH = "add_tickets";
    static constexpr const char* ADD_COINS = "add_coins";
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* CONNECTION_LOST = "connection_lost";
    static constexpr const char* UNABLE_TO_LOGIN = "unable_to_login";
    static constexpr const char* UNABLE_TO_JOIN_SALOON = "unable_to_join_saloon";
    static constexpr const char* EXIT = "exit";
    static constexpr const char* ADD_CASH_TITLE = "add_cash_title";
    static constexpr const char* ADD_COINS_TITLE = "add_coins_title";
    static constexpr const char* BUY_NOW = "buy_now";
    static constexpr const char* HEAD_TO_HEAD = "head_to_head";
    // The "n" is a plain letter of the key, not a placeholder. Placeholders stand in the
    // dictionary's text as %name%, and the names there have to equal the member names of the
    // params object.
    static constexpr const char* WAIT_FOR_N_SECONDS = "wait_for_n_seconds";
    static constexpr const char* TOURNEY = "tourney";
    static constexpr const char* BONUS_GAME = "bonus_game";
    static constexpr const char* AUTOMATIC_PLAY = "automatic_play";
    static constexpr const char* MAGIC_JOKER = "magic_joker";
    static constexpr const char* UNDO = "undo";
    // The key has no underscore before the digit, though the name has one: "tournament_8" would be
    // another key. The prize keys further down, such as "tournament8_prize", follow the same form.
    static constexpr const char* TOURNAMENT_8 = "tournament8";
    static constexpr const char* TOURNAMENT_4 = "tournament4";
    static constexpr const char* NO_COINS_TITLE = "no_coins_title";
    static constexpr const char* NO_COINS_BODY = "no_coins_body";
    static constexpr const char* SALOON_UNLOCKED_TITLE = "saloon_unlocked_title";
    static constexpr const char* SALOON_UNLOCKED_BODY = "saloon_unlocked_body";
    static constexpr const char* LEVEL_UP_TITLE = "level_up_title";
    static constexpr const char* LEVEL_UP_BODY = "level_up_body";
    static constexpr const char* MAGIC_JOKER_ALREADY_ACTIVE_TITLE =
        "magic_joker_already_active_title";
    static constexpr const char* MAGIC_JOKER_ALREADY_ACTIVE_BODY =
        "magic_joker_already_active_body";
    static constexpr const char* COOLDOWN_TITLE = "cooldown_title";
    static constexpr const char* COOLDOWN_SUBTITLE = "cooldown_subtitle";
    static constexpr const char* COOLDOWN_SUBTITLE_BONUS = "cooldown_subtitle_bonus";
    static constexpr const char* COOLDOWN_SUBTITLE2 = "cooldown_subtitle2";
    static constexpr const char* LOOKING_FOR_OPPONENTS = "looking_for_opponents";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* UNLOCK_BUTTON = "unlock_button";
    static constexpr const char* NO_CASH_TITLE = "no_cash_title";
    static constexpr const char* OPPONENT_LEFT_TITLE = "opponent_left_title";
    static constexpr const char* OPPONENT_LEFT_BODY = "opponent_left_body";
    static constexpr const char* NO_CASH_BODY = "no_cash_body";
    static constexpr const char* YOU_WIN = "you_win";
    static constexpr const char* INVITE_TITLE = "invite_panel_title";
    static constexpr const char* INVITE_BTN = "invite_button";
    static constexpr const char* SELECT_LANGUAGE = "select_language";
    static constexpr const char* SELECT_FLAG = "select_flag";
    static constexpr const char* SELECT_ALL = "select_all";
    static constexpr const char* BONUS_COINS = "bonus_coins";
    static constexpr const char* PLAY_AGAIN = "play_again";
    static constexpr const char* COINS = "coins";
    static constexpr const char* TICKETS = "tickets";
    static constexpr const char* YOU_LOSE = "you_lose";
    static constexpr const char* CHALLENGE_TITLE = "challenge_panel_title";
    static constexpr const char* CHALLENGE_REQUEST_TITLE = "challenge_request_title";
    static constexpr const char* CHALLENGE_REQUEST_BODY = "challenge_request_body";
    static constexpr const char* CHALLENGE_REQUEST_BODY2 = "challenge_request_body2";
    static constexpr const char* CHALLENGE_REQUEST_BODY_COOLDOWN =
        "challenge_request_body_cooldown";
    static constexpr const char* CHALLENGE_REQUEST_BODY_PVP_IN_PROGRESS =
        "challenge_request_body_pvp_in_progress";
    static constexpr const char* REFUSE = "refuse";
    static constexpr const char* ACCEPT = "accept";
    static constexpr const char* CHALLENGE_CANCELLED_TITLE = "challenge_cancelled_title";
    static constexpr const char* CHALLENGE_CANCELLED_BODY = "challenge_cancelled_body";
    static constexpr const char* NO_CLOSED_CARDS_TITLE = "no_closed_cards_title";
    static constexpr const char* NO_CLOSED_CARDS_BODY = "no_closed_cards_body";
    static constexpr const char* LOGOUT_TITLE = "logout_title";
    static constexpr const char* LOGOUT_BODY = "logout_body";
    static constexpr const char* XP_TOOLTIP = "xp_tooltip";
    static constexpr const char* DEFAULT_CHAT_MESSAGE = "default_chat_message";
    static constexpr const char* AUTOPLAY = "autoplay";
    static constexpr const char* SEND = "send";
    static constexpr const char* GIVE_UP_BUTTON = "give_up_button";
    static constexpr const char* END_GAME_BUTTON = "end_game_button";
    static constexpr const char* CONTINUE = "continue";
    static constexpr const char* XP = "xp";
    static constexpr const char* SHARE = "share";
    static constexpr const char* CHALLENGE = "challenge";
    static constexpr const char* FRIENDS_ONLINE = "friends_online";
    static constexpr const char* WAITING_OTHER_PLAYERS = "waiting_other_players";
    static constexpr const char* PLAYER_BUSY_TITLE = "player_busy_title";
    static constexpr const char* PLAYER_BUSY_BODY = "player_busy_body";
    // This key and the next are camel case, unlike their neighbours. JSON keys are case-sensitive,
    // so neither "buy_joker" nor "buyjoker" would find this text.
    static constexpr const char* BUY_JOKER = "buyJoker";
    static constexpr const char* BUY_UNDO = "buyUndo";
    static constexpr const char* OPPONENT_LEFT = "opponent_left";
    static constexpr const char* JOKER_USED = "joker_used";
    static constexpr const char* UNLOCK_AT_LEVEL = "unlock_at_level";
    static constexpr const char* YOU_NEED = "you_need";
    static constexpr const char* SHUFFLING = "shuffling";
    static constexpr const char* JOKER_REQUEST_TITLE = "joker_request_title";
    static constexpr const char* JOKER_REQUEST_BODY = "joker_request_body";
    static constexpr const char* GAME_END_MESSAGE = "game_end_message";
    static constexpr const char* SURPASS_TITLE = "surpass_title";
    static constexpr const char* SURPASS_BODY = "surpass_body";
    static constexpr const char* ADMIN_MESSAGE_TITLE = "admin_message_title";
    static constexpr const char* BUY = "buy";
    static constexpr const char* BEST_VALUE = "best_value";
    static constexpr const char* GOOD_VALUE = "good_value";
    static constexpr const char* PLAY = "play";
    static constexpr const char* MAIN_MENU = "main_menu";
    static constexpr const char* TOGGLE_MUSIC = "toggle_music";
    static constexpr const char* TOGGLE_SOUND = "toggle_sound";
    static constexpr const char* REMATCH_EXPIRED = "rematch_expired";
    static constexpr const char* REMATCH_IN_PROGRESS = "rematch_in_progress";
    static constexpr const char* REMATCH_REFUSED_BY_OPPONENT = "rematch_refused_by_opponent";
    static constexpr const char* INVITE = "invite";
    // The title's key carries no "_title": it is "opponent_refused_rematch", and the body's key is
    // the same with "_body" added. Swapping "_title" for "_body", which leads from "exit_title" to
    // "exit_body", does not work for this pair.
    static constexpr const char* OPPONENT_REFUSE_TITLE = "opponent_refused_rematch";
    static constexpr const char* OPPONENT_REFUSE_BODY = "opponent_refused_rematch_body";
    static constexpr const char* CHALLENGE_SALOON_TITLE = "challenge_saloon_title";
    static constexpr const char* CHALLENGE_SALOON_BODY = "challenge_saloon_body";
    static constexpr const char* NO = "no";
    static constexpr const char* YES = "yes";
    static constexpr const char* PLAYER_OFFLINE_TITLE = "player_offline_title";
    static constexpr const char* PLAYER_OFFLINE_BODY = "player_offline_body";
    static constexpr const char* PVP_PRICE_TITLE = "pvp_price_title";
    static constexpr const char* PVP_PRICE_BODY = "pvp_price_body";
    static constexpr const char* REWARD = "reward";
    static constexpr const char* PAY_TO_REPLAY = "pay_to_replay";
    static constexpr const char* TUTORIAL_BONUS = "tutorial_bonus";
    static constexpr const char* TUTORIAL_TOURNAMENT = "tutorial_tournament";
    static constexpr const char* TUTORIAL_PVP = "tutorial_pvp";
    static constexpr const char* TOURNAMENT_4_PRIZE = "tournament4_prize";
    static constexpr const char* TOURNAMENT_8_PRIZE = "tournament8_prize";
    static constexpr const char* BET = "bet";
    static constexpr const char* SEARCH = "search";
    static constexpr const char* CHALLENGE_TOOLTIP1 = "challenge_tooltip1";
    static constexpr const char* CHALLENGE_TOOLTIP2 = "challenge_tooltip2";
    static constexpr const char* TIME = "time";
    static constexpr const char* OPPONENT = "opponent";
    static constexpr const char* WINS = "wins";
    static constexpr const char* ADMIN_MESSAGE = "admin_message";
    static constexpr const char* DISCONNECTED = "disconnected";
    static constexpr const char* WAITING_OPPONENT_REMATCH = "waitingOpponentRematch";
    static constexpr const char* END_GAME_TOOLTIP = "end_game_tooltip";
    static constexpr const char* END_GAME_BONUS_TOOLTIP = "end_game_bonus_tooltip";
    static constexpr const char* JOKER_REQUEST_BODY2 = "joker_request_body2";
    static constexpr const char* OPPONENT_GIVE_UP_TITLE = "opponent_give_up_title";
    static constexpr const char* OPPONENT_GIVE_UP_BODY = "opponent_give_up_body";
    // The "_lost" comes last, after "_title" or "_body", so the variant is the plain key plus a
    // suffix: "opponent_give_up_title" becomes "opponent_give_up_title_lost". The player_give_up
    // keys are built the same way.
    static constexpr const char* OPPONENT_GIVE_UP_TITLE_LOST = "opponent_give_up_title_lost";
    static constexpr const char* OPPONENT_GIVE_UP_BODY_LOST = "opponent_give_up_body_lost";
    static constexpr const char* PLAYER_GIVE_UP_TITLE = "player_give_up_title";
    static constexpr const char* PLAYER_GIVE_UP_BODY = "player_give_up_body";
    static constexpr const char* PLAYER_GIVE_UP_TITLE_LOST = "player_give_up_title_lost";
    static constexpr const char* PLAYER_GIVE_UP_BODY_LOST = "player_give_up_body_lost";
    static constexpr const char* END_GAME_TITLE = "end_game_title";
    static constexpr const char* END_GAME_BODY = "end_game_body";
    static constexpr const char* END_GAME_CONFIRM = "end_game_confirm";
    static constexpr const char* END_GAME_REFUSE = "end_game_refuse";
    static constexpr const char* LIKE_TITLE = "like_title";
    static constexpr const char* LIKE_BODY = "like_body";
    static constexpr const char* LIKE_BUTTON = "like_button";
    static constexpr const char* RESUME = "resume";
    static constexpr const char* EXIT_TITLE = "exit_title";
    static constexpr const char* EXIT_BODY = "exit_body";
    static constexpr const char* BUY_JOKER_AND_CONTINUE = "buy_joker_and_continue";
    static constexpr const char* CLICK_TO_CONTINUE = "click_to_continue";
    static constexpr const char* FRIENDS = "friends";
    static constexpr const char* WORLD = "world";
    static constexpr const char* PLAY_AGANIST_FRIEND = "playAganistFriend";
    static constexpr const char* PLAY_AGANIST_WORLD = "playAganistWorld";
    // Not the same key as LEADERBOARD_TITLE: this is "leader_board" with an underscore, that one
    // "leaderboard" without. Swapping the two constants still compiles and quietly looks up the
    // other entry.
    static constexpr const char* LEADER_BOARD = "leader_board";
    static constexpr const char* LEADERBOARD_TITLE = "leaderboard";
    // The LEADERBOARD names cover two key prefixes: "lbd_" here, but "leaderboard_" for
    // LEADERBOARD_TOP and LEADERBOARD_YOUR_RANK. A new key has to copy the dictionary's spelling,
    // since the constant's name does not tell which prefix applies.
    static constexpr const char* LEADERBOARD_DAILY = "lbd_daily";
    static constexpr const char* LEADERBOARD_ALL_TIME = "lbd_allTime";
    static constexpr const char* LEADERBOARD_GLOBAL = "lbd_global";
    static constexpr const char* LEADERBOARD_HALL_OF_FAME = "lbd_hallOfFame";
    static constexpr const char* LEADERBOARD_TOP = "leaderboard_top";
    static constexpr const char* LEADERBOARD_YOUR_RANK = "leaderboard_your_rank";
    static constexpr const char* LEADERBOARD_HALL_OF_FAME_COINS = "lbd_hallOfFame_coins";
    static constexpr const char* LEADERBOARD_HALL_OF_FAME_WINS = "lbd_hallOfFame_wins";
    static constexpr const char* LEADERBOARD_YESTERDAYS_WINNER = "lbd_hallOfFame_yesterdaysWinner";
    static constexpr const char* FREE = "free";
    static constexpr const char* LEADERBOARD_NO_WIN_MESSAGE = "lbd_noWinsMessage";
    static constexpr const char* MORE_FRIENDS = "more_friends";
    static constexpr const char* SALE_TITLE = "sale_title";
    static constexpr const char* SALE_INFO = "sale_info";
    static constexpr const char* SALE_LIMIT = "sale_limit";
    static constexpr const char* SALE = "sale";
    static constexpr const char* FRIEND_BOARD = "friend_board";
    static constexpr const char* TOP_PLAYERS = "top_players";
    static constexpr const char* FB_CONNECT = "fb_connect";
    static constexpr const char* MORE_GAMES = "more_games";
    static constexpr const char* CONNECT_TO_FB_TITLE = "connect_to_fb_title";
    static constexpr const char* CONNECT_TO_FB_BODY = "connect_to_fb_body";
    static constexpr const char* PROMOTION_TITLE = "promotion_title";

    // The name of the dictionary cache store.
    static constexpr const char* CACHE_STORE = "com.velmora.korvessa.loc.001";

    // Fetches a dictionary file; the callback gets the parsed object, or
    // nothing when the file could not be had.
    using Fetcher = std::function<void(const std::string& path,
                                       std::function<void(std::optional<nlohmann::json>)> done)>;

    // What the localiser needs of the rest of the app.
    struct Services {
        // The store of downloaded dictionaries, asked for when first needed
        // (opening a store is not free); empty or returning null: no cache.
        std::function<platform::store::LocalStore*()> cache;
        // A function, not a string, because the answer changes during the run: a string copied in
        // at configure() would stay at "assets/" after the init reply. For the same reason the
        // result should be asked for at each load, not kept.
        std::function<std::string()> assetPath;     // "assets/" until the init reply sets it
        // Decides whether a cached dictionary is still current, so it has to change whenever the
        // dictionary files do; otherwise old cached texts stay in use. It is text and suits a test
        // for equality, not for newer or older: as strings, "10" sorts before "9".
        std::function<std::string()> dataRevision;  // "-1" until the init reply sets it
        // The result comes through a callback, which may run after the call has returned, so
        // whatever it captures has to live that long. An empty optional means no file was had; an
        // optional holding JSON null is a different case, a file that parsed to null.
        Fetcher fetch;
        // False until the display renders; rendering passes wait for it.
        std::function<bool()> renderingStarted;
        // Runs a function later on the loop (the retry of a postponed pass).
        std::function<void(int ms, std::function<void()>)> callLater;
    };

    // Takes the services by value, so a caller can build them in place and move them in. The
    // functions are called long after this returns: objects they capture by reference have to
    // outlive their use. Call it before setCurrentLanguage(), which needs the cache, the revision
    // and the fetcher to find a dictionary.
    static void configure(Services services);
    // Forgets the dictionary, bindings, language and services (for tests).
    static void reset();

    // Gives a reference, not a copy. Code that wants the old language after a setCurrentLanguage()
    // call, for example to go back to it, has to copy the string first.
    static const std::string& currentLanguage();
    // Stores the code and installs its dictionary, from the cache when its
    // revision is current, else from the file; also when the code is unchanged.
    static void setCurrentLanguage(const std::string& code);

    // Called once after the next dictionary is installed, then cleared.
    static void setOnLoadDictionaryCallback(std::function<void()> callback);

    // The key's text with its placeholders filled; "[key]" when it has none.
    static std::string tr(const std::string& key, const nlohmann::json& params = nullptr);
    // The key's text as the dictionary holds it, or nothing when it has none.
    static std::optional<std::string> text(const std::string& key);
    // Heard after every dictionary installed, until the subscription ends;
    // views that keep their own keys translate again.
    [[nodiscard]] static platform::bind::Subscription onDictionaryInstalled(
        std::function<void()> listener);

    // Binds a field to a key and runs a rendering pass over every binding.
    static void translate(const std::string& key,
                          const std::shared_ptr<platform::gpu::TextField>& field,
                          const nlohmann::json& params = nullptr);
    // Binds a classic field, with shrink-to-fit as an extra choice; the routine for that in
    // TextUtil takes classic fields only. Without params the JSON is null and has no members, so
    // %name% marks stay in the text. With {"n": "3"} the text "%n% of %n%" becomes "3 of %n%", as
    // only the first mark is replaced.
    static void translate(const std::string& key,
                          const std::shared_ptr<platform::classic::TextField>& field,
                          const nlohmann::json& params = nullptr, bool fit = false);
    // Rises as translate() binds fields and falls as onTextFieldRemove() drops them. If it keeps
    // growing while views open and close, some fields are leaving without that call.
    static std::size_t bindingCount();

    // Installs a dictionary object (a flat map of key to text).
    static void installDictionary(const nlohmann::json& dictionary);

    // The key of a constant looked up by its name ("PLAYER_GIVE_UP_TITLE").
    static std::optional<std::string> keyOfConstant(const std::string& constantName);

    // Fills placeholders: the first "%name%" of each params member is replaced.
    static std::string fill(std::string text, const nlohmann::json& params);

    // Drops the binding of a field that left the stage.
    static void onTextFieldRemove(const void* field);

private:
    // While renderingStarted() is false the pass is put off and tried again through callLater.
    // Since each translate() call asks for a pass over every binding, binding 4 fields in turn to
    // an empty set, once rendering has started, means 1 + 2 + 3 + 4 = 10 field renderings, not 4.
    // Fields are therefore written repeatedly, and the routines that write them have to bear that,
    // as TextUtilGpu::setText does by keeping one removal listener.
    static void renderAll();
};

}  // namespace frame::locale
