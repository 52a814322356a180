// The six display layers, bottom to top, with the names of the classic
// container and of its GPU twin. Panels are placed by the layer flags; the
// names are how commands and the panel manager fetch the containers.
#pragma once

#include <array>
#include <string_view>

namespace frame::core {

struct DisplayLayer {
    std::string_view classicName;
    std::string_view gpuName;
};

inline constexpr std::array<DisplayLayer, 6> DISPLAY_LAYERS{{
    {"panelsContainer", "GPU_panelsContainer"},
    {"hudContainer", "GPU_hudContainer"},
    {"dragDropContainer", "GPU_dragDropContainer"},
    {"topContainer", "GPU_topContainer"},
    {"topContainer2", "GPU_topContainer2"},
    {"tooltipContainer", "GPU_tooltipContainer"},
}};

}  // namespace frame::core
