// The nine-slice bitmap that draws a classic tooltip's background. The
// classic display list draws nothing, so this bitmap is a node of the GPU
// tree: an image showing a picture of its own, redrawn from a private copy of
// its source whenever its size or grid changes. With a grid the corners keep
// their size, the edges stretch along one axis and the centre along both;
// without one the picture is simply scaled.
#pragma once

#include <memory>
#include <optional>

#include "platform/gpu/Image.h"
#include "platform/gpu/Rectangle.h"
#include "platform/gpu/TextureSource.h"

namespace ui::classic {

enum class PixelSnapping { Auto, Always, Never };
// Whether redrawn cells are sampled bilinearly (On) or from the nearest pixel.
enum class BitmapSmoothing { Off, On };

class Slice9Bitmap : public platform::gpu::Image {
public:
    static constexpr const char* GRID_MISMATCH =
        "#001 - The _scale9Grid does not match the original BitmapData";

    // Throws std::invalid_argument for a missing image.
    explicit Slice9Bitmap(std::shared_ptr<const platform::gpu::TextureSource> image,
                          PixelSnapping snapping = PixelSnapping::Auto,
                          BitmapSmoothing smoothing = BitmapSmoothing::Off);
    static std::shared_ptr<Slice9Bitmap> create(
        std::shared_ptr<const platform::gpu::TextureSource> image,
        PixelSnapping snapping = PixelSnapping::Auto,
        BitmapSmoothing smoothing = BitmapSmoothing::Off);

    // With a grid the size is at least the source less the grid's size.
    void setSize(float width, float height);
    void setWidth(float width) override;
    void setHeight(float height) override;

    const std::optional<platform::gpu::Rectangle>& scale9Grid() const { return grid_; }
    // Throws std::invalid_argument(GRID_MISMATCH), changing nothing, for a grid
    // that reaches outside the source. A new grid redraws at the shown size.
    void setScale9Grid(std::optional<platform::gpu::Rectangle> grid);
    // Copies the image as the new source and shows it at its own size; a grid
    // that no longer fits is dropped.
    void setBitmapData(std::shared_ptr<const platform::gpu::TextureSource> image);

    const std::shared_ptr<const platform::gpu::TextureSource>& getOriginalBitmapData() const {
        return source_;
    }
    // The picture shown now.
    const std::shared_ptr<platform::gpu::TextureSource>& shown() const { return shown_; }
    PixelSnapping pixelSnapping() const { return snapping_; }
    BitmapSmoothing bitmapSmoothing() const { return bitmapSmoothing_; }

private:
    bool fits(const platform::gpu::Rectangle& grid) const;
    void show(std::shared_ptr<platform::gpu::TextureSource> picture);
    void redraw(float width, float height);
    void scaleTo(float width, float height);

    std::shared_ptr<const platform::gpu::TextureSource> source_;
    std::shared_ptr<platform::gpu::TextureSource> shown_;
    std::optional<platform::gpu::Rectangle> grid_;
    PixelSnapping snapping_;
    BitmapSmoothing bitmapSmoothing_;
};

}  // namespace ui::classic
