/*
 * While the first child covers the rest, collects the children's draw commands each frame,
 * compares them with those recorded before, and either blits a kept picture or draws the children
 * directly. From a fresh start, frame 1 records and draws, frame 2 finds the same commands and
 * makes the picture, and frame 3 reuses it. collectContent is const, so this memory lives in
 * mutable members, where versions_[i] belongs to drawn_[i].
 */
#include "screens/shop/boards/BackLayer.h"

#include <cmath>

#include "platform/gpu/Image.h"
#include "screens/shop/boards/ArtPixels.h"

namespace screens::shop::boards {

using platform::gpu::DrawCommand;
using platform::gpu::Rectangle;
using platform::gpu::RenderState;
using platform::gpu::TextureSource;

namespace {

// Textures are compared by pointer here, so new pixels in the same texture go unnoticed and must
// be caught by the separate version checks.
bool sameDrawing(const DrawCommand& a, const DrawCommand& b) {
    const auto& m = a.transform;
    const auto& n = b.transform;
    return a.kind == b.kind && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d &&
           m.tx == n.tx && m.ty == n.ty && a.dest == b.dest && a.source == b.source &&
           a.texture == b.texture && a.text == b.text && a.color == b.color && a.alpha == b.alpha &&
           a.colorMatrix == b.colorMatrix && a.clip == b.clip;
}

}  // namespace

std::shared_ptr<BackLayer> BackLayer::create(std::string name) {
    auto layer = std::make_shared<BackLayer>();
    layer->setName(std::move(name));
    return layer;
}

bool BackLayer::coversTheRest() const {
    if (children().empty() || clipRect()) {
        return false;
    }
    const auto* picture = dynamic_cast<const platform::gpu::Image*>(children().front().get());
    // The first child must be an Image that shows its own pixels unchanged: a fade or a turn, for
    // one, would let what lies behind the layer show through.
    if (picture == nullptr || !picture->visible() || picture->alpha() < 1 ||
        picture->colorMatrix() || picture->color() != 0xFFFFFF || picture->rotation() != 0 ||
        !picture->texture().valid() || picture->texture().frame()) {
        return false;
    }
    const Rectangle cover = picture->bounds();
    for (std::size_t i = 1; i < children().size(); ++i) {
        const Rectangle b = children()[i]->bounds();
        // Hidden children may lie outside, as they draw nothing; a visible one past the edge would
        // be cut off by the picture's size.
        if (children()[i]->visible() &&
            (b.x < cover.x || b.y < cover.y || b.right() > cover.right() ||
             b.bottom() > cover.bottom())) {
            return false;
        }
    }
    const TextureSource& source = *picture->texture().source();
    // The pixel scan runs again only when the source or its version changes. The weak pointer does
    // not keep the texture alive, and once expired it locks to null, which forces a new scan.
    if (checkedSource_.lock() != picture->texture().source() ||
        checkedVersion_ != source.version()) {
        checkedSource_ = picture->texture().source();
        checkedVersion_ = source.version();
        checkedOpaque_ =
            !source.isRenderTarget() && ArtPixels::opaque(source, picture->texture().region());
    }
    return checkedOpaque_;
}

void BackLayer::collectContent(const RenderState& state, std::vector<DrawCommand>& out) const {
    const bool plain = ArtPixels::plain(state) && ArtPixels::whole(state.matrix.tx) &&
                       ArtPixels::whole(state.matrix.ty) && coversTheRest();
    if (!plain) {
        // Forgetting the commands as well means that, after a fade for example, the layer must
        // again be seen twice with the same commands before a picture is made.
        cached_.reset();
        drawn_.clear();
        Container::collectContent(state, out);
        return;
    }
    // The children as they stand in this layer, in the picture's pixels.
    const Rectangle cover = children().front()->bounds();
    const int width = static_cast<int>(std::ceil(cover.width));
    const int height = static_cast<int>(std::ceil(cover.height));
    RenderState local;
    local.matrix.tx = -cover.x;
    local.matrix.ty = -cover.y;
    local.clip = Rectangle{0, 0, static_cast<float>(width), static_cast<float>(height)};
    std::vector<DrawCommand> commands;
    for (const auto& child : children()) {
        child->collect(local, commands);
    }
    bool same = cached_ && commands.size() == drawn_.size();
    for (std::size_t i = 0; same && i < commands.size(); ++i) {
        same = sameDrawing(commands[i], drawn_[i]) &&
               (!commands[i].texture || commands[i].texture->version() == versions_[i]);
    }
    if (!same) {
        // Changed: drawn as it is this frame; kept as a picture once it holds still.
        const bool heldStill =
            !cached_ && commands.size() == drawn_.size() &&
            std::equal(commands.begin(), commands.end(), drawn_.begin(), sameDrawing);
        std::vector<std::uint64_t> versions;
        bool nested = false;
        for (const auto& command : commands) {
            versions.push_back(command.texture ? command.texture->version() : 0);
            nested = nested || (command.texture && command.texture->isRenderTarget());
        }
        const bool stillVersions = versions == versions_;
        drawn_ = commands;
        versions_ = std::move(versions);
        cached_.reset();
        if (!heldStill || !stillVersions || nested) {
            Container::collectContent(state, out);
            return;
        }
        cached_ = TextureSource::makeRenderTarget(width, height);
        cached_->appendCommands(std::move(commands));
    }
    DrawCommand picture;
    picture.kind = DrawCommand::Kind::Texture;
    picture.transform = state.matrix;
    // The commands were collected with the cover moved to the picture's origin, and dest puts it
    // back: a cover at x 10 was shifted by -10 and is blitted at 10 again.
    picture.dest = {cover.x, cover.y, static_cast<float>(width), static_cast<float>(height)};
    picture.source = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    picture.texture = cached_;
    picture.clip = state.clip;
    out.push_back(std::move(picture));
}

}  // namespace screens::shop::boards
