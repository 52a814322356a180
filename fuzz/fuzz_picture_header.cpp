// The size read from the first bytes of a PNG or JPEG file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto found = platform::assets::PictureHeader::sizeOf(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (found && (found->width <= 0 || found->height <= 0)) {
        __builtin_trap();
    }
    return 0;
}
