/*
 * Describes a text as literal or keyed and resolves it when it is shown, not when it is built. The
 * same spec can therefore give another text once the dictionary in UiContext has changed.
 * fromJson() sorts incoming data into the two kinds, and applyTo() writes the result to a field.
 */
#include "ui/gpu/TextSpec.h"

#include <nlohmann/json.hpp>

#include "platform/gpu/TextField.h"
#include "ui/gpu/UiContext.h"

namespace ui::gpu {

TextSpec TextSpec::plain(std::string text) {
    TextSpec spec;
    spec.text = std::move(text);
    return spec;
}

TextSpec TextSpec::ofKey(std::string key, std::map<std::string, std::string> params,
                         std::optional<std::uint32_t> color) {
    TextSpec spec;
    spec.key = std::move(key);
    spec.params = std::move(params);
    spec.color = color;
    spec.keyed = true;
    return spec;
}

// A missing key, or one that is not a string, ends in an empty plain text, whatever else the
// object holds.
TextSpec TextSpec::fromJson(const nlohmann::json& value) {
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
            // dump() would put quotes round a string, so strings are taken directly; a number such
            // as 12 becomes "12".
            params[name] = param.is_string() ? param.get<std::string>() : param.dump();
        }
    }
    std::optional<std::uint32_t> color;
    auto colorValue = value.find("color");
    // Other kinds of value are ignored, and the text is still keyed, just without a colour.
    if (colorValue != value.end() && colorValue->is_number_unsigned()) {
        color = colorValue->get<std::uint32_t>();
    }
    return ofKey(key->get<std::string>(), std::move(params), color);
}

std::string TextSpec::resolve() const {
    return keyed ? UiContext::translate(key, params) : text;
}

// A keyed field also gets the key and values, which UiContext::retranslate() reads later; color is
// left to the caller.
void TextSpec::applyTo(platform::gpu::TextField& field) const {
    if (keyed) {
        field.setKey(key);
        field.setParams(params);
    }
    field.setText(resolve());
}

}  // namespace ui::gpu
