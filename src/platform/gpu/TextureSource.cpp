/*
 * Keeps the pixels or drawing commands behind textures and tracks when they change. A source with
 * a reader moves between two states: pixels() decodes and holds, releasePixels() lets go. Content
 * changes go through touch(), which raises both this source's version and the generation shared by
 * all sources, while decoding and releasing leave both alone because the picture stays the same.
 */
#include "platform/gpu/TextureSource.h"

#include "platform/debug/Log.h"
#include "platform/gpu/DrawCommand.h"

namespace platform::gpu {

namespace {
std::uint64_t generation = 1;
std::uint64_t reads = 0;

size_t area(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}
}  // namespace

TextureSource::TextureSource(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // A buffer of the wrong length is replaced by transparent pixels, so the length matches width
    // times height.
    if (pixels_.size() != area(width_, height_)) {
        pixels_.assign(area(width_, height_), 0);
    }
    ++generation;
}

std::shared_ptr<TextureSource> TextureSource::makeRenderTarget(int width, int height) {
    // Built at 0 by 0 so that the constructor allocates no pixels; the real size is set
    // afterwards.
    auto source = std::make_shared<TextureSource>(0, 0, std::vector<std::uint32_t>{});
    source->width_ = width;
    source->height_ = height;
    source->renderTarget_ = true;
    source->commands_ = std::make_shared<std::vector<DrawCommand>>();
    return source;
}

std::shared_ptr<TextureSource> TextureSource::fromFile(int width, int height, std::string origin,
                                                       Reader read) {
    auto source = std::make_shared<TextureSource>(0, 0, std::vector<std::uint32_t>{});
    source->width_ = width;
    source->height_ = height;
    source->origin_ = std::move(origin);
    source->read_ = std::move(read);
    return source;
}

const std::vector<std::uint32_t>& TextureSource::pixels() const {
    if (!read_ || pixelsHeld_ || readFailed_) {
        return pixels_;
    }
    ++reads;
    ++readCount_;
    std::shared_ptr<TextureSource> fresh = read_();
    // The fresh source's buffer is read directly, not through pixels(), so the reader must return
    // one that is already decoded. Another size is refused because callers already rely on the
    // size given up front.
    if (!fresh || fresh->width_ != width_ || fresh->height_ != height_ ||
        fresh->pixels_.size() != area(width_, height_)) {
        debug::Log::warn(
            "gpu", "could not read the pixels of " + origin_ + (fresh ? ": its size changed" : ""));
        readFailed_ = true;
        return pixels_;
    }
    // Takes over the decoded buffer without copying it.
    pixels_.swap(fresh->pixels_);
    pixelsHeld_ = true;
    return pixels_;
}

void TextureSource::keepReader(std::string origin, Reader read) {
    if (renderTarget_ || !read) {
        return;
    }
    origin_ = std::move(origin);
    read_ = std::move(read);
    // The pixels in memory now count as held, which lets releasePixels() drop them. The version
    // stays, since the content has not changed.
    pixelsHeld_ = true;
    readFailed_ = false;
}

void TextureSource::replacePixels(int width, int height, std::vector<std::uint32_t> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    if (pixels_.size() != area(width_, height_)) {
        pixels_.assign(area(width_, height_), 0);
    }
    // The old reader has to go: with it, a later release and decode would bring the former picture
    // back over these pixels.
    read_ = nullptr;
    origin_.clear();
    pixelsHeld_ = false;
    readFailed_ = false;
    touch();
}

void TextureSource::releasePixels() {
    if (read_ && pixelsHeld_) {
        // swap, not clear: the buffer itself goes back to the system.
        std::vector<std::uint32_t>().swap(pixels_);
        pixelsHeld_ = false;
    }
}

void TextureSource::reload() {
    if (!read_) {
        return;
    }
    // Nothing is decoded here; the next pixels() call reads again, even after an earlier failure.
    std::vector<std::uint32_t>().swap(pixels_);
    pixelsHeld_ = false;
    readFailed_ = false;
    touch();
}

const std::vector<DrawCommand>& TextureSource::commands() const {
    static const std::vector<DrawCommand> none;
    return commands_ ? *commands_ : none;
}

void TextureSource::appendCommands(std::vector<DrawCommand> commands) {
    if (!commands_) {
        return;
    }
    for (auto& command : commands) {
        commands_->push_back(std::move(command));
    }
    touch();
}

void TextureSource::clearCommands() {
    if (commands_) {
        commands_->clear();
        touch();
    }
}

void TextureSource::touch() {
    ++version_;
    ++generation;
}

std::uint64_t TextureSource::contentGeneration() {
    return generation;
}

std::uint64_t TextureSource::fileReads() {
    return reads;
}

}  // namespace platform::gpu
