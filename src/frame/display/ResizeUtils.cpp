/*
 * Turns native and screen sizes into the logical stage in two steps: compute works out the metrics
 * without touching any state, and apply stores them in the statics that the size, orientation and
 * centring helpers read. Until the first apply those statics are zero or empty.
 */
#include "frame/display/ResizeUtils.h"

#include <algorithm>

namespace frame::display {

platform::gpu::Rectangle ResizeUtils::size() {
    return {0, 0, static_cast<float>(STAGE_WIDTH), static_cast<float>(STAGE_HEIGHT)};
}

bool ResizeUtils::isPortrait() {
    return ASPECT == PORTRAIT;
}

std::string ResizeUtils::sizeName() {
    // A stage from compute is at least 768 long, so it gives "M" or "B"; the zero size before the
    // first resize gives "S".
    const int longer = std::max(STAGE_WIDTH, STAGE_HEIGHT);
    if (longer > 1000) {
        return "B";
    }
    return longer > 500 ? "M" : "S";
}

void ResizeUtils::byCenter(platform::gpu::Node* object, bool horizontally, bool vertically) {
    if (object == nullptr) {
        return;
    }
    if (horizontally) {
        object->setX((static_cast<float>(STAGE_WIDTH) - object->width()) / 2);
    }
    if (vertically) {
        object->setY((static_cast<float>(STAGE_HEIGHT) - object->height()) / 2);
    }
}

ResizeUtils::Metrics ResizeUtils::compute(int nativeWidth, int nativeHeight, int screenWidth,
                                          int screenHeight) {
    Metrics metrics;
    metrics.aspect = nativeWidth >= nativeHeight ? LANDSCAPE : PORTRAIT;
    // At least 1, so a zero screen size cannot cause a division by zero below.
    const int shortSide = std::max(1, std::min(screenWidth, screenHeight));
    const int longSide = std::max(shortSide, std::max(screenWidth, screenHeight));
    // Multiplied as long long so the product cannot overflow int. The division truncates: a 1080
    // by 1920 screen gives 768 * 1920 / 1080 = 1365.
    const int computed =
        static_cast<int>(static_cast<long long>(BASIC_WIDTH) * longSide / shortSide);
    if (metrics.aspect == PORTRAIT) {
        metrics.stageWidth = BASIC_WIDTH;
        metrics.stageHeight = computed;
        metrics.viewportWidth = shortSide;
        metrics.viewportHeight = longSide;
    } else {
        metrics.stageWidth = computed;
        metrics.stageHeight = BASIC_HEIGHT;
        metrics.viewportWidth = longSide;
        metrics.viewportHeight = shortSide;
    }
    return metrics;
}

void ResizeUtils::apply(const Metrics& metrics) {
    ASPECT = metrics.aspect;
    STAGE_WIDTH = metrics.stageWidth;
    STAGE_HEIGHT = metrics.stageHeight;
}

void ResizeUtils::reset() {
    STAGE_WIDTH = 0;
    STAGE_HEIGHT = 0;
    ASPECT.reset();
}

}  // namespace frame::display
