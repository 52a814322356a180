/*
 * Turns a JSON number or a text of at most 32 characters into whole seconds, and gives no value
 * for other types or out-of-range numbers.
 */
#include "online/commands/ServerTime.h"

#include <cmath>
#include <limits>

#include "platform/codec/Convert.h"

namespace online::commands {

std::optional<std::int32_t> serverSeconds(const nlohmann::json& data) {
    if (!data.is_number() && !data.is_string()) {
        return std::nullopt;
    }
    if (data.is_string() && data.get_ref<const std::string&>().size() > 32) {
        return std::nullopt;
    }
    const std::optional<double> value = platform::codec::Convert::toReal(data);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    // Cuts a fraction toward zero: 12.9 gives 12, and -12.9 gives -12.
    return static_cast<std::int32_t>(std::trunc(*value));
}

}  // namespace online::commands
