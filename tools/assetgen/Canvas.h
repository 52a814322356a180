// A picture being painted: an ARGB surface with the few shapes placeholder
// art needs (rectangles, rounded panels, circles, outlines and centred text).
#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }

    void fill(std::uint32_t argb);
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    void fillRounded(int x, int y, int w, int h, int radius, std::uint32_t argb);
    // A rounded frame of this thickness, inside the rectangle.
    void strokeRounded(int x, int y, int w, int h, int radius, int thickness, std::uint32_t argb);
    void fillCircle(float cx, float cy, float radius, std::uint32_t argb);
    void verticalGradient(std::uint32_t topArgb, std::uint32_t bottomArgb);
    // UTF-8 text centred on (cx, cy), scaled down to fit maxWidth.
    void text(const std::string& utf8, float cx, float cy, int pixelSize, std::uint32_t argb,
              int maxWidth = 0, bool bold = true);

    static void setFontPath(std::string path) { fontPath() = std::move(path); }

private:
    static std::string& fontPath();
    void blend(int x, int y, std::uint32_t argb, float coverage = 1);

    int width_;
    int height_;
    SDL_Surface* surface_;
};

}  // namespace assetgen
