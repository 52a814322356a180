/*
 * Builds a tooltip from a text label over a nine-slice background and fits the background to the
 * text. The constructor copies the background clip's picture into a Slice9Bitmap, hides the clip
 * itself, binds the text and only then hands the view to init. updateByKey and onShow both run
 * bindLabel and then resize, in that order, because the size is measured from the translated text.
 * After destroy the label and background are null, and both steps return without doing anything.
 */
#include "ui/classic/Tooltip.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::classic {

using platform::gpu::Texture;
using platform::gpu::TextureSource;
using ui::gpu::UiContext;

namespace {

// The background clip's picture in a transparent image `extra` units wider
// and higher, so the stretched copy keeps the clip's soft right and bottom
// edge. A texture without pixels of its own gives a transparent image.
std::shared_ptr<TextureSource> pictureOf(const Texture& texture, int extra) {
    // The texture may be a part of a larger sheet, so only its region is copied. A region of 60 x
    // 40 with 5 extra gives 65 x 45, and the last 5 columns and rows stay transparent.
    const platform::gpu::Rectangle region = texture.region();
    const int width = static_cast<int>(region.width) + extra;
    const int height = static_cast<int>(region.height) + extra;
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const TextureSource* source = texture.source().get();
    // The pixel count must match the size, or the index below would run past the end.
    if (source != nullptr &&
        source->pixels().size() == static_cast<std::size_t>(source->width()) *
                                       static_cast<std::size_t>(source->height())) {
        const int left = static_cast<int>(region.x);
        const int top = static_cast<int>(region.y);
        for (int y = 0; y < height - extra; ++y) {
            for (int x = 0; x < width - extra; ++x) {
                const int sx = left + x, sy = top + y;
                // Parts of the region outside the sheet are left transparent.
                if (sx < 0 || sy < 0 || sx >= source->width() || sy >= source->height()) {
                    continue;
                }
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] =
                    source->pixels()[static_cast<std::size_t>(sy) *
                                         static_cast<std::size_t>(source->width()) +
                                     static_cast<std::size_t>(sx)];
            }
        }
    }
    return std::make_shared<TextureSource>(width, height, std::move(pixels));
}

// The clip's nine-slice grid: its picture less a border on every side, wide
// enough for the art's rounded corners.
platform::gpu::Rectangle gridOf(const Texture& texture) {
    // At most a third of each side, so the middle never gets a negative size. A picture of 90 x 60
    // gets a border of 18 and a grid of 54 x 24; one of 30 x 30 gets a border of 10.
    const float border = std::min({18.0f, texture.width() / 3, texture.height() / 3});
    return {border, border, texture.width() - 2 * border, texture.height() - 2 * border};
}

}  // namespace

Tooltip::Tooltip(std::shared_ptr<platform::classic::DisplayObject> target, std::string textKey,
                 std::map<std::string, std::string> params, bool oversize)
    : oversize_(oversize) {
    view_ = platform::gpu::Container::create("tooltip");
    art_ = platform::gpu::Container::create("tooltipArt");
    // A missing picture is replaced by a plain colour, so the slicing below still has a texture to
    // work on.
    const Texture texture =
        UiContext::texture("TooltipBg0000").value_or(UiContext::colorTexture(0xF0FFFFE0));
    backgroundClip_ = platform::gpu::Image::create(texture);
    backgroundClip_->setName("background_mc");
    // Kept as a number because destroy releases the clip, while backgroundHeight can still be
    // asked for.
    backgroundClipHeight_ = backgroundClip_->height();
    art_->addChild(backgroundClip_);

    label_ = ui::gpu::FontAssets::createTextField(LAYOUT_WIDTH, LINE_HEIGHT + 16, 12, 0x333333);
    label_->setName("label_txt");
    label_->setAutoScale(false);
    label_->setWordWrap(true);
    label_->setX(LABEL_X);
    label_->setY(10);
    art_->addChild(label_);
    description_ =
        ui::gpu::FontAssets::createTextField(LAYOUT_WIDTH, LINE_HEIGHT + 16, 12, 0x333333);
    description_->setName("description_txt");
    description_->setText("");
    art_->addChild(description_);
    view_->addChild(art_);
    view_->setAlpha(0);

    // The grid is measured on the picture without the 5 extra units, so these fall into the right
    // and bottom strips, which are not stretched.
    back_ = Slice9Bitmap::create(pictureOf(texture, 5), PixelSnapping::Auto, BitmapSmoothing::On);
    back_->setScale9Grid(gridOf(texture));
    // Asks for less than the borders need, so setSize raises it to the smallest width the grid
    // allows; resize sets the real one.
    back_->setWidth(1);
    // Index 0 puts the background behind the art container that holds the label.
    view_->addChildAt(back_, 0);
    backgroundClip_->setVisible(false);

    updateByKey(std::move(textKey), std::move(params));
    init(std::move(target), view_);
}

Tooltip::~Tooltip() = default;

void Tooltip::updateByKey(std::string key, std::map<std::string, std::string> params) {
    // The key and parameters are stored so that onShow can translate them again later.
    textKey_ = std::move(key);
    params_ = std::move(params);
    bindLabel();
    resize();
}

void Tooltip::bindLabel() {
    if (!label_) {
        return;
    }
    label_->setKey(textKey_);
    label_->setParams(params_);
    label_->setText(UiContext::translate(textKey_, params_));
}

void Tooltip::resize() {
    if (!label_ || !back_) {
        return;
    }
    // Laid out at full width first, so the longest line sets the width.
    label_->setWidth(LAYOUT_WIDTH);
    // Gives the text ample height while its lines are counted; the final height follows from that
    // count.
    label_->setHeight(1000);
    const float textWidth = label_->textBounds().width;
    // An empty text counts as one line, so the background never shrinks to its margins alone.
    const auto lines = static_cast<float>(std::max<std::size_t>(1, label_->layout().lines.size()));
    const float backHeight = lines * LINE_HEIGHT + 36;
    // The label is 20 smaller than the background each way: text 100 wide gives a label of 120 and
    // a background of 140. Both measurements above must be taken before this narrowing.
    label_->setWidth(textWidth + 20);
    label_->setHeight(backHeight - 20);
    back_->setSize(textWidth + 40, backHeight);
}

void Tooltip::onShow() {
    // The text is translated anew on each showing, and the size then follows whatever came out.
    bindLabel();
    resize();
}

float Tooltip::backgroundHeight() const {
    return backgroundClipHeight_;
}

void Tooltip::destroy() {
    params_.clear();
    if (back_) {
        // Each part is taken off its parent before the pointer is dropped, since the parent may
        // hold a reference of its own.
        back_->removeFromParent();
        back_.reset();
    }
    if (art_) {
        art_->removeFromParent();
        art_.reset();
    }
    label_.reset();
    description_.reset();
    backgroundClip_.reset();
    // The removal handler is called directly with an event made here, after the parts have been
    // released.
    platform::mvc::Event removal(platform::classic::DisplayObject::REMOVED_FROM_STAGE);
    onRemovedFromStage(removal);
}

}  // namespace ui::classic
