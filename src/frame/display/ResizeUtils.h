// The logical stage that every view reads: 768 units on the shorter side,
// the longer side in proportion to the screen. Set by the GPU display root
// after every resize.
#pragma once

#include <optional>
#include <string>

#include "platform/gpu/Node.h"
#include "platform/gpu/Rectangle.h"

namespace frame::display {

class ResizeUtils {
public:
    static constexpr int BASIC_WIDTH = 768;
    static constexpr int BASIC_HEIGHT = 768;
    static constexpr const char* PORTRAIT = "portrait";
    static constexpr const char* LANDSCAPE = "landscape";

    static inline int STAGE_WIDTH = 0;
    static inline int STAGE_HEIGHT = 0;
    // Empty until the first resize.
    static inline std::optional<std::string> ASPECT;

    static platform::gpu::Rectangle size();
    static bool isPortrait();
    // "B" when the longer side is over 1000, "M" over 500, else "S".
    static std::string sizeName();

    // Centres the object on the stage along the axes asked for.
    static void byCenter(platform::gpu::Node* object, bool horizontally = false,
                         bool vertically = false);

    // The outcome of one resize.
    struct Metrics {
        std::string aspect;
        int stageWidth = 0;
        int stageHeight = 0;
        // The whole screen in device pixels.
        int viewportWidth = 0;
        int viewportHeight = 0;
    };
    // The aspect from the native stage, the sizes from the full screen.
    static Metrics compute(int nativeWidth, int nativeHeight, int screenWidth, int screenHeight);
    static void apply(const Metrics& metrics);
    // Back to the state before the first resize; for tests.
    static void reset();
};

}  // namespace frame::display
