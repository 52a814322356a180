// What a view is given to show: a plain text, shown unchanged, or a key with
// placeholder values (and optionally a colour), shown as the key's
// translation. A keyed field keeps its key and values so it can be
// translated again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform::gpu {
class TextField;
}

namespace ui::gpu {

struct TextContent {
    std::string text;
    std::string key;
    std::map<std::string, std::string> params;
    std::optional<std::uint32_t> color;
    bool keyed = false;

    static TextContent plain(std::string text);
    static TextContent ofKey(std::string key, std::map<std::string, std::string> params = {},
                             std::optional<std::uint32_t> color = std::nullopt);
    // A string is plain text; an object with a string "key" is keyed, its
    // "params" values taken as texts; anything else is an empty text.
    static TextContent fromJson(const nlohmann::json& value);

    bool empty() const { return keyed ? key.empty() : text.empty(); }
    // The text to show now.
    std::string resolve() const;
    // Shows the text in the field and remembers its key and values there.
    void applyTo(platform::gpu::TextField& field) const;
};

}  // namespace ui::gpu
