// A texture atlas descriptor over a small picture.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/TextureAtlas.h"
#include "platform/debug/Log.h"
#include "platform/gpu/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::debug::LogCapture* quiet = new platform::debug::LogCapture();
    quiet->clear();
    platform::gpu::Texture picture = platform::gpu::Texture::fromColor(256, 256, 0xFFFFFFFF);
    platform::assets::TextureAtlas::parse(
        picture, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
