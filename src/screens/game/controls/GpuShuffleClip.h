// The shuffle indicator near the opponent's foundations: the word of
// "shuffling" and two tiny card backs of the current saloon that keep
// swapping places, in pairs 0.2 s apart with 2 s between pairs. It is made
// transparent; the table controls fade it in now and then. While it is
// transparent its swaps keep their time without moving the cards.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/Container.h"
#include "platform/tween/Owner.h"

namespace platform::gpu {
class TextField;
}

namespace screens::game::controls {

class GpuShuffleClip : public platform::gpu::Container {
public:
    static constexpr float LEFT_X = 155;
    static constexpr float RIGHT_X = 175;
    // The left card's hop up and its hop down each take HOP_SECONDS, inside
    // the right card's slide; swaps come in pairs SHORT_PAUSE_SECONDS apart.
    static constexpr double HOP_SECONDS = 0.2;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double SHORT_PAUSE_SECONDS = 0.2;
    static constexpr double LONG_PAUSE_SECONDS = 2;

    explicit GpuShuffleClip(std::string saloonId);
    ~GpuShuffleClip() override;

    // The frame of the "GameShuffle" textures for a saloon id: its number
    // minus one, kept inside the frames there are (0 for an unknown id).
    static std::size_t backFrame(const std::string& saloonId, std::size_t frames);

    platform::gpu::Container* cardLeft() const { return cardLeft_.get(); }
    platform::gpu::Container* cardRight() const { return cardRight_.get(); }
    platform::gpu::TextField* label() const { return label_.get(); }
    void destroy();

private:
    void swap(bool isLong);

    std::string saloonId_;
    platform::tween::Owner owner_;
    std::shared_ptr<platform::gpu::TextField> label_;
    std::shared_ptr<platform::gpu::Container> cardLeft_;
    std::shared_ptr<platform::gpu::Container> cardRight_;
};

}  // namespace screens::game::controls
