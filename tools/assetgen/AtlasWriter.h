// Packs painted pictures into one atlas picture on shelves and writes it as
// PNG with its XML descriptor (TextureAtlas / SubTexture).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

class AtlasWriter {
public:
    void add(std::string name, std::unique_ptr<Canvas> picture);
    // Writes base.png and base.xml; false on a write failure.
    bool write(const std::filesystem::path& base) const;

private:
    struct Item {
        std::string name;
        std::unique_ptr<Canvas> picture;
    };
    std::vector<Item> items_;
};

}  // namespace assetgen
