/*
 * Gathers named pictures, lays them out in rows on one sheet and saves the sheet with an index of
 * its rectangles. The layout works on pointers into the collected items, which keep owning the
 * pictures. The image is saved before the index, so a failed image leaves no new index behind.
 */
#include "AtlasWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>

namespace assetgen {

namespace {
constexpr int MAX_WIDTH = 2048;
constexpr int PADDING = 2;
}  // namespace

void AtlasWriter::add(std::string name, std::unique_ptr<Canvas> picture) {
    items_.push_back({std::move(name), std::move(picture)});
}

bool AtlasWriter::write(const std::filesystem::path& base) const {
    struct Placed {
        const Item* item;
        int x, y;
    };
    std::vector<const Item*> order;
    for (const auto& item : items_) {
        order.push_back(&item);
    }
    // Tallest first, so the first picture of a shelf sets its height; equal heights keep the order
    // of adding.
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
        return a->picture->height() > b->picture->height();
    });
    std::vector<Placed> placed;
    int x = 0, y = 0, shelf = 0, width = 0;
    for (const Item* item : order) {
        int w = item->picture->width(), h = item->picture->height();
        // With x > 0 an overwide picture does not open a second, empty shelf. Three pictures 1000
        // wide: the second fits at x = 1002, the third would start at 2004 and wraps.
        if (x > 0 && x + w > MAX_WIDTH) {
            x = 0;
            y += shelf + PADDING;
            shelf = 0;
        }
        placed.push_back({item, x, y});
        x += w + PADDING;
        width = std::max(width, x);
        shelf = std::max(shelf, h);
    }
    int height = y + shelf;
    Canvas atlas(std::max(1, width), std::max(1, height));
    for (const auto& p : placed) {
        SDL_Surface* from = p.item->picture->surface();
        // Copies colour and alpha unchanged; blending would darken soft edges against the empty
        // sheet.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect target{p.x, p.y, from->w, from->h};
        SDL_BlitSurface(from, nullptr, atlas.surface(), &target);
    }
    std::filesystem::create_directories(base.parent_path());
    std::filesystem::path png = base;
    png += ".png";
    if (IMG_SavePNG(atlas.surface(), png.string().c_str()) != 0) {
        return false;
    }
    // Only the index order changes here, since each entry carries its own position.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.item->name < b.item->name; });
    std::filesystem::path xml = base;
    xml += ".xml";
    std::ofstream out(xml);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<TextureAtlas imagePath=\"" << png.filename().string() << "\">\n";
    for (const auto& p : placed) {
        out << "  <SubTexture name=\"" << p.item->name << "\" x=\"" << p.x << "\" y=\"" << p.y
            << "\" width=\"" << p.item->picture->width() << "\" height=\""
            << p.item->picture->height() << "\"/>\n";
    }
    out << "</TextureAtlas>\n";
    return static_cast<bool>(out);
}

}  // namespace assetgen
