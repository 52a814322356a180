// A text style record: font, size, colour, alignment, box, offsets and the
// glow and shadow that applyStyle turns into filters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gpu/Point.h"
#include "platform/gpu/Rectangle.h"

namespace platform::gpu {
class TextField;
}

namespace frame::gpu {

class TextStyle {
public:
    std::string font = "Times New Roman";
    double size = 12;
    std::uint32_t color = 0;
    double alpha = 1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string hAlign = "center";
    std::string vAlign = "center";
    bool kerning = false;
    double letterSpacing = 0;
    double leading = 0;
    bool autoScale = true;
    bool border = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::optional<platform::gpu::Point> offsets;
    std::uint32_t glowColor = 0xFFFFFF;
    double glowAlpha = 1;
    double glowBlur = 3;
    double glowStrength = 0;
    int glowQuality = 1;
    double shadowAngle = 45;
    double shadowDistance = 2;
    std::uint32_t shadowColor = 0;
    double shadowAlpha = 1;
    double shadowBlur = 3;
    double shadowStrength = 0;
    int shadowQuality = 1;

    // Copies every member of base, then of style, that names a field; a
    // member of the wrong type is skipped.
    explicit TextStyle(const nlohmann::json& style = nullptr, const nlohmann::json& base = nullptr);

    // effects: supplies the twelve glow and shadow fields; box: x, y, width
    // and height.
    static TextStyle createStyle(const std::string& font, double size, std::uint32_t color,
                                 const nlohmann::json& effects = nullptr,
                                 const std::string& hAlign = "center", bool bold = false,
                                 std::optional<platform::gpu::Rectangle> box = std::nullopt,
                                 std::optional<platform::gpu::Point> offsets = std::nullopt,
                                 double alpha = 1, double letterSpacing = 0, double leading = 0);

    // Font, size, colour, alpha, boldness, alignment and auto-scale, the glow
    // and shadow filters (when their strength is not 0), then the box and the
    // offsets. Letter spacing and leading are not applied.
    static void applyStyle(platform::gpu::TextField& field, const TextStyle& style);

    nlohmann::json toObject() const;

private:
    void copyFrom(const nlohmann::json& object);
};

}  // namespace frame::gpu
