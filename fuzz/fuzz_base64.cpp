// Base64 text from outside: whatever decodes must encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/codec/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::codec::Base64;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = Base64::decode(text);
    if (decoded && Base64::encode(*decoded) != text) {
        std::abort();
    }
    (void)Base64::decode(Base64::encode(text));
    return 0;
}
