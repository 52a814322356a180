// The popup of the friend challenge panels and the surpassed-friend popup:
// an alert with one or two tournament avatars, an optional countdown and the
// coin stake row, placed 20 units below the alert's centre.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/vos/UserVO.h"
#include "platform/gpu/Point.h"
#include "ui/controls/GpuAvatarTour.h"
#include "ui/controls/GpuCountdown.h"
#include "ui/popup/GpuAlertView.h"

namespace screens::lobby::challenge {

struct AvatarEntry {
    ui::controls::AvatarUser user;
    std::string frame;
};

class GpuChallengeView : public ui::popup::GpuAlertView {
public:
    static constexpr float DEFAULT_AVATAR_Y = 65;

    GpuChallengeView(std::string design, ui::gpu::TextContent title,
                     std::optional<ui::gpu::TextContent> message = std::nullopt);

    // One avatar is centred; with two, the first ends 65 units left of the
    // centre and the second begins 65 units right of it.
    void initAvatars(const std::vector<AvatarEntry>& entries,
                     std::optional<platform::gpu::Point> position = std::nullopt);
    void initCountdown(std::uint32_t glowColor, platform::gpu::Point position);
    void updateCountdown(int time, int total);
    // The "coins" label, the coin icon and the stake in gold, centred at y.
    void initStake(std::int32_t stake, float y);
    // A picture centred between the avatars.
    void addCentred(const std::string& art, float y);

    const std::vector<std::shared_ptr<ui::controls::GpuAvatarTour>>& avatars() const {
        return avatars_;
    }
    ui::controls::GpuCountdown* countdown() const { return countdown_.get(); }
    std::uint32_t glowColor() const { return glowColor_; }
    platform::gpu::TextField* stakeText() const { return stakeText_.get(); }

    // The drawn body's rectangle in the popup's coordinates.
    platform::gpu::Rectangle bodyBounds() const;
    // The offset that puts the button row well under the drawn body.
    float buttonOffset() const;

    void redraw() override;
    void destroy(bool flag = false) override;

private:
    float centreX() const;

    std::vector<std::shared_ptr<ui::controls::GpuAvatarTour>> avatars_;
    std::shared_ptr<ui::controls::GpuCountdown> countdown_;
    std::shared_ptr<platform::gpu::TextField> stakeText_;
    std::uint32_t glowColor_ = 0;
};

// A name as the panels show it: the part before the first "_".
std::string firstName(const std::string& username);
// A user's record for an avatar that shares no picture with others: no id.
ui::controls::AvatarUser avatarRecord(const frame::vos::UserVO& user);

}  // namespace screens::lobby::challenge
