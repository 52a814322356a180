// The embedded bold display font, reachable through the two handles MPB and
// CPB (two instances of the same font), and the named filter presets that
// text fields draw under their text. The composition root registers both
// font names for FONT_FILE with the text renderer.
#pragma once

#include <string>

#include "frame/gpu/NativeFilter.h"

namespace frame::gpu {

struct EmbeddedFont {
    const char* fontName;
};

struct FontAssets {
    static constexpr EmbeddedFont MPB{"MPB"};
    static constexpr EmbeddedFont CPB{"CPB"};
    // Relative to the build's asset folder.
    static constexpr const char* FONT_FILE = "fonts/DejaVuSans.ttf";

    static const NativeFilters BTN_LABEL_FILTERS;
    static const NativeFilters DS_BLACK_FILTERS;
    static const NativeFilters DS_WHITE_FILTERS;
    static const NativeFilters REWARD_FILTERS;
    static const NativeFilters WIN_FILTERS;
    static const NativeFilters LOSE_FILTERS;
    static const NativeFilters HEADERS_FILTERS;
    static const NativeFilters SETTINGS_FILTERS;
    static const NativeFilters SIMPLE_LABEL_FILTERS;
    static const NativeFilters ALERT_MESSAGE_FILTERS;
};

}  // namespace frame::gpu
