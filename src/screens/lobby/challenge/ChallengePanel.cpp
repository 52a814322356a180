/*
 * Lists friends to challenge and starts a game with the one picked. setPanel turns the online
 * friends' JSON into user records, adds Facebook friends known to play and hands the rows to the
 * view. A tapped row goes through onRow to an invitation, to the cooldown popup or straight to
 * startChallenge. User records are shared through the model's playingFriends, so inject must run
 * before setPanel; without a model the list is empty.
 */
#include "screens/lobby/challenge/ChallengePanel.h"

#include <cmath>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "screens/lobby/invite/InvitePanel.h"
#include "services/web/CallsMap.h"

namespace screens::lobby::challenge {

using frame::core::events::PanelRequest;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;

namespace {

constexpr std::size_t MAX_TEXT_BYTES = 256;
constexpr std::size_t MAX_PHOTO_BYTES = 2048;

// A missing field, a value that is not a string and a text over the limit all give an empty
// string. Long text is dropped and not cut, so no UTF-8 character is split; with a limit of 256,
// 256 bytes pass and 257 do not.
std::string textAt(const nlohmann::json& item, const char* name, std::size_t limit) {
    auto found = item.find(name);
    if (found == item.end() || !found->is_string()) {
        return {};
    }
    const auto& text = found->get_ref<const std::string&>();
    return text.size() > limit ? std::string() : text;
}

// The result lies between 0 and 1e9, so the cast of the score to 32 bits cannot overflow: -5 gives
// 0 and 5e12 gives 1e9. The finite test comes first because clamp would let NaN through.
double numberAt(const nlohmann::json& item, const char* name) {
    auto found = item.find(name);
    if (found == item.end() || !found->is_number()) {
        return 0;
    }
    const double value = found->get<double>();
    return std::isfinite(value) ? std::clamp(value, 0.0, 1e9) : 0;
}

bool isWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

// Only a usable id is required; other fields fall back to empty or 0. The id may be a string or an
// integer, so "42" and 42 name the same user, while 4.5 leaves it empty for isSafeId to judge.
std::optional<frame::vos::UserPtr> ChallengePanel::userFrom(const nlohmann::json& item) {
    if (!item.is_object()) {
        return std::nullopt;
    }
    std::string id;
    if (auto found = item.find("userId"); found != item.end()) {
        if (found->is_string()) {
            id = found->get<std::string>();
        } else if (found->is_number_integer()) {
            id = std::to_string(found->get<std::int64_t>());
        }
    }
    if (!screens::lobby::invite::InvitePanel::isSafeId(id)) {
        return std::nullopt;
    }
    auto user = std::make_shared<frame::vos::UserVO>();
    user->userId = id;
    user->username = textAt(item, "userName", MAX_TEXT_BYTES);
    user->language = textAt(item, "flag", 16);
    const std::string photo = textAt(item, "photo", MAX_PHOTO_BYTES);
    user->photo = isWebAddress(photo) ? photo : std::string();
    user->score = static_cast<std::int32_t>(numberAt(item, "score"));
    user->wins = numberAt(item, "wins");
    // Makes the row a challenge, as ChallengeListItem offers an invitation only to users who are
    // not players.
    user->isPlayer = true;
    return user;
}

// calls is kept by reference and must outlive the panel.
ChallengePanel::ChallengePanel(std::vector<nlohmann::json> friends, services::web::CallsMap& calls)
    : friends_(std::move(friends)), calls_(calls) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<GpuChallengeFriendsView>();
    gpuView->contClip().addChild(view_);
}

void ChallengePanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

// Reads gameModel_ without a test, so callers must have checked it. Null entries in the list are
// skipped.
frame::vos::UserPtr ChallengePanel::playingFriend(const std::string& userId) const {
    for (const auto& user : gameModel_->playingFriends.get()) {
        if (user && user->userId.get() == userId) {
            return user;
        }
    }
    return nullptr;
}

void ChallengePanel::setPanel() {
    std::vector<frame::vos::UserPtr> rows;
    if (gameModel_ != nullptr) {
        for (const auto& item : friends_) {
            // Counts the rows made and not the items read, so dropped items do not use up the
            // limit.
            if (rows.size() >= MAX_ONLINE_ROWS) {
                break;
            }
            auto user = userFrom(item);
            if (!user) {
                platform::debug::Log::warn("challenge",
                                           "an online friend without a plain id; dropped");
                continue;
            }
            // A friend the model already knows keeps that record, and the values just read from
            // the JSON are discarded.
            if (auto known = playingFriend((*user)->userId.get())) {
                rows.push_back(known);
                continue;
            }
            // The list is copied, extended and assigned back as a whole, so the model's property
            // itself is set. Later lookups, including those for the Facebook friends below, then
            // find the new record.
            auto playing = gameModel_->playingFriends.get();
            playing.push_back(*user);
            gameModel_->playingFriends = playing;
            rows.push_back(*user);
        }
        std::size_t social = 0;
        if (const auto& network = gameModel_->facebookFriends.get()) {
            for (const auto& user : *network) {
                if (social >= MAX_SOCIAL_ROWS) {
                    break;
                }
                if (!user) {
                    continue;
                }
                // Facebook friends who are not among the playing friends get no row and do not
                // count towards the limit.
                if (auto known = playingFriend(user->userId.get())) {
                    rows.push_back(known);
                    ++social;
                }
            }
        }
    }
    // The view's callbacks hold the panel weakly, so they neither keep it alive nor reach it once
    // it is gone.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    view_->initList(rows, [weak](const std::string& kind, const frame::vos::UserPtr& user) {
        if (auto alive = std::static_pointer_cast<ChallengePanel>(weak.lock())) {
            alive->onRow(kind, user);
        }
    });
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), [weak](const std::string&) {
        if (auto alive = std::static_pointer_cast<ChallengePanel>(weak.lock())) {
            alive->requestRemoval({alive->pname()});
        }
    });
}

// An invitation needs neither the model nor the dispatcher, so it is handled before they are
// checked.
void ChallengePanel::onRow(const std::string& kind, const frame::vos::UserPtr& user) {
    if (kind == ChallengeListItem::CLICK_INVITE) {
        calls_.inviteFriends();
        return;
    }
    if (gameModel_ == nullptr || dispatcher == nullptr) {
        return;
    }
    const frame::vos::PlayerPtr player = gameModel_->player.get();
    const frame::vos::SaloonPtr saloon = gameModel_->currentSaloon.get();
    // The cooldown is checked only when both player and saloon are known; otherwise the challenge
    // starts at once. During a cooldown the popup's callback continues with the same user,
    // provided this panel still exists.
    if (player && saloon &&
        !player->gameEnabled(saloon->versusTimerId.get(), gameModel_->currentServerTime.get(),
                             saloon->versusCooldown.get())) {
        std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
        PanelRequest cooldown;
        cooldown.descriptor = {{"panel", "WaitOrUnlockPanel"}, {"pvp", true}};
        cooldown.buttonCallback = [weak, user] {
            if (auto alive = std::static_pointer_cast<ChallengePanel>(weak.lock())) {
                alive->startChallenge(user);
            }
        };
        dispatcher->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, std::move(cooldown)));
        return;
    }
    startChallenge(user);
}

void ChallengePanel::startChallenge(const frame::vos::UserPtr& user) {
    if (dispatcher == nullptr) {
        return;
    }
    // Removing the panel may release its last other reference during the dispatch; this one keeps
    // the object alive until the method ends.
    auto self = shared_from_this();
    dispatcher->dispatchEvent(UIEvent::withNames(
        UIEvent::REMOVE_PANEL, {pname()},
        std::make_shared<WorldEvent>(WorldEvent::INITIATE_CHALLENGE_GAME, user)));
}

// With gameModel_ cleared, a late tap on a challenge row returns early in onRow.
void ChallengePanel::onRemovedFromStage() {
    friends_.clear();
    view_->destroy();
    gameModel_ = nullptr;
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::challenge
