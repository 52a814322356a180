// Renders frames into memory with SDL's software renderer, without a window,
// for screenshot tests and benchmarks. The last frame can be read by pixel
// or written as PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/gpu/Renderer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlDrawer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform::sdl {

class OffscreenRenderer final : public gpu::Renderer {
public:
    // nullptr when the surface or the renderer cannot be made.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height,
                                                     std::shared_ptr<FontLibrary> fonts);
    ~OffscreenRenderer() override;

    void render(const gpu::Frame& frame) override;
    void releaseResources() override;

    int width() const;
    int height() const;
    // 0xAARRGGBB of a pixel of the last frame; 0 outside.
    std::uint32_t pixelAt(int x, int y) const;
    bool savePng(const std::filesystem::path& path) const;
    size_t framesDrawn() const { return frames_; }
    // The surface keeps its pixels: with this on, a frame redraws only the
    // part that differs from the last one, as the window's software renderer does.
    void setPartialRedraw(bool partial) { drawer_->setOutputKept(partial); }
    // The pixels the last frame cleared and drew again.
    std::uint64_t lastDrawnPixels() const { return drawer_->lastDrawnPixels(); }
    // Bytes of pixels held for uploaded textures.
    size_t uploadedBytes() const { return drawer_->uploadedBytes(); }

private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer,
                      std::shared_ptr<FontLibrary> fonts);

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
    size_t frames_ = 0;
};

}  // namespace platform::sdl
