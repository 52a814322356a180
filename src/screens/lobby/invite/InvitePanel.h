// The invitation grid: the player's social-network friends who do not play
// yet, at most 50 in random order, to pick and invite. The won-tournament
// result panel opens it by its chance.
#pragma once

#include <memory>
#include <vector>

#include "frame/models/GameModel.h"
#include "screens/lobby/invite/GpuInviteFriendsView.h"
#include "ui/panels/Panel.h"

namespace services::web {
class CallsMap;
}

namespace screens::lobby::invite {

class InvitePanel : public ui::panels::Panel {
public:
    static constexpr std::size_t MAX_FRIENDS = 50;
    // Whether the grid is open.
    static bool ACTIVE;

    // The friends of the social network: ids that are not short plain
    // tokens, and empty records, give no cell.
    static bool isSafeId(const std::string& id);

    explicit InvitePanel(services::web::CallsMap& calls);
    std::string_view className() const override { return "InvitePanel"; }

    GpuInviteFriendsView& view() const { return *view_; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void onPress(const std::string& key);

private:
    services::web::CallsMap& calls_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuInviteFriendsView> view_;
};

}  // namespace screens::lobby::invite
