/*
 * Writes a JSON user record onto the model's current player, field by field. Small readers first
 * turn a member into an optional number, text or JSON value, so a member that is missing or
 * unusable in most cases just skips its assignment. Each delta is worked out against the player's
 * old value and is therefore set before the field itself. The friend comparison needs the new
 * wins, and the level comes last because a rise by one opens panels and schedules an event. The
 * event's callback runs once the fields are in place.
 */
#include "online/data/UpdateUsersDataCommand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/storage/StorageManager.h"
#include "frame/vos/Int32.h"
#include "frame/vos/PlayerVO.h"
#include "online/data/DataChecks.h"
#include "online/data/DataSounds.h"
#include "online/data/RatingPrompt.h"
#include "online/data/SocialShare.h"
#include "platform/codec/Convert.h"
#include "platform/codec/Json.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"

namespace online::data {
namespace {

using frame::core::events::WorldEvent;
using platform::codec::Convert;
using platform::debug::Log;

constexpr const char* MODULE = "user-record";

// A JSON null counts as a missing key. The pointer leads into the record, so it holds only as long
// as the record lives unchanged.
const nlohmann::json* memberOf(const nlohmann::json& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() || found->is_null() ? nullptr : &*found;
}

// A missing key is silent, since records may be partial; a value that is present but cannot be
// converted is logged.
std::optional<double> realOf(const nlohmann::json& record, const char* key) {
    const nlohmann::json* value = memberOf(record, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::optional<double> number = Convert::toReal(*value);
    if (!number) {
        Log::warn(MODULE, std::string(key) + " is no number; ignored");
    }
    return number;
}

// Goes through double, which holds every 32-bit integer exactly, and leaves the narrowing to
// Convert::int32.
std::optional<std::int32_t> intOf(const nlohmann::json& record, const char* key) {
    std::optional<double> number = realOf(record, key);
    if (!number) {
        return std::nullopt;
    }
    return Convert::int32(*number);
}

// The limit counts bytes, not letters, and a longer text is refused whole rather than cut, so the
// field keeps its old value.
std::optional<std::string> textOf(const nlohmann::json& record, const char* key) {
    const nlohmann::json* value = memberOf(record, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text = Convert::toText(*value);
    if (!text || text->size() > UpdateUsersDataCommand::MAX_TEXT) {
        Log::warn(MODULE, std::string(key) + " is no text of a sensible length; ignored");
        return std::nullopt;
    }
    return text;
}

// The record's lists and maps arrive as JSON texts; an already decoded value
// is taken as it is.
std::optional<nlohmann::json> jsonOf(const nlohmann::json& record, const char* key) {
    const nlohmann::json* value = memberOf(record, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Only a string goes through the parser: the text "[1,2]" becomes a list of two, while a list
    // that is already decoded is copied unchanged.
    if (!value->is_string()) {
        return *value;
    }
    platform::codec::JsonLimits limits;
    limits.maxBytes = UpdateUsersDataCommand::MAX_JSON_BYTES;
    limits.maxDepth = 16;
    auto parsed = platform::codec::Json::parse(value->get_ref<const std::string&>(), limits);
    if (!parsed) {
        Log::warn(MODULE, std::string(key) + " is no valid JSON text; ignored: " + parsed.error());
        return std::nullopt;
    }
    return std::move(parsed).value();
}

// Saturates instead of wrapping, so a result out of range keeps its sign and stops at the nearest
// 32-bit limit.
std::int32_t clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Widened before the subtraction, because the difference of two 32-bit values may not fit in 32
// bits: 2000000000 less -2000000000 is 4000000000, which is returned as 2147483647.
std::int32_t difference(std::int32_t next, std::int32_t current) {
    return clamped(static_cast<std::int64_t>(next) - current);
}

// Used for the level-up award: a balance of 2147483640 plus 100 stops at 2147483647 instead of
// turning negative.
std::int32_t sum(std::int32_t a, std::int32_t b) {
    return clamped(static_cast<std::int64_t>(a) + b);
}

// Bad entries are dropped one by one; only a value that is no object refuses the whole map. An
// empty object gives an empty map, which clears the player's cooldowns.
std::optional<frame::vos::PlayerVO::CooldownMap> cooldownOf(const nlohmann::json& value) {
    if (!value.is_object()) {
        Log::warn(MODULE, "cooldown is no object; ignored");
        return std::nullopt;
    }
    frame::vos::PlayerVO::CooldownMap map;
    for (const auto& [timer, start] : value.items()) {
        // Counts accepted timers only, so bad entries use up no room. An nlohmann object is walked
        // in key order, so the 64 that stay are the first by name, not by their place in the text.
        if (map.size() == UpdateUsersDataCommand::MAX_COOLDOWNS) {
            Log::warn(MODULE, "cooldown: too many timers; the rest dropped");
            break;
        }
        const std::optional<double> seconds = Convert::toReal(start);
        if (!DataChecks::key(timer) || !seconds || *seconds < 0) {
            Log::warn(MODULE, "cooldown: a bad entry dropped");
            continue;
        }
        // Converted from the JSON value itself; the double above serves only the check.
        map[timer] = Convert::int64(start);
    }
    return map;
}

// Keeps the order and any duplicates of the record. An empty list is a valid answer and replaces
// the player's saloons with none.
std::optional<std::vector<std::string>> saloonsOf(const nlohmann::json& value) {
    if (!value.is_array()) {
        Log::warn(MODULE, "saloons is no list; ignored");
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const auto& item : value) {
        if (ids.size() == UpdateUsersDataCommand::MAX_SALOONS) {
            break;
        }
        if (!item.is_string() || !DataChecks::saloonId(item.get_ref<const std::string&>())) {
            Log::warn(MODULE, "saloons: a bad id dropped");
            continue;
        }
        ids.push_back(item.get<std::string>());
    }
    return ids;
}

}  // namespace

// The ports are resolved after the base class has had the same injector. Timers, storage, rating
// and share may be null, and each use below checks for that.
void UpdateUsersDataCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    ports_.inject(injector);
}

// The callback runs only after a record was applied; both early returns leave it uncalled.
void UpdateUsersDataCommand::execute(platform::mvc::Event& event) {
    const auto* record = event.dataAs<nlohmann::json>();
    if (record == nullptr || !record->is_object()) {
        Log::warn(MODULE, "a user record that is no object; dropped");
        return;
    }
    if (gameModel == nullptr || !gameModel->player.get()) {
        Log::warn(MODULE, "no player to apply the user record to");
        return;
    }
    // Held, since a panel or a callback below may replace the model's player.
    frame::vos::PlayerPtr player = gameModel->player.get();
    apply(*record, *player);
    if (event.callback) {
        event.callback();
    }
}

// The order of the blocks matters: wins must be stored before the friend check, and all that a
// tournament freezes must stay below the early return.
void UpdateUsersDataCommand::apply(const nlohmann::json& record, frame::vos::PlayerVO& player) {
    frame::models::GameModel& model = *gameModel;
    // The mark keeps cash and coins out altogether, not just their deltas. Experience is still
    // written further down, only without its delta.
    const bool ignoreDelta = Convert::flagAt(record, "ignoreDelta");

    if (!ignoreDelta) {
        if (auto cash = intOf(record, "cash")) {
            // With 120 in hand and 150 in the record, the delta becomes 30 and the balance 150.
            // Assigning the balance first would make the delta 0 every time.
            model.cashDelta = difference(*cash, player.cash.get());
            player.cash = *cash;
        }
    }
    if (auto name = textOf(record, "userName")) {
        player.username = *name;
    }
    // The picture comes from the player's own id, not from the record, and an empty address keeps
    // the photo already there.
    if (std::string picture = ports_.pictureOf(player.userId.get()); !picture.empty()) {
        player.photo = picture;
    }
    if (!ignoreDelta) {
        if (auto coins = intOf(record, "coins")) {
            model.coinsDelta = difference(*coins, player.coins.get());
            player.coins = *coins;
        }
    }
    if (auto counts = intOf(record, "friendCounts")) {
        player.friendCounts = *counts;
    }
    // A value that is no list leaves an empty list.
    if (auto gifts = jsonOf(record, "gifts")) {
        // A text that does not parse is a different case: jsonOf gives nothing and the old list
        // stays.
        player.gifts = gifts->is_array() ? *gifts : nlohmann::json::array();
    }
    if (auto items = jsonOf(record, "items")) {
        player.items = items->is_array() ? *items : nlohmann::json::array();
    }
    // The record only fills in a language while the player has none, so a language already set is
    // never overwritten here.
    if (player.language.get().empty()) {
        if (auto language = textOf(record, "language")) {
            if (DataChecks::locale(*language)) {
                player.language = *language;
            } else {
                Log::warn(MODULE, "language is no locale such as en_US; ignored");
            }
        }
    }
    if (auto score = intOf(record, "score")) {
        player.score = *score;
    }
    if (auto sex = textOf(record, "sex")) {
        player.sex = *sex;
    }
    if (auto cooldown = jsonOf(record, "cooldown")) {
        if (auto map = cooldownOf(*cooldown)) {
            player.cooldown = std::move(*map);
        }
    }
    // Missing or empty gives the empty text.
    const std::optional<std::string> friends = memberOf(record, "friends") == nullptr
                                                   ? std::optional<std::string>("")
                                                   : Convert::toText(record["friends"]);
    // Held to the larger JSON bound instead of the 256 bytes of textOf, because this text is a
    // whole list of ids. The invite list load searches it later.
    if (friends && friends->size() <= MAX_JSON_BYTES) {
        player.friends = *friends;
    } else {
        Log::warn(MODULE, "friends is no text of a sensible length; ignored");
    }
    // Has to be stored before checkSurpassedFriends, which compares the friends with the new
    // number.
    if (auto wins = realOf(record, "wins")) {
        player.wins = *wins;
    }

    // A tournament keeps saloons, experience and level as they were.
    if (model.ignoreXPUpdates.get()) {
        // This also leaves out the surpassed-friend check and the experience multiplier. The
        // caller still runs its callback.
        return;
    }
    checkSurpassedFriends(player);

    if (auto saloonsValue = jsonOf(record, "saloons")) {
        if (auto ids = saloonsOf(*saloonsValue)) {
            player.saloons = std::move(*ids);
        }
    }
    if (auto xp = realOf(record, "xp")) {
        if (!ignoreDelta) {
            // Needs the old experience, so it comes before the assignment: 1000 going to 1250
            // gives a delta of 250.
            model.setXpDelta(frame::vos::toInt32(*xp - player.xp.get()));
        }
        player.xp = *xp;
    }
    if (auto multiplier = intOf(record, "xpMultiplier")) {
        player.xpMultiplier = *multiplier;
    }
    if (auto level = intOf(record, "level")) {
        // A new player starts at -1, so the first record of a login never
        // counts; a jump of two levels or more shows nothing.
        const std::int32_t current = player.level.get();
        // Going from 4 to 5 counts, from 4 to 6 or from 5 to 5 does not. From -1 to 0 is also a
        // step of one, hence the separate test. The subtraction is done in 64 bits so that it
        // cannot overflow.
        const bool levelUp = current != -1 && static_cast<std::int64_t>(*level) - current == 1;
        if (levelUp) {
            // Runs while player.level still holds the old level, which is why the new one is
            // passed as an argument.
            levelUpNotice(*level);
        }
        player.level = *level;
        if (levelUp) {
            // The dispatcher pointer is copied so that the lambda need not capture this, which
            // would dangle if the command were gone when the timer fires.
            auto* core = dispatcher;
            auto raise = [core] {
                if (core != nullptr) {
                    WorldEvent request(WorldEvent::LEVEL_UP);
                    core->dispatchEvent(request);
                }
            };
            if (ports_.timers != nullptr) {
                // Fire and forget: the request goes out even after this command is gone.
                ports_.timers->callLater(LEVEL_UP_DELAY_MS, raise).release();
            } else {
                // Without a timer queue the request goes out at once, and so before the callback
                // of execute.
                raise();
            }
        }
    }
}

// Adds every friend newly passed to the rated list but shows only the last one found. With 10 wins
// against friends at 8 and 9, neither of them listed yet, both join and the one who comes later in
// playingFriends gets the panel.
void UpdateUsersDataCommand::checkSurpassedFriends(frame::vos::PlayerVO& player) {
    frame::models::GameModel& model = *gameModel;
    const auto& rated = model.ratingFriendsList.get();
    // An unset list stops the check. An empty one does not: then each friend with fewer wins
    // counts as newly passed.
    if (!rated) {
        return;
    }
    // Works on a copy, so the model sees one replacement at the end, or none when nobody was
    // passed.
    std::vector<std::string> list = *rated;
    frame::vos::UserPtr surpassed;
    for (const auto& friendUser : model.playingFriends.get()) {
        if (!friendUser) {
            continue;
        }
        const std::string& id = friendUser->userId.get();
        // NaN wins on either side compare false and so pass nobody.
        if (friendUser->wins.get() < player.wins.get() &&
            std::find(list.begin(), list.end(), id) == list.end()) {
            // Added at once, so a friend who appears twice in playingFriends is not listed twice.
            list.push_back(id);
            surpassed = friendUser;
        }
    }
    if (!surpassed) {
        return;
    }
    model.ratingFriendsList = std::move(list);
    // A friend passed during a game joins the list all the same and is never shown.
    if (!ports_.gameOpen()) {
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", "SurpassFriendPanel"},
                              {"friendId", surpassed->userId.get()}};
        request.argument = surpassed;
        addPanel(dispatcher, std::move(request));
    }
}

void UpdateUsersDataCommand::levelUpNotice(std::int32_t level) {
    const std::string levelText = std::to_string(level);
    // Levels such as 4, 9, 14 and 19 ask for a rating, as long as storage is there and isRate() is
    // false. The number's text is never empty, so back() has a character to read.
    const char last = levelText.back();
    if (ports_.storage != nullptr && !ports_.storage->isRate() && (last == '4' || last == '9')) {
        frame::core::events::PanelRequest rate;
        rate.descriptor = {{"panel", "RateRequestPanel"}};
        if (RatingPrompt* rating = ports_.rating) {
            rate.buttonCallback = [rating] { rating->rateGame(); };
        } else {
            platform::debug::Log::error("data", "no rating prompt: the rate request only closes");
        }
        // Added ahead of the level-up panel, so the dispatcher gets the rating request first.
        addPanel(dispatcher, std::move(rate));
    }
    playSound(dispatcher, DataSounds::LEVEL_UP);

    // Closing the panel or pressing its button grants the award, once. The
    // model and the dispatcher live for the whole run; this command does not.
    auto granted = std::make_shared<bool>(false);
    frame::models::GameModel* model = gameModel;
    platform::mvc::EventDispatcher* core = dispatcher;
    // The lambda is copied into both panel callbacks. The flag sits behind a shared pointer so
    // that the copies see the same one; a plain bool would be separate in each and could pay the
    // award twice.
    auto award = [granted, model, core] {
        // The player and the amounts are read when the panel is answered, not when it opens. If
        // there is no player then, the flag stays unset.
        if (*granted || model == nullptr || !model->player.get()) {
            return;
        }
        *granted = true;
        playSound(core, DataSounds::BUY_COINS);
        playSound(core, DataSounds::BUY_TICKETS);
        frame::vos::PlayerVO& player = *model->player.get();
        // Written straight to the balances; coinsDelta and cashDelta are not touched by the award.
        player.coins = sum(player.coins.get(), model->levelUpCoinsAward.get());
        player.cash = sum(player.cash.get(), model->levelUpCashAward.get());
    };
    SocialShare* share = ports_.share;
    frame::core::events::PanelRequest panel;
    panel.descriptor = {{"panel", "LevelUpPanel"},
                        {"title", textKey("level_up_title")},
                        {"message", textKey("level_up_body", {{"level", levelText}})},
                        {"buttons", {"share"}},
                        {"design", "levelUp"}};
    panel.closeCallback = award;
    // Sharing is optional, the award is not: without a share port the button still grants it.
    panel.buttonCallback = [award, share, levelText] {
        if (share != nullptr) {
            share->shareReachLevel(levelText);
        }
        award();
    };
    addPanel(dispatcher, std::move(panel));
}

}  // namespace online::data
