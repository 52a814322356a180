// One seat of the tournament bracket: an empty background, then the
// entrant's frame, name and avatar once the screen fills it. A winner's
// content travels here from the seat it won from; the seat greys out when its
// entrant is beaten. It takes no touches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Handle.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby::tournament {

class GpuTourPlayer : public ui::gpu::GpuAbstractView {
public:
    static constexpr double MOVE_SECONDS = 0.75;
    static constexpr double MIN_MOVE_DELAY = 1;

    GpuTourPlayer(std::vector<platform::gpu::Texture> textures, bool isLast);

    // Fills the seat; symbol is "player" or "opp", direction "left" or "right".
    void init(const std::string& symbol, const std::string& direction,
              const ui::controls::AvatarUser& user, int medalId);
    // Shows this seat's content travelling from prevClip's place; the beaten
    // seat turns grey when it lands.
    void toNextRoundAnimation(GpuTourPlayer& prevClip, GpuTourPlayer& opponentClip, double delay);
    // Greys the seat after that many seconds (0: on the next frame).
    void setGreyOut(double seconds);
    void setLoader(bool on);

    bool isLast() const { return isLast_; }
    bool isFilled() const { return filled_; }
    bool isGrey() const { return grey_; }
    bool isLoading() const { return static_cast<bool>(loadClip_); }
    const std::string& symbol() const { return symbol_; }
    platform::gpu::Container& baseClip() const { return *baseClip_; }
    platform::gpu::Node& background() const { return *bg_; }
    platform::gpu::TextField* nameText() const { return name_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void applyGrey();

    std::vector<platform::gpu::Texture> textures_;
    bool isLast_;
    bool filled_ = false;
    bool grey_ = false;
    std::string symbol_;
    std::shared_ptr<platform::gpu::Node> bg_;
    std::shared_ptr<platform::gpu::Container> baseClip_;
    std::shared_ptr<platform::gpu::MovieClip> loadClip_;
    std::shared_ptr<platform::gpu::TextField> name_;
    std::shared_ptr<ui::controls::GpuAvatarGame> avaIcon_;
    platform::tween::Handle greying_;
    platform::tween::Handle moveStart_;
    platform::tween::Handle move_;
};

}  // namespace screens::lobby::tournament
