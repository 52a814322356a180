// The connecting group of the loading screens: a small looping animation on
// the animation clock and the fixed line beside it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/gpu/Container.h"
#include "platform/gpu/MovieClip.h"

namespace ui::loading {

struct ConnectingLine {
    // Where the line starts in the group; the animation sits at its origin.
    static constexpr float TEXT_X = 35;
    static constexpr float TEXT_Y = 2;

    std::shared_ptr<platform::gpu::Container> group;
    std::shared_ptr<platform::gpu::MovieClip> animation;  // null when the art is missing

    static ConnectingLine make(std::string_view framesPrefix);
    // Takes the animation off the clock and empties the group.
    void release();
};

}  // namespace ui::loading
