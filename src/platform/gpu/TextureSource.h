// The pixels behind one or more textures: a decoded picture, a solid colour or
// the target of a render texture. Backends upload it and re-upload whenever
// its version changes. A picture read from a file knows its size up front and
// decodes its pixels only when first asked for them; once a backend holds its
// own copy the decoded pixels are let go, and the file gives them back when
// they are wanted again (a lost GPU context, a colour-matrix variant). Pixels
// made in code have no file behind them and stay in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/DrawCommand.h"

namespace platform::gpu {

class TextureSource {
public:
    // Decodes the file behind a source again: a source of the same size, or
    // nullptr when the file cannot be read.
    using Reader = std::function<std::shared_ptr<TextureSource>()>;

    // Pixels are 0xAARRGGBB, row by row, not premultiplied.
    TextureSource(int width, int height, std::vector<std::uint32_t> pixels);
    // An empty render target of this size.
    static std::shared_ptr<TextureSource> makeRenderTarget(int width, int height);
    // A picture of this size whose pixels read decodes from origin when needed.
    static std::shared_ptr<TextureSource> fromFile(int width, int height, std::string origin,
                                                   Reader read);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, decoded first when they are not in memory; empty (and
    // logged once) when the file behind them cannot be read.
    const std::vector<std::uint32_t>& pixels() const;
    bool isRenderTarget() const { return renderTarget_; }
    std::uint64_t version() const { return version_; }
    // Ties pixels already in memory to where they can be decoded again (the
    // bytes of a download), so they are let go like those of a file.
    void keepReader(std::string origin, Reader read);
    // Replaces the pixels; the source is no longer tied to a file.
    void replacePixels(int width, int height, std::vector<std::uint32_t> pixels);

    // True when the pixels can be read again from a file.
    bool isReloadable() const { return static_cast<bool>(read_); }
    // How many times the pixels were read from the file.
    std::uint32_t readCount() const { return readCount_; }
    // True when the pixels are in memory now (always for pixels made in code).
    bool holdsPixels() const { return !read_ || pixelsHeld_; }
    // Lets the decoded pixels go when the file can give them back; the
    // version stays, so what a backend uploaded stays valid.
    void releasePixels();
    // Forgets the pixels and raises the version, so every backend uploads
    // again from the file (after a lost context).
    void reload();

    // What a render target holds: drawing commands replayed by the backend.
    const std::vector<DrawCommand>& commands() const;
    void appendCommands(std::vector<DrawCommand> commands);
    void clearCommands();

    // Where the pixels came from (a file path), for reloading; empty if made in code.
    const std::string& origin() const { return origin_; }

    // Rises whenever any texture's content changes, so a stage knows to redraw.
    static std::uint64_t contentGeneration();
    // How many times pictures were decoded from their files, for tests and
    // benchmarks that check nothing is decoded more often than needed.
    static std::uint64_t fileReads();

private:
    void touch();

    int width_;
    int height_;
    mutable std::vector<std::uint32_t> pixels_;
    bool renderTarget_ = false;
    std::uint64_t version_ = 1;
    std::string origin_;
    Reader read_;
    mutable bool pixelsHeld_ = false;
    mutable std::uint32_t readCount_ = 0;
    // A file that failed is not read again until the next reload.
    mutable bool readFailed_ = false;
    std::shared_ptr<std::vector<DrawCommand>> commands_;
};

}  // namespace platform::gpu
