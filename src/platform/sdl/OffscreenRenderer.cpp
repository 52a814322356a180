/*
 * Pairs a memory surface with a software renderer that draws straight into it, and leaves the
 * drawing of frames to an SdlDrawer. Creation hands both SDL objects to the new renderer, which
 * then owns them. Pixels and PNG files are read from the surface itself.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/debug/Log.h"

namespace platform::sdl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height,
                                                             std::shared_ptr<FontLibrary> fonts) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        debug::Log::error("sdl", std::string("offscreen surface failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        debug::Log::error("sdl", std::string("software renderer failed: ") + SDL_GetError());
        // No object owns the surface yet, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(
        new OffscreenRenderer(surface, renderer, std::move(fonts)));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer,
                                     std::shared_ptr<FontLibrary> fonts)
    : surface_(surface),
      renderer_(renderer),
      drawer_(std::make_unique<SdlDrawer>(renderer, std::move(fonts))) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The drawer goes first because its textures belong to the renderer, and the surface last
    // because the renderer draws into it.
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::render(const gpu::Frame& frame) {
    drawer_->draw(frame, surface_->w, surface_->h);
    SDL_RenderPresent(renderer_);
    ++frames_;
}

void OffscreenRenderer::releaseResources() {
    drawer_->releaseAll();
}

int OffscreenRenderer::width() const {
    return surface_->w;
}
int OffscreenRenderer::height() const {
    return surface_->h;
}

std::uint32_t OffscreenRenderer::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    // The pitch is in bytes and may exceed four times the width, so the row is found in bytes
    // before x counts whole pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool OffscreenRenderer::savePng(const std::filesystem::path& path) const {
    return IMG_SavePNG(surface_, path.string().c_str()) == 0;
}

}  // namespace platform::sdl
