// JSON text from the wire and from stored objects, then the conversions that
// read its members.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/codec/Convert.h"
#include "platform/codec/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::codec::Convert;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = platform::codec::Json::parse(text, {.maxBytes = 64 * 1024, .maxDepth = 64});
    if (!parsed) {
        return 0;
    }
    const nlohmann::json& value = parsed.value();
    (void)platform::codec::Json::stringify(value);
    const nlohmann::json& items = value.is_object() || value.is_array() ? value : nlohmann::json();
    for (const auto& item : items) {
        (void)Convert::real(item);
        (void)Convert::int32(item);
        (void)Convert::int64(item);
        (void)Convert::boolean(item);
        (void)Convert::flag(item);
        (void)Convert::text(item);
        (void)Convert::texts(item);
        (void)Convert::reals(item);
    }
    return 0;
}
