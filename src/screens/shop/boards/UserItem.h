// One ranked row of a board list: background (the player's own row blue),
// rank, avatar with the country flag, the name up to its first "_", the
// metric's value with thousands separators, a medal on the first three
// rows, a frame around the player's row, and on social rows the online
// marker and the metric icon. Everything shown comes from the user given.
#pragma once

#include <memory>
#include <string>

#include "frame/vos/UserVO.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::boards {

class UserItem : public ui::gpu::GpuAbstractView {
public:
    UserItem(frame::vos::UserPtr user, int rank, std::string metric, int medal, bool showFrame,
             bool isPlayer, float width = 100, float height = 100, bool social = false);

    // The name as shown: up to the first "_".
    static std::string shownName(const std::string& username);
    // The value rounded up, digits grouped by three; not a number shows "0".
    static std::string shownValue(double value);
    // The avatar's record of a user: with the packaged anonymous picture in
    // place of a missing photo, since an avatar loads nothing for an empty
    // address.
    static ui::controls::AvatarUser avatarUserOf(const frame::vos::UserVO& user);

    void setSize(float width, float height);
    void destroy(bool flag = false) override;

    const frame::vos::UserPtr& user() const { return user_; }
    int rank() const { return rank_; }
    int medal() const { return medal_; }
    bool isPlayer() const { return isPlayer_; }
    bool hasFrame() const { return frame_ != nullptr; }
    const std::string& backgroundArt() const { return backgroundArt_; }
    // The online marker's frame (0 online, 1 not), -1 off social rows.
    int onlineFrame() const { return onlineFrame_; }
    int metricIconFrame() const { return metricIconFrame_; }
    platform::gpu::TextField* nameText() const { return name_.get(); }
    platform::gpu::TextField* valueText() const { return value_.get(); }
    platform::gpu::TextField* rankText() const { return rankText_.get(); }
    // Made when the row reaches the stage; none before or after destroy.
    ui::controls::GpuAvatarGame* avatar() const { return avatar_.get(); }

protected:
    void drawScreen() override;
    void layout();

    frame::vos::UserPtr user_;
    int rank_;
    std::string metric_;
    int medal_;
    bool showFrame_;
    bool isPlayer_;
    float width_;
    float height_;
    bool social_;
    std::shared_ptr<ui::controls::GpuAvatarGame> avatar_;

private:
    std::string backgroundArt_;
    int onlineFrame_ = -1;
    int metricIconFrame_ = -1;
    std::shared_ptr<platform::gpu::NineSliceImage> background_;
    std::shared_ptr<platform::gpu::NineSliceImage> frame_;
    std::shared_ptr<platform::gpu::TextField> rankText_;
    std::shared_ptr<platform::gpu::TextField> name_;
    std::shared_ptr<platform::gpu::TextField> value_;
    std::shared_ptr<platform::gpu::Image> medalImage_;
    std::shared_ptr<platform::gpu::Image> online_;
    std::shared_ptr<platform::gpu::Image> metricIcon_;
};

}  // namespace screens::shop::boards
