// One cell of the invitation grid: a friend's avatar and name on the cell's
// art, with a check mark while the friend is selected. A tap toggles the
// selection at once; the counted tap (the button's usual debounce and click
// sound) is then reported.
#pragma once

#include <memory>

#include "frame/vos/UserVO.h"
#include "platform/gpu/Image.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/controls/GpuButton.h"

namespace screens::lobby::invite {

class InviteListItem : public ui::controls::GpuButton {
public:
    // The longest name a cell shows; longer names are cut.
    static constexpr std::size_t MAX_NAME_BYTES = 40;

    InviteListItem(frame::vos::UserPtr user, ui::controls::KeyCallback onClick);

    const frame::vos::UserPtr& user() const { return user_; }
    bool isSelect() const { return isSelect_; }
    void setSelect(bool select);
    platform::gpu::TextField* nameText() const { return name_.get(); }

    void destroy(bool flag = false) override;

protected:
    void onStage() override;
    void triggeredHandler() override;

private:
    frame::vos::UserPtr user_;
    bool isSelect_ = false;
    std::shared_ptr<platform::gpu::Image> check_;
    std::shared_ptr<platform::gpu::TextField> name_;
    std::shared_ptr<ui::controls::GpuAvatarGame> avatar_;
};

// The part of a name the screens show: up to the first "_", cut to a bound
// on a character boundary.
std::string shownName(const std::string& username, std::size_t maxBytes);

}  // namespace screens::lobby::invite
