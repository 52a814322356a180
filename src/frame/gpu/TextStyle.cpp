#include "frame/gpu/TextStyle.h"

#include "frame/gpu/NativeFilter.h"
#include "platform/gpu/TextField.h"

namespace frame::gpu {

namespace {
template <typename T>
void take(const nlohmann::json& object, const char* key, T& field) {
    auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean())
            field = found->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (found->is_string())
            field = found->get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
        if (found->is_number())
            field = static_cast<T>(found->get<double>());
    } else {
        if (found->is_number())
            field = found->get<double>();
    }
}

platform::gpu::HAlign hAlignOf(const std::string& text, platform::gpu::HAlign fallback) {
    if (text == "left")
        return platform::gpu::HAlign::Left;
    if (text == "right")
        return platform::gpu::HAlign::Right;
    if (text == "center")
        return platform::gpu::HAlign::Center;
    return fallback;
}
platform::gpu::VAlign vAlignOf(const std::string& text, platform::gpu::VAlign fallback) {
    if (text == "top")
        return platform::gpu::VAlign::Top;
    if (text == "bottom")
        return platform::gpu::VAlign::Bottom;
    if (text == "center")
        return platform::gpu::VAlign::Center;
    return fallback;
}
}  // namespace

TextStyle::TextStyle(const nlohmann::json& style, const nlohmann::json& base) {
    copyFrom(base);
    copyFrom(style);
}

void TextStyle::copyFrom(const nlohmann::json& o) {
    if (!o.is_object()) {
        return;
    }
    take(o, "font", font);
    take(o, "size", size);
    take(o, "color", color);
    take(o, "alpha", alpha);
    take(o, "bold", bold);
    take(o, "italic", italic);
    take(o, "underline", underline);
    take(o, "hAlign", hAlign);
    take(o, "vAlign", vAlign);
    take(o, "kerning", kerning);
    take(o, "letterSpacing", letterSpacing);
    take(o, "leading", leading);
    take(o, "autoScale", autoScale);
    take(o, "border", border);
    take(o, "x", x);
    take(o, "y", y);
    take(o, "width", width);
    take(o, "height", height);
    auto offsetsField = o.find("offsets");
    if (offsetsField != o.end() && offsetsField->is_object()) {
        platform::gpu::Point point;
        point.x = offsetsField->value("x", 0.0f);
        point.y = offsetsField->value("y", 0.0f);
        offsets = point;
    }
    take(o, "glowColor", glowColor);
    take(o, "glowAlpha", glowAlpha);
    take(o, "glowBlur", glowBlur);
    take(o, "glowStrength", glowStrength);
    take(o, "glowQuality", glowQuality);
    take(o, "shadowAngle", shadowAngle);
    take(o, "shadowDistance", shadowDistance);
    take(o, "shadowColor", shadowColor);
    take(o, "shadowAlpha", shadowAlpha);
    take(o, "shadowBlur", shadowBlur);
    take(o, "shadowStrength", shadowStrength);
    take(o, "shadowQuality", shadowQuality);
}

TextStyle TextStyle::createStyle(const std::string& font, double size, std::uint32_t color,
                                 const nlohmann::json& effects, const std::string& hAlign,
                                 bool bold, std::optional<platform::gpu::Rectangle> box,
                                 std::optional<platform::gpu::Point> offsets, double alpha,
                                 double letterSpacing, double leading) {
    TextStyle style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.hAlign = hAlign;
    style.bold = bold;
    style.alpha = alpha;
    style.letterSpacing = letterSpacing;
    style.leading = leading;
    style.offsets = offsets;
    if (effects.is_object()) {
        take(effects, "glowColor", style.glowColor);
        take(effects, "glowAlpha", style.glowAlpha);
        take(effects, "glowBlur", style.glowBlur);
        take(effects, "glowStrength", style.glowStrength);
        take(effects, "glowQuality", style.glowQuality);
        take(effects, "shadowAngle", style.shadowAngle);
        take(effects, "shadowDistance", style.shadowDistance);
        take(effects, "shadowColor", style.shadowColor);
        take(effects, "shadowAlpha", style.shadowAlpha);
        take(effects, "shadowBlur", style.shadowBlur);
        take(effects, "shadowStrength", style.shadowStrength);
        take(effects, "shadowQuality", style.shadowQuality);
    }
    if (box) {
        style.x = static_cast<int>(box->x);
        style.y = static_cast<int>(box->y);
        style.width = static_cast<int>(box->width);
        style.height = static_cast<int>(box->height);
    }
    return style;
}

void TextStyle::applyStyle(platform::gpu::TextField& field, const TextStyle& style) {
    if (!style.font.empty()) {
        field.setFontName(style.font);
    }
    field.setFontSize(static_cast<float>(style.size));
    field.setColor(style.color);
    field.setAlpha(static_cast<float>(style.alpha));
    field.setBold(style.bold);
    if (!style.hAlign.empty()) {
        field.setHAlign(hAlignOf(style.hAlign, field.hAlign()));
    }
    if (!style.vAlign.empty()) {
        field.setVAlign(vAlignOf(style.vAlign, field.vAlign()));
    }
    field.setAutoScale(style.autoScale);
    NativeFilters filters;
    if (style.glowStrength != 0) {
        filters.push_back(NativeFilter::glow(
            style.glowColor, static_cast<float>(style.glowAlpha),
            static_cast<float>(style.glowBlur), static_cast<float>(style.glowBlur),
            static_cast<float>(style.glowStrength), style.glowQuality));
    }
    if (style.shadowStrength != 0) {
        filters.push_back(NativeFilter::dropShadow(
            static_cast<float>(style.shadowDistance), static_cast<float>(style.shadowAngle),
            style.shadowColor, static_cast<float>(style.shadowAlpha),
            static_cast<float>(style.shadowBlur), static_cast<float>(style.shadowBlur),
            static_cast<float>(style.shadowStrength), style.shadowQuality));
    }
    if (!filters.empty()) {
        field.setFilters(toTextFilters(filters));
    }
    field.setX(static_cast<float>(style.x));
    field.setY(static_cast<float>(style.y));
    field.setWidth(static_cast<float>(style.width));
    field.setHeight(static_cast<float>(style.height));
    if (style.offsets) {
        field.setX(field.x() + style.offsets->x);
        field.setY(field.y() + style.offsets->y);
    }
}

nlohmann::json TextStyle::toObject() const {
    nlohmann::json o = {
        {"font", font},
        {"size", size},
        {"color", color},
        {"alpha", alpha},
        {"bold", bold},
        {"italic", italic},
        {"underline", underline},
        {"hAlign", hAlign},
        {"vAlign", vAlign},
        {"kerning", kerning},
        {"letterSpacing", letterSpacing},
        {"leading", leading},
        {"autoScale", autoScale},
        {"border", border},
        {"x", x},
        {"y", y},
        {"width", width},
        {"height", height},
        {"offsets", nullptr},
        {"glowColor", glowColor},
        {"glowAlpha", glowAlpha},
        {"glowBlur", glowBlur},
        {"glowStrength", glowStrength},
        {"glowQuality", glowQuality},
        {"shadowAngle", shadowAngle},
        {"shadowDistance", shadowDistance},
        {"shadowColor", shadowColor},
        {"shadowAlpha", shadowAlpha},
        {"shadowBlur", shadowBlur},
        {"shadowStrength", shadowStrength},
        {"shadowQuality", shadowQuality},
    };
    if (offsets) {
        o["offsets"] = {{"x", offsets->x}, {"y", offsets->y}};
    }
    return o;
}

}  // namespace frame::gpu
