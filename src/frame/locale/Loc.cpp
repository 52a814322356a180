/*
 * Holds the dictionary of the current language and keeps bound text fields showing their
 * translations. setCurrentLanguage takes a dictionary from the cache or fetches it, and
 * installDictionary replaces the old one, renders the bound fields, calls the install listeners
 * and last runs the one-shot load callback. translate binds a field to a key, so a later
 * dictionary reaches it without another call. All of this shares one State, and reset raises its
 * generation so that callbacks from before the reset do nothing.
 */
#include "frame/locale/Loc.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/locale/TextUtil.h"
#include "frame/locale/TextUtilGpu.h"
#include "platform/classic/TextField.h"
#include "platform/debug/Log.h"
#include "platform/gpu/TextField.h"
#include "platform/store/LocalStore.h"

namespace frame::locale {
namespace {

// Ties one text field to a key and its parameters. One of the two weak pointers is set, depending
// on the kind of field, so a binding does not keep its field alive. The id is the field's address
// and serves only for comparison, which still works once the field is gone.
struct Binding {
    const void* id = nullptr;
    std::weak_ptr<platform::gpu::TextField> gpu;
    std::weak_ptr<platform::classic::TextField> classic;
    std::string key;
    nlohmann::json params;
    // Only read for classic fields, where it selects TextUtil::setText over the field's own
    // setText.
    bool fit = false;
    platform::mvc::ListenerId classicListener = 0;
};

struct State {
    Loc::Services services;
    std::string language = "en";
    nlohmann::json dictionary = nlohmann::json::object();
    // Runs once, at the end of the next load, whereas installListeners run after each install
    // until they are unsubscribed.
    std::function<void()> onLoad;
    // Ordered by id, and ids only grow, so listeners run in the order they subscribed.
    std::map<std::uint64_t, std::function<void()>> installListeners;
    std::uint64_t nextListener = 1;
    std::vector<Binding> bindings;
    // True while a postponed render pass is scheduled, so that further requests do not schedule
    // more.
    bool passPending = false;
    // Bumped by reset(), so a retry scheduled before it does nothing.
    int generation = 0;
};

// Built on first use, so no other static's initialisation order matters. reset assigns to this
// same object, so references to it stay valid.
State& state() {
    static State s;
    return s;
}

// Maps constant names to dictionary keys. A key cannot be had by lower-casing the name: ADD_CASH
// gives add_tickets and OPPONENT_REFUSE_TITLE gives opponent_refused_rematch. The values are
// looked up letter for letter, so their spelling has to stay that of the dictionaries.
const std::unordered_map<std::string, std::string>& constants() {
    static const std::unordered_map<std::string, std::string> table = {
        {"ERROR_TITLE", "err_title"},
        {"ERROR_CARDS_SEQUENCE", "err_cards_sequence"},
        {"OK", "ok"},
        {"ADD_CASH", "add_tickets"},
        {"ADD_COINS", "add_coins"},
        {"SETTINGS", "settings"},
        {"CONNECTION_LOST", "connection_lost"},
        {"UNABLE_TO_LOGIN", "unable_to_login"},
        {"UNABLE_TO_JOIN_SALOON", "unable_to_join_saloon"},
        {"EXIT", "exit"},
        {"ADD_CASH_TITLE", "add_cash_title"},
        {"ADD_COINS_TITLE", "add_coins_title"},
        {"BUY_NOW", "buy_now"},
        {"HEAD_TO_HEAD", "head_to_head"},
        {"WAIT_FOR_N_SECONDS", "wait_for_n_seconds"},
        {"TOURNEY", "tourney"},
        {"BONUS_GAME", "bonus_game"},
        {"AUTOMATIC_PLAY", "automatic_play"},
        {"MAGIC_JOKER", "magic_joker"},
        {"UNDO", "undo"},
        {"TOURNAMENT_8", "tournament8"},
        {"TOURNAMENT_4", "tournament4"},
        {"NO_COINS_TITLE", "no_coins_title"},
        {"NO_COINS_BODY", "no_coins_body"},
        {"SALOON_UNLOCKED_TITLE", "saloon_unlocked_title"},
        {"SALOON_UNLOCKED_BODY", "saloon_unlocked_body"},
        {"LEVEL_UP_TITLE", "level_up_title"},
        {"LEVEL_UP_BODY", "level_up_body"},
        {"MAGIC_JOKER_ALREADY_ACTIVE_TITLE", "magic_joker_already_active_title"},
        {"MAGIC_JOKER_ALREADY_ACTIVE_BODY", "magic_joker_already_active_body"},
        {"COOLDOWN_TITLE", "cooldown_title"},
        {"COOLDOWN_SUBTITLE", "cooldown_subtitle"},
        {"COOLDOWN_SUBTITLE_BONUS", "cooldown_subtitle_bonus"},
        {"COOLDOWN_SUBTITLE2", "cooldown_subtitle2"},
        {"LOOKING_FOR_OPPONENTS", "looking_for_opponents"},
        {"CANCEL", "cancel"},
        {"UNLOCK_BUTTON", "unlock_button"},
        {"NO_CASH_TITLE", "no_cash_title"},
        {"OPPONENT_LEFT_TITLE", "opponent_left_title"},
        {"OPPONENT_LEFT_BODY", "opponent_left_body"},
        {"NO_CASH_BODY", "no_cash_body"},
        {"YOU_WIN", "you_win"},
        {"INVITE_TITLE", "invite_panel_title"},
        {"INVITE_BTN", "invite_button"},
        {"SELECT_LANGUAGE", "select_language"},
        {"SELECT_FLAG", "select_flag"},
        {"SELECT_ALL", "select_all"},
        {"BONUS_COINS", "bonus_coins"},
        {"PLAY_AGAIN", "play_again"},
        {"COINS", "coins"},
        {"TICKETS", "tickets"},
        {"YOU_LOSE", "you_lose"},
        {"CHALLENGE_TITLE", "challenge_panel_title"},
        {"CHALLENGE_REQUEST_TITLE", "challenge_request_title"},
        {"CHALLENGE_REQUEST_BODY", "challenge_request_body"},
        {"CHALLENGE_REQUEST_BODY2", "challenge_request_body2"},
        {"CHALLENGE_REQUEST_BODY_COOLDOWN", "challenge_request_body_cooldown"},
        {"CHALLENGE_REQUEST_BODY_PVP_IN_PROGRESS", "challenge_request_body_pvp_in_progress"},
        {"REFUSE", "refuse"},
        {"ACCEPT", "accept"},
        {"CHALLENGE_CANCELLED_TITLE", "challenge_cancelled_title"},
        {"CHALLENGE_CANCELLED_BODY", "challenge_cancelled_body"},
        {"NO_CLOSED_CARDS_TITLE", "no_closed_cards_title"},
        {"NO_CLOSED_CARDS_BODY", "no_closed_cards_body"},
        {"LOGOUT_TITLE", "logout_title"},
        {"LOGOUT_BODY", "logout_body"},
        {"XP_TOOLTIP", "xp_tooltip"},
        {"DEFAULT_CHAT_MESSAGE", "default_chat_message"},
        {"AUTOPLAY", "autoplay"},
        {"SEND", "send"},
        {"GIVE_UP_BUTTON", "give_up_button"},
        {"END_GAME_BUTTON", "end_game_button"},
        {"CONTINUE", "continue"},
        {"XP", "xp"},
        {"SHARE", "share"},
        {"CHALLENGE", "challenge"},
        {"FRIENDS_ONLINE", "friends_online"},
        {"WAITING_OTHER_PLAYERS", "waiting_other_players"},
        {"PLAYER_BUSY_TITLE", "player_busy_title"},
        {"PLAYER_BUSY_BODY", "player_busy_body"},
        {"BUY_JOKER", "buyJoker"},
        {"BUY_UNDO", "buyUndo"},
        {"OPPONENT_LEFT", "opponent_left"},
        {"JOKER_USED", "joker_used"},
        {"UNLOCK_AT_LEVEL", "unlock_at_level"},
        {"YOU_NEED", "you_need"},
        {"SHUFFLING", "shuffling"},
        {"JOKER_REQUEST_TITLE", "joker_request_title"},
        {"JOKER_REQUEST_BODY", "joker_request_body"},
        {"GAME_END_MESSAGE", "game_end_message"},
        {"SURPASS_TITLE", "surpass_title"},
        {"SURPASS_BODY", "surpass_body"},
        {"ADMIN_MESSAGE_TITLE", "admin_message_title"},
        {"BUY", "buy"},
        {"BEST_VALUE", "best_value"},
        {"GOOD_VALUE", "good_value"},
        {"PLAY", "play"},
        {"MAIN_MENU", "main_menu"},
        {"TOGGLE_MUSIC", "toggle_music"},
        {"TOGGLE_SOUND", "toggle_sound"},
        {"REMATCH_EXPIRED", "rematch_expired"},
        {"REMATCH_IN_PROGRESS", "rematch_in_progress"},
        {"REMATCH_REFUSED_BY_OPPONENT", "rematch_refused_by_opponent"},
        {"INVITE", "invite"},
        {"OPPONENT_REFUSE_TITLE", "opponent_refused_rematch"},
        {"OPPONENT_REFUSE_BODY", "opponent_refused_rematch_body"},
        {"CHALLENGE_SALOON_TITLE", "challenge_saloon_title"},
        {"CHALLENGE_SALOON_BODY", "challenge_saloon_body"},
        {"NO", "no"},
        {"YES", "yes"},
        {"PLAYER_OFFLINE_TITLE", "player_offline_title"},
        {"PLAYER_OFFLINE_BODY", "player_offline_body"},
        {"PVP_PRICE_TITLE", "pvp_price_title"},
        {"PVP_PRICE_BODY", "pvp_price_body"},
        {"REWARD", "reward"},
        {"PAY_TO_REPLAY", "pay_to_replay"},
        {"TUTORIAL_BONUS", "tutorial_bonus"},
        {"TUTORIAL_TOURNAMENT", "tutorial_tournament"},
        {"TUTORIAL_PVP", "tutorial_pvp"},
        {"TOURNAMENT_4_PRIZE", "tournament4_prize"},
        {"TOURNAMENT_8_PRIZE", "tournament8_prize"},
        {"BET", "bet"},
        {"SEARCH", "search"},
        {"CHALLENGE_TOOLTIP1", "challenge_tooltip1"},
        {"CHALLENGE_TOOLTIP2", "challenge_tooltip2"},
        {"TIME", "time"},
        {"OPPONENT", "opponent"},
        {"WINS", "wins"},
        {"ADMIN_MESSAGE", "admin_message"},
        {"DISCONNECTED", "disconnected"},
        {"WAITING_OPPONENT_REMATCH", "waitingOpponentRematch"},
        {"END_GAME_TOOLTIP", "end_game_tooltip"},
        {"END_GAME_BONUS_TOOLTIP", "end_game_bonus_tooltip"},
        {"JOKER_REQUEST_BODY2", "joker_request_body2"},
        {"OPPONENT_GIVE_UP_TITLE", "opponent_give_up_title"},
        {"OPPONENT_GIVE_UP_BODY", "opponent_give_up_body"},
        {"OPPONENT_GIVE_UP_TITLE_LOST", "opponent_give_up_title_lost"},
        {"OPPONENT_GIVE_UP_BODY_LOST", "opponent_give_up_body_lost"},
        {"PLAYER_GIVE_UP_TITLE", "player_give_up_title"},
        {"PLAYER_GIVE_UP_BODY", "player_give_up_body"},
        {"PLAYER_GIVE_UP_TITLE_LOST", "player_give_up_title_lost"},
        {"PLAYER_GIVE_UP_BODY_LOST", "player_give_up_body_lost"},
        {"END_GAME_TITLE", "end_game_title"},
        {"END_GAME_BODY", "end_game_body"},
        {"END_GAME_CONFIRM", "end_game_confirm"},
        {"END_GAME_REFUSE", "end_game_refuse"},
        {"LIKE_TITLE", "like_title"},
        {"LIKE_BODY", "like_body"},
        {"LIKE_BUTTON", "like_button"},
        {"RESUME", "resume"},
        {"EXIT_TITLE", "exit_title"},
        {"EXIT_BODY", "exit_body"},
        {"BUY_JOKER_AND_CONTINUE", "buy_joker_and_continue"},
        {"CLICK_TO_CONTINUE", "click_to_continue"},
        {"FRIENDS", "friends"},
        {"WORLD", "world"},
        {"PLAY_AGANIST_FRIEND", "playAganistFriend"},
        {"PLAY_AGANIST_WORLD", "playAganistWorld"},
        {"LEADER_BOARD", "leader_board"},
        {"LEADERBOARD_TITLE", "leaderboard"},
        {"LEADERBOARD_DAILY", "lbd_daily"},
        {"LEADERBOARD_ALL_TIME", "lbd_allTime"},
        {"LEADERBOARD_GLOBAL", "lbd_global"},
        {"LEADERBOARD_HALL_OF_FAME", "lbd_hallOfFame"},
        {"LEADERBOARD_TOP", "leaderboard_top"},
        {"LEADERBOARD_YOUR_RANK", "leaderboard_your_rank"},
        {"LEADERBOARD_HALL_OF_FAME_COINS", "lbd_hallOfFame_coins"},
        {"LEADERBOARD_HALL_OF_FAME_WINS", "lbd_hallOfFame_wins"},
        {"LEADERBOARD_YESTERDAYS_WINNER", "lbd_hallOfFame_yesterdaysWinner"},
        {"FREE", "free"},
        {"LEADERBOARD_NO_WIN_MESSAGE", "lbd_noWinsMessage"},
        {"MORE_FRIENDS", "more_friends"},
        {"SALE_TITLE", "sale_title"},
        {"SALE_INFO", "sale_info"},
        {"SALE_LIMIT", "sale_limit"},
        {"SALE", "sale"},
        {"FRIEND_BOARD", "friend_board"},
        {"TOP_PLAYERS", "top_players"},
        {"FB_CONNECT", "fb_connect"},
        {"MORE_GAMES", "more_games"},
        {"CONNECT_TO_FB_TITLE", "connect_to_fb_title"},
        {"CONNECT_TO_FB_BODY", "connect_to_fb_body"},
        {"PROMOTION_TITLE", "promotion_title"},
    };
    return table;
}

// Turns a parameter into the text that replaces its placeholder. Strings are handled first because
// dump would put quotation marks around them; arrays and objects come out as JSON text.
std::string valueText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<long long>());
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // A whole number held as a float loses its fraction, so 3.0 reads 3, while 2.5 goes
        // through dump and reads 2.5.
        if (d == static_cast<double>(static_cast<long long>(d))) {
            return std::to_string(static_cast<long long>(d));
        }
        return value.dump();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    if (value.is_null()) {
        return "null";
    }
    return value.dump();
}

void finishInstall() {
    // The callback is taken out before it runs, so it can set a new one or switch the language
    // without being called again itself.
    std::function<void()> callback = std::exchange(state().onLoad, {});
    if (callback) {
        callback();
    }
}

}  // namespace

// Replaces the whole set of services; one left empty in the new set is absent from then on,
// whatever was there before.
void Loc::configure(Services services) {
    state().services = std::move(services);
}

void Loc::reset() {
    // The generation is carried over the fresh State and raised. Starting again from 0 would let
    // callbacks from an earlier generation 0 pass the check.
    int generation = state().generation + 1;
    state() = State{};
    state().generation = generation;
}

// Changes as soon as setCurrentLanguage is called, so until the dictionary arrives the texts may
// still be those of the previous language.
const std::string& Loc::currentLanguage() {
    return state().language;
}

// Holds one callback: setting another before the load ends replaces the first, which then never
// runs.
void Loc::setOnLoadDictionaryCallback(std::function<void()> callback) {
    state().onLoad = std::move(callback);
}

// A cached dictionary is installed before this returns; otherwise the install waits for the fetch
// to answer. A dictionary that cannot be had still ends in finishInstall while the language is
// current, so whoever waits for the load goes on with the old texts.
void Loc::setCurrentLanguage(const std::string& code) {
    State& s = state();
    s.language = code;
    std::string revision = s.services.dataRevision ? s.services.dataRevision() : "-1";
    if (platform::store::LocalStore* cache = s.services.cache ? s.services.cache() : nullptr) {
        nlohmann::json cached = cache->load(CACHE_STORE);
        auto rev = cached.find("rev");
        auto entry = cached.find(code);
        // The cached entry counts only if it was stored under the present data revision, so a new
        // revision forces a fetch.
        if (rev != cached.end() && rev->is_string() && rev->get<std::string>() == revision &&
            entry != cached.end() && entry->is_object()) {
            installDictionary(*entry);
            return;
        }
    }
    if (!s.services.fetch) {
        platform::debug::Log::warn("locale", "no way to fetch the dictionary of " + code);
        finishInstall();
        return;
    }
    // The asset path is put in front as it is, so it needs its closing slash: a path of x/ and the
    // code fr give x/assets/locales_mobile/fr.json.
    std::string path = (s.services.assetPath ? s.services.assetPath() : std::string("assets/")) +
                       "assets/locales_mobile/" + code + ".json";
    // Captured with the code and the revision because the answer may come after a reset or a
    // further language change.
    int generation = s.generation;
    s.services.fetch(path, [code, revision, generation](std::optional<nlohmann::json> object) {
        State& now = state();
        if (now.generation != generation) {
            return;
        }
        if (!object || !object->is_object()) {
            // Start-up waits for the dictionary: go on with the one we have
            // rather than hang, and say so.
            platform::debug::Log::warn("locale", "dictionary " + code + " could not be loaded");
            // A failure for a language no longer current leaves the load callback waiting for the
            // current language's own load.
            if (code == now.language) {
                finishInstall();
            }
            return;
        }
        if (platform::store::LocalStore* cache =
                now.services.cache ? now.services.cache() : nullptr) {
            nlohmann::json cached = cache->load(CACHE_STORE);
            cached["rev"] = revision;
            cached[code] = *object;
            cache->save(CACHE_STORE, cached);
        }
        // A slower fetch of a language no longer current is cached, not shown.
        if (code == now.language) {
            installDictionary(*object);
        }
    });
}

// Replaces the dictionary rather than merging into it, so a key missing from the new language does
// not show the old language's text. Values that are not strings are left out, and input that is
// not an object leaves the dictionary empty.
void Loc::installDictionary(const nlohmann::json& dictionary) {
    State& s = state();
    s.dictionary = nlohmann::json::object();
    if (dictionary.is_object()) {
        for (const auto& [key, value] : dictionary.items()) {
            if (value.is_string()) {
                s.dictionary[key] = value;
            }
        }
    }
    // Fields are rendered before the listeners run, and the load callback comes last, so both work
    // with the new dictionary. If the display does not render yet, the pass itself is only
    // scheduled at this point.
    renderAll();
    // A listener may end its own subscription while it runs.
    std::vector<std::function<void()>> listeners;
    for (const auto& [id, listener] : s.installListeners) {
        listeners.push_back(listener);
    }
    // The copies are called, so a listener that another one unsubscribes during this loop still
    // runs this once.
    for (const auto& listener : listeners) {
        listener();
    }
    finishInstall();
}

// Gives nothing for a missing or empty text, so a caller can choose its own substitute where tr
// would show the key in brackets. Placeholders are left unfilled.
std::optional<std::string> Loc::text(const std::string& key) {
    const nlohmann::json& dictionary = state().dictionary;
    auto found = dictionary.find(key);
    if (found == dictionary.end() || !found->is_string() || found->get<std::string>().empty()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// The listener hears of later installs only, not of a dictionary already in place.
platform::bind::Subscription Loc::onDictionaryInstalled(std::function<void()> listener) {
    State& s = state();
    const std::uint64_t id = s.nextListener++;
    s.installListeners[id] = std::move(listener);
    const int generation = s.generation;
    return platform::bind::Subscription([id, generation] {
        // reset starts the ids at 1 again, so without this check an old subscription could remove
        // a new listener that has the same id.
        if (state().generation == generation) {
            state().installListeners.erase(id);
        }
    });
}

// Puts each parameter in place of its name between percent signs: "Wait %n% s" with n = 5 gives
// "Wait 5 s". Only the first occurrence of a name is replaced. A parameter without a placeholder
// is ignored, a placeholder without a parameter stays in the text, and params that are not an
// object change nothing.
std::string Loc::fill(std::string text, const nlohmann::json& params) {
    if (!params.is_object()) {
        return text;
    }
    for (const auto& [name, value] : params.items()) {
        std::string placeholder = "%" + name + "%";
        std::size_t at = text.find(placeholder);
        if (at != std::string::npos) {
            text.replace(at, placeholder.size(), valueText(value));
        }
    }
    return text;
}

// A missing or empty text gives the key in brackets, such as [buy_now], so the gap shows on screen
// instead of a blank field.
std::string Loc::tr(const std::string& key, const nlohmann::json& params) {
    const nlohmann::json& dictionary = state().dictionary;
    auto found = dictionary.find(key);
    if (found == dictionary.end() || !found->is_string() || found->get<std::string>().empty()) {
        return "[" + key + "]";
    }
    return fill(found->get<std::string>(), params);
}

// A field has at most one binding, so a second call for it replaces the key and parameters. The
// text may not be set yet on return, because renderAll postpones its pass while the display is not
// rendering.
void Loc::translate(const std::string& key, const std::shared_ptr<platform::gpu::TextField>& field,
                    const nlohmann::json& params) {
    if (!field) {
        return;
    }
    auto& bindings = state().bindings;
    auto found = std::find_if(bindings.begin(), bindings.end(),
                              [&](const Binding& b) { return b.id == field.get(); });
    if (found == bindings.end()) {
        Binding binding;
        binding.id = field.get();
        binding.gpu = field;
        bindings.push_back(std::move(binding));
        // push_back may move the vector's storage, so the iterator from the search is replaced by
        // one to the new last element.
        found = std::prev(bindings.end());
    }
    found->key = key;
    found->params = params;
    renderAll();
}

// Works like the overload above, but the binding also ends by itself when the field leaves the
// stage. A field that is put back on the stage needs a new translate call to follow the language
// again.
void Loc::translate(const std::string& key,
                    const std::shared_ptr<platform::classic::TextField>& field,
                    const nlohmann::json& params, bool fit) {
    if (!field) {
        return;
    }
    auto& bindings = state().bindings;
    auto found = std::find_if(bindings.begin(), bindings.end(),
                              [&](const Binding& b) { return b.id == field.get(); });
    if (found == bindings.end()) {
        Binding binding;
        binding.id = field.get();
        binding.classic = field;
        const void* id = field.get();
        // The lambda holds the address and not the shared pointer; otherwise the field would own a
        // listener that owns the field, and it would never be freed.
        binding.classicListener =
            field->addEventListener(platform::classic::DisplayObject::REMOVED_FROM_STAGE,
                                    [id](platform::mvc::Event&) { onTextFieldRemove(id); });
        bindings.push_back(std::move(binding));
        found = std::prev(bindings.end());
    }
    found->key = key;
    found->params = params;
    found->fit = fit;
    renderAll();
}

// Counts a binding whose field is gone until the next render pass drops it.
std::size_t Loc::bindingCount() {
    return state().bindings.size();
}

// Ends the binding of the field at this address; an unknown address is ignored, so a repeated call
// does no harm.
void Loc::onTextFieldRemove(const void* field) {
    auto& bindings = state().bindings;
    auto found = std::find_if(bindings.begin(), bindings.end(),
                              [&](const Binding& b) { return b.id == field; });
    if (found == bindings.end()) {
        return;
    }
    // Locking gives nothing for a GPU field or for one already destroyed, and then there is no
    // listener to remove. This has to come before the erase, which discards the listener id.
    if (auto classic = found->classic.lock()) {
        classic->removeEventListener(platform::classic::DisplayObject::REMOVED_FROM_STAGE,
                                     found->classicListener);
    }
    TextUtilGpu::forget(field);
    bindings.erase(found);
}

// An unknown name gives nothing, which lets the caller tell it apart from a key that merely lacks
// a translation.
std::optional<std::string> Loc::keyOfConstant(const std::string& constantName) {
    auto found = constants().find(constantName);
    if (found == constants().end()) {
        return std::nullopt;
    }
    return found->second;
}

// Renders every binding, not just the one that changed, and drops those whose field no longer
// exists.
void Loc::renderAll() {
    State& s = state();
    // Without a renderingStarted service the display counts as ready and the pass runs at once.
    if (s.services.renderingStarted && !s.services.renderingStarted()) {
        // Postponed until the display renders, retried every 100 ms; one
        // retry at a time covers every pass asked for meanwhile.
        if (!s.passPending && s.services.callLater) {
            s.passPending = true;
            int generation = s.generation;
            s.services.callLater(100, [generation] {
                if (state().generation != generation) {
                    return;
                }
                // Cleared before the new attempt; if it stayed set and the display were still not
                // ready, renderAll would schedule no further retry.
                state().passPending = false;
                renderAll();
            });
        }
        return;
    }
    // Rendering may drop bindings (a field that is gone), so walk a copy of
    // the identities and look each one up again.
    std::vector<const void*> ids;
    for (const Binding& b : s.bindings) {
        ids.push_back(b.id);
    }
    for (const void* id : ids) {
        auto found = std::find_if(s.bindings.begin(), s.bindings.end(),
                                  [&](const Binding& b) { return b.id == id; });
        // Rendering an earlier field may have removed this binding, in which case there is nothing
        // left to draw.
        if (found == s.bindings.end()) {
            continue;
        }
        // The locked pointers keep the field alive until its text is set, even if its last other
        // owner lets go meanwhile.
        auto gpu = found->gpu.lock();
        auto classic = found->classic.lock();
        if (!gpu && !classic) {
            s.bindings.erase(found);
            continue;
        }
        // Text is looked up at render time from the stored key and parameters, which is how a
        // binding follows a new dictionary. The iterator is not used after the text is set, since
        // that may change the bindings.
        std::string text = tr(found->key, found->params);
        if (gpu) {
            gpu->setKey(found->key);
            TextUtilGpu::setText(gpu, text);
        } else if (found->fit) {
            TextUtil::setText(classic.get(), text);
        } else {
            classic->setText(text);
        }
    }
}

}  // namespace frame::locale
