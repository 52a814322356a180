#include "screens/shop/boards/PanelArt.h"

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "screens/shop/boards/ArtPixels.h"

namespace screens::shop::boards {

using platform::gpu::DrawCommand;
using platform::gpu::Rectangle;
using platform::gpu::RenderState;
using platform::gpu::TextureSource;

namespace {

// A kept centre and the art it was cut from: a key's address may name a new
// art once the old one is gone.
struct Kept {
    std::weak_ptr<TextureSource> art;
    std::weak_ptr<TextureSource> centre;
};

template <typename Key>
std::map<Key, Kept>& shared() {
    static std::map<Key, Kept> centres;
    return centres;
}

bool gone(const Kept& kept) {
    return kept.centre.expired() || kept.art.expired();
}

// Whether the source keeps its pixels and the rectangle lies on them.
bool inside(const TextureSource& source, int left, int top, int right, int bottom) {
    return left >= 0 && top >= 0 && right > left && bottom > top && right <= source.width() &&
           bottom <= source.height() &&
           source.pixels().size() ==
               static_cast<std::size_t>(source.width()) * static_cast<std::size_t>(source.height());
}

// The one colour of every pixel of the rectangle, if they share one.
std::optional<std::uint32_t> uniform(const TextureSource& source, const Rectangle& rect) {
    const auto& pixels = source.pixels();
    const int left = static_cast<int>(rect.x);
    const int top = static_cast<int>(rect.y);
    const int right = static_cast<int>(std::ceil(rect.right()));
    const int bottom = static_cast<int>(std::ceil(rect.bottom()));
    if (!inside(source, left, top, right, bottom)) {
        return std::nullopt;
    }
    const std::uint32_t first = pixels[static_cast<std::size_t>(top * source.width() + left)];
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (pixels[static_cast<std::size_t>(y * source.width() + x)] != first) {
                return std::nullopt;
            }
        }
    }
    return first;
}

}  // namespace

PanelArt::PanelArt(platform::gpu::Texture texture, Rectangle grid)
    : NineSliceImage(std::move(texture), grid) {}

std::shared_ptr<PanelArt> PanelArt::create(platform::gpu::Texture texture, Rectangle grid) {
    return std::make_shared<PanelArt>(std::move(texture), grid);
}

std::size_t PanelArt::cachedCount() {
    auto& centres = shared<Key>();
    std::erase_if(centres, [](const auto& entry) { return gone(entry.second); });
    return centres.size();
}

bool PanelArt::mayCache(const RenderState& state) const {
    return texture().valid() && !texture().source()->isRenderTarget() && ArtPixels::plain(state);
}

void PanelArt::collectContent(const RenderState& state, std::vector<DrawCommand>& out) const {
    const std::size_t first = out.size();
    NineSliceImage::collectContent(state, out);
    const std::shared_ptr<TextureSource> previous = std::move(cached_);
    cached_.reset();
    if (!mayCache(state) || out.size() - first != 9) {
        return;
    }
    // The centre is the fifth piece; it stays as drawn unless its art is opaque.
    DrawCommand& centre = out[first + 4];
    const Rectangle& dest = centre.dest;
    if (dest.width <= 0 || dest.height <= 0 || !ArtPixels::whole(dest.width) ||
        !ArtPixels::whole(dest.height)) {
        return;
    }
    const Key key{centre.texture.get(),
                  centre.texture->version(),
                  {centre.source.x, centre.source.y, centre.source.width, centre.source.height,
                   static_cast<float>(centre.color), dest.width, dest.height}};
    if (cachedKey_ == key && (previous || refused_)) {
        cached_ = previous;
    } else {
        cachedKey_ = key;
        refused_ = false;
        auto& centres = shared<Key>();
        auto found = centres.find(key);
        cached_ = found != centres.end() && found->second.art.lock() == centre.texture
                      ? found->second.centre.lock()
                      : nullptr;
        if (!cached_) {
            cached_ = stretched(centre);
            if (!cached_) {
                refused_ = true;
                return;
            }
            std::erase_if(centres, [](const auto& entry) { return gone(entry.second); });
            centres[key] = Kept{centre.texture, cached_};
        }
    }
    if (!cached_) {
        return;
    }
    // A render target holds the tint already; a filled centre takes it when drawn.
    if (cached_->isRenderTarget()) {
        centre.color = 0xFFFFFF;
    }
    centre.texture = cached_;
    centre.source = {0, 0, dest.width, dest.height};
}

std::shared_ptr<TextureSource> PanelArt::stretched(const DrawCommand& centre) {
    const int width = static_cast<int>(centre.dest.width);
    const int height = static_cast<int>(centre.dest.height);
    // One colour stretches to itself: the picture is that colour at the size.
    if (auto colour = uniform(*centre.texture, centre.source)) {
        return std::make_shared<TextureSource>(
            width, height,
            std::vector<std::uint32_t>(
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height), *colour));
    }
    // Opaque art is stretched by the renderer into a target, where it lands
    // as it would on the screen.
    if (!ArtPixels::opaque(*centre.texture, centre.source)) {
        return nullptr;
    }
    auto target = TextureSource::makeRenderTarget(width, height);
    DrawCommand stretch = centre;
    stretch.transform = {};
    stretch.dest = {0, 0, centre.dest.width, centre.dest.height};
    stretch.clip = Rectangle{0, 0, centre.dest.width, centre.dest.height};
    target->appendCommands({std::move(stretch)});
    return target;
}

}  // namespace screens::shop::boards
