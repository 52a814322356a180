// One row of the friend challenge list: the friend's avatar, name and a
// line of text over an invisible hit area, with the invite or challenge
// icon. A tap reports at once, without the buttons' click sound and guard.
#pragma once

#include <functional>
#include <memory>

#include "frame/vos/UserVO.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/controls/GpuButton.h"

namespace screens::lobby::challenge {

class ChallengeListItem : public ui::controls::GpuButton {
public:
    static constexpr const char* CLICK_INVITE = "invite";
    static constexpr const char* CLICK_CHALLENGE = "challenge";
    using RowCallback = std::function<void(const std::string& kind, const frame::vos::UserPtr&)>;

    ChallengeListItem(frame::vos::UserPtr user, RowCallback callback);

    const frame::vos::UserPtr& user() const { return user_; }
    const std::string& kind() const { return kind_; }
    platform::gpu::TextField* nameText() const { return name_.get(); }

    void destroy(bool flag = false) override;

protected:
    void onStage() override;
    void triggeredHandler() override;

private:
    frame::vos::UserPtr user_;
    std::string kind_;
    RowCallback callback_;
    std::shared_ptr<platform::gpu::TextField> name_;
    std::shared_ptr<ui::controls::GpuAvatarGame> avatar_;
};

}  // namespace screens::lobby::challenge
