// The pixels behind one or more textures: a decoded picture, a solid colour or
// the target of a render texture. Backends upload it and re-upload whenever
// its version changes; pixels stay in memory so a lost GPU context can be
// rebuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/DrawCommand.h"

namespace platform::gpu {

class TextureSource {
public:
    // Pixels are 0xAARRGGBB, row by row, not premultiplied.
    TextureSource(int width, int height, std::vector<std::uint32_t> pixels);
    // An empty render target of this size.
    static std::shared_ptr<TextureSource> makeRenderTarget(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    bool isRenderTarget() const { return renderTarget_; }
    std::uint64_t version() const { return version_; }
    // Replaces the pixels (a reload after a lost context, for instance).
    void replacePixels(int width, int height, std::vector<std::uint32_t> pixels);

    // What a render target holds: drawing commands replayed by the backend.
    const std::vector<DrawCommand>& commands() const;
    void appendCommands(std::vector<DrawCommand> commands);
    void clearCommands();

    // Where the pixels came from (a file path), for reloading; empty if made in code.
    const std::string& origin() const { return origin_; }
    void setOrigin(std::string origin) { origin_ = std::move(origin); }

    // Rises whenever any texture's content changes, so a stage knows to redraw.
    static std::uint64_t contentGeneration();

private:
    void touch();

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    bool renderTarget_ = false;
    std::uint64_t version_ = 1;
    std::string origin_;
    std::shared_ptr<std::vector<DrawCommand>> commands_;
};

}  // namespace platform::gpu
