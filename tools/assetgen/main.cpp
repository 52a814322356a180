// assetgen OUTPUT_DIR FONT_FILE
// Writes the placeholder art of the art table into OUTPUT_DIR and copies the
// embedded font to OUTPUT_DIR/fonts/.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "ArtTable.h"
#include "AtlasWriter.h"
#include "Canvas.h"
#include "Painter.h"

namespace fs = std::filesystem;

namespace {
constexpr int JPEG_QUALITY = 90;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR FONT_FILE\n");
        return 2;
    }
    fs::path output = argv[1];
    fs::path font = argv[2];
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    std::error_code error;
    fs::create_directories(output / "fonts", error);
    // If the fonts directory could not be made, this copy fails too, so one check of error covers
    // both steps.
    fs::copy_file(font, output / "fonts" / font.filename(), fs::copy_options::overwrite_existing,
                  error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot copy the font: %s\n", error.message().c_str());
        return 1;
    }
    assetgen::Canvas::setFontPath(font.string());

    // Keyed by atlas path, so rows of several art tables can share one atlas; each is written only
    // after the last row is painted.
    std::map<std::string, assetgen::AtlasWriter> atlases;
    int failures = 0;
    for (const auto& entry : assetgen::artTable()) {
        for (int frame = 0; frame < entry.frames; ++frame) {
            auto canvas = std::make_unique<assetgen::Canvas>(entry.width, entry.height);
            assetgen::paint(entry, frame, *canvas);
            // A row without a name is a picture of its own, and its file is the path:
            // "flags/ad.jpg" stays a JPEG, while "img/tutor" becomes "img/tutor.png".
            if (entry.name.empty()) {
                const bool jpeg = fs::path(entry.file).extension() == ".jpg";
                fs::path picture = output / (jpeg ? entry.file : entry.file + ".png");
                fs::create_directories(picture.parent_path(), error);
                const int written =
                    jpeg ? IMG_SaveJPG(canvas->surface(), picture.string().c_str(), JPEG_QUALITY)
                         : IMG_SavePNG(canvas->surface(), picture.string().c_str());
                // A failed picture is counted and the run goes on, so one run reports them all and
                // still exits with 1.
                if (written != 0) {
                    std::fprintf(stderr, "assetgen: cannot write %s\n", picture.string().c_str());
                    ++failures;
                }
                continue;
            }
            char suffix[16];
            // Zero padding keeps frames in name order: "LeaderboardTopBtn0002" sorts before
            // "LeaderboardTopBtnOn0000", because digits come before letters.
            std::snprintf(suffix, sizeof suffix, "%04d", frame);
            // The first frame for a file creates its atlas; the canvas is moved and must not be
            // used afterwards.
            atlases[entry.file].add(entry.name + suffix, std::move(canvas));
        }
    }
    for (const auto& [file, atlas] : atlases) {
        if (!atlas.write(output / file)) {
            std::fprintf(stderr, "assetgen: cannot write atlas %s\n", file.c_str());
            ++failures;
        }
    }
    TTF_Quit();
    return failures == 0 ? 0 : 1;
}
