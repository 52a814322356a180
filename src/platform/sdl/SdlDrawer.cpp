/*
 * Draws a frame's command list through an SDL renderer, fitting the stage into the output. A draw
 * first brings the render textures up to date, then compares the commands with the remembered ones
 * to limit the redraw to the changed area, and then draws them in order as quads, textures and
 * text. Uploads and text rasters are cached across frames and stamped with the frame number as
 * they are drawn, and the pruning at the end of the draw reads those stamps. The damage rectangle
 * is set only while the stage itself is drawn.
 */
#include "platform/sdl/SdlDrawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/gpu/TextLayout.h"
#include "platform/gpu/TextureSource.h"

namespace platform::sdl {

namespace {

// Render textures drawn into render textures deeper than this are skipped.
constexpr int MAX_TARGET_DEPTH = 8;
// A threshold rather than a hard bound: above it trimTextCache drops old rasters, but those in
// recent use stay however many there are.
constexpr size_t TEXT_CACHE_LIMIT = 512;

// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
std::uint8_t channel(std::uint32_t argb, int shift) {
    return static_cast<std::uint8_t>((argb >> shift) & 0xFF);
}

std::uint32_t withAlpha(std::uint32_t rgb, float alpha) {
    auto a = static_cast<std::uint32_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
    return (a << 24) | (rgb & 0xFFFFFF);
}

std::uint32_t throughMatrix(std::uint32_t argb, const std::optional<gpu::ColorMatrix>& matrix) {
    return matrix ? matrix->apply(argb) : argb;
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

SdlDrawer::~SdlDrawer() {
    releaseAll();
}

void SdlDrawer::releaseAll() {
    // With no remembered frame changedArea has nothing to compare with, so the next draw covers
    // the whole output. It also lets go of the texture sources the remembered commands hold.
    previous_.clear();
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    textures_.clear();
    for (auto& [key, raster] : texts_) {
        SDL_DestroyTexture(raster.texture);
    }
    texts_.clear();
}

size_t SdlDrawer::uploadedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : textures_) {
        int width = 0, height = 0;
        if (SDL_QueryTexture(entry.texture, nullptr, nullptr, &width, &height) == 0) {
            // Four bytes a pixel, from the size of the texture itself, so a piece cut from a
            // picture counts as that piece alone. Text rasters are not included.
            bytes += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        }
    }
    return bytes;
}

// Runs after the drawing, since it judges by this frame's stamps. The map holds bare SDL pointers,
// so a texture is destroyed before its entry is erased.
void SdlDrawer::dropUnused() {
    std::erase_if(textures_, [this](auto& item) {
        auto owner = item.second.owner.lock();
        // What the file or the source's own pixels give back is dropped
        // when this frame did not draw it; a render target's content would
        // be lost. The loop draws a frame only when something changed, so
        // the last frame before an idle spell leaves only what it shows.
        bool unused = owner && (owner->isReloadable() || item.first.matrix != 0) &&
                      item.second.lastFrame != frameNumber_;
        // Once the owner is gone its texture is of no use: the key is a bare address, which a new
        // source may come to have.
        if (!owner || unused) {
            SDL_DestroyTexture(item.second.texture);
            return true;
        }
        // The renderer holds its copy: the decoded pixels can go.
        owner->releasePixels();
        return false;
    });
}

namespace {

// Textures compare by identity, so a new version of the same texture still passes here;
// changedArea checks the version beside this. A new field of DrawCommand that alters the picture
// has to be compared here too, or a change to it could be left out of a partial redraw.
bool sameCommand(const gpu::DrawCommand& a, const gpu::DrawCommand& b) {
    const gpu::Matrix& m = a.transform;
    const gpu::Matrix& n = b.transform;
    return a.kind == b.kind && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d &&
           m.tx == n.tx && m.ty == n.ty && a.dest == b.dest && a.source == b.source &&
           a.texture == b.texture && a.text == b.text && a.color == b.color && a.alpha == b.alpha &&
           a.colorMatrix == b.colorMatrix && a.clip == b.clip;
}

// The stage area a command may paint. Text draws its filters' copies and
// lines that overflow their box around it, so a text's box is widened.
gpu::Rectangle paintedArea(const gpu::DrawCommand& command) {
    gpu::Rectangle area = command.transform.transformBounds(command.dest);
    // A text box of 200 by 40 gets a margin of 32 + 200 / 2 = 132 on each side. Too small a margin
    // would leave remains of the old picture outside the redrawn area.
    const float margin = command.kind == gpu::DrawCommand::Kind::Text
                             ? 32 + std::max(area.width, area.height) / 2
                             : 2;
    area = {area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin};
    // The clip is in stage units already and cuts the widened box, since a command shows nothing
    // past its clip.
    return command.clip ? area.intersection(*command.clip) : area;
}

std::uint64_t versionOf(const gpu::DrawCommand& command) {
    return command.texture ? command.texture->version() : 0;
}

}  // namespace

// Returns the stage area to redraw, or nullopt for all of it. A partial redraw needs the last
// output kept and the same output size, stage size and clear colour, because a change in one of
// those alters pixels outside any command's area.
std::optional<gpu::Rectangle> SdlDrawer::changedArea(const gpu::Frame& frame, int outputWidth,
                                                     int outputHeight) const {
    if (!outputKept_ || frame.commands == nullptr || previous_.empty() ||
        outputWidth != previousWidth_ || outputHeight != previousHeight_ ||
        frame.stageWidth != previousStageWidth_ || frame.stageHeight != previousStageHeight_ ||
        frame.clearColor != previousClear_) {
        return std::nullopt;
    }
    const auto& commands = *frame.commands;
    auto same = [&](std::size_t drawn, std::size_t now) {
        return sameCommand(previous_[drawn].command, commands[now]) &&
               previous_[drawn].textureVersion == versionOf(commands[now]);
    };
    // The two lists are stripped of their equal start and equal end, and what lies between counts
    // as changed. With A B C D before and A X C D now, head is 1 and tail is 2, which leaves B and
    // X.
    std::size_t head = 0;
    while (head < previous_.size() && head < commands.size() && same(head, head)) {
        ++head;
    }
    // The tail may not reach into the head of either list, or one command would be matched twice.
    // For A A before and A now, head is 1 and tail 0, so the second old A is seen to have gone.
    std::size_t tail = 0;
    while (tail < previous_.size() - head && tail < commands.size() - head &&
           same(previous_.size() - 1 - tail, commands.size() - 1 - tail)) {
        ++tail;
    }
    std::optional<gpu::Rectangle> area;
    auto add = [&](const gpu::DrawCommand& command) {
        const gpu::Rectangle painted = paintedArea(command);
        if (!painted.isEmpty()) {
            area = area ? area->united(painted) : painted;
        }
    };
    // The old commands count as well as the new: where something moved away, its former place has
    // to be painted over.
    for (std::size_t i = head; i < previous_.size() - tail; ++i) {
        add(previous_[i].command);
    }
    for (std::size_t i = head; i < commands.size() - tail; ++i) {
        add(commands[i]);
    }
    // Nothing differs, yet a frame was asked for (the window was exposed, or
    // a picture changed under the same texture): all of it is drawn.
    if (!area) {
        return std::nullopt;
    }
    const gpu::Rectangle stage{0, 0, frame.stageWidth, frame.stageHeight};
    // Cut to the stage before it is measured, so a change that lies mostly off stage can still be
    // a partial redraw.
    const gpu::Rectangle limited = area->intersection(stage);
    if (limited.width * limited.height > PARTIAL_SHARE * stage.width * stage.height) {
        return std::nullopt;
    }
    return limited;
}

// Called once the frame is drawn, as changedArea needs the frame before it. The version is stored
// by value because the copied command shares its source, whose version may move on. When nothing
// is stored, the next frame is drawn whole.
void SdlDrawer::remember(const gpu::Frame& frame, int outputWidth, int outputHeight) {
    previous_.clear();
    if (!outputKept_ || frame.commands == nullptr) {
        return;
    }
    previous_.reserve(frame.commands->size());
    for (const auto& command : *frame.commands) {
        previous_.push_back(Drawn{command, versionOf(command)});
    }
    previousWidth_ = outputWidth;
    previousHeight_ = outputHeight;
    previousStageWidth_ = frame.stageWidth;
    previousStageHeight_ = frame.stageHeight;
    previousClear_ = frame.clearColor;
}

void SdlDrawer::draw(const gpu::Frame& frame, int outputWidth, int outputHeight) {
    ++frameNumber_;
    if (frame.commands != nullptr) {
        // Done before the stage is touched, because it points the renderer at other targets; the
        // two calls after it return to the output with no clip.
        prepareTargets(*frame.commands, 0);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    View view;
    if (frame.stageWidth > 0 && frame.stageHeight > 0) {
        // The smaller ratio keeps the stage's proportions, and the space left over is split into
        // equal borders: a stage of 500 by 500 in an output of 1000 by 500 gets scale 1 and
        // offsetX 250.
        view.scale = std::min(static_cast<float>(outputWidth) / frame.stageWidth,
                              static_cast<float>(outputHeight) / frame.stageHeight);
        view.offsetX = (static_cast<float>(outputWidth) - frame.stageWidth * view.scale) / 2;
        view.offsetY = (static_cast<float>(outputHeight) - frame.stageHeight * view.scale) / 2;
    }
    SDL_SetRenderDrawColor(renderer_, channel(frame.clearColor, 16), channel(frame.clearColor, 8),
                           channel(frame.clearColor, 0), 255);
    const std::optional<gpu::Rectangle> changed = changedArea(frame, outputWidth, outputHeight);
    damage_.reset();
    if (changed) {
        // Rounded outwards with one pixel more on each side, so pixels that an edge covers only in
        // part are inside: 10.4 to 20.2 becomes 9 to 22.
        const int left = static_cast<int>(std::floor(changed->x * view.scale + view.offsetX)) - 1;
        const int top = static_cast<int>(std::floor(changed->y * view.scale + view.offsetY)) - 1;
        const int right =
            static_cast<int>(std::ceil(changed->right() * view.scale + view.offsetX)) + 1;
        const int bottom =
            static_cast<int>(std::ceil(changed->bottom() * view.scale + view.offsetY)) + 1;
        damage_ = SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
        SDL_RenderSetClipRect(renderer_, &*damage_);
        // SDL_RenderClear ignores the clip rectangle, so a partial redraw clears by filling the
        // damage, with blending off so that the fill replaces what is there.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &*damage_);
        lastDrawnPixels_ =
            static_cast<std::uint64_t>(damage_->w) * static_cast<std::uint64_t>(damage_->h);
    } else {
        SDL_RenderClear(renderer_);
        lastDrawnPixels_ =
            static_cast<std::uint64_t>(outputWidth) * static_cast<std::uint64_t>(outputHeight);
    }
    if (frame.commands != nullptr) {
        drawCommands(*frame.commands, view);
    }
    // Must be empty again before the next prepareTargets, whose commands would otherwise be
    // skipped and clipped by a rectangle of the output.
    damage_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    remember(frame, outputWidth, outputHeight);
    trimTextCache();
    dropUnused();
}

// Redraws the render textures whose version has moved on, those nested in them first. Other
// textures are passed over here; textureFor uploads them when they are drawn.
void SdlDrawer::prepareTargets(const std::vector<gpu::DrawCommand>& commands, int depth) {
    // Depth starts at 0, so levels 0 to 8 are handled. The limit also ends the recursion when
    // textures contain each other.
    if (depth > MAX_TARGET_DEPTH) {
        return;
    }
    for (const auto& command : commands) {
        if (!command.texture || !command.texture->isRenderTarget()) {
            continue;
        }
        const auto& source = command.texture;
        Key key{source.get()};
        auto it = textures_.find(key);
        // The key is an address, which a new source may have taken over from a dead one, so a hit
        // counts only when the weak owner is this very source.
        if (it != textures_.end() && it->second.version == source->version() &&
            it->second.owner.lock() == source) {
            it->second.lastFrame = frameNumber_;
            continue;
        }
        // The nested call sets render targets of its own, so it has to finish before this texture
        // becomes the target.
        prepareTargets(source->commands(), depth + 1);
        if (it == textures_.end() || it->second.owner.lock() != source) {
            if (it != textures_.end()) {
                SDL_DestroyTexture(it->second.texture);
            }
            SDL_Texture* target =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  source->width(), source->height());
            if (target == nullptr) {
                continue;
            }
            SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
            // The version stays 0 until the drawing below is done, and the entry replaces one left
            // under the same address by another source.
            it = textures_.insert_or_assign(key, Uploaded{source, 0, target, frameNumber_}).first;
        }
        SDL_SetRenderTarget(renderer_, it->second.texture);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Cleared to full transparency, so whatever the commands leave open lets the stage show
        // through.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The texture has coordinates of its own, so the scale and offsets that fit the stage into
        // the output do not apply.
        drawCommands(source->commands(), View{});
        it->second.version = source->version();
    }
}

void SdlDrawer::drawCommands(const std::vector<gpu::DrawCommand>& commands, const View& view) {
    for (const auto& command : commands) {
        if (damage_) {
            // A command outside the damage is skipped before any texture is looked up or uploaded.
            // The box must not come out too small, or the cleared area would keep a hole: for 10.9
            // with width 5.9, which ends at 16.8, it starts at 10 and is 6 + 1 wide, reaching 17.
            const gpu::Rectangle painted = paintedArea(command);
            const SDL_Rect box{static_cast<int>(std::floor(painted.x * view.scale + view.offsetX)),
                               static_cast<int>(std::floor(painted.y * view.scale + view.offsetY)),
                               static_cast<int>(std::ceil(painted.width * view.scale)) + 1,
                               static_cast<int>(std::ceil(painted.height * view.scale)) + 1};
            if (SDL_HasIntersection(&box, &*damage_) == SDL_FALSE) {
                continue;
            }
        }
        // The clip stays on the renderer until it is set again, so commands without one need this
        // call too, or they would inherit the clip of the command before.
        applyClip(command.clip, view);
        switch (command.kind) {
            case gpu::DrawCommand::Kind::Quad:
                drawQuad(command, view);
                break;
            case gpu::DrawCommand::Kind::Texture:
                drawTexture(command, view);
                break;
            case gpu::DrawCommand::Kind::Text:
                drawText(command, view);
                break;
        }
    }
}

// Keeps every clip inside the damage during a partial redraw. Painting past it would blend
// translucent things a second time over pixels kept from the last frame.
void SdlDrawer::applyClip(const std::optional<gpu::Rectangle>& clip, const View& view) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, damage_ ? &*damage_ : nullptr);
        return;
    }
    int left = static_cast<int>(std::floor(clip->x * view.scale + view.offsetX));
    int top = static_cast<int>(std::floor(clip->y * view.scale + view.offsetY));
    int right = static_cast<int>(std::ceil(clip->right() * view.scale + view.offsetX));
    int bottom = static_cast<int>(std::ceil(clip->bottom() * view.scale + view.offsetY));
    SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (damage_) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&rect, &*damage_, &both) == SDL_FALSE) {
            // An empty rectangle keeps the clip in force where the two do not meet; passing
            // nullptr would lift it.
            both = SDL_Rect{damage_->x, damage_->y, 0, 0};
        }
        rect = both;
    }
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlDrawer::drawQuad(const gpu::DrawCommand& command, const View& view) {
    // The alpha joins the colour before the matrix runs, so the matrix is given both.
    std::uint32_t argb =
        throughMatrix(withAlpha(command.color, command.alpha), command.colorMatrix);
    gpu::Matrix m = command.transform;
    if (m.isAxisAligned()) {
        gpu::Point p = m.transform({command.dest.x, command.dest.y});
        gpu::Point q = m.transform({command.dest.right(), command.dest.bottom()});
        // A mirroring transform swaps the corners, so the smaller coordinate is the origin and the
        // size drops its sign.
        SDL_FRect rect{std::min(p.x, q.x) * view.scale + view.offsetX,
                       std::min(p.y, q.y) * view.scale + view.offsetY,
                       std::fabs(q.x - p.x) * view.scale, std::fabs(q.y - p.y) * view.scale};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, channel(argb, 16), channel(argb, 8), channel(argb, 0),
                               channel(argb, 24));
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    drawTextured(nullptr, {}, command.dest, m, argb, view);
}

// Narrows source and dest together to what the clip shows, and returns false when nothing is left.
// Commands without a clip, turned or mirrored ones and empty rectangles keep what they have and
// return true.
bool SdlDrawer::visiblePart(const gpu::DrawCommand& command, gpu::Rectangle& source,
                            gpu::Rectangle& dest) {
    const gpu::Matrix& m = command.transform;
    if (!command.clip || !m.isAxisAligned() || m.a <= 0 || m.d <= 0 || source.width <= 0 ||
        source.height <= 0 || dest.width <= 0 || dest.height <= 0) {
        return true;
    }
    const gpu::Rectangle& clip = *command.clip;
    const gpu::Point p = m.transform({dest.x, dest.y});
    const gpu::Point q = m.transform({dest.right(), dest.bottom()});
    const float left = std::max(p.x, clip.x);
    const float top = std::max(p.y, clip.y);
    const float right = std::min(q.x, clip.right());
    const float bottom = std::min(q.y, clip.bottom());
    if (right <= left || bottom <= top) {
        return false;
    }
    // Stage to source pixels, rounded out and kept inside the drawn region.
    const float perX = source.width / (q.x - p.x);
    const float perY = source.height / (q.y - p.y);
    // With source 0 to 100 shown at 0 to 200 and a clip from 51 to 121, perX is 0.5; 25.5 and 60.5
    // round out to 25 and 61, and dest becomes 50 to 122. The renderer's clip still cuts the
    // excess.
    const float x0 = std::max(source.x, std::floor(source.x + (left - p.x) * perX));
    const float y0 = std::max(source.y, std::floor(source.y + (top - p.y) * perY));
    const float x1 = std::min(source.right(), std::ceil(source.x + (right - p.x) * perX));
    const float y1 = std::min(source.bottom(), std::ceil(source.y + (bottom - p.y) * perY));
    // Dest moves by whole source pixels, so the picture keeps its scale and place; cutting dest at
    // the clip itself would shift the picture slightly.
    const float destPerX = dest.width / source.width;
    const float destPerY = dest.height / source.height;
    dest = {dest.x + (x0 - source.x) * destPerX, dest.y + (y0 - source.y) * destPerY,
            (x1 - x0) * destPerX, (y1 - y0) * destPerY};
    source = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SdlDrawer::drawTexture(const gpu::DrawCommand& command, const View& view) {
    gpu::Rectangle source = command.source;
    gpu::Rectangle dest = command.dest;
    // Of a picture read from a file only what the clip shows is uploaded: a
    // background taller than the screen costs the screen.
    if (command.texture && command.texture->isReloadable() && !visiblePart(command, source, dest)) {
        return;
    }
    Placed placed = textureFor(command.texture, command.colorMatrix, source);
    if (placed.texture == nullptr) {
        return;
    }
    // The colour matrix went into the uploaded pixels; the tint stays as set.
    std::uint32_t tint = withAlpha(command.color, command.alpha);
    // Source counts from the corner of the picture, the texture from the corner of the uploaded
    // piece: with a piece that begins at x 25, a source x of 25 becomes 0.
    source.x -= placed.originX;
    source.y -= placed.originY;
    drawTextured(placed.texture, source, dest, command.transform, tint, view);
}

// Upright, unmirrored pictures are copied between whole pixels. Everything else, a quad without a
// texture included, goes out as two triangles that carry the colour in their corners.
void SdlDrawer::drawTextured(SDL_Texture* texture, const gpu::Rectangle& source,
                             const gpu::Rectangle& dest, const gpu::Matrix& transform,
                             std::uint32_t argb, const View& view) {
    SDL_Color color{channel(argb, 16), channel(argb, 8), channel(argb, 0), channel(argb, 24)};
    const gpu::Matrix& m = transform;
    if (texture != nullptr && m.isAxisAligned() && m.a > 0 && m.d > 0) {
        // The modulation stays on the texture, which many commands may share, so both paths set it
        // before drawing.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_Rect src{static_cast<int>(std::lround(source.x)),
                     static_cast<int>(std::lround(source.y)),
                     static_cast<int>(std::lround(source.width)),
                     static_cast<int>(std::lround(source.height))};
        // Each edge is snapped to the pixel grid on its own, so pieces that
        // share an edge (those of a nine-slice) share it on screen too; a
        // rounded size added to a rounded position would leave a seam.
        gpu::Point p = m.transform({dest.x, dest.y});
        gpu::Point q = m.transform({dest.right(), dest.bottom()});
        const int left = static_cast<int>(std::floor(p.x * view.scale + view.offsetX));
        const int top = static_cast<int>(std::floor(p.y * view.scale + view.offsetY));
        const int right = static_cast<int>(std::floor(q.x * view.scale + view.offsetX));
        const int bottom = static_cast<int>(std::floor(q.y * view.scale + view.offsetY));
        // A piece from 3.2 to 3.9 has both edges at 3 and is not drawn; a neighbour that begins at
        // 3.9 starts at pixel 3 as well, so no gap opens.
        if (right <= left || bottom <= top) {
            return;
        }
        SDL_Rect dst{left, top, right - left, bottom - top};
        SDL_RenderCopy(renderer_, texture, &src, &dst);
        return;
    }
    // SDL_RenderGeometry wants texture coordinates from 0 to 1, so source pixels are divided by
    // the texture's size. Without a texture the size of 1 avoids a division by zero.
    int textureWidth = 1, textureHeight = 1;
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    }
    float u0 = source.x / static_cast<float>(textureWidth);
    float v0 = source.y / static_cast<float>(textureHeight);
    float u1 = source.right() / static_cast<float>(textureWidth);
    float v1 = source.bottom() / static_cast<float>(textureHeight);
    gpu::Point corners[4] = {m.transform({dest.x, dest.y}), m.transform({dest.right(), dest.y}),
                             m.transform({dest.right(), dest.bottom()}),
                             m.transform({dest.x, dest.bottom()})};
    SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x * view.scale + view.offsetX,
                                corners[i].y * view.scale + view.offsetY};
        vertices[i].color = color;
        vertices[i].tex_coord = uv[i];
    }
    // The triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    if (texture != nullptr) {
        // The corners carry the colour already, and modulation left from an earlier copy would
        // tint the picture twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

// Looks for the whole picture, then for the drawn piece, and uploads only when neither is current.
// The result tells where in the source the texture begins; an empty one means there is nothing to
// draw.
SdlDrawer::Placed SdlDrawer::textureFor(const std::shared_ptr<gpu::TextureSource>& source,
                                        const std::optional<gpu::ColorMatrix>& matrix,
                                        const gpu::Rectangle& region) {
    if (!source) {
        return {};
    }
    if (source->isRenderTarget()) {
        auto it = textures_.find(Key{source.get()});
        // Drawn beforehand by prepareTargets. It is missing when it was nested too deep or could
        // not be created.
        return it == textures_.end() ? Placed{} : Placed{it->second.texture};
    }
    // Setting the lowest bit makes the key of a real matrix non-zero, as 0 stands for plain
    // pixels. An identity matrix counts as none and shares the plain upload.
    const Key whole{source.get(), matrix && !matrix->isIdentity() ? matrix->hash() | 1 : 0};
    // Owner and version must both match: the address may belong to a newer source, and the same
    // source may have newer pixels.
    auto current = [this, &source](std::map<Key, Uploaded>::iterator it) {
        return it != textures_.end() && it->second.owner.lock() == source &&
               it->second.version == source->version();
    };
    auto use = [this](std::map<Key, Uploaded>::iterator it) {
        it->second.lastFrame = frameNumber_;
        return Placed{it->second.texture, static_cast<float>(it->first.x),
                      static_cast<float>(it->first.y)};
    };
    // Asked first, since a whole upload serves any region and makes a separate piece needless.
    if (auto it = textures_.find(whole); current(it)) {
        return use(it);
    }
    Key key = whole;
    if (whole.matrix != 0 || source->isReloadable()) {
        // The drawn region only, rounded out to whole pixels: an atlas costs
        // the pieces shown of it, a greyed button that button. Pixels made
        // in code are uploaded whole, they are in memory anyway.
        Key piece = whole;
        // A region from 10.4 to 20.2 becomes 10 to 21, which is 11 wide. One that lies outside the
        // picture ends up with no width and returns below, which keeps a width of 0 free to mark a
        // whole upload.
        piece.x = std::clamp(static_cast<int>(std::floor(region.x)), 0, source->width());
        piece.y = std::clamp(static_cast<int>(std::floor(region.y)), 0, source->height());
        piece.width =
            std::clamp(static_cast<int>(std::ceil(region.right())), piece.x, source->width()) -
            piece.x;
        piece.height =
            std::clamp(static_cast<int>(std::ceil(region.bottom())), piece.y, source->height()) -
            piece.y;
        if (piece.width == 0 || piece.height == 0) {
            return {};
        }
        if (auto it = textures_.find(piece); current(it)) {
            return use(it);
        }
        // A new piece needs the pixels. A picture already read this often is
        // uploaded whole from now on, so one shown a piece at a time (the
        // cards of a game) is not decoded for every new piece.
        const bool decodedEnough = source->isReloadable() && !source->holdsPixels() &&
                                   source->readCount() >= PIECEWISE_READS;
        // While the source still holds its pixels a new piece costs no further read, so the number
        // of reads does not matter then.
        if (!decodedEnough) {
            key = piece;
        }
    }
    // Anything found here is stale, because a current entry has returned above.
    if (auto it = textures_.find(key); it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* texture = upload(*source, matrix, key);
    if (texture == nullptr) {
        return {};
    }
    // The stamp of 0 is replaced by use at once; otherwise dropUnused could take the new texture
    // at the end of this very frame.
    return use(
        textures_.insert_or_assign(key, Uploaded{source, source->version(), texture, 0}).first);
}

// Works the colour matrix into the pixels, because SDL's own colour modulation can only scale each
// channel and not mix them.
SDL_Texture* SdlDrawer::upload(const gpu::TextureSource& source,
                               const std::optional<gpu::ColorMatrix>& matrix, const Key& key) {
    const bool whole = key.width == 0;
    const int width = whole ? source.width() : key.width;
    const int height = whole ? source.height() : key.height;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::vector<std::uint32_t>& pixels = source.pixels();
    if (pixels.size() !=
        static_cast<size_t>(source.width()) * static_cast<size_t>(source.height())) {
        return nullptr;  // a file that could not be read; the source said so
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    // A whole upload's key leaves its region at (0, 0).
    const size_t stride = static_cast<size_t>(source.width());
    // For a piece at (10, 5) of a picture 100 wide this is pixel 5 * 100 + 10 = 510.
    const std::uint32_t* first =
        pixels.data() + static_cast<size_t>(key.y) * stride + static_cast<size_t>(key.x);
    if (key.matrix == 0 || !matrix) {
        // The pitch is the source's row and not the piece's, so SDL steps over the rest of each
        // row without a copy being made: 400 bytes for a picture 100 wide.
        SDL_UpdateTexture(texture, nullptr, first, source.width() * 4);
    } else {
        // Only the pixels of the region go through the matrix. They are packed without gaps, so
        // the pitch below is the region's own width.
        std::vector<std::uint32_t> region(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row) {
            const std::uint32_t* in = first + static_cast<size_t>(row) * stride;
            std::uint32_t* out =
                region.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
            for (int column = 0; column < width; ++column) {
                out[column] = matrix->apply(in[column]);
            }
        }
        SDL_UpdateTexture(texture, nullptr, region.data(), width * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Returns a pointer into texts_, whose entries trimTextCache and releaseAll erase, so it is for
// use within the draw only. A failed raster is not cached and is tried again the next time.
const SdlDrawer::TextRaster* SdlDrawer::rasterFor(const gpu::TextLayout& layout,
                                                  const std::string& line, int pixelSize) {
    // Built from the file's path and not the font's name, so a name registered to another file
    // gets new rasters. Colour is no part of it.
    std::string key = fonts_->pathOf(layout.format.fontName).string();
    key += '|';
    key += std::to_string(pixelSize);
    key += layout.format.bold ? "|b|" : "|r|";
    key += line;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastFrame = frameNumber_;
        return &it->second;
    }
    TTF_Font* font = fonts_->font(layout.format.fontName, pixelSize, layout.format.bold);
    if (font == nullptr) {
        return nullptr;
    }
    // White, so one raster serves every colour through the colour mod.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Takes the size from the surface before that is freed.
    TextRaster raster{texture, surface->w, surface->h, frameNumber_};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), raster).first->second;
}

void SdlDrawer::drawText(const gpu::DrawCommand& command, const View& view) {
    if (!command.text) {
        return;
    }
    const gpu::TextLayout& layout = *command.text;
    // Joins the command's own scaling with the fit of the stage, so letters are rasterised at the
    // size they have on screen instead of being stretched: size 12 at a total scale of 1.5 gives
    // 18 pixels.
    float totalScale = command.transform.scaleFactor() * view.scale;
    if (totalScale <= 0 || layout.format.size <= 0) {
        return;
    }
    int pixelSize = std::max(1, static_cast<int>(std::lround(layout.format.size * totalScale)));
    struct Copy {
        float dx, dy;
        std::uint32_t argb;
    };
    // Each line is drawn once per copy, in this order. The filters' copies come first and the
    // plain text is added last, so the letters lie over their own effects.
    std::vector<Copy> copies;
    for (const auto& filter : layout.filters) {
        std::uint32_t argb = throughMatrix(withAlpha(filter.color, command.alpha * filter.alpha),
                                           command.colorMatrix);
        switch (filter.kind) {
            case gpu::TextFilter::Kind::DropShadow: {
                // The angle is in degrees from the x axis: 90 with a distance of 4 moves the copy
                // by 4 along y.
                float radians = filter.angle * static_cast<float>(M_PI) / 180.0f;
                copies.push_back({std::cos(radians) * filter.distance,
                                  std::sin(radians) * filter.distance, argb});
                break;
            }
            case gpu::TextFilter::Kind::Glow:
            case gpu::TextFilter::Kind::Stroke: {
                // A glow's blur spreads about half its size; its strength
                // makes the copies denser rather than wider.
                bool glow = filter.kind == gpu::TextFilter::Kind::Glow;
                float rx = std::max(1.0f, glow ? filter.blurX / 2 : filter.blurX);
                float ry = std::max(1.0f, glow ? filter.blurY / 2 : filter.blurY);
                if (glow) {
                    // A strength of 1 gives a density of 0.6, and from 2.6 upwards it is capped at
                    // 1, which leaves the alpha as it was.
                    float density = std::clamp(0.35f + 0.25f * filter.strength, 0.0f, 1.0f);
                    auto a = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * density);
                    argb = (a << 24) | (argb & 0xFFFFFF);
                }
                // Eight copies, 45 degrees apart on an ellipse with radii rx and ry, surround the
                // letters on all sides.
                for (int i = 0; i < 8; ++i) {
                    float radians = static_cast<float>(i) * static_cast<float>(M_PI) / 4;
                    copies.push_back({std::cos(radians) * rx, std::sin(radians) * ry, argb});
                }
                break;
            }
        }
    }
    std::uint32_t main =
        throughMatrix(withAlpha(command.color, command.alpha), command.colorMatrix);
    copies.push_back({0, 0, main});
    for (const auto& line : layout.lines) {
        if (line.text.empty()) {
            continue;
        }
        const TextRaster* raster = rasterFor(layout, line.text, pixelSize);
        if (raster == nullptr) {
            continue;
        }
        // Taken back to the layout's units, because drawTextured applies both scales again: a
        // raster 90 pixels wide at a total scale of 1.5 is 60 units here and lands on 90 pixels.
        float width = static_cast<float>(raster->width) / totalScale;
        float height = static_cast<float>(raster->height) / totalScale;
        // Centres the raster in its line: with a lineHeight of 20 and a height of 16 it begins 2
        // below line.y, and a taller raster begins above it.
        float top = line.y + (layout.lineHeight - height) / 2;
        gpu::Rectangle source{0, 0, static_cast<float>(raster->width),
                              static_cast<float>(raster->height)};
        for (const auto& copy : copies) {
            drawTextured(raster->texture, source, {line.x + copy.dx, top + copy.dy, width, height},
                         command.transform, copy.argb, view);
        }
    }
}

void SdlDrawer::trimTextCache() {
    if (texts_.size() <= TEXT_CACHE_LIMIT) {
        return;
    }
    std::erase_if(texts_, [this](auto& item) {
        // In frame 10 a raster last drawn in frame 7 goes, while one from frame 8 stays.
        if (item.second.lastFrame + 2 < frameNumber_) {
            SDL_DestroyTexture(item.second.texture);
            return true;
        }
        return false;
    });
}

}  // namespace platform::sdl
