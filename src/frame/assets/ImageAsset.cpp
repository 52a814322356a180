/*
 * Holds a decoded picture and makes opaque, scaled copies of it. create builds the asset and calls
 * init; readData later puts the loaded item's image into resultData_, where picture and toSize
 * find it. toSize leaves the loaded picture alone: it draws a new bitmap, keeps one copy in sized_
 * and gives the caller another.
 */
#include "frame/assets/ImageAsset.h"

#include <algorithm>
#include <cmath>

namespace frame::assets {

using platform::gpu::TextureSource;

ImageAsset::ImageAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
                       AssetCallback callback)
    : Asset(context, std::move(name), mustLoad, std::move(url), std::move(callback),
            mustLoad ? MUST_LOAD_PRIORITY : PRIORITY) {}

std::shared_ptr<ImageAsset> ImageAsset::create(AssetContext context, std::string name,
                                               bool mustLoad, std::string url,
                                               AssetCallback callback) {
    // The constructor is protected, so std::make_shared could not reach it; init runs once the
    // shared_ptr owns the object.
    std::shared_ptr<ImageAsset> asset(
        new ImageAsset(context, std::move(name), mustLoad, std::move(url), std::move(callback)));
    asset->init({platform::loader::ItemType::Image, 0, TRIES});
    return asset;
}

void ImageAsset::readData(const platform::loader::LoaderItem& item) {
    resultData_ = item.content().image;
}

std::shared_ptr<TextureSource> ImageAsset::picture() const {
    // The pointer form of any_cast yields null for empty data instead of throwing, so callers get
    // nullptr before loading.
    const auto* picture = std::any_cast<std::shared_ptr<TextureSource>>(&resultData_);
    return picture != nullptr ? *picture : nullptr;
}

std::shared_ptr<TextureSource> ImageAsset::toSize(int width, int height) {
    auto source = picture();
    if (!source || source->width() <= 0 || source->height() <= 0) {
        return nullptr;
    }
    const double m = std::min(width, height);
    const double p = std::min(source->width(), source->height());
    if (!(m > 0)) {
        return nullptr;
    }
    // A box side of 50 against a picture side of 200 gives 50 / 50 + 0.1 = 1.1; 100 against 50
    // gives 2.1. Large pictures are therefore not shrunk.
    const double s = m / std::min(m, p) + 0.1;
    const int outW = static_cast<int>(s * source->width());
    const int outH = static_cast<int>(s * source->height());
    const double offsetX = (width - s * source->width()) / 2;
    const double offsetY = (height - s * source->height()) / 2;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(outW) * static_cast<size_t>(outH),
                                      0xFFFFFFFFu);
    const auto& in = source->pixels();
    for (int y = 0; y < outH; ++y) {
        // Maps the centre of an output row back to a source row; rows outside the picture keep the
        // white fill. With height 100, a picture 80 high and s = 2.1, offsetY is -34 and row 0
        // reads row 16.
        const int sy = static_cast<int>(std::floor((y + 0.5 - offsetY) / s));
        if (sy < 0 || sy >= source->height()) {
            continue;
        }
        for (int x = 0; x < outW; ++x) {
            const int sx = static_cast<int>(std::floor((x + 0.5 - offsetX) / s));
            if (sx < 0 || sx >= source->width()) {
                continue;
            }
            std::uint32_t pixel =
                in[static_cast<size_t>(sy) * static_cast<size_t>(source->width()) +
                   static_cast<size_t>(sx)];
            // Drawn over opaque white: the result has no transparency.
            const std::uint32_t a = pixel >> 24;
            // Alpha 255 keeps c, alpha 0 gives 255, and black at alpha 128 gives 127.
            auto blend = [a](std::uint32_t c) { return (c * a + 255 * (255 - a)) / 255; };
            pixels[static_cast<size_t>(y) * static_cast<size_t>(outW) + static_cast<size_t>(x)] =
                0xFF000000u | blend((pixel >> 16) & 0xFF) << 16 | blend((pixel >> 8) & 0xFF) << 8 |
                blend(pixel & 0xFF);
        }
    }
    // This copy has to come before the next line moves the pixels away.
    sized_ = std::make_shared<TextureSource>(outW, outH, pixels);
    return std::make_shared<TextureSource>(outW, outH, std::move(pixels));
}

void ImageAsset::destroy() {
    sized_.reset();
    Asset::destroy();
}

}  // namespace frame::assets
