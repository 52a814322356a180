/*
 * Resolves a font name to a file and opens that file once for each pixel size and weight. The
 * library owns the open fonts and closes them in its destructor or when the cache is full.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/debug/Log.h"

namespace platform::sdl {

namespace {
// Open fonts are few in practice; this bounds a runaway of sizes.
constexpr size_t MAX_OPEN_FONTS = 96;
}  // namespace

FontLibrary::FontLibrary(std::filesystem::path defaultFont) : defaultFont_(std::move(defaultFont)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        debug::Log::error("sdl", std::string("SDL_ttf init failed: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        TTF_CloseFont(font);
    }
}

void FontLibrary::registerFont(const std::string& name, std::filesystem::path file) {
    files_[name] = std::move(file);
}

const std::filesystem::path& FontLibrary::pathOf(const std::string& name) const {
    auto it = files_.find(name);
    return it == files_.end() ? defaultFont_ : it->second;
}

TTF_Font* FontLibrary::font(const std::string& name, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::string path = pathOf(name).string();
    // Keyed by path, so two names for one file share a font, and a name registered anew gets its
    // new file.
    auto key = std::make_tuple(path, pixelSize, bold);
    auto it = open_.find(key);
    if (it != open_.end()) {
        return it->second;
    }
    // Closes every font at the limit, so a pointer from an earlier call must not be kept across
    // calls.
    if (open_.size() >= MAX_OPEN_FONTS) {
        for (auto& [k, f] : open_) {
            TTF_CloseFont(f);
        }
        open_.clear();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        debug::Log::warn("sdl", "cannot open font " + path + ": " + TTF_GetError());
        // A failure is not cached, so the next request tries the file again.
        return nullptr;
    }
    if (bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    open_[key] = font;
    return font;
}

}  // namespace platform::sdl
