// The phases of a touch on the GPU tree. A mouse without a pressed button
// hovers.
#pragma once

namespace platform::gpu {

enum class TouchPhase { Began, Moved, Ended, Hover };

}  // namespace platform::gpu
