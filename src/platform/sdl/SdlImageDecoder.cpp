#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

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

namespace {

int byteAt(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}
int bigEndian16(const std::string& bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

}  // namespace

std::pair<int, int> SdlImageDecoder::headerSize(const std::string& bytes) {
    static const std::string PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";
    if (bytes.size() >= 24 && bytes.compare(0, 8, PNG_SIGNATURE) == 0 &&
        bytes.compare(12, 4, "IHDR") == 0) {
        // 31-bit sizes; the top byte is checked so the shifts stay in range.
        if (byteAt(bytes, 16) > 0x7f || byteAt(bytes, 20) > 0x7f) {
            return {0, 0};
        }
        return {bigEndian16(bytes, 16) << 16 | bigEndian16(bytes, 18),
                bigEndian16(bytes, 20) << 16 | bigEndian16(bytes, 22)};
    }
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        return {0, 0};
    }
    // JPEG: walk the segments up to the first start of frame.
    std::size_t at = 2;
    while (at + 9 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return {0, 0};
        }
        const int marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            return {bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return {0, 0};
        }
        const int length = bigEndian16(bytes, at + 2);
        if (length < 2) {
            return {0, 0};
        }
        at += 2 + static_cast<std::size_t>(length);
    }
    return {0, 0};
}

std::shared_ptr<gpu::TextureSource> SdlImageDecoder::decodeBytes(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return nullptr;
    }
    const auto [width, height] = headerSize(bytes);
    if (width <= 0 || height <= 0 || width > MAX_DOWNLOAD_SIDE || height > MAX_DOWNLOAD_SIDE) {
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
