#include "platform/gpu/TextureSource.h"

#include "platform/gpu/DrawCommand.h"

namespace platform::gpu {

namespace {
std::uint64_t generation = 1;
}

TextureSource::TextureSource(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    if (pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    }
    ++generation;
}

std::shared_ptr<TextureSource> TextureSource::makeRenderTarget(int width, int height) {
    auto source = std::make_shared<TextureSource>(0, 0, std::vector<std::uint32_t>{});
    source->width_ = width;
    source->height_ = height;
    source->renderTarget_ = true;
    source->commands_ = std::make_shared<std::vector<DrawCommand>>();
    return source;
}

void TextureSource::replacePixels(int width, int height, std::vector<std::uint32_t> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    if (pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    }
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

}  // namespace platform::gpu
