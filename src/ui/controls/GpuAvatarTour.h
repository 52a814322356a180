// The tournament avatar: the tournament frame, and the player's name (the
// part before its first "_") added on top half a second after a picture has
// arrived. Nothing starts until setFrame picks the side.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/TextField.h"
#include "platform/tween/Owner.h"
#include "ui/controls/GpuAvatarGame.h"

namespace ui::controls {

class GpuAvatarTour : public GpuAvatarGame {
public:
    static constexpr const char* FRAME = "TournamentPlayerAvatar";

    GpuAvatarTour(AvatarUser user, std::uint32_t color = 0, int width = 50, int height = 50);

    void setFrame(const std::string& label);
    platform::gpu::TextField* nameText() const { return name_.get(); }
    static std::string shownName(const std::string& username);
    void destroy() override;

protected:
    void setReady() override;

private:
    std::string username_;
    std::shared_ptr<platform::gpu::TextField> name_;
    platform::tween::Owner owner_;
};

}  // namespace ui::controls
