// The slot of the lobby's first-run hints: the tutorial overlay of the game
// screen lies on top of the lobby's GPU view, which lays it out again after
// every layout of its own and destroys it with itself.
#pragma once

#include "platform/gpu/Point.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby {

class TutorOverlay : public ui::gpu::GpuAbstractView {
public:
    // Stretches the overlay over the area of that size at that offset and
    // shows its current step again.
    virtual void redraw(platform::gpu::Point offset, platform::gpu::Point size) = 0;
};

}  // namespace screens::lobby
