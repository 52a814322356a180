// Reads a server time in seconds from a reply's data: a whole number, or a
// text that is one, within the 32-bit range the clock keeps. Anything else is
// refused so that a bad reply never resets the clock.
#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace online::commands {

std::optional<std::int32_t> serverSeconds(const nlohmann::json& data);

}  // namespace online::commands
