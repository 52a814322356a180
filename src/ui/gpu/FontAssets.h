// The embedded font and the text filter sets the views share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/TextField.h"
#include "platform/gpu/TextFilter.h"

namespace ui::gpu {

struct FontAssets {
    static constexpr const char* CPB = "";  // the embedded font, the renderer's default

    static std::vector<platform::gpu::TextFilter> alertMessageFilters();
    static std::vector<platform::gpu::TextFilter> simpleLabelFilters();
    static std::vector<platform::gpu::TextFilter> btnLabelFilters();
    static std::vector<platform::gpu::TextFilter> headersFilters();
    static std::vector<platform::gpu::TextFilter> dsBlackFilters();
    static std::vector<platform::gpu::TextFilter> rewardFilters();

    // A text field in the embedded font that shrinks its text to fit and
    // takes no touches.
    static std::shared_ptr<platform::gpu::TextField> createTextField(
        float width, float height, float size, std::uint32_t color,
        std::vector<platform::gpu::TextFilter> filters = {},
        platform::gpu::HAlign align = platform::gpu::HAlign::Center);
};

}  // namespace ui::gpu
