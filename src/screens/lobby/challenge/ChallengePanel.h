// The friend challenge list: the online friends (and up to six playing
// friends of the social network), each a row; a tap on a friend checks the
// head-to-head cooldown and asks online play to initiate the challenge.
// The online friends come from the game server and are checked here: a
// record that is not an object, or has no plain id, gives no row.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/models/GameModel.h"
#include "screens/lobby/challenge/GpuChallengeFriendsView.h"
#include "ui/panels/Panel.h"

namespace services::web {
class CallsMap;
}

namespace screens::lobby::challenge {

class ChallengePanel : public ui::panels::Panel {
public:
    static constexpr std::size_t MAX_ONLINE_ROWS = 100;
    static constexpr std::size_t MAX_SOCIAL_ROWS = 6;

    ChallengePanel(std::vector<nlohmann::json> friends, services::web::CallsMap& calls);
    std::string_view className() const override { return "ChallengePanel"; }

    GpuChallengeFriendsView& view() const { return *view_; }
    // A friend's record from an online-friends entry, or none when the entry
    // is malformed.
    static std::optional<frame::vos::UserPtr> userFrom(const nlohmann::json& item);

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void onRow(const std::string& kind, const frame::vos::UserPtr& user);

private:
    void startChallenge(const frame::vos::UserPtr& user);
    frame::vos::UserPtr playingFriend(const std::string& userId) const;

    std::vector<nlohmann::json> friends_;
    services::web::CallsMap& calls_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuChallengeFriendsView> view_;
};

}  // namespace screens::lobby::challenge
