// The named sub-textures of one atlas picture, read from an XML descriptor:
// <TextureAtlas imagePath="..."><SubTexture name x y width height
// [frameX frameY frameWidth frameHeight]/>...</TextureAtlas>. Names are kept
// in name order, so a family of frames sharing a prefix is one range.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/Texture.h"

namespace platform::assets {

class TextureAtlas {
public:
    // Descriptors are outside input: larger texts and more entries are refused.
    static constexpr size_t MAX_XML_BYTES = 4 * 1024 * 1024;
    static constexpr size_t MAX_SUBTEXTURES = 20000;

    explicit TextureAtlas(gpu::Texture texture) : texture_(std::move(texture)) {}

    // Parses a descriptor for this texture; nullopt (and a logged reason) when
    // the XML is malformed, too large, or a region lies outside the texture.
    static std::optional<TextureAtlas> parse(gpu::Texture texture, std::string_view xml);
    // The imagePath attribute of a descriptor, or "" when it has none or is not one.
    static std::string imagePathOf(std::string_view xml);
    static bool isAtlasDescriptor(std::string_view xml);

    void addRegion(const std::string& name, gpu::Rectangle region,
                   std::optional<gpu::Rectangle> frame = std::nullopt);
    std::optional<gpu::Texture> getTexture(std::string_view name) const;
    std::vector<gpu::Texture> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    const gpu::Texture& texture() const { return texture_; }
    size_t size() const { return textures_.size(); }

private:
    gpu::Texture texture_;
    std::map<std::string, gpu::Texture, std::less<>> textures_;
};

}  // namespace platform::assets
