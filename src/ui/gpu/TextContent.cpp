/*
 * Holds a text to show, either literal or as a translation key with its values, and puts it into a
 * text field. plain(), ofKey() and fromJson() build it; the keyed flag they leave decides whether
 * resolve() asks UiContext or returns the text as it is.
 */
#include "ui/gpu/TextContent.h"

#include <nlohmann/json.hpp>

#include "platform/gpu/TextField.h"
#include "ui/gpu/UiContext.h"

namespace ui::gpu {

TextContent TextContent::plain(std::string text) {
    TextContent spec;
    spec.text = std::move(text);
    return spec;
}

TextContent TextContent::ofKey(std::string key, std::map<std::string, std::string> params,
                               std::optional<std::uint32_t> color) {
    TextContent spec;
    spec.key = std::move(key);
    spec.params = std::move(params);
    spec.color = color;
    spec.keyed = true;
    return spec;
}

// Malformed input gives an empty plain text rather than an error, so a view can pass on what it
// was sent.
TextContent TextContent::fromJson(const nlohmann::json& value) {
    if (value.is_string()) {
        return plain(value.get<std::string>());
    }
    if (!value.is_object()) {
        return plain("");
    }
    auto key = value.find("key");
    if (key == value.end() || !key->is_string()) {
        return plain("");
    }
    std::map<std::string, std::string> params;
    auto found = value.find("params");
    if (found != value.end() && found->is_object()) {
        for (const auto& [name, param] : found->items()) {
            // Values that are not strings are written as JSON: 5 becomes "5" and true becomes
            // "true".
            params[name] = param.is_string() ? param.get<std::string>() : param.dump();
        }
    }
    std::optional<std::uint32_t> color;
    auto colorValue = value.find("color");
    // A negative number, a fraction or a string leaves the colour unset.
    if (colorValue != value.end() && colorValue->is_number_unsigned()) {
        color = colorValue->get<std::uint32_t>();
    }
    return ofKey(key->get<std::string>(), std::move(params), color);
}

std::string TextContent::resolve() const {
    return keyed ? UiContext::translate(key, params) : text;
}

// The key and values stay with the field so that UiContext::retranslate() can build its text
// again. The colour is not applied here; a caller that wants it reads color itself.
void TextContent::applyTo(platform::gpu::TextField& field) const {
    if (keyed) {
        field.setKey(key);
        field.setParams(params);
    }
    field.setText(resolve());
}

}  // namespace ui::gpu
