/*
 * Paints shapes and text pixel by pixel into a 32-bit ARGB surface that the object owns and frees.
 * Most shapes work out how much of each pixel they cover and hand that to blend(), which clips to
 * the surface and lays the colour over what is there. fill() and verticalGradient() overwrite
 * instead, alpha included, so they belong before other shapes. Text needs the font path, shared by
 * all canvases, to be set first; if the font cannot be opened, nothing is drawn.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    fill(0x00000000);
}

Canvas::~Canvas() {
    SDL_FreeSurface(surface_);
}

std::string& Canvas::fontPath() {
    static std::string path;
    return path;
}

// Source-over for colours not multiplied by their alpha: channels are weighted by alpha, then
// divided by the combined alpha oa. So 0x80FFFFFF on an empty pixel stays white with alpha 128
// instead of turning grey. Pixels outside the surface are dropped, which lets shapes reach past
// the edges.
void Canvas::blend(int x, int y, std::uint32_t argb, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) {
        return;
    }
    // The pitch counts bytes and may exceed width * 4, so the row is found through a byte pointer
    // before x steps in whole pixels.
    auto* pixel = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                   y * surface_->pitch) +
                  x;
    float sa = static_cast<float>(argb >> 24) / 255.0f * std::min(coverage, 1.0f);
    float da = static_cast<float>(*pixel >> 24) / 255.0f;
    float oa = sa + da * (1 - sa);
    // Both alphas are zero here, and the division by oa below must not be reached.
    if (oa <= 0) {
        *pixel = 0;
        return;
    }
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(oa * 255)) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        float s = static_cast<float>((argb >> shift) & 0xFF);
        float d = static_cast<float>((*pixel >> shift) & 0xFF);
        float c = (s * sa + d * da * (1 - sa)) / oa;
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L)) << shift;
    }
    *pixel = out;
}

void Canvas::fill(std::uint32_t argb) {
    SDL_FillRect(surface_, nullptr, argb);
}

void Canvas::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            blend(col, row, argb);
        }
    }
}

namespace {

// How much of the pixel (px, py) lies inside a rounded rectangle.
float roundedCoverage(float px, float py, float x, float y, float w, float h, float r) {
    // Moves the point to the nearest spot of the rectangle shrunk by r on each side; the distance
    // to it follows an arc at the corners and a straight line elsewhere. The radius may be at most
    // half of w and h, as std::clamp needs ordered bounds.
    float cx = std::clamp(px, x + r, x + w - r);
    float cy = std::clamp(py, y + r, y + h - r);
    float distance = std::hypot(px - cx, py - cy);
    if (px < x || py < y || px > x + w || py > y + h) {
        return 0;
    }
    // A ramp one pixel wide: a centre on the arc gets 0.5, while one half a pixel inside a
    // straight edge gets 1, so straight sides stay sharp.
    return std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void Canvas::fillRounded(int x, int y, int w, int h, int radius, std::uint32_t argb) {
    // Limited to half the shorter side, so a 40 by 10 shape with radius 8 uses 5 and gets round
    // ends.
    float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            float c = r <= 0 ? 1.0f
                             : roundedCoverage(static_cast<float>(col) + 0.5f,
                                               static_cast<float>(row) + 0.5f,
                                               static_cast<float>(x), static_cast<float>(y),
                                               static_cast<float>(w), static_cast<float>(h), r);
            blend(col, row, argb, c);
        }
    }
}

void Canvas::strokeRounded(int x, int y, int w, int h, int radius, int thickness,
                           std::uint32_t argb) {
    float r = static_cast<float>(std::min({radius, w / 2, h / 2}));
    float t = static_cast<float>(thickness);
    // Taking the thickness off the radius gives the outer and inner arcs the same centre.
    float ir = std::max(0.0f, r - t);
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            float px = static_cast<float>(col) + 0.5f, py = static_cast<float>(row) + 0.5f;
            float outer =
                r <= 0 ? 1.0f
                       : roundedCoverage(px, py, static_cast<float>(x), static_cast<float>(y),
                                         static_cast<float>(w), static_cast<float>(h), r);
            // The hole's radius stays at 0.5 or more: with 0, inside pixels would count as only
            // half covered and the hole would be tinted.
            float inner = roundedCoverage(px, py, static_cast<float>(x) + t,
                                          static_cast<float>(y) + t, static_cast<float>(w) - 2 * t,
                                          static_cast<float>(h) - 2 * t, std::max(ir, 0.5f));
            blend(col, row, argb, outer - inner);
        }
    }
}

void Canvas::fillCircle(float cx, float cy, float radius, std::uint32_t argb) {
    // Rounded outwards so that partly covered rim pixels are visited: centre 10 with radius 2.5
    // scans 7 to 13.
    int x0 = static_cast<int>(std::floor(cx - radius)),
        x1 = static_cast<int>(std::ceil(cx + radius));
    int y0 = static_cast<int>(std::floor(cy - radius)),
        y1 = static_cast<int>(std::ceil(cy + radius));
    for (int row = y0; row <= y1; ++row) {
        for (int col = x0; col <= x1; ++col) {
            float d = std::hypot(static_cast<float>(col) + 0.5f - cx,
                                 static_cast<float>(row) + 0.5f - cy);
            blend(col, row, argb, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

void Canvas::verticalGradient(std::uint32_t top, std::uint32_t bottom) {
    for (int row = 0; row < height_; ++row) {
        // Runs from 0 on the first row to 1 on the last, so both end colours appear unmixed; a
        // single row takes the top colour.
        float t = height_ > 1 ? static_cast<float>(row) / static_cast<float>(height_ - 1) : 0;
        std::uint32_t color = 0;
        for (int shift = 0; shift <= 24; shift += 8) {
            float a = static_cast<float>((top >> shift) & 0xFF);
            float b = static_cast<float>((bottom >> shift) & 0xFF);
            color |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
        }
        SDL_Rect line{0, row, width_, 1};
        SDL_FillRect(surface_, &line, color);
    }
}

void Canvas::text(const std::string& utf8, float cx, float cy, int pixelSize, std::uint32_t argb,
                  int maxWidth, bool bold) {
    if (utf8.empty()) {
        return;
    }
    // Tries one size after another until the text fits maxWidth, where 0 means no limit. Size 6 is
    // drawn even if too wide, and a pixelSize below 6 draws nothing.
    for (int size = pixelSize; size >= 6; --size) {
        TTF_Font* font = TTF_OpenFont(fontPath().c_str(), size);
        if (font == nullptr) {
            return;
        }
        // Set before measuring, because bold changes the width.
        if (bold) {
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        int w = 0, h = 0;
        TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
        if (maxWidth > 0 && w > maxWidth && size > 6) {
            TTF_CloseFont(font);
            continue;
        }
        // White is arbitrary: only the glyphs' alpha is read, as coverage for argb.
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        if (glyphs == nullptr) {
            return;
        }
        // Fixes the pixel layout, so that the loop below finds alpha in the top byte.
        SDL_Surface* argbGlyphs = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        int left = static_cast<int>(std::lround(cx - static_cast<float>(argbGlyphs->w) / 2));
        int top = static_cast<int>(std::lround(cy - static_cast<float>(argbGlyphs->h) / 2));
        for (int row = 0; row < argbGlyphs->h; ++row) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argbGlyphs->pixels) + row * argbGlyphs->pitch);
            for (int col = 0; col < argbGlyphs->w; ++col) {
                float coverage = static_cast<float>(line[col] >> 24) / 255.0f;
                blend(left + col, top + row, argb, coverage);
            }
        }
        SDL_FreeSurface(argbGlyphs);
        return;
    }
}

}  // namespace assetgen
