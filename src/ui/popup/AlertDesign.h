// The look of each alert key (design): body rectangle and background art,
// picture, mascots, extra header width and message layout. A key that is
// not in the table gets the default row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/Rectangle.h"

namespace ui::popup {

enum class MessageLayout { Alert, Bright, Plain };

struct PlacedArt {
    std::string name;  // texture name without "0000"
    float x = 0;
    float y = 0;
    float scale = 1;
};

struct AlertDesign {
    platform::gpu::Rectangle body{0, 0, 515, 310};
    std::string background = "UniverseAlertBg";
    std::vector<PlacedArt> pictures;  // none or one
    std::vector<PlacedArt> mascots;   // none, one or two
    float headerExtra = 0;
    bool hasHeader = true;
    MessageLayout message = MessageLayout::Plain;

    static const AlertDesign& forKey(std::string_view key);
};

}  // namespace ui::popup
