#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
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

std::shared_ptr<gpu::TextureSource> SdlImageDecoder::decodeBytes(const std::string& bytes) {
    auto source = decodeDownload(bytes);
    if (source) {
        // Decoded once to know the bytes are a whole picture, then only the
        // bytes are kept: they are a fraction of the pixels, and a download
        // is often shown later or never (promotion pictures). The pixels come
        // back when the picture is drawn and go again once the renderer
        // holds its copy, as a file's do.
        source->keepReader("downloaded picture", [encoded = std::make_shared<const std::string>(
                                                      bytes)] { return decodeDownload(*encoded); });
        source->releasePixels();
    }
    return source;
}

std::shared_ptr<gpu::TextureSource> SdlImageDecoder::decodeDownload(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return nullptr;
    }
    const std::optional<Size> size = assets::PictureHeader::sizeOf(bytes);
    if (!size || size->width > MAX_DOWNLOAD_SIDE || size->height > MAX_DOWNLOAD_SIDE) {
        return nullptr;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (memory == nullptr) {
        return nullptr;
    }
    // Read only as the two formats a picture address may hold, whatever the
    // bytes claim to be.
    SDL_Surface* surface = nullptr;
    if (IMG_isPNG(memory) != 0) {
        surface = IMG_LoadTyped_RW(memory, 0, "PNG");
    } else if (IMG_isJPG(memory) != 0) {
        surface = IMG_LoadTyped_RW(memory, 0, "JPG");
    }
    SDL_RWclose(memory);
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->w > MAX_DOWNLOAD_SIDE || surface->h > MAX_DOWNLOAD_SIDE) {
        SDL_FreeSurface(surface);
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
    std::vector<std::uint32_t> pixels(static_cast<size_t>(surface->w) *
                                      static_cast<size_t>(surface->h));
    // Straight into the pixels: a converted surface in between would be one
    // more full copy of the picture at the moment memory peaks.
    SDL_LockSurface(surface);
    int converted = surface->format->palette == nullptr
                        ? SDL_ConvertPixels(surface->w, surface->h, surface->format->format,
                                            surface->pixels, surface->pitch,
                                            SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface->w * 4)
                        : -1;
    SDL_UnlockSurface(surface);
    if (converted != 0) {
        // Palettes and the like go through a converted surface.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb == nullptr) {
            return nullptr;
        }
        SDL_LockSurface(argb);
        for (int row = 0; row < argb->h; ++row) {
            std::memcpy(pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(argb->w),
                        static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch,
                        static_cast<size_t>(argb->w) * 4);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    return std::make_shared<gpu::TextureSource>(surface->w, surface->h, std::move(pixels));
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
