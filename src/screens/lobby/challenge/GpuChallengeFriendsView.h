// The friend challenge list's popup: one row per friend in a vertical
// scroll area.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "screens/lobby/challenge/ChallengeListItem.h"
#include "ui/popup/GpuAlertView.h"

namespace screens::lobby::challenge {

class GpuChallengeFriendsView : public ui::popup::GpuAlertView {
public:
    static constexpr float ROW_PITCH = 95;

    GpuChallengeFriendsView();

    void initList(const std::vector<frame::vos::UserPtr>& friends,
                  ChallengeListItem::RowCallback callback);
    const std::vector<std::shared_ptr<ChallengeListItem>>& rows() const { return rows_; }

    void destroy(bool flag = false) override;

private:
    std::shared_ptr<platform::controls::ScrollContainer> scroll_;
    std::vector<std::shared_ptr<ChallengeListItem>> rows_;
};

}  // namespace screens::lobby::challenge
