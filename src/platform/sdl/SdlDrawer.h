// Draws a frame's primitives with an SDL renderer: uploads texture sources
// once per version, replays render textures into render targets, and
// rasterises text lines with SDL_ttf, drawing text filters as offset or
// spread copies under the text. Shared by the window and the offscreen
// renderer.
//
// The renderer's copy of a picture is the only one kept: once a picture
// read from a file is uploaded its decoded pixels are let go (at the end of
// the frame, so several uploads of one frame share a decode), an upload that
// a frame does not draw is dropped at its end, and either comes back from
// the file when it is drawn again. Of a picture read from a file, and of a
// colour-matrix variant, only the regions drawn are uploaded (an atlas costs
// the pieces of it on screen), until the picture has been read often enough
// that a whole upload is the cheaper choice.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gpu/Renderer.h"
#include "platform/sdl/FontLibrary.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::gpu {
struct TextLayout;
}

namespace platform::sdl {

class SdlDrawer {
public:
    // A picture read from a file is uploaded in the pieces drawn of it until
    // it has been read this many times, then whole.
    static constexpr std::uint32_t PIECEWISE_READS = 3;

    SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // A drawn stage smaller than this share of the whole is redrawn alone.
    static constexpr float PARTIAL_SHARE = 0.5f;

    // Clears the output and draws the frame scaled to fit it, centred. When
    // the output keeps its pixels between frames, only the part where the
    // frame differs from the last one drawn is cleared and drawn again.
    void draw(const gpu::Frame& frame, int outputWidth, int outputHeight);
    // Whether the output still holds the last frame when the next is drawn
    // (a software renderer's window surface does; a GPU's back buffer need not).
    void setOutputKept(bool kept) { outputKept_ = kept; }
    // The next frame is drawn whole (the window was exposed or resized).
    void invalidate() { previous_.clear(); }
    // The output pixels the last frame drew: all of them, or the changed part.
    std::uint64_t lastDrawnPixels() const { return lastDrawnPixels_; }
    // Forgets every uploaded texture (after the renderer lost them).
    void releaseAll();
    size_t cachedTextures() const { return textures_.size(); }
    // Bytes of pixels the renderer holds for uploaded textures and render targets.
    size_t uploadedBytes() const;
    size_t cachedTexts() const { return texts_.size(); }

private:
    struct Uploaded {
        std::weak_ptr<gpu::TextureSource> owner;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    // A source, the colour matrix of a variant (0: none) and, for a variant,
    // the region of the source it holds.
    struct Key {
        const gpu::TextureSource* source = nullptr;
        std::uint64_t matrix = 0;
        int x = 0, y = 0, width = 0, height = 0;
        auto operator<=>(const Key&) const = default;
    };
    // An uploaded texture and where the source's pixel (0, 0) lies in it.
    struct Placed {
        SDL_Texture* texture = nullptr;
        float originX = 0;
        float originY = 0;
    };
    struct TextRaster {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    struct View {
        float scale = 1;
        float offsetX = 0;
        float offsetY = 0;
    };

    // A command of the last frame drawn, with its texture's version then.
    struct Drawn {
        gpu::DrawCommand command;
        std::uint64_t textureVersion = 0;
    };
    // The stage area where the frame differs from the last one drawn; none
    // when the whole must be drawn.
    std::optional<gpu::Rectangle> changedArea(const gpu::Frame& frame, int outputWidth,
                                              int outputHeight) const;
    void remember(const gpu::Frame& frame, int outputWidth, int outputHeight);

    void prepareTargets(const std::vector<gpu::DrawCommand>& commands, int depth);
    void drawCommands(const std::vector<gpu::DrawCommand>& commands, const View& view);
    void drawQuad(const gpu::DrawCommand& command, const View& view);
    void drawTexture(const gpu::DrawCommand& command, const View& view);
    // Narrows source and dest to the part the command's clip lets through;
    // false when none does.
    static bool visiblePart(const gpu::DrawCommand& command, gpu::Rectangle& source,
                            gpu::Rectangle& dest);
    void drawText(const gpu::DrawCommand& command, const View& view);
    void drawTextured(SDL_Texture* texture, const gpu::Rectangle& source,
                      const gpu::Rectangle& dest, const gpu::Matrix& transform, std::uint32_t argb,
                      const View& view);
    void applyClip(const std::optional<gpu::Rectangle>& clip, const View& view);
    Placed textureFor(const std::shared_ptr<gpu::TextureSource>& source,
                      const std::optional<gpu::ColorMatrix>& matrix, const gpu::Rectangle& region);
    SDL_Texture* upload(const gpu::TextureSource& source,
                        const std::optional<gpu::ColorMatrix>& matrix, const Key& key);
    // At the end of a frame: drops the uploads it did not draw and lets the
    // decoded pixels of the sources kept go.
    void dropUnused();
    const TextRaster* rasterFor(const gpu::TextLayout& layout, const std::string& line,
                                int pixelSize);
    void trimTextCache();

    SDL_Renderer* renderer_;  // non-owning
    std::shared_ptr<FontLibrary> fonts_;
    std::map<Key, Uploaded> textures_;
    std::unordered_map<std::string, TextRaster> texts_;
    std::uint64_t frameNumber_ = 0;
    bool outputKept_ = false;
    std::vector<Drawn> previous_;
    int previousWidth_ = 0;
    int previousHeight_ = 0;
    float previousStageWidth_ = 0;
    float previousStageHeight_ = 0;
    std::uint32_t previousClear_ = 0;
    // The output rectangle this frame is limited to while it draws the stage.
    std::optional<SDL_Rect> damage_;
    std::uint64_t lastDrawnPixels_ = 0;
};

}  // namespace platform::sdl
