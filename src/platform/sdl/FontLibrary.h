// The fonts text is set in, by name, opened with SDL_ttf at whole pixel sizes
// and kept open. An unknown name falls back to the default font, so a text
// is always drawn.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path defaultFont);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void registerFont(const std::string& name, std::filesystem::path file);
    // nullptr when the file cannot be opened.
    TTF_Font* font(const std::string& name, int pixelSize, bool bold);
    const std::filesystem::path& pathOf(const std::string& name) const;

private:
    std::filesystem::path defaultFont_;
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open_;
};

}  // namespace platform::sdl
