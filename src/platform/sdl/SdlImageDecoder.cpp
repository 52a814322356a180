#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/assets/PictureHeader.h"
#include "platform/debug/Log.h"

namespace platform::sdl {

std::shared_ptr<gpu::TextureSource> SdlImageDecoder::decodeFile(const std::filesystem::path& path) {
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (surface == nullptr) {
        debug::Log::warn("sdl", "cannot decode " + path.string() + ": " + IMG_GetError());
        return nullptr;
    }
    auto source = fromSurface(surface);
    SDL_FreeSurface(surface);
    return source;
}

std::optional<assets::ImageDecoder::Size> SdlImageDecoder::probeFile(
    const std::filesystem::path& path) {
    std::optional<Size> size = assets::PictureHeader::sizeOfFile(path);
    if (!size) {
        return ImageDecoder::probeFile(path);
    }
    if (size->width > MAX_SIDE || size->height > MAX_SIDE) {
        debug::Log::warn("sdl", "refused " + path.string() + ": larger than " +
                                    std::to_string(MAX_SIDE) + " pixels on a side");
        return std::nullopt;
    }
    return size;
}

std::shared_ptr<gpu::TextureSource> SdlImageDecoder::fromSurface(SDL_Surface* surface) {
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0 || surface->w > MAX_SIDE ||
        surface->h > MAX_SIDE) {
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        std::memcpy(pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(argb->w),
                    static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    auto source = std::make_shared<gpu::TextureSource>(argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return source;
}

bool SdlImageDecoder::savePng(const std::filesystem::path& path, int width, int height,
                              const std::vector<std::uint32_t>& argb) {
    if (argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform::sdl
